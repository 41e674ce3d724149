/*
 * Works out by hand the scale and offsets that a catalogue entry should get in the palette icon
 * and in the preview popup, and compares them with the returned transforms. Entry builds bare
 * records, so neither a window nor the real catalogue is involved. Both views centre the piece
 * across on pixel 40.
 */
#include <gtest/gtest.h>

#include "panels/PiecePreviewPopup.h"
#include "panels/TrackIconGrid.h"

namespace {

// The connectors all sit at 0, 0, 0, so the tests vary how many there are, not where they lie.
CatalogEntry Entry(int kind, double length, double radius, double angle, int connectors) {
    CatalogEntry entry;
    entry.kind = kind;
    entry.length = length;
    entry.radius = radius;
    entry.angle = angle;
    for (int i = 0; i < connectors; ++i)
        entry.connectors.emplace_back(0.0, 0.0, 0.0, i);
    return entry;
}

}  // namespace

TEST(PieceViews, IconsFitTheirPieceIntoEightyPixels) {
    struct Case {
        const char* what;
        CatalogEntry entry;
        double scale;
    };
    // About 0.2399 pixels per mm; the 188.3 mm straight then spans 45.2 pixels and starts at 40 -
    // 22.6 = 17.4.
    const double reference = 64.0 / 218.75 * 0.82;
    const Case cases[] = {
        {"straight", Entry(kStraight, 188.3, 0, 0, 2), reference},
        {"R1 curve, bend within the reference", Entry(kCurve, 188.5, 360, 30, 2), reference},
        {"quarter circle", Entry(kCurve, 565.5, 360, 90, 2), 64.0 / 900.0},
        {"left turnout counts its angle's size", Entry(kLeftTurnout, 188.3, 360, -90, 3), 64.0 / 900.0},
        {"turntable against 600 mm", Entry(kTurntable, 400, 180, 0, 8), 64.0 / 600.0 * 0.82},
        {"huge bend stops at 0.03", Entry(kCurve, 100, 100000, 90, 2), 0.03},
    };
    for (const Case& c : cases) {
        const ViewTransform view = PaletteIconView(c.entry);
        EXPECT_NEAR(view.scale, c.scale, 1e-9) << c.what;
        EXPECT_NEAR(view.offsetX, 40.0 - c.entry.length * c.scale * 0.5, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(view.offsetY, 40.0) << c.what;
    }
    // A piece of no length is centred as if it were 1 mm long.
    const ViewTransform point = PaletteIconView(Entry(kStraight, 0, 0, 0, 2));
    EXPECT_NEAR(point.offsetX, 40.0 - reference * 0.5, 1e-9);
}

TEST(PieceViews, PreviewFitsBelowItsTitle) {
    const ViewTransform straight = PiecePreviewView(Entry(kStraight, 188.3, 0, 0, 2));
    // The length cancels out: 68 * 0.8 = 54.4 pixels wide, so offsetX is 40 - 27.2 = 12.8.
    EXPECT_NEAR(straight.scale, 68.0 / 188.3 * 0.8, 1e-9);
    EXPECT_NEAR(straight.offsetX, 40.0 - straight.scale * 188.3 * 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(straight.offsetY, 30.5);
    // Three connectors widen the extent to 60 mm.
    EXPECT_NEAR(PiecePreviewView(Entry(kRightTurnout, 40, 360, 5, 3)).scale, 33.0 / 60.0 * 0.8, 1e-9);
    // Fitting 1e6 mm would give about 0.00005, so the lower limit of 0.05 applies.
    EXPECT_DOUBLE_EQ(PiecePreviewView(Entry(kStraight, 1e6, 0, 0, 2)).scale, 0.05);
    // A short piece is limited by the height below the title.
    EXPECT_NEAR(PiecePreviewView(Entry(kStraight, 1, 0, 0, 2)).scale, 33.0 / 40.0 * 0.8, 1e-9);
}
