/*
 * Checks how the fill and outline of a track piece are chosen and how colours are mixed, shifted
 * and shaded. The small colour functions and the height ramp are tested on their own first;
 * PieceTrackColours then combines them with the state of the piece, its level and the renderer.
 * Its table fixes an order of precedence: selection first, then the piece's own colour, its
 * level's colour, the height ramp and last the colour of the track system, with dimming applied to
 * the result unless the piece is selected.
 */
#include <gtest/gtest.h>

#include "model/LayoutDocument.h"
#include "render2d/PlanRenderer.h"
#include "RenderTestSupport.h"
#include "render2d/TrackColours.h"

namespace {

TEST(TrackColoursTest, BlendAndShiftTruncateAndClamp) {
    // The last argument is the share of the mixed-in colour: 100 * 0.4 + 220 * 0.6 = 172. Share 0
    // keeps the first colour, share 1 gives the second.
    EXPECT_EQ(BlendColour(Rgb{0, 100, 200}, 220, 220, 220, 0.6), (Rgb{132, 172, 212}));
    EXPECT_EQ(BlendColour(Rgb{210, 210, 205}, 220, 220, 220, 0.6), (Rgb{216, 216, 214}));
    EXPECT_EQ(BlendColour(Rgb{120, 120, 115}, 220, 220, 220, 0.6), (Rgb{180, 180, 178}));
    EXPECT_EQ(BlendColour(Rgb{10, 20, 30}, 0, 0, 0, 0.0), (Rgb{10, 20, 30}));
    EXPECT_EQ(BlendColour(Rgb{10, 20, 30}, 200, 0, 255, 1.0), (Rgb{200, 0, 255}));
    // 5 - 10 stops at 0 and 250 + 10 stops at 255 instead of wrapping around in a byte.
    EXPECT_EQ(ShiftColour(Rgb{5, 250, 100}, -10, 10, 0), (Rgb{0, 255, 100}));
}

TEST(TrackColoursTest, RouteShades) {
    struct Case {
        Rgb fill;
        Shade shade;
        Rgb expected;
    };
    // A branch darkens each channel by 15 but not below 0: 180, 110, 0 become 165, 95, 0. The
    // light slip shade stops at 255, and Fill returns the colour unchanged.
    const Case cases[] = {
        {Rgb{180, 110, 0}, Shade::Branch, Rgb{165, 95, 0}},      {GhostFill, Shade::Branch, Rgb{185, 210, 190}},
        {GhostFill, Shade::Crossing, Rgb{190, 215, 195}},         {GhostFill, Shade::SlipDark, Rgb{192, 217, 196}},
        {GhostFill, Shade::SlipLight, Rgb{210, 235, 218}},        {Rgb{250, 250, 240}, Shade::SlipLight, Rgb{255, 255, 255}},
        {TrackFillDefault, Shade::Fill, TrackFillDefault},
    };
    for (const Case& c : cases) EXPECT_EQ(ShadeOf(c.fill, c.shade), c.expected) << c.fill;
}

TEST(TrackColoursTest, HeightRamp) {
    struct Case {
        double z;
        Rgb fill;
        Rgb outline;
    };
    // The ramp has stops at 0, 60 and 120 mm and is constant above. At 30 mm red is halfway
    // between 210 and 255, 232.5, cut to 232. The outline is the fill less 60, 60 and 30, not
    // below 0: at 90 mm 217, 165, 30 gives 157, 105, 0.
    const Case cases[] = {
        {0.0, {210, 210, 205}, {150, 150, 175}},  {30.0, {232, 215, 132}, {172, 155, 102}},
        {60.0, {255, 220, 60}, {195, 160, 30}},   {90.0, {217, 165, 30}, {157, 105, 0}},
        {120.0, {180, 110, 0}, {120, 50, 0}},     {300.0, {180, 110, 0}, {120, 50, 0}},
    };
    for (const Case& c : cases) {
        const TrackColours t = HeightRampColours(c.z);
        EXPECT_EQ(t.fill, c.fill) << c.z;
        EXPECT_EQ(t.outline, c.outline) << c.z;
    }
}

CatalogEntry SystemEntry(int32_t system) {
    CatalogEntry e;
    // The article stays the same for every system, so a difference in colour can come only from
    // the system field.
    e.article = "24188";
    e.system = system;
    e.length = 188.3;
    return e;
}

TEST(TrackColoursTest, PieceStateColours) {
    LayoutDocument doc;
    Level plain;
    plain.id = 1;
    Level coloured;
    coloured.id = 2;
    coloured.trackcolor = true;
    coloured.r = 10;
    coloured.g = 20;
    coloured.b = 30;
    Level shadow = plain;  // a later level with the same id does not count
    shadow.id = 2;
    shadow.trackcolor = false;
    // The order of the list matters: the coloured level must stand before the shadow, because the
    // first level with a matching id wins.
    doc.levels = {plain, coloured, shadow};

    // The defaults describe a flat, unselected C track piece at height 0 on the plain level, so
    // each case names only what differs. Designated initialisers must keep the order of these
    // fields.
    struct Case {
        const char* what;
        int32_t system = kMarklinC;
        double z = 0;
        double grade = 0;
        bool ownColour = false;
        int32_t level = 1;
        int32_t helix = -1;
        bool inHelixSet = false;
        bool withDocument = true;
        bool selected = false;
        bool dimmed = false;
        Rgb fill;
        Rgb outline;
    };
    // Height 0.5 mm still counts as flat. Helix pieces without a grade skip the ramp even at 100
    // mm, while a graded one uses it. Dimming mixes in 60 % of 220: own colour 1, 2, 3 gives
    // 132.4, 132.8 and 133.2, truncated to 132, 132 and 133, and the outline is dimmed too.
    const Case cases[] = {
        {.what = "C track", .fill = TrackFillDefault, .outline = TrackOutline},
        {.what = "K track", .system = kMarklinK, .fill = TrackFillK, .outline = TrackOutline},
        {.what = "M track", .system = kMarklinM, .fill = TrackFillM, .outline = TrackOutline},
        {.what = "Z track", .system = kMarklinZ, .fill = TrackFillDefault, .outline = TrackOutline},
        {.what = "at 0.5 mm", .z = 0.5, .fill = TrackFillDefault, .outline = TrackOutline},
        {.what = "at 60 mm", .z = 60, .fill = {255, 220, 60}, .outline = {195, 160, 30}},
        {.what = "at 300 mm", .z = 300, .fill = {180, 110, 0}, .outline = {120, 50, 0}},
        {.what = "K track raised", .system = kMarklinK, .z = 60, .fill = {255, 220, 60}, .outline = {195, 160, 30}},
        {.what = "own colour", .z = 60, .ownColour = true, .fill = {1, 2, 3}, .outline = TrackOutline},
        {.what = "level track colour", .z = 60, .level = 2, .fill = {10, 20, 30}, .outline = TrackOutline},
        {.what = "own colour beats level", .ownColour = true, .level = 2, .fill = {1, 2, 3}, .outline = TrackOutline},
        {.what = "level colour needs the document", .z = 60, .level = 2, .withDocument = false,
         .fill = {255, 220, 60}, .outline = {195, 160, 30}},
        {.what = "unknown level", .level = 9, .fill = TrackFillDefault, .outline = TrackOutline},
        {.what = "selected", .z = 60, .ownColour = true, .level = 2, .selected = true, .fill = TrackFillSelected,
         .outline = SelectionBlue},
        {.what = "selected and dimmed", .selected = true, .dimmed = true, .fill = TrackFillSelected,
         .outline = SelectionBlue},
        {.what = "flat helix piece", .z = 100, .helix = 4, .fill = TrackFillDefault, .outline = TrackOutline},
        {.what = "joined to a helix", .z = 100, .inHelixSet = true, .fill = TrackFillDefault, .outline = TrackOutline},
        {.what = "graded, joined to a helix", .z = 120, .grade = 2, .inHelixSet = true, .fill = {180, 110, 0},
         .outline = {120, 50, 0}},
        {.what = "dimmed", .dimmed = true, .fill = {216, 216, 214}, .outline = {180, 180, 178}},
        {.what = "dimmed own colour", .ownColour = true, .dimmed = true, .fill = {132, 132, 133},
         .outline = {180, 180, 178}},
    };
    for (const Case& c : cases) {
        // A new renderer for each case, because an id put into helixPieceIds would otherwise still
        // be there for the following cases.
        PlanRenderer renderer;
        // Levels are looked up through this pointer. Left unset, the level's colour cannot be
        // found and the height decides.
        if (c.withDocument) renderer.document = &doc;
        Piece piece;
        piece.id = 7;
        piece.z = c.z;
        piece.grade = c.grade;
        piece.level = c.level;
        piece.helix = c.helix;
        if (c.ownColour) {
            piece.hasColor = true;
            piece.r = 1;
            piece.g = 2;
            piece.b = 3;
        }
        // The same id as the piece above; this marks it as joined to a helix although its own
        // helix field stays at -1.
        if (c.inHelixSet) renderer.helixPieceIds.insert(7);
        const TrackColours t = PieceTrackColours(renderer, piece, SystemEntry(c.system), c.selected, c.dimmed);
        EXPECT_EQ(t.fill, c.fill) << c.what;
        EXPECT_EQ(t.outline, c.outline) << c.what;
    }
}

}  // namespace
