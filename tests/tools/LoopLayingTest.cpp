/*
 * Tests the steps a generated loop is built from, each on its own. The table outline becomes an
 * inset path of corners, the catalog gives the curves and straights of a track system, corner
 * spacing decides which radii fit, and straight runs are filled with pieces. The last tests check
 * the station and bridge kits and lay a complete bridge, whose heights, grades and joints are
 * followed piece by piece.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "catalog/TrackCatalog.h"
#include "tools/LoopLaying.h"

namespace {

std::vector<Point2d> Rectangle(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

// Reduces entries to article numbers, so a failed comparison prints readable names instead of
// pointers.
std::vector<std::string> Articles(const std::vector<const CatalogEntry*>& entries) {
    std::vector<std::string> out;
    for (const CatalogEntry* e : entries) out.push_back(e->article);
    return out;
}

}  // namespace

TEST(LoopLaying, InsetPathOfARectangleRunsClockwiseWithConvexCorners) {
    std::vector<PathCorner> corners;
    ASSERT_TRUE(InsetCornerPath(Rectangle(2400, 1200), 60, corners));
    const PathCorner expected[] = {{60, 60, 1}, {2340, 60, 1}, {2340, 1140, 1}, {60, 1140, 1}};
    ASSERT_EQ(corners.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(corners[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(corners[i].y, expected[i].y) << i;
        EXPECT_EQ(corners[i].kind, 1) << i;
    }
    // Drawn the other way round, the outline is turned back first.
    ASSERT_TRUE(InsetCornerPath({{0, 0}, {0, 1200}, {2400, 1200}, {2400, 0}}, 60, corners));
    // Reversing the input puts (2400, 1200) second, hence (2340, 1140). The earlier path had
    // (2340, 60) here, so this also shows that the call replaces the old contents of the vector.
    EXPECT_DOUBLE_EQ(corners[1].x, 2340);
    EXPECT_DOUBLE_EQ(corners[1].y, 1140);
}

TEST(LoopLaying, InsetPathOfAnLHasOneConcaveCorner) {
    const std::vector<Point2d> l = {{0, 0}, {3000, 0}, {3000, 1200}, {1500, 1200}, {1500, 2400}, {0, 2400}};
    std::vector<PathCorner> corners;
    ASSERT_TRUE(InsetCornerPath(l, 60, corners));
    ASSERT_EQ(corners.size(), 6u);
    int concave = 0;
    for (const PathCorner& c : corners) concave += c.kind < 0;
    EXPECT_EQ(concave, 1);
    // Index 3 is the inner corner (1500, 1200). The inset moves it into the table, away from the
    // notch, to (1440, 1140).
    EXPECT_EQ(corners[3].kind, -1);
    EXPECT_DOUBLE_EQ(corners[3].x, 1440);
    EXPECT_DOUBLE_EQ(corners[3].y, 1140);
}

TEST(LoopLaying, InsetPathRefusesSlantedShortAndSmallOutlines) {
    std::vector<PathCorner> corners;
    // A deviation of 1 mm over an edge counts as slanted, while the 0.4 mm of the next case is
    // still taken as straight.
    EXPECT_FALSE(InsetCornerPath({{0, 0}, {1000, 1}, {1000, 1000}, {0, 1000}}, 60, corners));
    EXPECT_TRUE(InsetCornerPath({{0, 0}, {1000, 0.4}, {1000, 1000}, {0, 1000}}, 60, corners));
    // All edges are horizontal or vertical here, but the extra point cuts off a piece of only 0.5
    // mm.
    EXPECT_FALSE(InsetCornerPath({{0, 0}, {1000, 0}, {1000, 0.5}, {1000, 1000}, {0, 1000}}, 60, corners));
    EXPECT_FALSE(InsetCornerPath({{0, 0}, {1000, 0}, {1000, 1000}}, 60, corners));
}

TEST(LoopLaying, CatalogChoicesOfCTrack) {
    const std::vector<CurveChoice> curves = BuildCurveSet(kMarklinC);
    std::vector<double> radii;
    for (const CurveChoice& c : curves) radii.push_back(c.radius);
    // Sorted from the largest radius down, so back() is the tightest curve.
    EXPECT_EQ(radii, (std::vector<double>{643.6, 579.3, 515, 437.5, 360}));
    EXPECT_EQ(curves.back().entry->article, "24130");
    EXPECT_EQ(curves.back().piecesPerQuarter, 3);
    EXPECT_EQ(CurveTurnSign(curves.back()), 1);

    const std::vector<StraightChoice> straights = BuildStraightSet(kMarklinC);
    ASSERT_FALSE(straights.empty());
    EXPECT_EQ(straights.back().length, 64.3);
    // Bridge pieces are kept out of the ordinary straights, or they could end up in a run on the
    // ground.
    for (const StraightChoice& s : straights) EXPECT_FALSE(s.entry->bridge) << s.entry->article;

    EXPECT_TRUE(BuildCurveSet(kRokuhanZ).empty());
}

TEST(LoopLaying, CornerSpacingPicksR2ForTheStandardTable) {
    std::vector<PathCorner> corners;
    ASSERT_TRUE(InsetCornerPath(Rectangle(2400, 1200), 60, corners));
    const double shortest = BuildStraightSet(kMarklinC).back().length;
    // The short side of the path is 1200 - 2 x 60 = 1080 mm. Two corners of 515 leave 50 mm, less
    // than the shortest straight of 64.3, so they do not fit; two of 437.5 leave 205 mm and do.
    const struct {
        double radius;
        bool fits;
    } cases[] = {{643.6, false}, {579.3, false}, {515, false}, {437.5, true}, {360, true}};
    for (const auto& c : cases) EXPECT_EQ(CornerSpacingFits(corners, c.radius, c.radius, shortest), c.fits) << c.radius;
}

TEST(LoopLaying, StraightRunsTakeTheFewestPiecesAtTheSmallestTolerance) {
    const std::vector<StraightChoice> straights = BuildStraightSet(kMarklinC);
    EXPECT_EQ(Articles(FillStraightRun(straights, 376.6, 2.0)), (std::vector<std::string>{"24188", "24188"}));
    // An empty result can mean that the gap is within the tolerance or that no straight fits, as
    // with 30 mm below. A caller has to look at the length to tell the two apart.
    EXPECT_TRUE(FillStraightRun(straights, 2.0, 2.0).empty());
    EXPECT_TRUE(FillStraightRun(straights, -0.3, 2.0).empty());
    EXPECT_TRUE(FillStraightRun({}, 500, 2.0).empty());
    double sum = 0;
    // 1405 mm is the long side of the standard table between R2 corners: 2400 - 120 - 875.
    for (const CatalogEntry* e : FillStraightRun(straights, 1405.0, 2.0)) sum += e->length;
    EXPECT_NEAR(sum, 1405.0, 2.0);
    // Shorter than every straight but not within the tolerance: greedy finds none.
    EXPECT_TRUE(FillStraightRun(straights, 30.0, 2.0).empty());
}

TEST(LoopLaying, StationAndBridgeKits) {
    StationKit station;
    ASSERT_TRUE(BuildStationKit(kMarklinC, station));
    EXPECT_NEAR(station.divergeLength, 360.08, 0.01);
    EXPECT_NEAR(station.trackSpacing, 77.52, 0.01);
    EXPECT_NEAR(station.compensation, 343.56, 0.02);
    EXPECT_EQ(station.extraStraight, nullptr);
    // The same object is filled again, so extraStraight has to change from null to an entry.
    ASSERT_TRUE(BuildStationKit(kMarklinZ, station));
    EXPECT_EQ(station.extraStraight->article, "8500");
    EXPECT_FALSE(BuildStationKit(kMarklinGauge1, station));

    LoopBridgeKit bridge;
    EXPECT_FALSE(BuildBridgeKit(kMarklinK, bridge));
    ASSERT_TRUE(BuildBridgeKit(kTrixC, bridge));
    EXPECT_EQ(bridge.truss->article, "74620T");
    ASSERT_TRUE(BuildBridgeKit(kMarklinC, bridge));
    // This equals 64.3 + 4 x 188.3, matching the five pieces each ramp has in the next test.
    EXPECT_DOUBLE_EQ(bridge.rampLength, 817.5);
}

TEST(LoopLaying, BridgeRampsClimbAtTheGradeAndSpansLieFlat) {
    LoopBridgePlan plan;
    ASSERT_TRUE(BuildBridgeKit(kMarklinC, plan.kit));
    plan.enabled = true;
    plan.spans = {plan.kit.truss, plan.kit.arch};
    LayoutDocument doc;
    AppendCursor cursor;
    const int32_t last = LayBridge(doc, cursor, plan, 1);
    // Five pieces up, two spans and five pieces down.
    ASSERT_EQ(doc.pieces.size(), 12u);
    EXPECT_EQ(last, doc.pieces.back().id);
    EXPECT_EQ(doc.pieces[0].article, "24064");
    EXPECT_EQ(doc.pieces[0].z, 0.0);
    EXPECT_EQ(doc.pieces[0].grade, 3.0);
    // A piece's z is the height at its start, so piece 1 begins where piece 0 ends, at 3.37 mm.
    // The grade is in degrees, and the piece length is measured along the slope.
    EXPECT_NEAR(doc.pieces[1].z, std::sin(3.0 * M_PI / 180) * 64.3, 1e-9);
    for (int i : {5, 6}) {
        EXPECT_NEAR(doc.pieces[i].z, 42.78, 0.01);
        EXPECT_EQ(doc.pieces[i].grade, 0.0);
    }
    EXPECT_NEAR(doc.pieces[7].z, 42.78, 0.01);
    EXPECT_EQ(doc.pieces[7].grade, -3.0);
    // The way down mirrors the way up: the short piece comes last, starts at 3.37 mm and ends at
    // zero.
    EXPECT_NEAR(doc.pieces[11].z, std::sin(3.0 * M_PI / 180) * 64.3, 1e-9);
    EXPECT_EQ(doc.pieces[11].article, "24064");
    for (const Piece& p : doc.pieces) EXPECT_FALSE(p.rev);
    // The chain runs east from the cursor's start, joined throughout.
    EXPECT_NEAR(cursor.pose.x, 2 * 817.5 + 188.3 + 360, 1e-6);
    EXPECT_EQ(doc.pieces[3].joints[1], (Joint{doc.pieces[4].id, 0}));
}
