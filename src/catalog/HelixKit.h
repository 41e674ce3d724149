#pragma once

#include <string>
#include <string_view>
#include <vector>

// A built-in C-Track helix kit.
struct HelixKit {
    std::string id;
    std::string name;          // display name, UTF-8
    double turns = 0.0;
    double rise = 0.0;         // total rise, mm
    double r1 = 0.0;           // inner radius, mm
    double r2 = 0.0;           // outer radius, mm
    std::string endArticle;    // article of the four end pieces
    std::string innerArticle;  // article of the inner curve
    std::string outerArticle;  // article of the outer curve
};

// The start-up initialisers: the ten kits in table order, and the default kit id
// "proses_2_5_r1r2". Both run from static initialisers in HelixKits.cpp before main.
std::vector<HelixKit> BuildHelixKits();
std::string InitDefaultHelixKitId();

// The default kit id.
const std::string& GetDefaultHelixKitId();
// The kit whose id equals the text exactly (linear search in table order), or null.
const HelixKit* FindHelixKit(std::string_view id);
// The whole table in its fixed order.
const std::vector<HelixKit>& GetHelixKits();
