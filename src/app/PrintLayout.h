#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/PrintOptions.h"
#include "model/LayoutDocument.h"
#include "render2d/ViewTransform.h"

// Where the printed content lies, in millimetres.
struct PrintBounds {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

    double ContentWidth() const;   // at least 1
    double ContentHeight() const;  // at least 1
};

// Pixels per millimetre on the page and how many pages the plan takes.
struct PrintTiling {
    double scale = 1.0;
    int pagesAcross = 1;
    int pagesDown = 1;

    int PageCount() const { return pagesAcross * pagesDown; }
};

// Everything the page draws, at the size it draws it: the pieces, shapes and
// level outlines of the printed levels, every scenery item, label, measurement
// and helix and, when included, the baseboard with its edge lengths; the
// 1000 mm square from the origin when that is nothing.
PrintBounds ComputePrintBounds(const LayoutDocument& document, const PrintOptions& options);

// Scale and tiling for a page of width x height pixels on a printer of ppi
// dots per inch (0 or less: 300). An unknown scaling leaves `tiling` as it is.
void ComputePrintTiling(const PrintBounds& bounds, const PrintOptions& options, int width, int height, int ppi,
                        PrintTiling& tiling);

// The millimetre-to-pixel mapping of one page (1-based): centred inside 4 %
// margins when the plan takes one page, else the page's tile, row by row.
ViewTransform PrintPageView(const PrintBounds& bounds, const PrintTiling& tiling, int page, int width, int height);

// Each level's visibility, by id.
using LevelVisibility = std::vector<std::pair<int32_t, bool>>;

// Shows the printed levels (all, or only the active one) and hides the others;
// returns what they were.
LevelVisibility ForcePrintedLevelsVisible(LayoutDocument& document, int32_t levelChoice);
// Gives the levels their saved visibility back; a level gone meanwhile is skipped.
void RestoreLevelVisibility(LayoutDocument& document, const LevelVisibility& saved);
