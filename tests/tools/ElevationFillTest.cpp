/*
 * Tests the search for catalog straights that fill a distance, and the placing of a chosen fill as
 * a graded run. The first tests drive the search with hand-made entries, so the expected sums can
 * be checked by hand; the fixture tests use the real catalog. Planning yields a status, a list of
 * fills and a grade, and placing takes one of those fills with that grade, so the tests plan first
 * and place second. Refusals are judged by the returned status or code and by a document that has
 * not changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "tools/ElevationFill.h"
#include "tools/FillPlacing.h"
#include "tools/GradeRules.h"

namespace {

CatalogEntry Straight(const char* article, double length) {
    CatalogEntry e;
    e.article = article;
    e.length = length;
    return e;
}

// Turning fills into text lets one comparison check their number, their order, the pieces in each
// and the printed total.
std::vector<std::string> Lines(const std::vector<FillOption>& fills) {
    std::vector<std::string> out;
    for (const FillOption& f : fills) out.push_back(FillLineText(f, false));
    return out;
}

// Every piece count up to the largest, as the elevation fill searches.
std::vector<FillOption> Search(const std::vector<const CatalogEntry*>& candidates, double distance) {
    // One search object serves all the calls and only its piece count changes, so fills pile up in
    // the order found and shorter ones come first.
    StraightFillSearch search;
    search.candidates = candidates;
    search.distance = distance;
    for (int n = 1; n <= MaxStraightPieceCount(search); ++n) {
        search.pieceCount = n;
        FindStraightFills(search, 0, 0.0);
    }
    return search.fills;
}

// A level 24188 at z 0, its connector 1 the picked end.
class ElevationFillTest : public ::testing::Test {
protected:
    LayoutDocument doc;
    ConnectorPose start;

    void SetUp() override {
        Piece p;
        p.id = doc.nextId++;
        p.article = "24188";
        // Set so that the placing test can see the laid pieces take over the level of the piece
        // they continue.
        p.level = 3;
        p.joints.assign(2, Joint{});
        doc.pieces.push_back(p);
        start = doc.pieces[0].ConnectorWorldPose(*GetTrackCatalog().Find("24188"), 1);
    }
};

}  // namespace

TEST(StraightFills, FewestPiecesFirstEachMultisetOnce) {
    const CatalogEntry a = Straight("180", 180.0), b = Straight("90", 90.0);
    StraightFillSearch probe;
    probe.candidates = {&a, &b};
    probe.distance = 360.0;
    // Four of the shortest piece already make 360 mm, so the bound of 6 goes past the longest real
    // fill. Rows of 5 and 6 pieces are at least 450 mm long and must add nothing.
    EXPECT_EQ(MaxStraightPieceCount(probe), 6);
    // 180 + 90 + 90 is listed once although its pieces could be ordered in three ways; within a
    // fill the longer pieces come first.
    EXPECT_EQ(Lines(Search({&a, &b}, 360.0)),
              (std::vector<std::string>{"180 + 180  (360.0 mm)", "180 + 90 + 90  (360.0 mm)",
                                        "90 + 90 + 90 + 90  (360.0 mm)"}));
}

TEST(StraightFills, ToleranceAndLimits) {
    // Two 180s make 360. The tolerance of 1.5 mm includes its bounds, and 358.5 and 361.5 are
    // exact in binary, so rounding does not blur the comparison.
    const CatalogEntry a = Straight("180", 180.0), tiny = Straight("1", 1.0);
    EXPECT_EQ(Search({&a}, 358.5).size(), 1u);  // 360 is d + 1.5
    EXPECT_TRUE(Search({&a}, 358.4).empty());   // d + 1.6
    EXPECT_EQ(Search({&a}, 361.5).size(), 1u);  // d - 1.5

    StraightFillSearch probe;
    probe.candidates = {&tiny};
    probe.distance = 1e6;
    // A million 1 mm pieces would fit by length; the cap of 32 keeps the search finite in
    // practice.
    EXPECT_EQ(MaxStraightPieceCount(probe), 32);

    // The search stops at its limit of fills.
    StraightFillSearch search;
    // Ten pieces may fall short of 1000 mm by at most 1.5 mm. With d short by 0.5 and e by 1.0,
    // six mixes qualify: none, one, two or three d, one e, and one e with one d. A limit of 5
    // therefore really cuts the search off.
    const CatalogEntry c = Straight("100", 100.0), d = Straight("99.5", 99.5), e = Straight("99", 99.0);
    search.candidates = {&c, &d, &e};
    search.distance = 1000.0;
    search.pieceCount = 10;
    search.limit = 5;
    FindStraightFills(search, 0, 0.0);
    EXPECT_EQ(search.fills.size(), 5u);
}

TEST(StraightFills, CandidatesArePlainStraightsLongestFirst) {
    const std::vector<const CatalogEntry*> c = StraightFillCandidates(kMarklinC);
    // An empty list would let the loop below pass without checking a single piece.
    ASSERT_FALSE(c.empty());
    for (size_t k = 0; k < c.size(); ++k) {
        EXPECT_EQ(c[k]->kind, kStraight);
        EXPECT_TRUE(IsPlainFillPiece(*c[k])) << c[k]->name;
        if (k > 0) {
            EXPECT_GE(c[k - 1]->length, c[k]->length);
        }
    }
    // Only the name changes from pass to pass, so each refusal is due to a word in it. Further
    // down the ramp flag alone refuses an entry whose name is acceptable.
    CatalogEntry named = Straight("x", 100.0);
    for (const char* name : {"Uncoupler Track", "Feeder Track", "Isolating", "Track Bridge", "Adapter", "Compensation"}) {
        named.name = name;
        EXPECT_FALSE(IsPlainFillPiece(named)) << name;
    }
    named.name = "Straight";
    EXPECT_TRUE(IsPlainFillPiece(named));
    named.ramp = true;
    EXPECT_FALSE(IsPlainFillPiece(named));
}

TEST_F(ElevationFillTest, RaisesTheRunToTheTargetAsOneUndoStep) {
    // 376.6 is twice 188.3, the length of a 24188. The grade is measured along the track, not
    // along its ground projection: asin(20 / 376.6) is 3.0442 degrees, and the 5.3% in the header
    // is the same ratio.
    const ElevationFillPlan plan = PlanElevationFill(doc, 1, 376.6, 20.0);
    ASSERT_EQ(plan.status, ElevationFillPlan::kReady);
    EXPECT_EQ(FillLineText(plan.fills.at(0), false), "24188 + 24188  (376.6 mm)");
    EXPECT_NEAR(plan.grade, 3.0442, 1e-4);
    EXPECT_EQ(ElevationChoiceHeader(376.6, plan.grade, plan.startHeight, 20.0, kUnitMillimetres),
              "Distance: 377 mm    Grade: 3.04 deg (5.3%)\nHeight: 0.0 mm -> 20.0 mm\n\nSelect fill:");
    EXPECT_EQ(ElevationChoiceHeader(376.6, plan.grade, plan.startHeight, 20.0, kUnitCentimetres),
              "Distance: 377 mm    Grade: 3.04 deg (5.3%)\nHeight: 0.0 cm -> 2.0 cm\n\nSelect fill:");

    // The result is the number of pieces laid, not an id.
    ASSERT_EQ(PlaceElevationFill(doc, 1, 1, start, plan.fills[0], plan.grade), 2);
    EXPECT_EQ(ElevatedStatusText(2, 20.0, kUnitMillimetres, plan.grade), "Elevated 2 pieces to 20.0 mm  (3.04 deg)");
    ASSERT_EQ(doc.pieces.size(), 3u);
    const Piece& first = doc.pieces[1];
    const Piece& second = doc.pieces[2];
    EXPECT_NEAR(first.z, 0.0, 1e-9);
    // Each piece climbs 188.3 * 20 / 376.6 = 10 mm, so the second starts at 10 and ends on the
    // target of 20.
    EXPECT_NEAR(second.z, 10.0, 1e-9);
    EXPECT_NEAR(HeightAtConnector(second, 1), 20.0, 1e-9);
    EXPECT_EQ(first.grade, plan.grade);
    EXPECT_FALSE(second.rev);
    EXPECT_EQ(first.level, 3);
    EXPECT_NEAR(first.x, 188.3, 1e-9);
    EXPECT_NEAR(second.x, 2 * 188.3, 1e-9);
    // Every joint is recorded on both of its pieces, as the neighbour's id and connector, so both
    // sides are checked along the chain.
    EXPECT_EQ(doc.pieces[0].joints[1], (Joint{first.id, 0}));
    EXPECT_EQ(first.joints[0], (Joint{1, 1}));
    EXPECT_EQ(first.joints[1], (Joint{second.id, 0}));
    EXPECT_EQ(second.joints[0], (Joint{first.id, 1}));
    EXPECT_TRUE(doc.gradeRuns.empty());

    // One undo must take away both pieces and also reopen the joint on the piece that was there
    // before.
    doc.Undo();
    EXPECT_EQ(doc.pieces.size(), 1u);
    EXPECT_EQ(doc.pieces[0].joints[1], Joint{});
}

TEST_F(ElevationFillTest, FallingTargetGivesANegativeGrade) {
    // The start pose was taken before this change, yet the fill has to begin at 30 and fall by 20.
    // The fall shows in the sign of the grade, while `rev` stays false.
    doc.pieces[0].z = 30.0;
    const ElevationFillPlan plan = PlanElevationFill(doc, 1, 376.6, 10.0);
    ASSERT_EQ(plan.status, ElevationFillPlan::kReady);
    EXPECT_LT(plan.grade, 0.0);
    ASSERT_EQ(PlaceElevationFill(doc, 1, 1, start, plan.fills[0], plan.grade), 2);
    EXPECT_FALSE(doc.pieces[2].rev);
    EXPECT_NEAR(HeightAtConnector(doc.pieces[2], 1), 10.0, 1e-9);
}

TEST_F(ElevationFillTest, SteepGradeIsAskedAboveSixDegrees) {
    // Exactly 6 degrees is still accepted, and a fall is judged by its size just as a climb is.
    EXPECT_FALSE(IsSteepGrade(6.0));
    EXPECT_TRUE(IsSteepGrade(6.01));
    EXPECT_TRUE(IsSteepGrade(-6.01));
    // A target beyond reach clamps the grade at 90 degrees.
    const ElevationFillPlan plan = PlanElevationFill(doc, 1, 376.6, 1000.0);
    // 1000 / 376.6 is greater than 1 and has no arcsine, so the ratio must be limited before the
    // angle is taken.
    EXPECT_DOUBLE_EQ(plan.grade, 90.0);
    EXPECT_EQ(SteepGradeQuestion(1000.0, kUnitInches, plan.grade),
              "Reaching 39.4 in over this distance needs a grade of 90.00 deg, which exceeds the 6 deg maximum "
              "normally recommended.\n\nContinue anyway?");
}

TEST_F(ElevationFillTest, RefusalsChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values that are not finite and unknown piece ids give kNothing, which differs from kNoFill:
    // that one means the request was valid but no set of straights matches, and it has a text for
    // the user.
    EXPECT_EQ(PlanElevationFill(doc, 1, 376.6, nan).status, ElevationFillPlan::kNothing);
    EXPECT_EQ(PlanElevationFill(doc, 1, nan, 20.0).status, ElevationFillPlan::kNothing);
    EXPECT_EQ(PlanElevationFill(doc, 1, 376.6, inf).status, ElevationFillPlan::kNothing);
    EXPECT_EQ(PlanElevationFill(doc, 99, 376.6, 20.0).status, ElevationFillPlan::kNothing);

    EXPECT_EQ(PlanElevationFill(doc, 1, 10.0, 20.0).status, ElevationFillPlan::kNoFill);
    EXPECT_EQ(NoStraightFillText(10.0), "No combination of catalog straights fills the 10 mm distance within tolerance.");

    FillOption broken;
    // The first article is valid and the second is not, so a placer that checked articles only as
    // it laid them would leave one piece behind.
    broken.articles = {"24188", "no-such-article"};
    EXPECT_EQ(PlaceElevationFill(doc, 1, 1, start, broken, 1.0), -1);
    FillOption good;
    good.articles = {"24188"};
    EXPECT_EQ(PlaceElevationFill(doc, 1, 1, start, good, nan), -1);
    EXPECT_EQ(PlaceElevationFill(doc, 42, 1, start, good, 1.0), -1);
    EXPECT_EQ(doc.pieces.size(), 1u);
    // A refused call must not leave an undo step that would undo nothing.
    EXPECT_TRUE(doc.undoStack.empty());
}

TEST_F(ElevationFillTest, EveryPieceCountIsSearchedUntilSixtyFourFills) {
    // 376.6 mm: fills of 2 to 5 pieces, all kept, fewest pieces first.
    ElevationFillPlan plan = PlanElevationFill(doc, 1, 376.6, 20.0);
    ASSERT_EQ(plan.fills.size(), 11u);
    EXPECT_EQ(plan.fills.front().articles.size(), 2u);
    EXPECT_EQ(plan.fills.back().articles.size(), 5u);
    for (size_t k = 1; k < plan.fills.size(); ++k)
        EXPECT_LE(plan.fills[k - 1].articles.size(), plan.fills[k].articles.size());

    // 1000 mm: the 64th fill is found among the rows of 9 pieces; up to 18 would be searched.
    plan = PlanElevationFill(doc, 1, 1000.0, 20.0);
    // The list ends at 64 part way through the search, so it can lack longer fills. Because the
    // counts are tried in rising order, what is cut off never has fewer pieces than what is kept.
    ASSERT_EQ(plan.fills.size(), 64u);
    EXPECT_EQ(plan.fills.front().articles.size(), 5u);
    EXPECT_EQ(plan.fills.back().articles.size(), 9u);
}
