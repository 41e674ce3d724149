/*
 * Tests how grades become heights along joined track. The first group joins a new piece to the end
 * of a run and checks its height, its direction and the handing on of the run; the second starts
 * and ends runs on a row of straights. Throughout, a piece's z is the height of its connector 0,
 * `rev` makes a positive grade fall towards connector 1, and a run record names the anchor piece
 * and the connector where the track goes on. The expected heights follow from these three rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalog/TrackCatalog.h"
#include "tools/GradeRules.h"

namespace {

// A percentage is the rise per length of track, hence the sine and not the tangent. A piece at
// 3.5% then climbs exactly 0.035 times its length, and 100% is 90 degrees.
double PercentToDegrees(double p) { return std::asin(p / 100.0) * 180.0 / std::numbers::pi; }

// A run laid on piece `anchor` continues at connector 1.
class GradeOnJoinTest : public ::testing::Test {
protected:
    LayoutDocument doc;
    int32_t anchor = -1;

    void SetUp() override {
        Piece p;
        p.article = "24188";
        p.joints.assign(2, Joint{});
        p.z = 40.0;
        p.grade = PercentToDegrees(3.5);
        // `anchor` holds a piece id, not an index. The run goes on at connector 1, the end that
        // AnchorFarEnd gives the height of.
        anchor = doc.AddPiece(p);
        doc.SetGradeRun(p.grade, anchor, 1);
    }

    // The reference is good only until the next piece is added, since the vector may move its
    // elements.
    Piece& Add(const std::string& article) {
        Piece p;
        p.article = article;
        p.joints.assign(GetTrackCatalog().Find(article)->connectors.size(), Joint{});
        doc.AddPiece(p);
        return doc.pieces.back();
    }

    // 40 + 6.5905 = 46.5905 mm.
    double AnchorFarEnd() const { return 40.0 + 0.035 * 188.3; }
};

}  // namespace

TEST(GradeRules, SlopeLengthOfCurveIsItsStraightAdvance) {
    EXPECT_DOUBLE_EQ(SlopeLength(*GetTrackCatalog().Find("24188")), 188.3);
    EXPECT_NEAR(SlopeLength(*GetTrackCatalog().Find("24130")), 180.0, 1e-9);
}

TEST(GradeRules, HeightAtConnector) {
    Piece p;
    p.article = "24188";
    p.z = 10;
    p.grade = PercentToDegrees(5);
    EXPECT_DOUBLE_EQ(HeightAtConnector(p, 0), 10);
    EXPECT_NEAR(HeightAtConnector(p, 1), 10 + 0.05 * 188.3, 1e-9);
    // Reversing keeps the grade and flips the slope: connector 1 drops from 19.415 to 0.585 while
    // connector 0 stays at 10.
    p.rev = true;
    EXPECT_NEAR(HeightAtConnector(p, 1), 10 - 0.05 * 188.3, 1e-9);
    // An unknown article has no length to climb over, so z is returned as it stands.
    p.article = "no-such-article";
    EXPECT_DOUBLE_EQ(HeightAtConnector(p, 1), 10);
}

TEST_F(GradeOnJoinTest, JoinedByConnectorZeroClimbsOnAndTakesTheRun) {
    Piece& next = Add("24188");
    // The arguments after the new piece are the neighbour's id, the neighbour's connector and the
    // new piece's own connector.
    ASSERT_TRUE(ApplyGradeOnJoin(doc, next, anchor, 1, 0));
    EXPECT_NEAR(next.z, AnchorFarEnd(), 1e-9);
    EXPECT_FALSE(next.rev);
    EXPECT_NEAR(HeightAtConnector(next, 1) - next.z, 0.035 * 188.3, 1e-9);
    // The run moves on to the new piece and its free end, so the next join there climbs further.
    // The current run must follow the stored record.
    EXPECT_EQ(doc.gradeRuns[0].anchor, next.id);
    EXPECT_EQ(doc.gradeRuns[0].conn, 1);
    EXPECT_EQ(doc.currentRun.anchor, next.id);
}

TEST_F(GradeOnJoinTest, JoinedByConnectorOneIsReversed) {
    Piece& next = Add("24188");
    ASSERT_TRUE(ApplyGradeOnJoin(doc, next, anchor, 1, 1));
    EXPECT_TRUE(next.rev);
    // The piece's connector 0 is now the far, higher end, so z is 46.5905 + 6.5905 = 53.181. With
    // `rev` set the piece falls back to the joint at connector 1, and the run goes on at connector
    // 0.
    EXPECT_NEAR(next.z, AnchorFarEnd() + 0.035 * 188.3, 1e-9);
    EXPECT_NEAR(HeightAtConnector(next, 1), AnchorFarEnd(), 1e-9);
    EXPECT_EQ(doc.gradeRuns[0].conn, 0);
}

TEST_F(GradeOnJoinTest, CurveRisesOverItsStraightAdvance) {
    Piece& curve = Add("24130");
    ASSERT_TRUE(ApplyGradeOnJoin(doc, curve, anchor, 1, 0));
    EXPECT_NEAR(HeightAtConnector(curve, 1) - curve.z, 0.035 * 180.0, 1e-9);
}

TEST_F(GradeOnJoinTest, BridgeSpanEndsTheRunRampTakesIt) {
    Piece& span = Add("74620");
    span.rev = true;
    ASSERT_TRUE(ApplyGradeOnJoin(doc, span, anchor, 1, 0));
    EXPECT_NEAR(span.z, AnchorFarEnd(), 1e-9);
    EXPECT_EQ(span.grade, 0.0);
    EXPECT_TRUE(span.rev);  // left as the caller made it
    EXPECT_TRUE(doc.gradeRuns.empty());
    EXPECT_FALSE(doc.currentRun.active);

    // The span removed the run, so a new one is needed. Its grade of 1.0 differs from the anchor
    // piece's own, which shows that the ramp takes the grade of the run and not that of its
    // neighbour.
    doc.SetGradeRun(1.0, anchor, 1);
    Piece& ramp = Add("74623");
    ASSERT_TRUE(ApplyGradeOnJoin(doc, ramp, anchor, 1, 0));
    EXPECT_EQ(ramp.grade, 1.0);
    EXPECT_EQ(doc.gradeRuns[0].anchor, ramp.id);
}

TEST_F(GradeOnJoinTest, OtherConnectorIsLevelAndRunStays) {
    Piece& side = Add("24188");
    side.grade = 2.0;
    // The join is at the anchor's connector 0, where the run does not go on. The piece is
    // therefore laid level at that end's height of 40, and its earlier grade is cleared.
    ASSERT_TRUE(ApplyGradeOnJoin(doc, side, anchor, 0, 1));
    EXPECT_DOUBLE_EQ(side.z, 40.0);
    EXPECT_EQ(side.grade, 0.0);
    EXPECT_EQ(doc.gradeRuns[0].anchor, anchor);
}

TEST_F(GradeOnJoinTest, UnknownNeighbourLeavesPieceAlone) {
    // Without a catalog entry for the neighbour no joint height can be worked out. The second call
    // fails because no piece has the id. Both must return before the piece or the run is touched.
    doc.pieces[0].article = "no-such-article";
    Piece& next = Add("24188");
    next.z = 7;
    EXPECT_FALSE(ApplyGradeOnJoin(doc, next, anchor, 1, 0));
    EXPECT_FALSE(ApplyGradeOnJoin(doc, next, 12345, 1, 0));
    EXPECT_EQ(next.z, 7);
    EXPECT_EQ(doc.gradeRuns[0].anchor, anchor);
}

TEST_F(GradeOnJoinTest, JoinedByADivergingConnectorFacesBackLikeConnectorOne) {
    for (int own : {2, 3}) {
        SCOPED_TRACE(own);
        Piece& turnout = Add("24630");
        // The neighbour is read from the run because the first pass hands the run to its turnout;
        // the second turnout then joins that one, not the fixture's anchor.
        ASSERT_TRUE(ApplyGradeOnJoin(doc, turnout, doc.gradeRuns[0].anchor, 1, own));
        EXPECT_TRUE(turnout.rev);
        // Its joined connector meets the joint height.
        const double joint = HeightAtConnector(turnout, own);
        // Joined at a diverging connector, the turnout still climbs away from the joint, so its
        // connector 0 is higher by 0.035 * 188.3 = 6.5905 mm.
        EXPECT_NEAR(turnout.z - joint, 0.035 * 188.3, 1e-9);
        EXPECT_EQ(doc.gradeRuns[0].anchor, turnout.id);
        EXPECT_EQ(doc.gradeRuns[0].conn, 0);
        doc.gradeRuns[0].conn = 1;  // the next turn joins at the old end again
    }
}

namespace {

// A row of 24188 straights joined connector 1 to connector 0, all level at z 0.
class GradeRunCommandTest : public ::testing::Test {
protected:
    LayoutDocument doc;

    // In a fresh document the ids run from 1, so `At(k)` is the piece with id k + 1. The commands
    // take ids while the checks use indexes.
    void Row(int count) {
        for (int k = 0; k < count; ++k) {
            Piece p;
            p.id = doc.nextId++;
            p.article = "24188";
            p.x = k * 188.3;
            p.joints.assign(2, Joint{});
            if (k > 0) {
                p.joints[0] = Joint{p.id - 1, 1};
                doc.pieces.back().joints[1] = Joint{p.id, 0};
            }
            doc.pieces.push_back(p);
        }
    }
    Piece& At(int k) { return doc.pieces[static_cast<size_t>(k)]; }
};

}  // namespace

TEST(GradeRules, DegreeLabel) {
    // asin(0.035) is 2.006 degrees and asin(0.002) is 0.115, each shown with two decimals.
    EXPECT_EQ(GradeDegreesLabel(3.5), "= 2.01 deg");
    EXPECT_EQ(GradeDegreesLabel(0.2), "= 0.11 deg");
    EXPECT_EQ(GradeDegreesLabelForText("10"), "= 5.74 deg");
    EXPECT_EQ(GradeDegreesLabelForText("100"), "= 90.00 deg");
    // A label needs the whole text to be a number above 0 and at most 100. Beyond 100 the sine has
    // no angle, and a trailing letter spoils an otherwise good number.
    for (const char* text : {"abc", "150", "0", "-3", "", "3.5x", "nan"})
        EXPECT_FALSE(GradeDegreesLabelForText(text).has_value()) << text;
}

TEST_F(GradeRunCommandTest, StartGradeAtConnectorZeroRaisesThatEnd) {
    Row(1);
    const auto status = StartGradeRun(doc, 1, 0, 3.5, true);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, "Elevation: UP 2.0 deg - new pieces will inherit the grade");
    // The chosen end is lifted by 0.035 * 188.3 = 6.5905 mm. As that end is connector 0, z itself
    // changes and `rev` lets the piece fall back to 0 at the other end.
    EXPECT_NEAR(At(0).z, 6.5905, 1e-4);
    EXPECT_TRUE(At(0).rev);
    EXPECT_NEAR(HeightAtConnector(At(0), 1), 0.0, 1e-9);  // the far end keeps the old height
    EXPECT_TRUE(At(0).selected);
    ASSERT_EQ(doc.gradeRuns.size(), 1u);
    EXPECT_EQ(doc.gradeRuns[0].anchor, 1);
    EXPECT_EQ(doc.gradeRuns[0].conn, 0);
    EXPECT_TRUE(doc.currentRun.active);

    // The undo step has to cover the run list as well as the pieces, or a run would remain on a
    // level piece.
    doc.Undo();
    EXPECT_EQ(At(0).z, 0.0);
    EXPECT_TRUE(doc.gradeRuns.empty());
}

TEST_F(GradeRunCommandTest, StartGradeDownAtConnectorOne) {
    Row(2);
    At(1).selected = true;
    const auto status = StartGradeRun(doc, 1, 1, 10.0, false);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, "Elevation: DOWN 5.7 deg - new pieces will inherit the grade");
    // At connector 1 the fixed end is connector 0, so z stays at 0 and the direction lies in the
    // sign: -asin(0.1) is -5.739 degrees.
    EXPECT_NEAR(At(0).grade, -5.739170, 1e-6);
    EXPECT_EQ(At(0).z, 0.0);
    EXPECT_FALSE(At(0).rev);
    EXPECT_TRUE(At(0).selected);
    EXPECT_FALSE(At(1).selected);
    EXPECT_EQ(doc.gradeRuns[0].conn, 1);
    EXPECT_EQ(doc.undoStack.size(), 1u);

    EXPECT_FALSE(StartGradeRun(doc, 99, 0, 3.5, true).has_value());
    At(0).article = "no-such-article";
    EXPECT_FALSE(StartGradeRun(doc, 1, 0, 3.5, true).has_value());
    // The two refused calls add no undo step, so the count is still that of the first, successful
    // one.
    EXPECT_EQ(doc.undoStack.size(), 1u);
}

TEST_F(GradeRunCommandTest, EndGradeInTheMiddleLevelsOnePieceAndRemovesTheRunAhead) {
    Row(4);
    const double g = GradePercentToDegrees(3.5);
    for (int k = 0; k < 3; ++k) {
        At(k).grade = g;
        // The graded pieces start at 0, 6.5905 and 13.181 mm. The run is anchored at the third,
        // ahead of the piece that will be ended, so it has to be found by walking forward.
        At(k).z = k * 0.035 * 188.3;
    }
    At(3).z = 50.0;  // level track after the run
    doc.SetGradeRun(g, 3, 1);

    ASSERT_TRUE(EndGradeRun(doc, 2));
    EXPECT_EQ(At(1).grade, 0.0);
    EXPECT_NEAR(At(1).z, 0.035 * 188.3, 1e-9);  // the end of the piece behind it
    EXPECT_EQ(At(0).grade, g);
    EXPECT_EQ(At(2).grade, g);  // the walk stops at the next graded piece
    EXPECT_NEAR(At(2).z, 2 * 0.035 * 188.3, 1e-9);
    // The walk stopped one piece earlier, so the level track beyond the graded piece keeps its
    // height.
    EXPECT_EQ(At(3).z, 50.0);
    EXPECT_TRUE(doc.gradeRuns.empty());
    EXPECT_FALSE(doc.currentRun.active);
    EXPECT_EQ(doc.undoStack.size(), 1u);
    EXPECT_FALSE(EndGradeRun(doc, 99));
}

TEST_F(GradeRunCommandTest, EndGradeLevelsTheLevelTrackAfterTheAnchor) {
    Row(3);
    const double g = GradePercentToDegrees(5);
    At(0).grade = g;
    At(1).z = 7.0;
    At(2).z = 9.0;
    doc.SetGradeRun(g, 1, 1);  // anchored at the ended piece itself
    ASSERT_TRUE(EndGradeRun(doc, 1));
    EXPECT_EQ(At(0).grade, 0.0);
    // The ended piece sets the height for the level track that follows: 7 and 9 both become 0.
    EXPECT_EQ(At(0).z, 0.0);  // no track behind: z stays
    EXPECT_EQ(At(1).z, 0.0);
    EXPECT_EQ(At(2).z, 0.0);
    EXPECT_TRUE(doc.gradeRuns.empty());
}

TEST_F(GradeRunCommandTest, EndGradeStopsWhenTheWalkTurnsBack) {
    // The second piece is joined by its connector 1 and not reversed, so its
    // forward joint leads back to the first: the walk alternates until its limit.
    Row(1);
    Piece back;
    back.id = doc.nextId++;
    back.article = "24188";
    back.heading = 180.0;
    back.x = 2 * 188.3;
    back.z = 30.0;
    // Heading 180 from x 376.6 brings this piece's connector 1 back to x 188.3, where it meets
    // connector 1 of the first piece.
    back.joints = {Joint{}, Joint{1, 1}};
    doc.pieces.push_back(back);
    At(0).joints[1] = Joint{2, 1};
    At(0).grade = 2.0;
    At(0).z = 10.0;

    // The call has to return although the joints form an endless path, and passing both pieces
    // again must not change the height of 10.
    ASSERT_TRUE(EndGradeRun(doc, 1));
    EXPECT_EQ(At(0).z, 10.0);
    EXPECT_EQ(At(1).z, 10.0);
}
