#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the Track page offers for each track-system choice: categories of article
// numbers in display order. The catalog only decides whether an article shows.

struct PaletteCategory {
    std::string header;                 // UTF-8, shown as written
    std::vector<std::string> articles;  // catalog keys, in display order
};

// The categories of a choice index (0 C-Track, 1 K-Track, 2 TRIX C-Track,
// 3 Z-Track, 4 Gauge 1, 5 M-Track); empty for any other index.
const std::vector<PaletteCategory>& TrackPaletteCategories(int choiceIndex);

// Only the C-Track page lists the helix kits, after its last category.
bool TrackPaletteHasHelixKits(int choiceIndex);
inline constexpr const char* kHelixCategoryHeader = "Helix";

// Grid keys of helix rows: the prefix followed by a kit id.
inline constexpr std::string_view kHelixKeyPrefix = "@helix:";
std::string HelixKey(const std::string& kitId);
// The kit id of a helix key; false for any other key.
bool ParseHelixKey(std::string_view key, std::string& kitId);
