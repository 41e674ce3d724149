#include <gtest/gtest.h>

#include <vector>

#include "panels/IconGridLayout.h"

namespace {

PaletteItem Header() {
    PaletteItem item;
    item.header = true;
    return item;
}

PaletteItem Piece(const char* key) {
    PaletteItem item;
    item.key = key;
    return item;
}

PaletteItem Row(const char* key) {
    PaletteItem item;
    item.textRow = true;
    item.key = key;
    return item;
}

}  // namespace

TEST(IconGridLayout, ColumnsAndCellWidthFollowTheClientWidth) {
    struct Case {
        int width, columns, cell, effectiveWidth;
    };
    const Case cases[] = {
        {227, 2, 110, 227}, {228, 3, 74, 228}, {155, 1, 149, 155}, {156, 2, 75, 156},
        {275, 3, 89, 275},  // the palette pane of a fresh main window
        {9, 3, 78, 240},    // not sized yet
        {10, 1, 4, 10},
    };
    for (const Case& c : cases) {
        const IconGridMetrics m = IconGridMetricsFor(c.width);
        EXPECT_EQ(m.columns, c.columns) << c.width;
        EXPECT_EQ(m.cellWidth, c.cell) << c.width;
        EXPECT_EQ(m.width, c.effectiveWidth) << c.width;
    }
    EXPECT_EQ(IconGridMetricsFor(228).IconLeft(2), 154);
}

TEST(IconGridLayout, EmptyGridIsTheTwoMargins) {
    std::vector<PaletteItem> items;
    std::vector<int> tops{1, 2, 3};
    EXPECT_EQ(LayoutIconGrid(items, tops, IconGridMetricsFor(228)), 12);
    EXPECT_TRUE(tops.empty());
}

TEST(IconGridLayout, RowsBarsAndOpenRows) {
    // Three columns: header, four pieces (a full row and one more), header,
    // three pieces (a full row), text row, one piece.
    std::vector<PaletteItem> items = {Header(),    Piece("a"), Piece("b"), Piece("c"), Piece("d"), Header(),
                                      Piece("e"), Piece("f"), Piece("g"), Row("@helix:x"), Piece("h")};
    std::vector<int> tops;
    const int height = LayoutIconGrid(items, tops, IconGridMetricsFor(228));
    const std::vector<int> expectedTops = {6, 28, 28, 28, 130, 232, 254, 254, 254, 356, 378};
    EXPECT_EQ(tops, expectedTops);
    const std::vector<int> columns = {0, 0, 1, 2, 0, 0, 0, 1, 2, 0, 0};
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].IsPiece()) {
            EXPECT_EQ(items[i].column, columns[i]) << i;
        }
    // The last row is open: its 102 pixels and the bottom margin.
    EXPECT_EQ(height, 378 + 102 + 6);
}

TEST(IconGridLayout, HitTestingFollowsIconsCaptionsAndRows) {
    // Two columns of cell width 110: icons at x 6..85 and 116..195.
    std::vector<PaletteItem> items = {Header(), Piece("a"), Piece("b"), Row("@helix:x")};
    std::vector<int> tops;
    const IconGridMetrics m = IconGridMetricsFor(227);
    LayoutIconGrid(items, tops, m);
    ASSERT_EQ(tops, (std::vector<int>{6, 28, 28, 130}));
    struct Case {
        int x, y, item;
    };
    const Case cases[] = {
        {10, 10, -1},    // header bar
        {6, 28, 1},      // icon corner
        {85, 129, 1},    // last pixel of the caption strip
        {86, 60, -1},    // right of the first icon
        {100, 60, -1},   // between the icons
        {116, 60, 2},    // second icon
        {195, 60, 2},
        {196, 60, -1},
        {5, 60, -1},     // left margin
        {0, 130, 3},     // text row spans the width
        {226, 151, 3},
        {227, 140, -1},
        {10, 152, -1},   // below the row
        {10, 27, -1},    // just above the icons
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconGridItemAt(items, tops, m, c.x, c.y), c.item) << c.x << "," << c.y;
}
