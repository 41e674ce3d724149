#include <gtest/gtest.h>

#include "tools/PolygonGeometry.h"

namespace {

const std::vector<Point2d> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// An L: the notch (50..100, 50..100) is outside.
const std::vector<Point2d> kL = {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};

}  // namespace

TEST(PolygonGeometry, PointInPolygonByEvenOddRule) {
    struct Case {
        const std::vector<Point2d>* polygon;
        Point2d p;
        bool inside;
    } cases[] = {
        {&kSquare, {50, 50}, true},   {&kSquare, {150, 50}, false}, {&kSquare, {-1, 50}, false},
        {&kL, {25, 75}, true},        {&kL, {75, 25}, true},        {&kL, {75, 75}, false},
        // On the left and top edges counts as inside, on the right and bottom as outside.
        {&kSquare, {0, 50}, true},    {&kSquare, {100, 50}, false}, {&kSquare, {50, 0}, true},
        {&kSquare, {50, 100}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.p, *c.polygon), c.inside) << c.p.x << ", " << c.p.y;
    EXPECT_FALSE(PointInPolygon({0, 0}, {}));
}

TEST(PolygonGeometry, ZeroLengthEdgeDoesNotDisturbTheTests) {
    const std::vector<Point2d> doubled = {{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_TRUE(PointInPolygon({50, 50}, doubled));
    EXPECT_FALSE(PointInPolygon({150, 50}, doubled));
    EXPECT_DOUBLE_EQ(SegmentPolygonCrossing({50, 50}, {150, 50}, doubled), 0.5);
    EXPECT_DOUBLE_EQ(DistanceToPolygonBoundary({100, -5}, doubled), 5.0);
}

TEST(PolygonGeometry, SegmentCrossingTakesTheNearestEdge) {
    EXPECT_DOUBLE_EQ(SegmentPolygonCrossing({-50, 50}, {150, 50}, kSquare), 0.25);
    EXPECT_DOUBLE_EQ(SegmentPolygonCrossing({50, 50}, {150, 50}, kSquare), 0.5);
    EXPECT_DOUBLE_EQ(SegmentPolygonCrossing({10, 10}, {20, 20}, kSquare), -1.0);
    // Running along an edge is parallel to it and meets only the crossing edges at the ends.
    EXPECT_DOUBLE_EQ(SegmentPolygonCrossing({-10, 0}, {10, 0}, kSquare), 0.5);
    // Through the L's notch corner.
    EXPECT_DOUBLE_EQ(SegmentPolygonCrossing({75, 25}, {75, 75}, kL), 0.5);
    EXPECT_DOUBLE_EQ(SegmentPolygonCrossing({0, 0}, {1, 1}, {}), -1.0);
}

TEST(PolygonGeometry, DistanceToBoundary) {
    EXPECT_DOUBLE_EQ(DistanceToPolygonBoundary({50, 30}, kSquare), 30.0);
    EXPECT_DOUBLE_EQ(DistanceToPolygonBoundary({75, 60}, kL), 10.0);
    EXPECT_DOUBLE_EQ(DistanceToPolygonBoundary({103, 104}, kSquare), 5.0);
}
