/*
 * Checks the shapes of track bands: their width per track system, the outlines of straight, curved
 * and connector bands in millimetres, the sweep used for each branch of a turnout, and the pixels
 * after pose and view. Outline functions work in the piece's own coordinates; CurveBand and
 * StraightBand then place the outline by the piece and convert it with ViewTransform::ToPixel.
 * Hand-made entries keep the numbers independent of the catalog.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "render2d/TrackBands.h"

namespace {

CatalogEntry Entry(int32_t kind, double length, double radius, double angle, int connectors = 2) {
    CatalogEntry e;
    e.article = "test";
    e.kind = kind;
    e.length = length;
    e.radius = radius;
    e.angle = angle;
    // Connectors all sit at the origin; the tests rely on how many there are, which tells a
    // three-way turnout (4) from a simple one (3).
    for (int i = 0; i < connectors; ++i) e.connectors.emplace_back(0.0, 0.0, 0.0, i);
    return e;
}

TEST(TrackBandsTest, HalfWidthAndRailOffsetFollowTheTrackSystem) {
    struct Case {
        int32_t system;
        double halfWidth;
        double rail;
    };
    for (const Case& c : {Case{kMarklinZ, 6.0, 3.25}, Case{kMarklinGauge1, 31.5, 22.5}, Case{kMarklinC, 18.7, 8.25},
                          Case{kMarklinK, 18.7, 8.25}, Case{kMarklinM, 18.7, 8.25}, Case{kMinitrixN, 18.7, 8.25}}) {
        CatalogEntry e;
        e.system = c.system;
        EXPECT_EQ(TrackHalfWidth(e), c.halfWidth) << c.system;
        EXPECT_EQ(RailOffset(e), c.rail) << c.system;
    }
}

TEST(TrackBandsTest, CurveBandSegmentsGrowWithTheSweep) {
    struct Case {
        double angle;
        size_t points;
    };
    // An outline has two edges of n + 1 points: 34 means 16 segments, 42 means 20 and 62 means 30.
    // The counts fit one segment per 1.5 degrees with at least 16, so 15 degrees still gets 16,
    // and the sign of the angle does not matter.
    for (const Case& c : {Case{15, 34}, Case{24.3, 34}, Case{30, 42}, Case{45, 62}, Case{-30, 42}, Case{0, 34}}) {
        EXPECT_EQ(CurveBandOutline(Entry(kCurve, 100, 360, c.angle), 1).size(), c.points) << c.angle;
    }
}

TEST(TrackBandsTest, CurveOutlineRunsOutFromTheOriginAndBackOnTheInnerEdge) {
    const double r = 360, a = 30, w = 18.7;
    const Outline band = CurveOutline(188.5, r, a, w);
    // 30 degrees give 20 segments: points 0 to 20 run out along the outer edge, 21 to 41 come back
    // along the inner one.
    ASSERT_EQ(band.size(), 42u);
    EXPECT_NEAR(band.front().x, 0.0, 1e-9);
    EXPECT_NEAR(band.front().y, -w, 1e-9);
    EXPECT_NEAR(band.back().x, 0.0, 1e-9);
    EXPECT_NEAR(band.back().y, w, 1e-9);
    // Outer far end at angle a on the radius r + w about (0, r).
    const double t = a * std::numbers::pi / 180;
    EXPECT_NEAR(band[20].x, (r + w) * std::sin(t), 1e-9);
    EXPECT_NEAR(band[20].y, r - (r + w) * std::cos(t), 1e-9);
    EXPECT_NEAR(band[21].x, (r - w) * std::sin(t), 1e-9);

    // A left curve mirrors it: centre on the negative side.
    const Outline left = CurveOutline(188.5, r, -a, w);
    // The outer edge is the one away from the centre, so on a left curve the outline starts at +w
    // instead of -w.
    EXPECT_NEAR(left.front().y, w, 1e-9);
    EXPECT_NEAR(left[20].y, -(r - (r + w) * std::cos(t)), 1e-9);
}

TEST(TrackBandsTest, TurnoutSweepsByBranch) {
    // The branch may not reach further along the track than the piece is long. With a leg of 150
    // mm on radius 437.5 that limit is about 20.05 degrees, less than the stored 24.3.
    const double cut = std::asin(150.0 / 437.5) * 180 / std::numbers::pi;
    struct Case {
        const char* what;
        CatalogEntry entry;
        int branch;
        double sweep;
    };
    // At 188.3 mm the limit is about 25.5 degrees, so 24.3 passes uncut. The entries of length 10
    // would be cut to almost nothing if the limit applied to them.
    const Case cases[] = {
        {"left turnout keeps its angle under the limit", Entry(kLeftTurnout, 188.3, 437.5, -24.3, 3), 2, -24.3},
        {"left turnout with a short leg is cut", Entry(kLeftTurnout, 150, 437.5, -24.3, 3), 2, -cut},
        {"right turnout turns right whatever its sign", Entry(kRightTurnout, 236.1, 1114.6, -12.1, 3), 2, 12.1},
        {"three-way first route", Entry(kLeftTurnout, 188.3, 437.5, 24.3, 4), 2, 24.3},
        {"three-way second route bends the other way, uncut", Entry(kLeftTurnout, 150, 437.5, 24.3, 4), 3, -24.3},
        {"main route of a curve is not cut", Entry(kCurve, 10, 437.5, 30), 1, 30},
        {"a curved turnout's branch 2 is not cut", Entry(kCurvedTurnout, 10, 437.5, 30, 3), 2, 30},
    };
    for (const Case& c : cases) EXPECT_NEAR(CurveBandSweep(c.entry, c.branch), c.sweep, 1e-9) << c.what;
    EXPECT_NEAR(cut, 20.05, 0.01);
}

TEST(TrackBandsTest, TinyRadiusFallsBackToTheStraightBand) {
    const CatalogEntry e = Entry(kCurve, 100, 0.5, 30);
    const Outline band = CurveBandOutline(e, 1);
    ASSERT_EQ(band.size(), 4u);
    // The far end lies at the entry's length of 100, not at a point on the arc.
    EXPECT_EQ(band[2].x, 100.0);

    Piece piece;
    piece.x = 10;
    const ViewTransform view{1.0, 0, 0};
    // The pixel version must take the same fallback, with the piece moved 10 mm so that the pose
    // counts too.
    EXPECT_EQ(CurveBand(piece, e, view, 1), StraightBand(piece, e, view));
}

TEST(TrackBandsTest, StraightBandCornersThroughPoseAndView) {
    Piece piece;
    piece.x = 100;
    piece.y = 50;
    piece.heading = 90;
    const CatalogEntry e = Entry(kStraight, 188.3, 0, 0);
    const std::vector<wxPoint> band = StraightBand(piece, e, ViewTransform{1.0, 0, 0});
    // Corners run from the start at +w and -w to the end at -w and +w. At heading 90 local +y
    // points to negative plan x, so the first is 100 - 18.7 = 81.3, cut to 81, and the far end is
    // 50 + 188.3 = 238.3.
    const std::vector<wxPoint> expected = {{81, 50}, {118, 50}, {118, 238}, {81, 238}};
    EXPECT_EQ(band, expected);

    // Scale and offset, truncating toward zero (also for negative pixels).
    piece.heading = 0;
    piece.x = -10;
    piece.y = 0;
    const std::vector<wxPoint> scaled = StraightBand(piece, e, ViewTransform{0.5, 3, 2});
    // The second corner's y is -18.7 * 0.5 + 2 = -7.35 and becomes -7; flooring would give -8.
    const std::vector<wxPoint> expectedScaled = {{-2, 11}, {-2, -7}, {92, -7}, {92, 11}};
    EXPECT_EQ(scaled, expectedScaled);
}

TEST(TrackBandsTest, ConnectorBandNeedsOneMillimetre) {
    // The two ends are only 0.5 mm apart, too close for a band.
    EXPECT_TRUE(ConnectorBandOutline({0, 0}, {0.5, 0}, 18.7).empty());
    const Outline band = ConnectorBandOutline({0, 0}, {0, 10}, 2);
    ASSERT_EQ(band.size(), 4u);
    // Normal (-dy, dx) / |AB| = (-1, 0).
    EXPECT_EQ(band[0].x, -2.0);
    // The corners go from A to B on the normal's side and back on the other, so 1 and 2 lie at B
    // and 3 is at A again.
    EXPECT_EQ(band[1].y, 10.0);
    EXPECT_EQ(band[2].x, 2.0);
    EXPECT_EQ(band[3].y, 0.0);
}

TEST(TrackBandsTest, PixelsTruncateTowardZero) {
    const ViewTransform view{0.4, 60, 60};
    // The x value is -200.5 * 0.4 + 60 = -20.2 and becomes -20. In the next case -0.4 becomes 0,
    // so values just either side of zero share pixel 0.
    EXPECT_EQ(view.ToPixel({-200.5, 10.9}), wxPoint(-20, 64));
    EXPECT_EQ(view.ToPixel({-151.0, -151.0}), wxPoint(0, 0));
}

}  // namespace
