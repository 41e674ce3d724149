/*
 * Checks the boxes drawn beside or on certain track articles, in the piece's own millimetres with
 * no pose or view applied. The article number selects the kind of box, while length, radius,
 * angle, connectors and the given half width of the track band set its size and place. Each test
 * feeds BuildSideBoxes a hand-made entry and compares corners or distances; the last one runs it
 * over the whole catalog.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "catalog/TrackCatalog.h"
#include "render2d/SideBoxes.h"

namespace {

// No connectors are set, so a test whose box depends on them has to add them itself.
CatalogEntry Entry(const char* article, double length, double radius = 0, double angle = 0) {
    CatalogEntry e;
    e.article = article;
    e.length = length;
    e.radius = radius;
    e.angle = angle;
    return e;
}

void ExpectCorners(const std::vector<Point2d>& box, const std::vector<Point2d>& expected, double tolerance) {
    // A fatal failure here leaves only this helper, not the calling test, but it does keep the
    // loop from reading past the shorter list.
    ASSERT_EQ(box.size(), expected.size());
    for (size_t i = 0; i < box.size(); ++i) {
        EXPECT_NEAR(box[i].x, expected[i].x, tolerance) << "corner " << i;
        EXPECT_NEAR(box[i].y, expected[i].y, tolerance) << "corner " << i;
    }
}

TEST(SideBoxesTest, StraightBoxesLieOneMillimetreOffTheBand) {
    const auto plus = BuildSideBoxes(Entry("2262", 168.9), 18.7);
    ASSERT_EQ(plus.size(), 1u);
    // Along the track the box runs from 5 % to 55 % of the length: 8.445 to 92.895. Across, it
    // starts at 18.7 + 1 = 19.7 and is 12 mm deep.
    ExpectCorners(plus[0], {{8.445, 19.7}, {92.895, 19.7}, {92.895, 31.7}, {8.445, 31.7}}, 1e-9);

    const auto minus = BuildSideBoxes(Entry("2263", 168.9), 18.7);
    ASSERT_EQ(minus.size(), 1u);
    ExpectCorners(minus[0], {{8.445, -31.7}, {92.895, -31.7}, {92.895, -19.7}, {8.445, -19.7}}, 1e-9);

    const auto fixed = BuildSideBoxes(Entry("2269", 64.6), 6);
    ASSERT_EQ(fixed.size(), 1u);
    // Here the box does not follow the length of 64.6: it starts at 5 mm and is 84.45 mm long,
    // reaching beyond the piece. The half width of 6 puts its near edge at -7.
    ExpectCorners(fixed[0], {{5, -19}, {89.45, -19}, {89.45, -7}, {5, -7}}, 1e-9);
}

TEST(SideBoxesTest, ArticlesWithoutBoxesGetNone) {
    // The article must match exactly: a trailing space or one more digit gives no box.
    for (const char* article : {"24188", "", "2262 ", "22620"}) {
        EXPECT_TRUE(BuildSideBoxes(Entry(article, 100), 18.7).empty()) << article;
    }
}

TEST(SideBoxesTest, UncouplerHasASecondBoxAcrossTheTrack) {
    const auto boxes = BuildSideBoxes(Entry("2297", 90), 18.7);
    ASSERT_EQ(boxes.size(), 2u);
    ExpectCorners(boxes[0], {{9, -31.7}, {81, -31.7}, {81, -19.7}, {9, -19.7}}, 1e-9);
    // The second box lies on the track itself, from 20 % to 80 % of the length, and reaches 0.35
    // of the half width to each side: 0.35 * 18.7 = 6.545.
    ExpectCorners(boxes[1], {{18, -6.545}, {72, -6.545}, {72, 6.545}, {18, 6.545}}, 1e-9);
}

TEST(SideBoxesTest, DoubleSlipBoxIsTurnedTowardConnectorTwo) {
    CatalogEntry e = Entry("2260", 168.9, 424.6, 22.5);
    e.connectors = {{0, 0, 180, 0}, {168.9, 0, 0, 1}, {6.41, -32.32, 202.5, 2}, {162.49, 32.32, 22.5, 3}};
    const auto boxes = BuildSideBoxes(e, 18.7);
    ASSERT_EQ(boxes.size(), 1u);
    // This is the flat box from the end of the test, turned by 11.25 degrees, half the angle of
    // 22.5, about the middle of the track at (84.45, 0). The corners are given to two decimals,
    // hence the wider tolerance.
    ExpectCorners(boxes[0], {{49.2, -39.31}, {132.04, -22.88}, {129.7, -11.11}, {46.86, -27.54}}, 0.01);

    // Without a fourth connector the box is not turned.
    e.connectors.resize(3);
    const auto flat = BuildSideBoxes(e, 18.7);
    ASSERT_EQ(flat.size(), 1u);
    ExpectCorners(flat[0], {{42.225, -31.7}, {126.675, -31.7}, {126.675, -19.7}, {42.225, -19.7}}, 1e-9);
}

TEST(SideBoxesTest, ThreeWayTurnoutBoxesFollowBothCurvesOnTheirInnerSide) {
    const double r = 424.6, g = 18.7;
    const auto boxes = BuildSideBoxes(Entry("2270", 168.9, r, 22.5), g);
    ASSERT_EQ(boxes.size(), 2u);
    for (int side = 0; side < 2; ++side) {
        const double s = side == 0 ? 1.0 : -1.0;
        // Eleven points along the edge nearer the track, then eleven along the far edge, so index
        // 10 ends the first run.
        ASSERT_EQ(boxes[side].size(), 22u);
        for (size_t i = 0; i < 22; ++i) {
            const Point2d& p = boxes[side][i];
            const double d = std::hypot(p.x, p.y - s * r);  // distance from the curve's centre
            // The near edge has radius 424.6 - 18.7 - 1 = 404.9, the far edge 12 mm less, 392.9.
            EXPECT_NEAR(d, i <= 10 ? r - g - 1 : r - g - 13, 1e-9);
            EXPECT_GT(p.x, 0.0);
            EXPECT_GE(s * p.y, 0.0);
        }
        // From 2 % to 82 % of the angle.
        const double first = std::asin(boxes[side][0].x / (r - g - 1)) * 180 / std::numbers::pi;
        const double last = std::asin(boxes[side][10].x / (r - g - 1)) * 180 / std::numbers::pi;
        EXPECT_NEAR(first, 0.02 * 22.5, 1e-9);
        EXPECT_NEAR(last, 0.82 * 22.5, 1e-9);
    }
}

TEST(SideBoxesTest, CircuitCurveBoxSitsBesideTheMiddleOnTheInnerSide) {
    for (const double angle : {15.0, -15.0}) {
        const double r = 360, g = 18.7;
        const auto boxes = BuildSideBoxes(Entry("2229", 94.2478, r, angle), g);
        ASSERT_EQ(boxes.size(), 1u);
        const auto& b = boxes[0];
        const double s = angle >= 0 ? 1.0 : -1.0;
        // Half the sweep of 15 degrees: the direction from the curve's centre to the middle of the
        // arc.
        const double phi = 7.5 * std::numbers::pi / 180;
        // Length 0.8 of the chord, 12 mm deep.
        EXPECT_NEAR(std::hypot(b[1].x - b[0].x, b[1].y - b[0].y), 0.8 * 2 * r * std::sin(phi), 1e-9);
        EXPECT_NEAR(std::hypot(b[2].x - b[1].x, b[2].y - b[1].y), 12.0, 1e-9);
        // Centre of the box: on the normal of the arc's middle, toward the curve's centre.
        const double cx = (b[0].x + b[2].x) / 2, cy = (b[0].y + b[2].y) / 2;
        const double mx = r * std::sin(phi), my = s * r * (1 - std::cos(phi));
        // The box centre lies past the half width by the 1 mm gap and half the depth of 12 mm: g +
        // 1 + 6.
        EXPECT_NEAR(std::hypot(cx - mx, cy - my), g + 7, 1e-9);
        // The distance above would also hold on the outer side; being closer to the centre than r
        // shows that the box is on the inner one.
        EXPECT_LT(std::hypot(cx, cy - s * r), r);
    }
    EXPECT_EQ(BuildSideBoxes(Entry("2239", 94.2478, 360, 15), 18.7).size(), 1u);
}

TEST(SideBoxesTest, CatalogArticlesWithBoxes) {
    const TrackCatalog& catalog = GetTrackCatalog();
    int withBoxes = 0;
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry* e = catalog.At(i);
        if (!BuildSideBoxes(*e, 18.7).empty()) ++withBoxes;
    }
    // 2262, 2263, 2260, 2270, 2268, 2269, 2229, 2239, 2299, 2297.
    EXPECT_EQ(withBoxes, 10);
}

}  // namespace
