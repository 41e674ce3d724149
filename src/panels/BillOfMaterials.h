#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/LayoutDocument.h"
#include "panels/ShopTable.h"

// The layout counted into a shopping list: every article it needs, the deck
// track of bridges and ramps, the stock lengths its flex track is cut from and
// the curves inside its helices, then the recommended motors and decoders.

// Article -> count, ordered by plain byte comparison of the article text.
using CountTable = std::map<std::string, int>;

struct BomRow {
    enum Kind { kArticle, kRecommendHeader, kRecommendation };
    Kind kind = kArticle;
    std::string name;  // UTF-8
    int count = 0;     // not shown on the header row

    bool operator==(const BomRow&) const = default;
};

// The rows of the piece list for a document, in list order.
std::vector<BomRow> CountBillOfMaterials(const LayoutDocument& document, const ShopTable& shop);

// The per-article counts before the recommendations (steps shared by the rows).
CountTable CountArticles(const LayoutDocument& document, const ShopTable& shop);

// A ramp sold in pairs: when the pair article is counted (n), its deck track is
// (n + 1) / 2 of the first deck article and n / 2 of the second; both get a row
// even when their share is 0. Nothing happens when the pair is not counted.
void AddRampDeckTracks(CountTable& counts, const std::string& pair, const std::string& first,
                       const std::string& second);

// Stock pieces of length `stock` that the flex lengths are cut from: whole
// pieces first, then the rests above 0.5 mm packed first fit, longest first.
int FlexStockCount(const std::vector<double>& lengths, double stock);
