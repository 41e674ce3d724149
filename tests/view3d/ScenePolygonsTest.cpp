/*
 * Checks the plain polygon helpers on outlines small enough to verify by hand. Triangulation is
 * judged by its result, through triangle count, turning sense and total area, so a different but
 * valid cut of the L, U or T still passes. The small outlines instead expect exact index lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "view3d/ScenePolygons.h"

namespace {

// Signed: positive when the triangle turns counter-clockwise with y up, negative when clockwise.
double Area(const std::vector<Point2f>& p, const std::array<uint32_t, 3>& t) {
    const Point2f &a = p[t[0]], &b = p[t[1]], &c = p[t[2]];
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

TEST(ScenePolygons, EarClippingCoversConcaveOutlines) {
    struct Case {
        const char* name;
        std::vector<Point2f> outline;
    };
    const Case cases[] = {
        {"L", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 300}, {0, 300}}},
        {"U", {{0, 0}, {300, 0}, {300, 300}, {200, 300}, {200, 100}, {100, 100}, {100, 300}, {0, 300}}},
        {"T", {{0, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 300}, {100, 300}, {100, 100}, {0, 100}}},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? " clockwise" : " counter-clockwise"));
            std::vector<Point2f> outline = c.outline;
            if (reversed) std::reverse(outline.begin(), outline.end());
            const auto triangles = TriangulatePolygon(outline);
            ASSERT_EQ(triangles.size(), outline.size() - 2);
            // ShoelaceSum is twice the signed area; for the L this gives 200 * 100 + 100 * 200 =
            // 40000, and -40000 when reversed. The sign is kept so that the product below is
            // positive for both senses.
            const double polygonArea = ShoelaceSum(outline) / 2;
            double sum = 0;
            for (const auto& t : triangles) {
                const double a = Area(outline, t);
                // Each triangle turns like the outline and has area: none is folded over.
                EXPECT_GT(a * polygonArea, 0) << t[0] << " " << t[1] << " " << t[2];
                sum += a;
            }
            EXPECT_NEAR(sum, polygonArea, 1e-6);
        }
    }
}

TEST(ScenePolygons, SmallAndEarlessOutlines) {
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
    using Tri = std::array<uint32_t, 3>;
    EXPECT_EQ(TriangulatePolygon({{0, 0}, {1, 0}, {0, 1}}), (std::vector<Tri>{{0, 1, 2}}));
    // Points on one line have no convex corner: the fan over the given order.
    EXPECT_EQ(TriangulatePolygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}),
              (std::vector<Tri>{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}));
}

TEST(ScenePolygons, PointInPolygonByCrossings) {
    const std::vector<Point2d> l = {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 300}, {0, 300}};
    EXPECT_TRUE(PointInPolygon(l, 50, 250));
    EXPECT_TRUE(PointInPolygon(l, 150, 50));
    // This point is inside the bounding box but in the notch of the L, so a test of the box alone
    // would wrongly accept it.
    EXPECT_FALSE(PointInPolygon(l, 150, 250));
    EXPECT_FALSE(PointInPolygon(l, -1, 50));
    EXPECT_FALSE(PointInPolygon({}, 0, 0));
}

}  // namespace
