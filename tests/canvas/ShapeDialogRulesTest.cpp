#include <gtest/gtest.h>

#include "canvas/ShapeDialogRules.h"
#include "model/LayoutDocument.h"
#include "model/RecordLimits.h"

namespace {

using Outline = std::vector<Point2d>;

TEST(BaseboardOutline, EveryKindGivesItsVertices) {
    const struct {
        int32_t kind;
        std::array<double, 4> sizes;
        Outline expected;
    } cases[] = {
        {kShapeRectangle, {2400, 1200, 0, 0}, {{0, 0}, {2400, 0}, {2400, 1200}, {0, 1200}}},
        {kShapeL, {2400, 2400, 1200, 1000}, {{0, 0}, {2400, 0}, {2400, 1400}, {1200, 1400}, {1200, 2400}, {0, 2400}}},
        // A cut-out wider than the board keeps a 1 mm strip, and one as deep as it 1 mm.
        {kShapeL, {2400, 2400, 3000, 2400}, {{0, 0}, {2400, 0}, {2400, 1}, {1, 1}, {1, 2400}, {0, 2400}}},
        {kShapeU, {3600, 2400, 1200, 1200},
         {{0, 0}, {3600, 0}, {3600, 2400}, {2400, 2400}, {2400, 1200}, {1200, 1200}, {1200, 2400}, {0, 2400}}},
        // A notch as wide as the board leaves 1 mm each side and may reach 1 mm from the top.
        {kShapeU, {100, 50, 500, 500}, {{0, 0}, {100, 0}, {100, 50}, {99, 50}, {99, 1}, {1, 1}, {1, 50}, {0, 50}}},
        {kShapeT, {3600, 1200, 1200, 1200},
         {{0, 0}, {3600, 0}, {3600, 1200}, {2400, 1200}, {2400, 2400}, {1200, 2400}, {1200, 1200}, {0, 1200}}},
        // The stem may be as wide as the top bar.
        {kShapeT, {100, 50, 300, 0}, {{0, 0}, {100, 0}, {100, 50}, {100, 50}, {100, 51}, {0, 51}, {0, 50}, {0, 50}}},
        {kShapeCustomPolygon, {1, 1, 1, 1}, {}},
        {kShapeFreeForm, {1, 1, 1, 1}, {}},
        {kShapeClear, {1, 1, 1, 1}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildBaseboardOutline(c.kind, c.sizes), c.expected) << c.kind;
}

TEST(VertexList, UnreadableLinesAreSkipped) {
    const struct {
        const char* text;
        int32_t unit;
        Outline expected;
    } cases[] = {
        {"0,0\n2400,0\nbad,1\n2400,1200\n", kUnitMillimetres, {{0, 0}, {2400, 0}, {2400, 1200}}},
        {"1 200, 3 00", kUnitMillimetres, {{1200, 300}}},
        {"\n\nno comma\n5,\n,5\n12.5abc,\t-3x\n", kUnitMillimetres, {{12.5, -3}}},
        // Numbers that are not finite would make the layout unsaveable.
        {"nan,1\n1,inf\n-inf,2\n1e999,1\n7,8", kUnitMillimetres, {{7, 8}}},
        {"1.5,2\n", kUnitCentimetres, {{15, 20}}},
        {"1,2\n", kUnitInches, {{25.4, 50.8}}},
        {"", kUnitMillimetres, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseVertexList(c.text, c.unit), c.expected) << c.text;

    // An outline holds at most what a layout file may hold; the rest is ignored.
    std::string many;
    for (size_t i = 0; i < kMaxOutlineVertices + 10; ++i) many += std::to_string(i) + ",0\n";
    EXPECT_EQ(ParseVertexList(many, kUnitMillimetres).size(), kMaxOutlineVertices);
}

TEST(VertexList, OpensWithTheOutlineOrTheDefaultRectangle) {
    EXPECT_EQ(VertexListText({}, kUnitMillimetres), "0,0\n2400,0\n2400,1200\n0,1200\n");
    EXPECT_EQ(VertexListText({}, kUnitCentimetres), "0,0\n240,0\n240,120\n0,120\n");
    EXPECT_EQ(VertexListText({}, kUnitInches), "0,0\n94,0\n94,47\n0,47\n");
    EXPECT_EQ(VertexListText({{10, 20}, {30.555, 0}}, kUnitCentimetres), "1.00,2.00\n3.06,0.00\n");
    // What the text shows reads back as the outline.
    const Outline outline{{0, 0}, {1234.5, 0}, {1234.5, 678.25}};
    EXPECT_EQ(ParseVertexList(VertexListText(outline, kUnitMillimetres), kUnitMillimetres), outline);
}

TEST(BaseboardRows, OpenWithRememberedSizesOrTheKindsDefaults) {
    LayoutDocument doc;
    doc.lastShapeKind = kShapeL;
    doc.lastShapeW1 = 3000;
    doc.lastShapeH1 = 2000;
    doc.lastShapeW2 = 1000;
    doc.lastShapeH2 = 500;
    EXPECT_EQ(InitialDimensions(&doc, kShapeL, kUnitCentimetres), (std::vector<int>{300, 200, 100, 50}));
    EXPECT_EQ(InitialDimensions(&doc, kShapeU, kUnitCentimetres), (std::vector<int>{360, 240, 120, 120}));
    EXPECT_EQ(InitialDimensions(&doc, kShapeT, kUnitMillimetres), (std::vector<int>{3600, 1200, 1200, 1200}));
    EXPECT_EQ(InitialDimensions(nullptr, kShapeRectangle, kUnitInches), (std::vector<int>{94, 47}));
    EXPECT_TRUE(InitialDimensions(&doc, kShapeCustomPolygon, kUnitMillimetres).empty());
    // Halves go away from zero.
    doc.lastShapeW1 = 25;
    EXPECT_EQ(InitialDimensions(&doc, kShapeL, kUnitCentimetres)[0], 3);
}

TEST(RectangleShape, CentredOnTheHighestVisibleLevelInOneUndoStep) {
    EXPECT_DOUBLE_EQ(RectangleUnit(kUnitCentimetres).factor, 0.1);
    EXPECT_DOUBLE_EQ(RectangleUnit(kUnitInches).step, 0.5);
    EXPECT_EQ(RectangleUnit(kUnitInches).digits, 2);
    EXPECT_DOUBLE_EQ(RectangleUnit(7).step, 10);  // any other value is millimetres

    LayoutDocument doc;
    doc.nextId = 9;
    doc.activeLevel = 4;
    Level low, high, hidden;
    low.id = 1;
    high.id = 2;
    high.height = 80;
    hidden.id = 3;
    hidden.height = 200;
    hidden.visible = false;
    Level same = high;
    same.id = 5;  // as high as level 2, not higher
    doc.levels = {low, high, hidden, same};
    const int32_t id = AddRectangleShape(doc, {500, 300}, 1000, 600);
    EXPECT_EQ(id, 9);
    EXPECT_EQ(doc.nextId, 10);
    ASSERT_EQ(doc.shapes.size(), 1u);
    const Shape& shape = doc.shapes[0];
    EXPECT_EQ(shape.vertices, (Outline{{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}));
    EXPECT_EQ(shape.level, 2);
    EXPECT_TRUE(shape.outline && shape.dims && !shape.selected);
    EXPECT_EQ(shape.r, 120);
    EXPECT_EQ(shape.height, 0.0);
    EXPECT_EQ(doc.undoStack.size(), 1u);
    doc.Undo();
    EXPECT_TRUE(doc.shapes.empty());

    // No visible level: the active one.
    for (Level& level : doc.levels) level.visible = false;
    EXPECT_EQ(HighestVisibleLevel(doc), 4);
}

}  // namespace
