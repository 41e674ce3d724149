#pragma once

#include <vector>

#include "panels/PaletteItem.h"

// Geometry of the track icon grid, in pixels.
inline constexpr int kGridMargin = 6;        // top, left and bottom
inline constexpr int kGridBarHeight = 22;    // header bar and text row
inline constexpr int kGridIconRow = 102;     // icon and caption
inline constexpr int kGridIconSize = 80;
inline constexpr int kGridCaptionTop = 82;   // below the icon's top
inline constexpr int kGridScrollStep = 10;

// Columns and cell width for a client width; a window not sized yet (below
// 10 pixels) counts as 240 wide.
struct IconGridMetrics {
    int width = 0;
    int columns = 1;
    int cellWidth = 0;

    int IconLeft(int column) const { return cellWidth * column + kGridMargin; }
};
IconGridMetrics IconGridMetricsFor(int clientWidth);

// Sets each item's column and fills the tops (one per item); returns the total
// height including the bottom margin.
int LayoutIconGrid(std::vector<PaletteItem>& items, std::vector<int>& tops, const IconGridMetrics& metrics);

// Index of the first item that holds the point (virtual pixels), or -1.
// Headers hold no point; a piece's caption strip counts as the piece.
int IconGridItemAt(const std::vector<PaletteItem>& items, const std::vector<int>& tops,
                   const IconGridMetrics& metrics, int x, int y);
