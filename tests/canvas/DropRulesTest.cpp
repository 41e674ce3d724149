/*
 * Checks the rules for dropping track and scenery on a layout by calling them directly on
 * hand-built records, without a window. Two conventions run through the cases. A joint holds the
 * other piece's id and that piece's connector, so a connection has to be written on both sides.
 * New records take their ids from the document's nextId, which must end just past the last one
 * used.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "canvas/DropRules.h"
#include "canvas/TrackSystemNames.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "render2d/PlanRenderer.h"
#include "TestRecords.h"

namespace {

const CatalogEntry& Entry(const char* article) {
    const CatalogEntry* entry = GetTrackCatalog().Find(article);
    EXPECT_NE(entry, nullptr) << article;
    return *entry;
}

}  // namespace

TEST(TrackSystemNames, NamesAndAdvice) {
    const struct {
        int32_t system;
        const char* name;
    } names[] = {{0, "Marklin C-Track"}, {1, "Marklin K-Track"}, {2, "Marklin Z-Track"}, {3, "TRIX C-Track"},
                 {4, "Unknown"},         {6, "Unknown"},         {7, "Marklin Gauge 1"}, {8, "Marklin M-Track"},
                 {-1, "Unknown"}};
    for (const auto& n : names) EXPECT_EQ(TrackSystemName(n.system), n.name);

    // The order of the arguments does not change the advice: (1, 0) here and (0, 1) in the message
    // below give the same sentence.
    EXPECT_EQ(AdapterAdvice(1, 0), "Use adapter track 24922 to connect C-Track to K-Track.");
    EXPECT_EQ(AdapterAdvice(8, 1), "Use adapter track 2291 to connect K-Track to M-Track.");
    EXPECT_EQ(AdapterAdvice(0, 8), "Use adapter track 24951 to connect C-Track to M-Track.");
    EXPECT_EQ(AdapterAdvice(0, 3), "There is no adapter track for this combination.");
    EXPECT_EQ(IncompatibleSystemsMessage(0, 1),
              "Marklin C-Track cannot connect to Marklin K-Track.\n\nThese track systems are not compatible.\n"
              "Use adapter track 24922 to connect C-Track to K-Track.");
}

TEST(SetJoint, GrowsAShortListAndIgnoresNegativeConnectors) {
    Piece piece;  // a joint list read from a file may be empty
    // Writing connector 2 of an empty list grows it to three entries; the skipped ones stay open
    // as default joints.
    SetJoint(piece, 2, 7, 1);
    ASSERT_EQ(piece.joints.size(), 3u);
    EXPECT_EQ(piece.joints[2], (Joint{7, 1}));
    EXPECT_EQ(piece.joints[0], Joint{});
    SetJoint(piece, -1, 9, 0);
    EXPECT_EQ(piece.joints.size(), 3u);
}

TEST(PlacementLevelId, HighestVisibleDeckElseActive) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1, 0), MakeLevel(2, 80), MakeLevel(3, 200, false), MakeLevel(4, 80)};
    // Level 3 is the highest at 200 but hidden, so it does not count; 2 and 4 tie at 80.
    EXPECT_EQ(PlacementLevelId(doc), 2);  // the first of equal heights
    for (Level& level : doc.levels) level.visible = false;
    doc.activeLevel = 3;
    // With every level hidden, the active one is used even though it is hidden too.
    EXPECT_EQ(PlacementLevelId(doc), 3);
}

TEST(ExtendConnector, OneFirstThenInOrder) {
    const CatalogEntry& straight = Entry("24188");
    const CatalogEntry& bumper = Entry("24977");
    Piece piece;
    piece.joints.assign(2, Joint{});
    // With both ends open, connector 1 is extended and the new piece meets it with its connector
    // 0, so a run continues in one direction.
    EXPECT_EQ(ExtendConnector(piece, straight), 1);
    EXPECT_EQ(MeetingConnector(1, straight), 0);
    piece.joints[1] = Joint{5, 0};
    EXPECT_EQ(ExtendConnector(piece, straight), 0);
    EXPECT_EQ(MeetingConnector(0, straight), 1);
    piece.joints[0] = Joint{6, 1};
    EXPECT_EQ(ExtendConnector(piece, straight), -1);
    ASSERT_EQ(bumper.ConnectorCount(), 1);
    // A one-connector piece has no opposite end to offer, so it meets with connector 0 even
    // against another connector 0.
    EXPECT_EQ(MeetingConnector(0, bumper), 0);
}

TEST(TurntableStubs, SixSpokesJoinedBothWays) {
    LayoutDocument doc;
    doc.nextId = 10;
    Piece table = StandInPiece(Entry("74861"), Pose{100, 200, 0});
    // The id has to be set before the stubs are made, because their joints name it.
    table.id = 9;
    table.level = 2;
    table.z = 40;
    const std::vector<Piece> stubs = MakeTurntableStubs(doc, table);
    ASSERT_EQ(stubs.size(), 6u);
    // The order counts: stub i takes id 10 + i and spoke spokes[i], so spoke 29 gets piece 10 and
    // spoke 16 gets piece 15.
    const int spokes[] = {29, 0, 1, 14, 15, 16};
    for (size_t i = 0; i < stubs.size(); ++i) {
        const Piece& stub = stubs[i];
        EXPECT_EQ(stub.id, 10 + static_cast<int32_t>(i));
        EXPECT_EQ(stub.article, "74871");
        EXPECT_TRUE(stub.free);
        EXPECT_EQ(stub.level, 2);
        EXPECT_EQ(stub.z, 40);
        EXPECT_EQ(stub.joints[0], (Joint{9, spokes[i]}));
        EXPECT_EQ(table.joints[static_cast<size_t>(spokes[i])], (Joint{stub.id, 0}));
        // The stub's connector 0 lies on the spoke.
        const ConnectorPose spoke = table.ConnectorWorldPose(Entry("74861"), spokes[i]);
        const ConnectorPose end = stub.ConnectorWorldPose(Entry("74871"), 0);
        EXPECT_NEAR(end.x, spoke.x, 1e-6);
        EXPECT_NEAR(end.y, spoke.y, 1e-6);
    }
    EXPECT_EQ(doc.nextId, 16);
}

TEST(TurntableStubs, AJoinedSpokeKeepsItsJoint) {
    LayoutDocument doc;
    Piece table = StandInPiece(Entry("74861"), Pose{});
    table.id = 1;
    table.joints[0] = Joint{50, 1};  // the snap has just joined connector 0
    // The taken spoke 0 is skipped rather than overwritten, leaving five of the six.
    const std::vector<Piece> stubs = MakeTurntableStubs(doc, table);
    EXPECT_EQ(stubs.size(), 5u);
    EXPECT_EQ(table.joints[0], (Joint{50, 1}));
    Piece other = StandInPiece(Entry("24188"), Pose{});
    EXPECT_TRUE(MakeTurntableStubs(doc, other).empty());
}

TEST(AlignRoundhouse, SnapsOntoANearTurntable) {
    SceneryItem table;
    table.item = "74861";
    table.x = 1000;
    table.y = 1000;
    SceneryItem far = table;
    far.x = 5000;
    SceneryItem roundhouse;
    roundhouse.item = "72886";
    roundhouse.x = 1600;
    roundhouse.y = 1000;
    roundhouse.heading = 50;
    SceneryItem aligned = roundhouse;
    // The table at 5000 comes first in the list, so the search must go on past one that is out of
    // reach.
    AlignRoundhouse({far, table}, aligned, 343);
    // Half the 343 passed in plus 349.6 gives 521.1, the distance between the two centres after
    // the snap.
    const double r = 171.5 + 349.6;
    // Headings snap to multiples of 12: 50 / 12 is about 4.17, which rounds to 4 and gives 48.
    EXPECT_DOUBLE_EQ(aligned.heading, 48);
    EXPECT_NEAR(std::hypot(aligned.x - 1000, aligned.y - 1000), r, 1e-9);
    // The snapped heading alone decides the side: the roundhouse started right of the table at x
    // 1600 and ends at about (612.7, 1348.7).
    EXPECT_NEAR(aligned.x, 1000 - r * std::sin(48 * M_PI / 180), 1e-9);
    EXPECT_NEAR(aligned.y, 1000 + r * std::cos(48 * M_PI / 180), 1e-9);

    SceneryItem away = roundhouse;
    // 750 mm from the table is out of reach, while the 600 mm above was not; position and heading
    // both stay as they were.
    away.x = 1750;
    AlignRoundhouse({table}, away, 343);
    EXPECT_EQ(away.x, 1750);
    EXPECT_EQ(away.heading, 50);

    SceneryItem half = roundhouse;
    half.heading = -6;  // a half step goes away from zero
    AlignRoundhouse({table}, half, 343);
    EXPECT_DOUBLE_EQ(half.heading, -12);
}

TEST(AddBlock, NewIdsLevelsAndOpenOutsideJoints) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1, 0)};
    doc.nextId = 100;
    doc.pieces.push_back(StandInPiece(Entry("24188"), Pose{}));
    doc.pieces.back().id = 5;  // a layout piece with the id a block joint names
    // Selected beforehand to show that the drop moves the selection to the new pieces.
    doc.pieces.back().selected = true;

    Piece a = StandInPiece(Entry("24188"), Pose{0, 0, 350});
    a.id = 5;
    a.level = 3;
    Piece b = StandInPiece(Entry("24188"), Pose{188.3, 0, 0});
    b.id = 6;
    // Joints inside the block must follow the new ids: 6 becomes 101, and b's 5 becomes 100, not
    // the layout piece that also has id 5. The link to 77 is opened.
    a.joints = {Joint{77, 1}, Joint{6, 0}};  // 77 is not in the block
    b.joints = {Joint{5, 1}};                // short list, as read from a file
    SceneryItem tree;
    tree.id = 5;
    tree.item = "platform";
    tree.level = 3;
    tree.x = 10;
    tree.scalex = 2;
    tree.selected = true;

    AddBlock(doc, {a, b}, {tree}, Pose{1000, 500, 15});
    ASSERT_EQ(doc.levels.size(), 2u);
    EXPECT_EQ(doc.levels[1].id, 3);
    EXPECT_EQ(doc.levels[1].name, "Level 3");
    EXPECT_TRUE(doc.levels[1].visible);
    EXPECT_EQ(doc.undoStack.size(), 1u);

    ASSERT_EQ(doc.pieces.size(), 3u);
    // These refer into doc.pieces, so they must not be used after the Undo below removes the two
    // pieces.
    const Piece& na = doc.pieces[1];
    const Piece& nb = doc.pieces[2];
    EXPECT_EQ(na.id, 100);
    EXPECT_EQ(nb.id, 101);
    EXPECT_EQ(na.joints[0], Joint{});
    EXPECT_EQ(na.joints[1], (Joint{101, 0}));
    EXPECT_EQ(nb.joints[0], (Joint{100, 1}));
    EXPECT_FALSE(doc.pieces[0].selected);
    EXPECT_TRUE(na.selected && nb.selected);
    // The drop heading is simply added, 350 + 15, and not wrapped to 5.
    EXPECT_DOUBLE_EQ(na.heading, 365);
    // The block turns about its own origin before it is shifted, so b's offset of 188.3 along x is
    // split by the 15 degree turn.
    EXPECT_NEAR(nb.x, 1000 + 188.3 * std::cos(15 * M_PI / 180), 1e-9);
    EXPECT_NEAR(nb.y, 500 + 188.3 * std::sin(15 * M_PI / 180), 1e-9);

    ASSERT_EQ(doc.sceneryItems.size(), 1u);
    // Scenery draws from the same id counter, after the pieces, and unlike them arrives
    // unselected.
    EXPECT_EQ(doc.sceneryItems[0].id, 102);
    EXPECT_FALSE(doc.sceneryItems[0].selected);
    EXPECT_EQ(doc.sceneryItems[0].scalex, 2);
    EXPECT_EQ(doc.sceneryItems[0].level, 3);
    EXPECT_EQ(doc.nextId, 103);

    // Undo takes the block out in one step; the added level stays.
    doc.Undo();
    EXPECT_EQ(doc.pieces.size(), 1u);
    EXPECT_TRUE(doc.sceneryItems.empty());
    EXPECT_EQ(doc.levels.size(), 2u);
}
