// Bounds, scale, tiling and page offsets of the printout as plain functions.

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "app/PrintLayout.h"

namespace {

constexpr double kStraightLength = 188.3;  // catalog length of 24188

SceneryItem ItemAt(double x, double y, int32_t level = 1) {
    SceneryItem item;
    item.item = "tree";
    item.x = x;
    item.y = y;
    item.level = level;
    return item;
}

Piece StraightAt(double x, double y, double heading, int32_t level) {
    Piece piece;
    piece.article = "24188";
    piece.x = x;
    piece.y = y;
    piece.heading = heading;
    piece.level = level;
    return piece;
}

// The defaults stand for 1:10 and 100 %, so a case names only the numbers it varies.
PrintOptions Scaled(int32_t scaling, int32_t n = 10, int32_t percent = 100) {
    PrintOptions options;
    options.scaling = scaling;
    options.scaleN = n;
    options.percent = percent;
    return options;
}

// A layout whose content spans x from 0 to `width` and y from 0 to `height`:
// one shape, whose corners are its extent.
LayoutDocument Spanning(double width, double height) {
    LayoutDocument doc;
    Shape shape;
    shape.vertices = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    doc.shapes = {shape};
    return doc;
}

}  // namespace

// The usable size is 92 % of the page cut to whole pixels, as a 4 % margin lies on each side: 2480
// gives 2281 and 3508 gives 3227. Fitting takes the smaller of the two ratios of usable size to
// content. At 1:1 and 1200 dpi, 2000 mm become 94488 pixels, and 94488 / 12144 = 7.8 rounds up to
// 8 pages across.
TEST(PrintLayout, ScaleAndTilingFollowTheOptionsAndThePage) {
    struct Case {
        const char* what;
        double contentW, contentH;
        PrintOptions options;
        int pageW, pageH, ppi;
        double scale;
        int across, down;
    };
    const Case cases[] = {
        {"1:10 at 300 dpi", 2000, 100, Scaled(kPrintActualScale), 2480, 3508, 300, 300 / 25.4 / 10, 2, 1},
        {"no resolution prints as 300 dpi", 2000, 100, Scaled(kPrintActualScale), 2480, 3508, 0, 300 / 25.4 / 10, 2, 1},
        {"negative resolution too", 2000, 100, Scaled(kPrintActualScale), 2480, 3508, -5, 300 / 25.4 / 10, 2, 1},
        {"1:N with N = 0 counts as 1:1", 100, 100, Scaled(kPrintActualScale, 0), 2480, 3508, 254, 10.0, 1, 1},
        {"1:1 at 1200 dpi", 2000, 1000, Scaled(kPrintActualScale, 1), 13200, 10200, 1200, 1200 / 25.4, 8, 6},
        {"fit: width limits", 2000, 100, Scaled(kPrintFitToPage), 2480, 3508, 300, 2281 / 2000.0, 1, 1},
        {"fit: height limits", 100, 2000, Scaled(kPrintFitToPage), 2480, 3508, 300, 3227 / 2000.0, 1, 1},
        {"custom 100 % is the fit", 2000, 100, Scaled(kPrintCustomPercent), 2480, 3508, 300, 2281 / 2000.0, 1, 1},
        {"custom 250 %", 2000, 100, Scaled(kPrintCustomPercent, 10, 250), 2480, 3508, 300, 2.5 * 2281 / 2000.0, 3, 1},
        {"tiny page keeps a usable pixel", 2000, 100, Scaled(kPrintFitToPage), 1, 1, 300, 1 / 2000.0, 1, 1},
    };
    for (const Case& c : cases) {
        const LayoutDocument doc = Spanning(c.contentW, c.contentH);
        // The bounds must equal the shape's corners exactly, without padding, or the fitted scales
        // would miss the 1e-9 tolerance.
        const PrintBounds bounds = ComputePrintBounds(doc, c.options);
        PrintTiling tiling;
        ComputePrintTiling(bounds, c.options, c.pageW, c.pageH, c.ppi, tiling);
        EXPECT_NEAR(tiling.scale, c.scale, 1e-9) << c.what;
        EXPECT_EQ(tiling.pagesAcross, c.across) << c.what;
        EXPECT_EQ(tiling.pagesDown, c.down) << c.what;
    }
    // 1.181 px/mm puts 2362 px of content across a usable width of 2281.
    EXPECT_NEAR(300 / 25.4 / 10, 1.181, 5e-4);
}

TEST(PrintLayout, UnknownScalingLeavesTheTilingAlone) {
    const LayoutDocument doc = Spanning(2000, 100);
    // The tiling starts with values that no calculation here would give, so any write to it shows.
    // PageCount() is across times down, 4 * 2 = 8.
    PrintTiling tiling{3.5, 4, 2};
    ComputePrintTiling(ComputePrintBounds(doc, PrintOptions{}), Scaled(7), 2480, 3508, 300, tiling);
    EXPECT_EQ(tiling.scale, 3.5);
    EXPECT_EQ(tiling.PageCount(), 8);
}

TEST(PrintLayout, CustomHundredPercentIsAlwaysOnePage) {
    // The fitted scale times the content comes back a rounding error above the
    // usable size for some sizes; that must not add a blank page.
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> page(50, 20000);
    std::uniform_real_distribution<double> content(1.0, 50000.0);
    for (int i = 0; i < 20000; ++i) {
        const LayoutDocument doc = Spanning(content(random), content(random));
        PrintTiling tiling;
        ComputePrintTiling(ComputePrintBounds(doc, PrintOptions{}), Scaled(kPrintCustomPercent), page(random),
                           page(random), 300, tiling);
        ASSERT_EQ(tiling.PageCount(), 1) << "case " << i;
    }
}

TEST(PrintLayout, AbsurdContentKeepsThePageCountInRange) {
    const LayoutDocument doc = Spanning(1e15, 1e15);
    PrintTiling tiling;
    // At 47.24 pixels per mm, 1e15 mm would need about 3.9e12 pages each way, far beyond a 32-bit
    // int. The counts have to be limited before they are converted and multiplied, or the product
    // could come out negative or zero.
    ComputePrintTiling(ComputePrintBounds(doc, PrintOptions{}), Scaled(kPrintActualScale, 1), 13200, 10200, 1200,
                       tiling);
    EXPECT_GT(tiling.pagesAcross, 1000);
    EXPECT_GT(tiling.PageCount(), 0);
}

TEST(PrintLayout, BoundsTakeThePrintedLevelsAndEveryScenery) {
    LayoutDocument doc;
    doc.levels = {Level{}, Level{}};
    doc.levels[0].id = 1;
    doc.levels[1].id = 2;
    doc.levels[1].visible = false;  // hidden on the canvas: printed all the same with all levels
    doc.activeLevel = 1;
    doc.pieces = {StraightAt(100, 50, 0, 1), StraightAt(5000, 5000, 0, 2), StraightAt(-900, 0, 0, 1)};
    doc.pieces[2].article = "no-such-article";
    doc.sceneryItems = {ItemAt(-20, 300, 2)};
    doc.baseboard = {{-500, -400}, {2000, -400}, {2000, -300}};

    PrintOptions options;
    options.includeOutline = false;
    // Level choice 0 takes the pieces of the active level 1 only. Its straight runs from x = 100
    // to 288.3, so a maxX below 298.3 proves that the straight at 5000 on level 2 was left out.
    PrintBounds b = ComputePrintBounds(doc, options);
    // The straight's band with its width, and the scenery item of the level
    // that is not printed (scenery of every level counts).
    EXPECT_LT(b.minX, -20);
    EXPECT_GT(b.maxX, 100 + kStraightLength);
    EXPECT_LT(b.maxX, 100 + kStraightLength + 10);
    EXPECT_LT(b.minY, 50 - 10);
    EXPECT_GT(b.maxY, 300);
    EXPECT_LT(b.maxY, 400);

    // Choice 1 takes the pieces of every level, and now the straight on the hidden level 2 pushes
    // maxX past 5188.3.
    options.levelChoice = 1;
    b = ComputePrintBounds(doc, options);
    EXPECT_GT(b.maxX, 5000 + kStraightLength);
    EXPECT_GT(b.maxY, 5000);

    // The board's corners reach -500 and -400, and the bounds must go beyond them to leave room
    // for the length labels.
    options.includeOutline = true;
    b = ComputePrintBounds(doc, options);
    EXPECT_LT(b.minX, -500);  // the board's edge lengths lie outside it
    EXPECT_LT(b.minY, -400);

    // A turned straight reaches along its heading.
    LayoutDocument turned;
    // The heading is in degrees. At 90 the 188.3 mm run along +y, and in x only the width of the
    // band is left, hence the small limit on maxX.
    turned.pieces = {StraightAt(0, 0, 90, 1)};
    b = ComputePrintBounds(turned, PrintOptions{});
    EXPECT_GT(b.maxY, kStraightLength);
    EXPECT_LT(b.maxY, kStraightLength + 10);
    EXPECT_LT(b.maxX, 30);
}

TEST(PrintLayout, FlexBoundsFollowTheTurnedPathWithTheBandsWidth) {
    LayoutDocument doc;
    Piece flex = StraightAt(1000, 2000, 90, 1);
    flex.article = "24188";
    // The second section is an arc of radius 100 over 90 degrees, so its length is 90 * 100 * pi /
    // 180 = 157.1 mm. Length, radius and angle have to agree with each other when these numbers
    // are changed.
    flex.flex = {FlexSection{false, 300, 0, 0}, FlexSection{true, 90 * 100 * M_PI / 180, 100, 90}};
    doc.pieces = {flex};
    const PrintBounds b = ComputePrintBounds(doc, PrintOptions{});
    // Heading 90: the straight runs along +y to (1000, 2300); the quarter turn
    // towards +x then ends 100 further on at (900, 2400). The C-Track band is
    // 37.4 mm wide round that path.
    for (const auto& [bound, path] : {std::pair{b.minY, 2000.0}, std::pair{b.minX, 900.0}}) {
        EXPECT_LE(bound, path - 18.7);
        EXPECT_GT(bound, path - 30);
    }
    for (const auto& [bound, path] : {std::pair{b.maxY, 2400.0}, std::pair{b.maxX, 1000.0}}) {
        EXPECT_GE(bound, path + 18.7);
        EXPECT_LT(bound, path + 30);
    }
}

TEST(PrintLayout, EmptyLayoutPrintsTheSquareFromTheOrigin) {
    const LayoutDocument doc;
    // With nothing to measure the bounds become 1000 by 1000 mm, which gives the fitted scale a
    // size to divide by.
    const PrintBounds b = ComputePrintBounds(doc, PrintOptions{});
    EXPECT_EQ(std::vector<double>({b.minX, b.minY, b.maxX, b.maxY}), std::vector<double>({0, 0, 1000, 1000}));
    PrintTiling tiling;
    ComputePrintTiling(b, PrintOptions{}, 2480, 3508, 300, tiling);
    EXPECT_EQ(tiling.PageCount(), 1);
}

TEST(PrintLayout, OnePageIsCentredInsideTheMargins) {
    const int w = 2480, h = 3508;
    // The three shapes cover the cases where the width limits the fit, where the height does, and
    // where the content is square.
    for (const LayoutDocument& doc : {Spanning(2000, 100), Spanning(100, 2000), Spanning(500, 500)}) {
        const PrintBounds b = ComputePrintBounds(doc, PrintOptions{});
        PrintTiling tiling;
        ComputePrintTiling(b, PrintOptions{}, w, h, 300, tiling);
        const ViewTransform view = PrintPageView(b, tiling, 1, w, h);
        // A view maps millimetres to pixels as mm * scale + offset. Equal space on both sides
        // means that the left edge lies as far from 0 as the right edge lies from the page width.
        const double left = b.minX * view.scale + view.offsetX, right = b.maxX * view.scale + view.offsetX;
        const double top = b.minY * view.scale + view.offsetY, bottom = b.maxY * view.scale + view.offsetY;
        EXPECT_NEAR(left, w - right, 1e-6);
        EXPECT_NEAR(top, h - bottom, 1e-6);
        // The pixel of slack covers rounding to whole pixels: 4 % of 2480 is 99.2, and the limit
        // is 98.2.
        EXPECT_GE(left, 0.04 * w - 1);
        EXPECT_GE(top, 0.04 * h - 1);
    }
}

TEST(PrintLayout, TilesTakeTheirShareRowByRowWithoutOverlap) {
    LayoutDocument doc = Spanning(2000, 2000);
    // Moving one corner to (-100, -50) gives the bounds an origin other than zero, so a view that
    // forgot to subtract minX and minY would fail.
    doc.shapes[0].vertices[0] = {-100, -50};
    const PrintOptions options = Scaled(kPrintActualScale);
    const PrintBounds b = ComputePrintBounds(doc, options);
    PrintTiling tiling;
    const int w = 2480, h = 3508;
    ComputePrintTiling(b, options, w, h, 300, tiling);
    ASSERT_EQ(tiling.pagesAcross, 2);
    ASSERT_EQ(tiling.pagesDown, 1);
    // The 2050 mm of height fill only one page at this scale. Setting the count by hand gives a
    // second row, the only way to tell row order from column order.
    tiling.pagesDown = 2;  // as if the content were taller
    const int mx = 99, my = 140;  // 4 % of the page
    // One tile holds the page without its margins, turned back into millimetres: 2282 / 1.181 is
    // about 1932 mm across. Page 2 therefore starts at x = -100 + 1932 = 1832, and that point has
    // to land on pixel 99.
    const double tileW = (w - 2 * mx) / tiling.scale, tileH = (h - 2 * my) / tiling.scale;
    struct Tile {
        int page;
        int column, row;
    };
    // Pages count from 1, left to right and then down, so with two across page 3 is the first tile
    // of the second row.
    for (const Tile& t : {Tile{1, 0, 0}, Tile{2, 1, 0}, Tile{3, 0, 1}, Tile{4, 1, 1}}) {
        const ViewTransform view = PrintPageView(b, tiling, t.page, w, h);
        // The tile's first millimetre lands on the margin.
        EXPECT_NEAR((b.minX + tileW * t.column) * view.scale + view.offsetX, mx, 1e-6) << t.page;
        EXPECT_NEAR((b.minY + tileH * t.row) * view.scale + view.offsetY, my, 1e-6) << t.page;
    }
}

TEST(PrintLayout, ForcedVisibilityComesBackByIdAndSkipsGoneLevels) {
    LayoutDocument doc;
    doc.levels.resize(3);
    doc.levels[0].id = 1;
    doc.levels[1].id = 2;
    doc.levels[1].visible = false;
    doc.levels[2].id = 3;
    doc.activeLevel = 3;

    // Choice 0 shows the active level 3 alone, which means that level 1 gets hidden too. The
    // returned value holds the state from before the call and is what the restore needs.
    LevelVisibility saved = ForcePrintedLevelsVisible(doc, 0);
    EXPECT_EQ(std::vector<bool>({doc.levels[0].visible, doc.levels[1].visible, doc.levels[2].visible}),
              std::vector<bool>({false, false, true}));
    RestoreLevelVisibility(doc, saved);
    EXPECT_EQ(std::vector<bool>({doc.levels[0].visible, doc.levels[1].visible, doc.levels[2].visible}),
              std::vector<bool>({true, false, true}));

    saved = ForcePrintedLevelsVisible(doc, 1);
    EXPECT_TRUE(doc.levels[1].visible);
    // The levels left are 2 and 3. A restore by position would give level 2 the saved state of
    // level 1, which is visible; by id it becomes hidden again as it was.
    doc.levels.erase(doc.levels.begin());  // a level removed meanwhile
    RestoreLevelVisibility(doc, saved);
    // Stops the test here if the count is wrong, because the lines below index into the vector.
    ASSERT_EQ(doc.levels.size(), 2u);
    EXPECT_FALSE(doc.levels[0].visible);
    EXPECT_TRUE(doc.levels[1].visible);
}
