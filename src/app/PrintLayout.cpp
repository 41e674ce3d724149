/*
 * Works out how a plan is laid onto printed pages. ComputePrintBounds measures the content in
 * millimetres, ComputePrintTiling turns that into a scale and a page grid, and PrintPageView gives
 * the mapping for one page of the grid. Bounds, tiling and page size must be the same set
 * throughout, or the tiles do not meet. The level functions switch visibility in the document
 * itself, so ForcePrintedLevelsVisible has to be paired with RestoreLevelVisibility.
 */
#include "app/PrintLayout.h"

#include <algorithm>
#include <cmath>

#include "app/PlanExtent.h"

namespace {

constexpr double kUsableShare = 0.92;
constexpr double kMarginShare = 0.04;
// A quotient this close above a whole number of pages is that number: the
// fitted scale times the content size comes back a rounding error over one page.
constexpr double kPageTolerance = 1e-6;
// Keeps the page count (across times down) inside an int for absurd layouts.
constexpr double kMaxPagesPerSide = 32767.0;

int UsableLength(int pixels) {
    return std::max(1, static_cast<int>(kUsableShare * pixels));
}

int PagesFor(double quotient) {
    // A quotient of 1.0000000001 stays one page, while 1.2 becomes two.
    const double pages = std::ceil(quotient - kPageTolerance);
    if (!(pages >= 1.0)) return 1;  // also NaN
    return static_cast<int>(std::min(pages, kMaxPagesPerSide));
}

}  // namespace

// The floor of 1 mm keeps the fit division finite when the content is a single point or a straight
// line.
double PrintBounds::ContentWidth() const { return std::max(maxX - minX, 1.0); }

double PrintBounds::ContentHeight() const { return std::max(maxY - minY, 1.0); }

PrintBounds ComputePrintBounds(const LayoutDocument& document, const PrintOptions& options) {
    PlanExtentScope scope;
    // The printed levels, as the page shows them: a record whose level does
    // not exist is drawn on every page.
    scope.levelShown = [&document, &options](int32_t levelId) {
        return options.levelChoice == 1 || levelId == document.activeLevel || !document.FindLevel(levelId);
    };
    scope.baseboard = options.includeOutline;
    scope.measurements = true;
    scope.drawnSize = true;
    const PlanExtent extent = ComputePlanExtent(document, scope);
    if (extent.IsEmpty()) return PrintBounds{0.0, 0.0, 1000.0, 1000.0};
    return PrintBounds{extent.minX, extent.minY, extent.maxX, extent.maxY};
}

void ComputePrintTiling(const PrintBounds& bounds, const PrintOptions& options, int width, int height, int ppi,
                        PrintTiling& tiling) {
    const int uw = UsableLength(width);
    const int uh = UsableLength(height);
    const double ew = bounds.ContentWidth();
    const double eh = bounds.ContentHeight();
    // The tighter direction decides. With 920 usable pixels each way and content of 920 x 460 mm,
    // the ratios are 1 and 2, so fit is 1 pixel per millimetre.
    const double fit = std::min(uw / ew, uh / eh);
    switch (options.scaling) {
        case kPrintFitToPage:
            tiling.pagesAcross = tiling.pagesDown = 1;
            tiling.scale = fit;
            return;
        case kPrintActualScale:
            // At 300 ppi and N = 10 this is 300 / 25.4 / 10, about 1.18 pixels per layout
            // millimetre. An N below 1 is taken as 1.
            tiling.scale = (ppi > 0 ? ppi : 300) / 25.4 / std::max(options.scaleN, 1);
            break;
        case kPrintCustomPercent:
            tiling.scale = fit * options.percent / 100.0;
            break;
        default:
            return;
    }
    // Continuing the 920 x 460 mm case at 200 percent, the scale is 2, giving 1840 / 920 = 2 pages
    // across and 920 / 920 = 1 down.
    tiling.pagesAcross = PagesFor(tiling.scale * ew / uw);
    tiling.pagesDown = PagesFor(tiling.scale * eh / uh);
}

ViewTransform PrintPageView(const PrintBounds& bounds, const PrintTiling& tiling, int page, int width, int height) {
    const int mx = static_cast<int>(kMarginShare * width);
    const int my = static_cast<int>(kMarginShare * height);
    const double scale = tiling.scale;
    ViewTransform view;
    view.scale = scale;
    if (tiling.pagesAcross == 1 && tiling.pagesDown == 1) {
        // Half the space left between the margins goes before the content, and subtracting the
        // scaled minimum moves the plan's own corner there.
        view.offsetX = (width - 2 * mx - bounds.ContentWidth() * scale) / 2 + mx - scale * bounds.minX;
        view.offsetY = (height - 2 * my - bounds.ContentHeight() * scale) / 2 + my - scale * bounds.minY;
        return view;
    }
    const int across = std::max(tiling.pagesAcross, 1);
    const int column = (page - 1) % across;
    const int row = (page - 1) / across;
    // On a page 1000 pixels wide mx is 40, so at scale 2 a tile spans 460 mm. With minX 0, page 2
    // gets offset 40 - 920 = -880, and the point at 460 mm lands on pixel 40, the left margin.
    const double tileWidth = (width - 2 * mx) / scale;
    const double tileHeight = (height - 2 * my) / scale;
    view.offsetX = mx - (tileWidth * column + bounds.minX) * scale;
    view.offsetY = my - (tileHeight * row + bounds.minY) * scale;
    return view;
}

LevelVisibility ForcePrintedLevelsVisible(LayoutDocument& document, int32_t levelChoice) {
    LevelVisibility saved;
    saved.reserve(document.levels.size());
    for (Level& level : document.levels) {
        saved.emplace_back(level.id, level.visible);
        level.visible = levelChoice == 1 || level.id == document.activeLevel;
    }
    return saved;
}

void RestoreLevelVisibility(LayoutDocument& document, const LevelVisibility& saved) {
    // Levels are looked up by id, not position, so the list may change between the two calls.
    for (const auto& [id, visible] : saved)
        if (Level* level = document.FindLevel(id)) level->visible = visible;
}
