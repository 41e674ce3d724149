/*
 * Tests how a gap between two free track ends is filled, from choosing straight or arc mode to
 * laying the pieces and joining them. The fixture builds a layout with an unselected piece and
 * PlaceEnd adds selected ones; SolveAutofill then lists the fills and PlaceAutofill lays one of
 * them. Positions in doc.pieces matter: index 0 is the unselected piece, 1 is end A, 2 is end B,
 * and laid pieces start at 3. Other tests call the gap classifier and the straight search
 * directly, without a document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "model/Snapping.h"
#include "tools/Autofill.h"
#include "tools/FillPlacing.h"

namespace {

// Pieces placed so that a chosen connector lies on a given pose; the other
// connectors can be joined to an unselected piece so that only the chosen ends are free.
class AutofillTest : public ::testing::Test {
protected:
    LayoutDocument doc;
    int32_t elsewhere = -1;

    // The extra piece sits 5000 mm away and stays unselected, so it takes no part in a gap; it
    // just gives PlaceEnd something to join the unwanted connectors to.
    void SetUp() override {
        Piece other;
        other.id = elsewhere = doc.nextId++;
        other.article = "24188";
        other.x = 5000.0;
        other.joints.assign(2, Joint{});
        doc.pieces.push_back(other);
    }

    // A selected piece whose connector `on` lies at (x, y) with the outward heading.
    Piece& PlaceEnd(const std::string& article, int on, double x, double y, double heading, bool onlyEnd = true) {
        const CatalogEntry& e = *GetTrackCatalog().Find(article);
        // PoseForConnector puts `on` onto a target it faces, so aim at the opposite heading.
        const Pose pose = PoseForConnector(e, on, ConnectorPose(x, y, heading + 180.0, 0));
        Piece p;
        p.id = doc.nextId++;
        p.article = article;
        p.x = pose.x;
        p.y = pose.y;
        p.heading = pose.heading;
        p.selected = true;
        p.joints.assign(e.connectors.size(), Joint{});
        if (onlyEnd)
            for (size_t k = 0; k < p.joints.size(); ++k)
                if (static_cast<int>(k) != on) p.joints[k] = Joint{elsewhere, 0};
        doc.pieces.push_back(p);
        return doc.pieces.back();
    }

    // An arc's text ends in its turn in degrees, a straight fill's in its length in millimetres,
    // hence the flag.
    std::vector<std::string> Lines(const AutofillResult& r) {
        std::vector<std::string> out;
        for (const FillOption& f : r.fills) out.push_back(FillLineText(f, !r.straight));
        return out;
    }
};

ConnectorPose At(double x, double y, double heading) { return ConnectorPose(x, y, heading, 0); }

}  // namespace

// End A is at the origin heading along +x. The cases sit on both sides of each limit: a sideways
// offset of 5.0 mm still counts as straight, and the headings must differ by more than 170
// degrees, so 171 passes and 170 itself does not.
TEST(Autofill, StraightOrArcMode) {
    struct Case {
        const char* name;
        ConnectorPose b;
        bool straight;
    } cases[] = {
        {"facing on one line", At(300, 0, 180), true},
        {"5.0 mm to the side", At(300, 5.0, 180), true},
        {"5.1 mm to the side", At(300, 5.1, 180), false},
        {"heading apart by 171", At(300, 0, 171), true},
        {"heading apart by exactly 170", At(300, 0, 170), false},
        {"behind A, facing apart", At(-300, 0, 180), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsStraightGap(At(0, 0, 0), c.b), c.straight) << c.name;
}

TEST_F(AutofillTest, StraightGap) {
    // The height is set before the second PlaceEnd, since that call may move the pieces in memory.
    Piece& a = PlaceEnd("24188", 1, 0, 0, 0);
    a.z = 5.0;
    // 376.6 mm is exactly two pieces of 188.3 mm.
    PlaceEnd("24188", 0, 376.6, 0, 180).z = 50.0;
    AutofillResult result;
    ASSERT_TRUE(SolveAutofill(doc, result));
    EXPECT_TRUE(result.straight);
    EXPECT_NEAR(result.gap, 376.6, 1e-9);
    EXPECT_EQ(AutofillChoiceHeader(result.gap), "Gap: 376.6 mm. Select fill:");
    ASSERT_FALSE(result.fills.empty());
    EXPECT_LE(result.fills.size(), 12u);
    EXPECT_EQ(Lines(result)[0], "24188 + 24188  (376.6 mm)");
    for (size_t k = 1; k < result.fills.size(); ++k)
        EXPECT_LE(result.fills[k - 1].articles.size(), result.fills[k].articles.size());

    ASSERT_EQ(PlaceAutofill(doc, result, result.fills[0]), AutofillPlacing::kPlaced);
    // The unselected piece, A and B plus two laid pieces.
    ASSERT_EQ(doc.pieces.size(), 5u);
    for (size_t k = 3; k < 5; ++k) {
        EXPECT_EQ(doc.pieces[k].z, 5.0);  // level at A's height, whatever B's
        EXPECT_EQ(doc.pieces[k].grade, 0.0);
    }
    // The whole fill is one undo step, however many pieces it lays.
    EXPECT_EQ(doc.undoStack.size(), 1u);
}

// A leaves the origin along +x and B waits at (360, 360). The circle tangent to A has its centre
// at (0, 360) and radius 360, and a quarter of it ends exactly at B with heading 90, facing B's
// outward 270.
TEST_F(AutofillTest, CornerIsAnArcOfIdenticalCurves) {
    PlaceEnd("24188", 1, 0, 0, 0);
    const int32_t idB = PlaceEnd("24188", 0, 360, 360, 270).id;
    AutofillResult result;
    ASSERT_TRUE(SolveAutofill(doc, result));
    EXPECT_FALSE(result.straight);
    const std::vector<std::string> lines = Lines(result);
    ASSERT_GE(lines.size(), 3u);
    // The 90 degrees are split into equal curves of 30, 15 or 7.5 degrees, fewest pieces first.
    EXPECT_EQ(lines[0], "3 x 24130  (90.0 deg)");
    EXPECT_EQ(lines[1], "6 x 24115  (90.0 deg)");
    EXPECT_EQ(lines[2], "12 x 24107  (90.0 deg)");
    EXPECT_FALSE(result.fills[0].reversed);

    ASSERT_EQ(PlaceAutofill(doc, result, result.fills[0]), AutofillPlacing::kPlaced);
    ASSERT_EQ(doc.pieces.size(), 6u);
    const Piece& last = doc.pieces.back();
    const ConnectorPose end = last.ConnectorWorldPose(*GetTrackCatalog().Find("24130"), 1);
    // A small tolerance is allowed because the end is reached by chaining three placed curves,
    // with rounding at each.
    EXPECT_NEAR(end.x, 360.0, 0.05);
    EXPECT_NEAR(end.y, 360.0, 0.05);
    EXPECT_NEAR(end.heading, 90.0, 0.01);
    // A joint has to be entered on both pieces, so each connection is checked from either side, at
    // A and again at B.
    EXPECT_EQ(doc.pieces[1].joints[1], (Joint{doc.pieces[3].id, 0}));
    EXPECT_EQ(doc.pieces[3].joints[0], (Joint{doc.pieces[1].id, 1}));
    EXPECT_EQ(last.joints[1], (Joint{idB, 0}));
    EXPECT_EQ(doc.FindPiece(idB)->joints[0], (Joint{last.id, 1}));
}

// The corner above flipped to the -y side: the run turns clockwise and should end at (360, -360)
// with heading 270. The curves are the same articles, entered from their other end.
TEST_F(AutofillTest, MirroredCornerIsLaidReversed) {
    PlaceEnd("24188", 1, 0, 0, 0);
    const int32_t idB = PlaceEnd("24188", 0, 360, -360, 90).id;
    AutofillResult result;
    ASSERT_TRUE(SolveAutofill(doc, result));
    ASSERT_FALSE(result.fills.empty());
    EXPECT_EQ(Lines(result)[0], "3 x 24130  (90.0 deg)");
    EXPECT_TRUE(result.fills[0].reversed);

    ASSERT_EQ(PlaceAutofill(doc, result, result.fills[0]), AutofillPlacing::kPlaced);
    ASSERT_EQ(doc.pieces.size(), 6u);
    // Each curve is laid by its connector 1 and continued from its connector 0.
    const Piece& first = doc.pieces[3];
    EXPECT_EQ(doc.pieces[1].joints[1], (Joint{first.id, 1}));
    EXPECT_EQ(first.joints[0], (Joint{doc.pieces[4].id, 1}));
    const Piece& last = doc.pieces.back();
    EXPECT_EQ(last.joints[0], (Joint{idB, 0}));
    EXPECT_EQ(doc.FindPiece(idB)->joints[0], (Joint{last.id, 0}));
    const ConnectorPose end = last.ConnectorWorldPose(*GetTrackCatalog().Find("24130"), 0);
    EXPECT_NEAR(end.x, 360.0, 0.05);
    EXPECT_NEAR(end.y, -360.0, 0.05);
    EXPECT_NEAR(end.heading, 270.0, 0.01);
}

TEST_F(AutofillTest, ArcWhoseSweepEndsAwayFromBIsNoFill) {
    // B lies on the circle tangent at A, but facing away: turning A's heading into
    // B's inward one takes 270 degrees, which end at (-360, -360), 720 mm from B.
    PlaceEnd("24188", 1, 0, 0, 0);
    // The spot is the same as in the mirrored corner; just the outward heading is 270 instead of
    // 90. A solver that looked at the distance to the circle alone would offer a fill here.
    PlaceEnd("24188", 0, 360, -360, 270);
    AutofillResult result;
    EXPECT_FALSE(SolveAutofill(doc, result));
}

TEST_F(AutofillTest, ThreeQuarterCircleToTheOtherSideIsLaidReversedAndMeetsB) {
    // The mirror of the corner's other arc: B behind A and to the -y side, so the
    // run turns 270 degrees clockwise and the catalog curves are laid reversed.
    PlaceEnd("24188", 1, 0, 0, 0);
    // Clockwise around (0, -360) the run passes (360, -360) after 90 degrees and (0, -720) after
    // 180, then reaches (-360, -360) after 270 with heading 90, which faces B.
    const int32_t idB = PlaceEnd("24188", 0, -360, -360, 270).id;
    AutofillResult result;
    ASSERT_TRUE(SolveAutofill(doc, result));
    EXPECT_FALSE(result.straight);
    // The full list is compared: 270 degrees divide into 9, 18 or 36 curves of 30, 15 and 7.5
    // degrees, and no other fill may appear.
    EXPECT_EQ(Lines(result), (std::vector<std::string>{"9 x 24130  (270.0 deg)", "18 x 24115  (270.0 deg)",
                                                       "36 x 24107  (270.0 deg)"}));
    EXPECT_TRUE(result.fills[0].reversed);

    ASSERT_EQ(PlaceAutofill(doc, result, result.fills[0]), AutofillPlacing::kPlaced);
    // Three pieces were there before, and nine curves are added.
    ASSERT_EQ(doc.pieces.size(), 12u);
    const Piece& last = doc.pieces.back();
    const ConnectorPose end = last.ConnectorWorldPose(*GetTrackCatalog().Find("24130"), 0);
    EXPECT_NEAR(end.x, -360.0, 0.05);
    EXPECT_NEAR(end.y, -360.0, 0.05);
    EXPECT_NEAR(end.heading, 90.0, 0.01);
    EXPECT_EQ(last.joints[0], (Joint{idB, 0}));
    EXPECT_EQ(doc.FindPiece(idB)->joints[0], (Joint{last.id, 0}));
}

TEST(Autofill, StraightFillsFewerPiecesFirstThenTheNearerTotal) {
    // Made-up entries with just an article and a length keep the expected sums independent of the
    // real catalog.
    const auto straight = [](const char* article, double length) {
        CatalogEntry e;
        e.article = article;
        e.length = length;
        return e;
    };
    const auto lines = [](const std::vector<FillOption>& fills) {
        std::vector<std::string> out;
        for (const FillOption& f : fills) out.push_back(FillLineText(f, false));
        return out;
    };
    const CatalogEntry s181 = straight("181", 181.0), s180 = straight("180", 180.0), s90 = straight("90", 90.0);
    // Each 0.5 mm short of the gap, in the order found.
    EXPECT_EQ(lines(AutofillStraightFills({&s180, &s90}, 360.5)),
              (std::vector<std::string>{"180 + 180  (360.0 mm)", "180 + 90 + 90  (360.0 mm)",
                                        "90 + 90 + 90 + 90  (360.0 mm)"}));
    // Within one piece count the nearer total comes first; equal ones keep the search order.
    EXPECT_EQ(lines(AutofillStraightFills({&s181, &s180, &s90}, 360.5)),
              (std::vector<std::string>{"181 + 180  (361.0 mm)", "180 + 180  (360.0 mm)", "181 + 181  (362.0 mm)",
                                        "181 + 90 + 90  (361.0 mm)", "180 + 90 + 90  (360.0 mm)",
                                        "90 + 90 + 90 + 90  (360.0 mm)"}));
    // At most twelve are offered: straights of 10 down to 1 mm over 20 mm.
    std::vector<CatalogEntry> steps;
    // The entries are completed before any address is taken, because a growing vector would move
    // them and leave the candidate pointers dangling.
    for (int length = 10; length >= 1; --length) steps.push_back(straight("s", length));
    std::vector<const CatalogEntry*> candidates;
    for (const CatalogEntry& e : steps) candidates.push_back(&e);
    const std::vector<FillOption> many = AutofillStraightFills(candidates, 20.0);
    ASSERT_EQ(many.size(), 12u);
    // 10 + 10 and 10 + 9 are the two-piece fills offered. A total of 18 would also need just two
    // pieces and sort ahead of the third entry, so its three articles show that 18 was not
    // accepted.
    EXPECT_EQ(many[0].total, 20.0);
    EXPECT_EQ(many[1].total, 19.0);
    EXPECT_EQ(many[2].articles.size(), 3u);
    EXPECT_TRUE(AutofillStraightFills({}, 400.0).empty());
}

// Both ends head along +x, 720 mm apart sideways. A half circle of radius 360 leaves A and comes
// back to B with heading 180, which takes six curves of 30 degrees.
TEST_F(AutofillTest, SideBySideEndsPointingTheSameWayTakeAHalfCircle) {
    PlaceEnd("24188", 1, 0, 0, 0);
    PlaceEnd("24188", 1, 0, 720, 0);
    AutofillResult result;
    ASSERT_TRUE(SolveAutofill(doc, result));
    EXPECT_EQ(Lines(result)[0], "6 x 24130  (180.0 deg)");
}

TEST_F(AutofillTest, NoFill) {
    struct Case {
        const char* name;
        const char* articleB;
        double bx;
        double heading;
        bool mixed;
    } cases[] = {
        {"gap of 0.9 mm", "24188", 0.9, 180, false},
        {"C with K", "2200", 376.6, 180, true},
        {"ends facing apart behind each other", "24188", -188.3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the ends of the previous case and keeps the unselected piece that PlaceEnd joins
        // to.
        doc.pieces.resize(1);
        PlaceEnd("24188", 1, 0, 0, 0);
        PlaceEnd(c.articleB, 0, c.bx, 0, c.heading);
        AutofillResult result;
        EXPECT_FALSE(SolveAutofill(doc, result));
        EXPECT_EQ(result.mixedSystems, c.mixed);
        EXPECT_TRUE(result.fills.empty());
        // A failed solve leaves a result that is harmless to place: nothing is laid, even with an
        // empty fill.
        EXPECT_EQ(PlaceAutofill(doc, result, FillOption{}), AutofillPlacing::kNothing);
    }
    EXPECT_EQ(AutofillMixedSystemsText("24188", "Marklin C-Track", "2200", "Marklin K-Track"),
              "Autofill can only run on pieces of the same track series.\n\nSelected pieces:\n  - 24188 (Marklin "
              "C-Track)\n  - 2200 (Marklin K-Track)");
}

TEST_F(AutofillTest, PlacingChecksTheEndsAndArticles) {
    PlaceEnd("24188", 1, 0, 0, 0);
    PlaceEnd("24188", 0, 376.6, 0, 180);
    AutofillResult result;
    ASSERT_TRUE(SolveAutofill(doc, result));
    FillOption broken;
    // The first article exists and the second does not, so a placer that checked while laying
    // would leave one piece behind.
    broken.articles = {"24188", "no-such-article"};
    EXPECT_EQ(PlaceAutofill(doc, result, broken), AutofillPlacing::kInternalError);
    // The result describes the ends as they were when solved; a shift of 2 mm is enough to make it
    // stale.
    doc.pieces[2].x += 2.0;  // B moved since the solve
    EXPECT_EQ(PlaceAutofill(doc, result, result.fills[0]), AutofillPlacing::kNothing);
    // These hold for both refused calls: neither may add a piece or an undo step.
    EXPECT_EQ(doc.pieces.size(), 3u);
    EXPECT_TRUE(doc.undoStack.empty());
}
