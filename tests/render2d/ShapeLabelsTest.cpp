#include <gtest/gtest.h>

#include "render2d/ShapeLabels.h"

namespace {

using Points = std::vector<Point2d>;

// An L whose arms are 10 mm thick: its area centroid lies in the notch.
const Points kThinL{{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 100}, {0, 100}};

TEST(ShapeLabelsTest, PointInPolygonByTheEvenOddRule) {
    // A square with a square hole, as one self-touching ring.
    const Points ring{{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}, {10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}};
    struct Case {
        Point2d p;
        bool inside;
    };
    for (const Case& c : {Case{{5, 5}, true}, Case{{15, 15}, false}, Case{{25, 15}, true}, Case{{35, 15}, false},
                          Case{{15, -1}, false}}) {
        EXPECT_EQ(PointInPolygon(ring, c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(PointInPolygon(kThinL, {50, 50}));
    EXPECT_TRUE(PointInPolygon(kThinL, {50, 5}));
    EXPECT_FALSE(PointInPolygon({}, {0, 0}));
}

TEST(ShapeLabelsTest, AnchorOfFewVerticesIsTheirAverage) {
    EXPECT_EQ(ShapeLabelAnchor({}), (Point2d{0, 0}));
    EXPECT_EQ(ShapeLabelAnchor({{4, 6}}), (Point2d{4, 6}));
    EXPECT_EQ(ShapeLabelAnchor({{0, 0}, {10, 20}}), (Point2d{5, 10}));
}

TEST(ShapeLabelsTest, ConvexShapeIsLabelledAtItsCentroid) {
    const Point2d a = ShapeLabelAnchor({{0, 0}, {300, 0}, {300, 100}, {0, 100}});
    EXPECT_NEAR(a.x, 150, 1e-9);
    EXPECT_NEAR(a.y, 50, 1e-9);
    // The area centroid, not the vertex average, of a triangle with a crowded corner.
    const Point2d t = ShapeLabelAnchor({{0, 0}, {90, 0}, {0, 90}, {0, 89}, {0, 88}});
    EXPECT_NEAR(t.x, 30, 0.1);
    EXPECT_NEAR(t.y, 30, 0.1);
}

TEST(ShapeLabelsTest, CentroidOutsideFallsBackToTheWidestSpan) {
    // The widest span is the 100 mm bottom bar, found on the line halfway between y 0 and 10.
    const Point2d a = ShapeLabelAnchor(kThinL);
    EXPECT_NEAR(a.x, 50, 1e-9);
    EXPECT_NEAR(a.y, 5, 1e-9);
    EXPECT_TRUE(PointInPolygon(kThinL, a));
}

TEST(ShapeLabelsTest, DegenerateShapeWithoutSpanGivesTheAverage) {
    // All on one line: no area, and no scan line crosses it.
    const Point2d a = ShapeLabelAnchor({{0, 5}, {10, 5}, {40, 5}});
    EXPECT_NEAR(a.x, 50.0 / 3, 1e-9);
    EXPECT_NEAR(a.y, 5, 1e-9);
}

}  // namespace
