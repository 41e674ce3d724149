/*
 * Tests the closing of a gap between two selected pieces with a single flex piece. PlanFlexFill
 * chooses the pair of ends and fits a run, PrepareFlexFill turns the result into a command with an
 * outcome, a message and a finished piece, and ApplyFlexFill writes that piece into the document
 * as one undo step. Ids are handed out from 1 in placing order, which is why the expected joints
 * can name them as plain numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalog/TrackCatalog.h"
#include "tools/FlexFill.h"

namespace {

// Selected pieces heading 0 along the x axis, joints open.
class FlexFillTest : public ::testing::Test {
protected:
    LayoutDocument doc;

    // The returned reference points into `doc.pieces` and may dangle after the next call, so the
    // tests use it at once and later reach the pieces by index.
    Piece& Place(const std::string& article, double x, double y = 0.0, bool selected = true) {
        Piece p;
        p.id = doc.nextId++;
        p.article = article;
        p.x = x;
        p.y = y;
        p.selected = selected;
        p.joints.assign(GetTrackCatalog().Find(article)->connectors.size(), Joint{});
        doc.pieces.push_back(p);
        return doc.pieces.back();
    }
};

}  // namespace

TEST_F(FlexFillTest, StraightGapIsFilledJoinedAndUndoneInOneStep) {
    // A 2200 is 180 mm long, so the facing ends lie at x 180 and 680 and the gap is 500 mm.
    Place("2200", 0).level = 2;
    doc.pieces[0].z = 10.0;
    Place("2200", 680).level = 2;
    doc.pieces[1].z = 11.0;  // within 1 mm of the first

    const FlexFillCommand command = PrepareFlexFill(doc);
    ASSERT_EQ(command.outcome, FlexFillCommand::kReady) << command.message;
    const Piece& flex = command.piece;
    EXPECT_EQ(flex.article, "2205");
    EXPECT_NEAR(flex.x, 180.0, 1e-9);
    EXPECT_NEAR(flex.y, 0.0, 1e-9);
    EXPECT_NEAR(flex.heading, 0.0, 1e-9);
    EXPECT_EQ(flex.level, 2);
    // The flex piece takes the height of the first piece, not a mean of 10 and 11.
    EXPECT_EQ(flex.z, 10.0);
    ASSERT_EQ(flex.flex.size(), 1u);
    EXPECT_FALSE(flex.flex[0].arc);
    EXPECT_NEAR(flex.flex[0].len, 500.0, 1e-9);
    ASSERT_EQ(flex.joints.size(), 2u);
    EXPECT_EQ(flex.joints[0], (Joint{1, 1}));
    EXPECT_EQ(flex.joints[1], (Joint{2, 0}));

    const auto jointsBefore0 = doc.pieces[0].joints;
    const auto jointsBefore1 = doc.pieces[1].joints;
    const int32_t id = ApplyFlexFill(doc, command);
    // The new piece gets the next free id, and the neighbours' joints must name that same id.
    EXPECT_EQ(id, 3);
    EXPECT_EQ(doc.nextId, 4);
    ASSERT_EQ(doc.pieces.size(), 3u);
    EXPECT_EQ(doc.pieces[0].joints[1], (Joint{3, 0}));
    EXPECT_EQ(doc.pieces[1].joints[0], (Joint{3, 1}));
    EXPECT_FALSE(doc.pieces[0].selected);
    EXPECT_FALSE(doc.pieces[1].selected);
    EXPECT_TRUE(doc.pieces[2].selected);
    EXPECT_EQ(doc.undoStack.size(), 1u);

    doc.Undo();
    ASSERT_EQ(doc.pieces.size(), 2u);
    EXPECT_EQ(doc.pieces[0].joints, jointsBefore0);
    EXPECT_EQ(doc.pieces[1].joints, jointsBefore1);
}

TEST_F(FlexFillTest, DifferentHeightsOrLevelsAreRefusedBeforeTheFit) {
    const std::string text =
        "These two ends are at different heights. Flex track fill only joins track at the same height for now.";
    Place("2200", 0).z = 10.0;
    // 1.1 mm apart is just beyond the 1 mm that still counts as the same height.
    Place("2200", 680).z = 11.1;
    FlexFillCommand command = PrepareFlexFill(doc);
    EXPECT_EQ(command.outcome, FlexFillCommand::kRefused);
    EXPECT_EQ(command.message, text);

    doc.pieces[1].z = 10.0;
    doc.pieces[1].level = 2;
    doc.pieces[1].x = 5000.0;  // far too long as well: the height check comes first
    command = PrepareFlexFill(doc);
    EXPECT_EQ(command.message, text);
    // Applying a command that is not ready returns -1 and records no undo step, so a caller may
    // pass on a refused command.
    EXPECT_EQ(ApplyFlexFill(doc, command), -1);
    EXPECT_EQ(doc.pieces.size(), 2u);
    EXPECT_TRUE(doc.undoStack.empty());
}

TEST_F(FlexFillTest, NoFittingPairReportsTheShortestRunFound) {
    Place("2200", 0);
    Place("2200", 1200);  // the facing ends are 1020 mm apart
    FlexPlan plan;
    // True means only that a pair of ends could be considered; `ok` tells whether a run fits it.
    // Here 1200 - 180 = 1020 mm is too long, yet the plan still names the pair and its reason.
    ASSERT_TRUE(PlanFlexFill(doc, plan));
    EXPECT_FALSE(plan.ok);
    EXPECT_EQ(plan.connectorA, 1);
    EXPECT_EQ(plan.connectorB, 0);
    EXPECT_EQ(plan.message,
              "This gap needs 1020 mm of flex track, more than one 900 mm length. Move the ends closer together, or "
              "add a piece of track in between.");
    const FlexFillCommand command = PrepareFlexFill(doc);
    EXPECT_EQ(command.outcome, FlexFillCommand::kRefused);
    EXPECT_EQ(command.message, plan.message);
}

TEST_F(FlexFillTest, SideBySideZTrackIsJoinedByAUTurn) {
    // Both pairs of ends on one side make the same U-turn (equal up to rounding).
    Place("8500", 0, 0);
    // Tracks 300 mm apart need a half circle of radius 150, just above the minimum of 145, with a
    // length of 150 * pi = 471.2 mm.
    Place("8500", 0, 300);
    FlexPlan plan;
    ASSERT_TRUE(PlanFlexFill(doc, plan));
    EXPECT_TRUE(plan.ok) << plan.message;
    EXPECT_EQ(plan.flexArticle, "8594");
    EXPECT_EQ(plan.smallestRadius, 145.0);
    // The left and the right pair fit equally well and rounding may favour either, so the test
    // asks only that both connectors lie on the same side.
    EXPECT_EQ(plan.connectorA, plan.connectorB);
    EXPECT_NEAR(plan.distance, 300.0, 1e-9);
    EXPECT_NEAR(plan.runLength, 471.2, 0.1);
}

TEST_F(FlexFillTest, AdapterPairsOnlyItsKTrackEnd) {
    // Placing the straight first makes it side A and the adapter side B, which is what the check
    // on `connectorB` relies on.
    Place("2200", 680);   // first: its connector 0 faces the adapter
    Place("2291", 0);     // connector 0 K-Track, connector 1 M-Track
    FlexPlan plan;
    ASSERT_TRUE(PlanFlexFill(doc, plan));
    EXPECT_EQ(plan.connectorB, 0);  // the M end at (180, 0) would have been a straight 500 mm run
    EXPECT_FALSE(plan.ok);
}

TEST_F(FlexFillTest, NoCandidatePair) {
    struct Case {
        const char* name;
        const char* article;
        double secondX;
        bool joinOuterEnds;
        int selected;
    };
    // The C-Track row has the same 500 mm gap as the filled K-Track one (688.3 - 188.3), so only
    // the track system can be the reason.
    const Case cases[] = {
        {"ends 0.8 mm apart", "2200", 180.8, true, 2},
        {"C-Track has no flex", "24188", 688.3, false, 2},
        {"one piece selected", "2200", 680, false, 1},
        {"three pieces selected", "2200", 680, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document restarts the ids at 1, so the third piece is id 3 in each case, as the
        // joints set below assume.
        doc = LayoutDocument{};
        Place(c.article, 0);
        Place(c.article, c.secondX, 0, c.selected >= 2);
        Place(c.article, 3000, 0, c.selected >= 3);
        // With the outer ends taken, the two ends 0.8 mm apart are the only open pair left.
        // Otherwise an outer pair might be considered instead.
        if (c.joinOuterEnds) {
            doc.pieces[0].joints[0] = Joint{3, 1};
            doc.pieces[1].joints[1] = Joint{3, 0};
        }
        FlexPlan plan;
        EXPECT_FALSE(PlanFlexFill(doc, plan));
        // Having no pair to consider gives kNothing, unlike kRefused, which comes with a message.
        EXPECT_EQ(PrepareFlexFill(doc).outcome, FlexFillCommand::kNothing);
    }
}
