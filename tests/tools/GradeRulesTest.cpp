#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalog/TrackCatalog.h"
#include "tools/GradeRules.h"

namespace {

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
        anchor = doc.AddPiece(p);
        doc.SetGradeRun(p.grade, anchor, 1);
    }

    Piece& Add(const std::string& article) {
        Piece p;
        p.article = article;
        p.joints.assign(GetTrackCatalog().Find(article)->connectors.size(), Joint{});
        doc.AddPiece(p);
        return doc.pieces.back();
    }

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
    p.rev = true;
    EXPECT_NEAR(HeightAtConnector(p, 1), 10 - 0.05 * 188.3, 1e-9);
    p.article = "no-such-article";
    EXPECT_DOUBLE_EQ(HeightAtConnector(p, 1), 10);
}

TEST_F(GradeOnJoinTest, JoinedByConnectorZeroClimbsOnAndTakesTheRun) {
    Piece& next = Add("24188");
    ASSERT_TRUE(ApplyGradeOnJoin(doc, next, anchor, 1, 0));
    EXPECT_NEAR(next.z, AnchorFarEnd(), 1e-9);
    EXPECT_FALSE(next.rev);
    EXPECT_NEAR(HeightAtConnector(next, 1) - next.z, 0.035 * 188.3, 1e-9);
    EXPECT_EQ(doc.gradeRuns[0].anchor, next.id);
    EXPECT_EQ(doc.gradeRuns[0].conn, 1);
    EXPECT_EQ(doc.currentRun.anchor, next.id);
}

TEST_F(GradeOnJoinTest, JoinedByConnectorOneIsReversed) {
    Piece& next = Add("24188");
    ASSERT_TRUE(ApplyGradeOnJoin(doc, next, anchor, 1, 1));
    EXPECT_TRUE(next.rev);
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

    doc.SetGradeRun(1.0, anchor, 1);
    Piece& ramp = Add("74623");
    ASSERT_TRUE(ApplyGradeOnJoin(doc, ramp, anchor, 1, 0));
    EXPECT_EQ(ramp.grade, 1.0);
    EXPECT_EQ(doc.gradeRuns[0].anchor, ramp.id);
}

TEST_F(GradeOnJoinTest, OtherConnectorIsLevelAndRunStays) {
    Piece& side = Add("24188");
    side.grade = 2.0;
    ASSERT_TRUE(ApplyGradeOnJoin(doc, side, anchor, 0, 1));
    EXPECT_DOUBLE_EQ(side.z, 40.0);
    EXPECT_EQ(side.grade, 0.0);
    EXPECT_EQ(doc.gradeRuns[0].anchor, anchor);
}

TEST_F(GradeOnJoinTest, UnknownNeighbourLeavesPieceAlone) {
    doc.pieces[0].article = "no-such-article";
    Piece& next = Add("24188");
    next.z = 7;
    EXPECT_FALSE(ApplyGradeOnJoin(doc, next, anchor, 1, 0));
    EXPECT_FALSE(ApplyGradeOnJoin(doc, next, 12345, 1, 0));
    EXPECT_EQ(next.z, 7);
    EXPECT_EQ(doc.gradeRuns[0].anchor, anchor);
}
