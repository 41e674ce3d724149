/*
 * Fixes what the canvas counts as a hit: how far a point lies from track, arcs and other objects,
 * and which id a search through a LayoutDocument returns, with -1 for a miss. The tests build
 * small documents by hand and probe close to the tolerances, so a changed margin fails at a known
 * number. Layout points are in millimetres, while the label and handle searches take pixels and a
 * ViewTransform. No canvas window is needed.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "canvas/CanvasHits.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "TestRecords.h"


TEST(PieceHitDistance, TrackToleranceBySystem) {
    // C-Track picks within 20 + 5 mm of the centre line, Z-track within 7 + 5.
    const struct {
        const char* article;
        double offset;
        bool hit;
    } cases[] = {
        {"24188", 25.0, true}, {"24188", 25.5, false}, {"8500", 12.0, true}, {"8500", 12.5, false},
    };
    for (const auto& c : cases) {
        // The piece starts at (100, 100) and runs along x, so a point at x = 140 lies beside it
        // and the distance is purely the y offset.
        const Piece piece = MakeTrack(1, c.article, 100, 100);
        const double d = PieceHitDistance(piece, Point2d{140, 100 + c.offset});
        // A miss comes back as kHitMiss or more, so this comparison must come before the distance
        // means anything.
        EXPECT_EQ(d < kHitMiss, c.hit) << c.article << " at " << c.offset;
        if (c.hit) {
            EXPECT_NEAR(d, c.offset, 1e-9);
        }
    }
}

TEST(PieceHitDistance, BeyondTheEndMeasuresFromTheNearerEnd) {
    const Piece piece = MakeTrack(1, "24188", 0, 0);
    // 12 mm past the end and 16 mm aside gives hypot(12, 16) = 20, still within the 25 mm
    // tolerance.
    EXPECT_NEAR(PieceHitDistance(piece, Point2d{188.3 + 12, 16}), 20.0, 1e-9);
    EXPECT_NEAR(PieceHitDistance(piece, Point2d{-15, 0}), 15.0, 1e-9);
    // Turned pieces are measured in their own frame.
    const Piece turned = MakeTrack(1, "24188", 0, 0, 90);
    EXPECT_NEAR(PieceHitDistance(turned, Point2d{10, 100}), 10.0, 1e-9);
}

TEST(PieceHitDistance, TurntablePicksItsWholeDeck) {
    // 378 mm long: half plus 10 mm, whatever the track tolerance.
    const Piece table = MakeTrack(1, "74861", 500, 500);
    // 189 + 10 = 199 is the last distance that hits. A table's position is its centre, not an end
    // as for a straight, so the distance there is 0.
    EXPECT_NEAR(PieceHitDistance(table, Point2d{500 + 199, 500}), 199.0, 1e-9);
    EXPECT_GE(PieceHitDistance(table, Point2d{500 + 199.5, 500}), kHitMiss);
    EXPECT_NEAR(PieceHitDistance(table, Point2d{500, 500}), 0.0, 1e-9);
}

TEST(PieceHitDistance, CurveFollowsItsArc) {
    // 24130: radius 360, 30 degrees; the centre lies at (0, 360).
    const Piece curve = MakeTrack(1, "24130", 0, 0);
    const double a = 15.0 * M_PI / 180.0;
    const Point2d onArc{360 * std::sin(a), 360 - 360 * std::cos(a)};
    EXPECT_NEAR(PieceHitDistance(curve, onArc), 0.0, 1e-9);
    // Stretching the offset from the centre by 1.05 puts the point at radius 378, 18 mm outside
    // the arc.
    EXPECT_NEAR(PieceHitDistance(curve, Point2d{onArc.x * 1.05, 360 - (360 - onArc.y) * 1.05}), 18.0, 1e-6);
    // Behind the start the nearer arc end counts.
    EXPECT_NEAR(PieceHitDistance(curve, Point2d{-10, 0}), 10.0, 1e-9);
}

TEST(ArcDistance, NegativeSweepTurnsTowardMinusY) {
    EXPECT_NEAR(ArcDistance(Point2d{0, -5}, 0, 100, -90), 5.0, 1e-9);
    // The arc runs from the origin round the centre (0, -100) to this point. The point checked
    // last is on the same circle but outside the sweep: the start, 141.4 mm away, wins over the
    // end at 200 mm.
    EXPECT_NEAR(ArcDistance(Point2d{100, -100}, 0, 100, -90), 0.0, 1e-9);
    // Outside the swept angles: the nearer end point.
    EXPECT_NEAR(ArcDistance(Point2d{-100, -100}, 0, 100, -90), std::hypot(100, 100), 1e-9);
}

TEST(FindPieceAt, HighestDeckThenNearestThenLater) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1, 0), MakeLevel(2, 80)};
    // Piece 1 runs along y = 0, piece 2 along y = 20 on the level at height 80. At y = 2 they are
    // 2 and 18 mm away, both in reach, so deck height alone decides for piece 2.
    doc.pieces = {MakeTrack(1, "24188", 0, 0, 0, 1), MakeTrack(2, "24188", 0, 20, 0, 2)};
    // Nearer to piece 1, but piece 2 lies on the higher deck.
    EXPECT_EQ(FindPieceAt(doc, Point2d{50, 2}), 2);
    doc.pieces[1].level = 1;
    EXPECT_EQ(FindPieceAt(doc, Point2d{50, 2}), 1);
    // The same distance on one deck: the later piece in the list.
    EXPECT_EQ(FindPieceAt(doc, Point2d{50, 10}), 2);
    // A hidden level is never hit; a level id that names no level is.
    doc.levels[0].visible = false;
    // Both pieces are on the hidden level by now. Piece 1 is 20 mm away and would otherwise be in
    // reach.
    EXPECT_EQ(FindPieceAt(doc, Point2d{50, -20}), -1);
    doc.pieces[0].level = 9;
    EXPECT_EQ(FindPieceAt(doc, Point2d{50, -20}), 1);
    EXPECT_EQ(FindPieceAt(doc, Point2d{50, 300}), -1);
}

TEST(FindHelixAt, RingsOnlyAndHighestDeck) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1, 0), MakeLevel(2, 50)};
    Helix low;
    low.id = 10;
    Helix high = low;
    high.id = 11;
    high.variant = "no such kit";  // falls back to the default kit (R1 360, R2 437.5)
    doc.helices = {low, high};
    doc.pieces = {MakeTrack(1, "24130", 0, 0, 0, 2)};
    // The helices differ only in id and variant, so this piece on level 2 is what puts helix 11 on
    // the higher deck.
    doc.pieces[0].helix = 11;
    // 25 mm outside R1 still hits, and so does 20 mm inside R2 below. 400 fails because it is 40
    // mm from R1 and 37.5 mm from R2.
    EXPECT_EQ(FindHelixAt(doc, Point2d{360 + 25, 0}), 11);
    EXPECT_EQ(FindHelixAt(doc, Point2d{0, -437.5 + 20}), 11);
    EXPECT_EQ(FindHelixAt(doc, Point2d{400, 0}), -1);  // between the rings
    doc.levels[1].visible = false;
    EXPECT_EQ(FindHelixAt(doc, Point2d{360, 0}), 10);
}

TEST(FindSceneryAt, FootprintWithMarginAndHiddenLevels) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1, 0), MakeLevel(2, 0, false)};
    SceneryItem platform = MakeItem(5, "platform", 100, 100);  // 230 x 60 mm
    // Turned by 90 degrees, the 60 mm width lies along x and the doubled length along y. With a 3
    // mm margin the limits are 30 + 3 = 33 and 115 * 2 + 3 = 233.
    platform.heading = 90;
    platform.scalex = 2.0;
    doc.sceneryItems = {platform};
    EXPECT_EQ(FindSceneryAt(doc, Point2d{100 + 33, 100}), 5);
    EXPECT_EQ(FindSceneryAt(doc, Point2d{100 + 33.5, 100}), -1);
    EXPECT_EQ(FindSceneryAt(doc, Point2d{100, 100 + 233}), 5);
    doc.sceneryItems[0].level = 2;
    EXPECT_EQ(FindSceneryAt(doc, Point2d{100, 100}), -1);
}

TEST(FindMeasurementAt, TextBeforeLine) {
    LayoutDocument doc;
    Measurement m;
    m.id = 3;
    m.x2 = 200;
    m.labelDy = 5;
    doc.measurements = {m};
    int part = -1;
    // At 2 px/mm the text box reaches 16 mm across and 4.5 mm up and down.
    EXPECT_EQ(FindMeasurementAt(doc, Point2d{116, 9}, 2.0, &part), 3);
    EXPECT_EQ(part, 2);
    EXPECT_EQ(FindMeasurementAt(doc, Point2d{117, 3}, 2.0, &part), 3);
    EXPECT_EQ(part, 1);
    EXPECT_EQ(FindMeasurementAt(doc, Point2d{50, 4.5}, 2.0, &part), -1);
    // A miss also writes part and sets it to 0, so the value of an earlier hit does not linger.
    EXPECT_EQ(part, 0);
}

TEST(FindShapeAt, InsideOrNearAnEdge) {
    LayoutDocument doc;
    Shape square;
    square.id = 7;
    square.vertices = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    Shape line;
    line.id = 8;
    line.vertices = {{0, 0}, {500, 500}};
    doc.shapes = {square, line};
    // This point lies on the two-point line as well, yet the square is returned.
    EXPECT_EQ(FindShapeAt(doc, Point2d{50, 50}, 1.0), 7);
    EXPECT_EQ(FindShapeAt(doc, Point2d{108, 50}, 1.0), 7);
    EXPECT_EQ(FindShapeAt(doc, Point2d{109, 50}, 1.0), -1);
    EXPECT_EQ(FindShapeAt(doc, Point2d{300, 300}, 1.0), -1);  // a two-point shape is skipped
}

TEST(FindLabelAt, TextBoxOfAtLeastTenPixels) {
    LayoutDocument doc;
    Label empty;
    empty.id = 4;
    empty.x = 100;
    empty.y = 100;
    doc.labels = {empty};
    const ViewTransform view{1.0, 0.0, 0.0};
    auto noExtent = [](const std::string&) { return wxSize(0, 0); };
    // An empty text still gets a box of 10 pixels from (100, 100), with 3 more on each side: 97
    // and 113 hit, 114 does not.
    EXPECT_EQ(FindLabelAt(doc, wxPoint(113, 113), view, noExtent), 4);
    EXPECT_EQ(FindLabelAt(doc, wxPoint(97, 97), view, noExtent), 4);
    EXPECT_EQ(FindLabelAt(doc, wxPoint(114, 100), view, noExtent), -1);
    auto wide = [](const std::string&) { return wxSize(80, 12); };
    EXPECT_EQ(FindLabelAt(doc, wxPoint(183, 115), view, wide), 4);
    // The size does not shrink in proportion: 22 at scale 2.0 would be 4.4 at 0.4, but 8 is
    // returned.
    EXPECT_EQ(LabelFontPointSize(0.4), 8);
    EXPECT_EQ(LabelFontPointSize(2.0), 22);
}

TEST(ResizeHandles, OnlyOneLonePlatformOffersThem) {
    LayoutDocument doc;
    SceneryItem platform;
    platform.id = 2;
    platform.item = "platform";
    platform.selected = true;
    SceneryItem tree = platform;
    tree.id = 3;
    tree.item = "74861";  // not a platform
    tree.selected = false;
    doc.sceneryItems = {platform, tree};
    EXPECT_EQ(ResizableItemId(doc), 2);
    doc.labels = {Label{9, "x", 0, 0, true}};
    EXPECT_EQ(ResizableItemId(doc), -1);
    doc.labels[0].selected = false;
    Shape shape;
    shape.selected = true;
    doc.shapes = {shape};  // shapes do not matter
    EXPECT_EQ(ResizableItemId(doc), 2);
    doc.sceneryItems[1].selected = true;
    EXPECT_EQ(ResizableItemId(doc), -1);
    doc.sceneryItems[0].selected = false;
    EXPECT_EQ(ResizableItemId(doc), -1);
}

TEST(ResizeHandles, PositionsTurnWithTheItemAndPickWithinSixPixels) {
    SceneryItem item;
    item.item = "platform";
    item.x = 1000;
    item.y = 500;
    item.heading = 90;
    item.scaley = 2;
    const SceneryCatalogEntry* entry = GetSceneryCatalog().Find("platform");
    ASSERT_NE(entry, nullptr);
    // Handle 0 at (-115, -60) in the item frame, turned by 90 degrees.
    const Point2d h0 = ResizeHandlePos(item, *entry, 0);
    // A quarter turn maps (x, y) to (-y, x), so (-115, -60) becomes (60, -115). The 60 in y is
    // half the 60 mm depth, doubled by scaley.
    EXPECT_NEAR(h0.x, 1000 + 60, 1e-9);
    EXPECT_NEAR(h0.y, 500 - 115, 1e-9);
    const Point2d h3 = ResizeHandlePos(item, *entry, 3);
    EXPECT_NEAR(h3.x, 1000, 1e-9);
    EXPECT_NEAR(h3.y, 500 + 115, 1e-9);
    const ViewTransform view{0.5, 10, 10};
    const wxPoint p3 = view.ToPixel(h3);
    EXPECT_EQ(FindResizeHandleAt(item, *entry, p3 + wxPoint(6, 0), view), 3);
    // (5, 5) is 7.07 pixels away, so the reach is a circle and not a square.
    EXPECT_EQ(FindResizeHandleAt(item, *entry, p3 + wxPoint(5, 5), view), -1);
}

TEST(SegmentIntersectsRect, CohenSutherland) {
    const struct {
        wxPoint a, b;
        bool hit;
    } cases[] = {
        {{5, 5}, {6, 6}, true},        // inside
        {{-10, 5}, {20, 5}, true},     // straight through
        {{-10, -10}, {-1, 20}, false}, // wholly left
        {{0, 21}, {21, 0}, false},     // passes beside the corner
        {{0, 20}, {20, 0}, true},      // touches the corner
        {{10, 10}, {30, 30}, true},    // starts on the edge
        {{-5, 15}, {15, -5}, true},
    };
    // The rectangle spans 0 to 10. A segment on x + y = 21 just misses the corner (10, 10), one on
    // x + y = 20 touches it, and touching counts as a hit. In both, the ends lie beyond different
    // edges, so end points alone cannot settle it.
    for (const auto& c : cases)
        EXPECT_EQ(SegmentIntersectsRect(c.a, c.b, 0, 0, 10, 10), c.hit) << c.a.x << "," << c.a.y;
}
