/*
 * Checks the rules that turn dialog values into document edits, on plain LayoutDocument values
 * built in each test. An edit finds its record by id and reports whether it changed anything; here
 * a true result adds one undo entry and a false one adds none. The preset tests cover the steps
 * around a shape edit: matching a colour to a list entry, converting between alpha and percent,
 * and choosing a name.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "canvas/ShapeSceneryEditRules.h"
#include "model/LayoutDocument.h"

namespace {

TEST(ResizeScenery, TheLockRatioAndEachResult) {
    // The ratio is width over depth, so 2.5 and 0.5 give 5. A zero or negative depth falls back to
    // 1.
    EXPECT_DOUBLE_EQ(AspectLockRatio(2, 1), 2);
    EXPECT_DOUBLE_EQ(AspectLockRatio(2.5, 0.5), 5);
    EXPECT_DOUBLE_EQ(AspectLockRatio(3, 0), 1);
    EXPECT_DOUBLE_EQ(AspectLockRatio(3, -2), 1);

    LayoutDocument doc;
    SceneryItem item;
    item.id = 4;
    item.scalex = 2.5;
    item.scaley = 0.5;
    doc.sceneryItems.push_back(item);
    const struct {
        int result;
        double width, depth;
        bool changed;
        double sx, sy;
    } cases[] = {
        {kResizeCancel, 9, 9, false, 2.5, 0.5},
        {kResizeReset, 9, 9, true, 1, 1},
        {kResizeOk, 3, 1.5, true, 3, 1.5},
        {kResizeOk, 0.01, -4, true, 0.1, 0.1},  // never below the least scale
        {5101, 4, 2, true, 4, 2},               // the close box applies the spins too
        {kResizeOk, NAN, 2, true, 0.1, 2},
    };
    for (const auto& c : cases) {
        // Each row gets a fresh copy, because edits on a shared document would pile up undo
        // entries and keep the last scale.
        LayoutDocument d = doc;
        EXPECT_EQ(ApplyResizeResult(d, 4, c.result, c.width, c.depth), c.changed) << c.result;
        EXPECT_DOUBLE_EQ(d.sceneryItems[0].scalex, c.sx) << c.result;
        EXPECT_DOUBLE_EQ(d.sceneryItems[0].scaley, c.sy) << c.result;
        EXPECT_EQ(d.undoStack.size(), c.changed ? 1u : 0u) << c.result;
    }
    EXPECT_FALSE(ApplyResizeResult(doc, 99, kResizeOk, 2, 2));
    EXPECT_TRUE(doc.undoStack.empty());
}

TEST(ShapePresets, TablesAndMatching) {
    ASSERT_EQ(TexturePresets().size(), 19u);
    ASSERT_EQ(NamedColours().size(), 28u);
    EXPECT_STREQ(TexturePresets()[6].name, "Water");
    EXPECT_STREQ(NamedColours().back().name, "Pink");
    // Grass is a new shape's colour; the lists' entry 0 is "Custom...".
    const Shape fresh;
    // Matches count from 1, as 0 means custom: Water sits at index 6 of the presets and matches as
    // entry 7.
    EXPECT_EQ(MatchingPresetEntry(TexturePresets(), fresh.r, fresh.g, fresh.b), 1);
    EXPECT_EQ(MatchingPresetEntry(NamedColours(), fresh.r, fresh.g, fresh.b), 0);
    EXPECT_EQ(MatchingPresetEntry(TexturePresets(), 86, 140, 180), 7);
    EXPECT_EQ(MatchingPresetEntry(NamedColours(), 128, 128, 128), 3);
    EXPECT_EQ(MatchingPresetEntry(TexturePresets(), 128, 128, 128), 0);
    EXPECT_EQ(MatchingPresetEntry(NamedColours(), 255, 192, 203), 28);
}

TEST(ShapePresets, OpacityNamesAndTheAppliedEdit) {
    // Percents round to nearest: 127 is 49.8 and 128 is 50.2, so both show 50, and only 128
    // survives the way back.
    const struct {
        uint8_t alpha;
        int percent;
    } opacities[] = {{255, 100}, {0, 0}, {128, 50}, {127, 50}, {1, 0}, {3, 1}};
    for (const auto& o : opacities) EXPECT_EQ(OpacityPercent(o.alpha), o.percent) << int(o.alpha);
    EXPECT_EQ(AlphaFromPercent(100), 255);
    EXPECT_EQ(AlphaFromPercent(0), 0);
    EXPECT_EQ(AlphaFromPercent(50), 128);  // 127.5 goes up
    EXPECT_EQ(AlphaFromPercent(OpacityPercent(128)), 128);

    const ColourPreset& water = TexturePresets()[6];
    // A blank name takes the texture's name; any other is kept with its spaces.
    EXPECT_EQ(NameAfterTexture("", water), "Water");
    EXPECT_EQ(NameAfterTexture(" \t ", water), "Water");
    EXPECT_EQ(NameAfterTexture(" Lake ", water), " Lake ");

    LayoutDocument doc;
    Shape shape;
    shape.id = 7;
    doc.shapes.push_back(shape);
    ShapeEdit edit;
    edit.name = " Pond ";
    edit.r = 86;
    edit.g = 140;
    edit.b = 180;
    edit.opacityPercent = 50;
    edit.height = 2.5;
    edit.outline = false;
    edit.dims = false;
    ASSERT_TRUE(ApplyShapeEdit(doc, 7, edit, kUnitCentimetres));
    const Shape& edited = doc.shapes[0];
    EXPECT_EQ(edited.label, " Pond ");
    EXPECT_EQ(edited.b, 180);
    EXPECT_EQ(edited.a, 128);
    // Heights are stored in millimetres: 2.5 cm becomes 25, and 1 inch below becomes 25.4.
    EXPECT_DOUBLE_EQ(edited.height, 25);
    EXPECT_FALSE(edited.outline || edited.dims);
    EXPECT_EQ(doc.undoStack.size(), 1u);
    edit.height = 1;
    ASSERT_TRUE(ApplyShapeEdit(doc, 7, edit, kUnitInches));
    EXPECT_DOUBLE_EQ(doc.shapes[0].height, 25.4);
    EXPECT_FALSE(ApplyShapeEdit(doc, 8, edit, kUnitMillimetres));
    EXPECT_EQ(doc.undoStack.size(), 2u);
}

}  // namespace
