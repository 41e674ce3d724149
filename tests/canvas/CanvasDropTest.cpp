/*
 * Clicks pieces, scenery, blocks and a helix onto a canvas widget and checks what the document
 * holds afterwards: position, level, height, joints, selection and undo steps. A Begin call starts
 * a mode, Move carries the ghost and looks for a snap, and Click places or refuses the ghost, ends
 * the mode and gives back the pointer capture. The snap found by a move is kept until the click,
 * so the order of these calls matters.
 */
#include <cmath>

#include <wx/statusbr.h>

#include "CanvasTestDialogs.h"
#include "CanvasTestSupport.h"
#include "catalog/SceneryCatalog.h"

// Adds one helper for tests that look only at the result of a drop. Tests that inspect the ghost,
// or change the document between the move and the click, make the three calls themselves.
class CanvasDropTest : public ActualSizeCanvasTest {
protected:
    // Starts a piece ghost, moves it to a layout point and clicks there.
    void DropAt(const std::string& article, double x, double y) {
        canvas->BeginPiecePlacement(article);
        Move(At(x, y));
        Click(At(x, y));
    }
};

// The neighbour's free end lies at (188.3, 0). The ghost at (190, 3) is about 3.4 mm away, near
// enough to snap, so the piece lands exactly on that end.
TEST_F(CanvasDropTest, ASnappedDropJoinsBothSidesOnTheNeighboursLevel) {
    doc().levels.push_back(MakeLevel(2, 80));
    const int32_t neighbour = AddPiece("24188", 0, 0, 0, 2);
    // The neighbour is raised to 95 while its deck lies at 80, so the height check below tells the
    // joined piece's height from the deck's.
    PieceById(neighbour).z = 95;
    DropAt("24188", 190, 3);
    EXPECT_FALSE(canvas->placingPiece);
    EXPECT_FALSE(canvas->ghostSnap.found);
    EXPECT_FALSE(canvas->HasCapture());
    ASSERT_EQ(doc().pieces.size(), 2u);
    const Piece& added = doc().pieces[1];
    EXPECT_NEAR(added.x, 188.3, 1e-9);
    EXPECT_NEAR(added.y, 0, 1e-9);
    EXPECT_EQ(added.level, 2);
    EXPECT_DOUBLE_EQ(added.z, 95);
    EXPECT_EQ(added.joints[0], (Joint{neighbour, 1}));
    EXPECT_EQ(PieceById(neighbour).joints[1], (Joint{added.id, 0}));
    EXPECT_TRUE(added.selected);
    EXPECT_EQ(doc().undoStack.size(), 1u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 2");
    EXPECT_TRUE(frame->modified);

    // One undo must take back both halves of the drop, the new piece and the joint written into
    // the neighbour. The reference to the added piece is not used from here on.
    doc().Undo();
    EXPECT_EQ(doc().pieces.size(), 1u);
    EXPECT_EQ(doc().pieces[0].joints[1], Joint{});
}

TEST_F(CanvasDropTest, TheJoinedPieceTakesTheGradeOfARunThatContinues) {
    const int32_t anchor = AddPiece("24188", 0, 0);
    PieceById(anchor).z = 10;
    PieceById(anchor).grade = 2.0;
    // The run ends at connector 1 of the anchor, the very end the new piece joins, so the drop has
    // to carry the run on.
    doc().SetGradeRun(2.0, anchor, 1);
    DropAt("24188", 190, 3);
    const Piece& added = doc().pieces.back();
    // The height rises along the slope: sin(2 degrees) times 188.3 is about 6.57, which puts the
    // new piece at about 16.57.
    EXPECT_NEAR(added.z, 10 + std::sin(2.0 * M_PI / 180) * 188.3, 1e-9);
    EXPECT_DOUBLE_EQ(added.grade, 2.0);
    ASSERT_EQ(doc().gradeRuns.size(), 1u);
    // The run now ends at the free end of the new piece, so a further piece dropped there can
    // continue it in turn.
    EXPECT_EQ(doc().gradeRuns[0].anchor, added.id);
    EXPECT_EQ(doc().gradeRuns[0].conn, 1);
}

// The drop writes to joints[1] of the neighbour, which does not exist while the list is empty. The
// list must first grow to two entries, and connector 0 stays unjoined.
TEST_F(CanvasDropTest, AShortJointListOnTheTargetIsLengthenedFirst) {
    const int32_t neighbour = AddPiece("24188", 0, 0);
    PieceById(neighbour).joints.clear();  // as a file may leave it
    DropAt("24188", 190, 3);
    ASSERT_EQ(PieceById(neighbour).joints.size(), 2u);
    EXPECT_EQ(PieceById(neighbour).joints[1], (Joint{doc().pieces.back().id, 0}));
    EXPECT_EQ(PieceById(neighbour).joints[0], Joint{});
}

TEST_F(CanvasDropTest, IncompatibleTrackSystemsAreRefused) {
    AddPiece("2200", 0, 0);  // K-Track, its free end at (180, 0)
    SeenMessage seen;
    canvas->BeginPiecePlacement("24188");
    Move(At(181, 0));
    EXPECT_FALSE(canvas->ghostSnap.found);  // no snap across systems
    // The click opens a modal message box, which would block the test. The macro answers it and
    // lets the expectation record title and text.
    wxTEST_DIALOG(Click(At(181, 0)), ExpectMessageBox(seen));
    EXPECT_EQ(seen.title, "Incompatible Track Systems");
    EXPECT_EQ(seen.message,
              "Marklin C-Track cannot connect to Marklin K-Track.\n\nThese track systems are not compatible.\n"
              "Use adapter track 24922 to connect C-Track to K-Track.");
    EXPECT_EQ(doc().pieces.size(), 1u);
    EXPECT_TRUE(doc().undoStack.empty());
    // A refused drop ends the mode just as a successful one does, so the user is not left with a
    // ghost or a captured pointer.
    EXPECT_FALSE(canvas->placingPiece);
    EXPECT_FALSE(canvas->HasCapture());

    // With snapping off the piece is placed.
    doc().snapToConnectors = false;
    DropAt("24188", 181, 0);
    EXPECT_EQ(doc().pieces.size(), 2u);
}

TEST_F(CanvasDropTest, UnsnappedDropsGoOnTheHighestVisibleDeck) {
    // Level 3 is the highest at 200 but hidden, so the piece goes to level 2 at 80.
    doc().levels = {MakeLevel(1, 0), MakeLevel(2, 80), MakeLevel(3, 200, false)};
    DropAt("24188", 500, 500);
    ASSERT_EQ(doc().pieces.size(), 1u);
    EXPECT_EQ(doc().pieces[0].level, 2);
    EXPECT_DOUBLE_EQ(doc().pieces[0].z, 80);
    EXPECT_DOUBLE_EQ(doc().pieces[0].x, 500);

    // With no visible deck left the active level takes the piece, even though it is hidden itself.
    for (Level& level : doc().levels) level.visible = false;
    doc().activeLevel = 3;
    // The point is 300 mm from the first piece, so no snap interferes with the choice of level.
    DropAt("24188", 500, 800);
    EXPECT_EQ(doc().pieces[1].level, 3);
    EXPECT_DOUBLE_EQ(doc().pieces[1].z, 200);
}

TEST_F(CanvasDropTest, AVanishedSnapTargetLeavesThePieceUnjoinedOnTheActiveLevel) {
    doc().levels = {MakeLevel(1, 0), MakeLevel(2, 50)};
    doc().activeLevel = 2;
    const int32_t neighbour = AddPiece("24188", 0, 0);
    canvas->BeginPiecePlacement("24188");
    Move(At(190, 3));
    ASSERT_TRUE(canvas->ghostSnap.found);
    // The snap still names the deleted neighbour at the click. The drop has to look the piece up
    // again rather than rely on what the move found.
    doc().pieces.clear();  // deleted while the ghost was shown
    Click(At(190, 3));
    ASSERT_EQ(doc().pieces.size(), 1u);
    EXPECT_EQ(doc().pieces[0].level, 2);
    EXPECT_DOUBLE_EQ(doc().pieces[0].z, 50);
    EXPECT_EQ(doc().pieces[0].joints[0], Joint{});
    EXPECT_NE(doc().pieces[0].id, neighbour);
}

TEST_F(CanvasDropTest, TheFirstZTrackPieceShowsActualSize) {
    // No move comes before the click here, so the click alone must carry the ghost to its place.
    canvas->ResetView();
    canvas->zoom = 2.0;
    canvas->BeginPiecePlacement("8500");
    Click(wxPoint(300, 300));
    EXPECT_DOUBLE_EQ(canvas->zoom, 1.0);
    EXPECT_DOUBLE_EQ(canvas->offsetX, 60);
    // The zoom is set to 2 again to show that a second piece leaves the view as the user has it.
    canvas->zoom = 2.0;
    canvas->BeginPiecePlacement("8500");
    Click(wxPoint(500, 300));
    EXPECT_DOUBLE_EQ(canvas->zoom, 2.0);
}

TEST_F(CanvasDropTest, ATurntableComesWithSixStubsAndOneUndoStep) {
    doc().levels = {MakeLevel(1, 40)};
    DropAt("74861", 1000, 1000);
    ASSERT_EQ(doc().pieces.size(), 7u);
    const Piece& table = doc().pieces[0];
    // The stubs follow the turntable in this order: pieces[1] sits on spoke 29, pieces[2] on spoke
    // 0, and so on up to pieces[6] on spoke 16. The spokes form two groups of three neighbours,
    // around 0 and around 15.
    const int spokes[] = {29, 0, 1, 14, 15, 16};
    for (int i = 0; i < 6; ++i) {
        const Piece& stub = doc().pieces[static_cast<size_t>(i) + 1];
        EXPECT_EQ(stub.article, "74871");
        EXPECT_TRUE(stub.free);
        EXPECT_EQ(stub.level, 1);
        EXPECT_DOUBLE_EQ(stub.z, 40);
        // The joint must be recorded on both sides, since each piece keeps its own list.
        EXPECT_EQ(stub.joints[0], (Joint{table.id, spokes[i]}));
        EXPECT_EQ(table.joints[static_cast<size_t>(spokes[i])], (Joint{stub.id, 0}));
    }
    EXPECT_TRUE(table.selected);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 7");
    EXPECT_EQ(doc().undoStack.size(), 1u);
    doc().Undo();
    EXPECT_TRUE(doc().pieces.empty());
}

TEST_F(CanvasDropTest, ASpokeJoinedByTheSnapGetsNoStub) {
    // A straight pointing at the turntable, its connector 1 on spoke 0.
    const ConnectorPose spoke = GetTrackCatalog().Find("74861")->connectors[0];
    // Connector headings are in degrees, while cos and sin take radians.
    const double a = spoke.heading * M_PI / 180;
    // The straight starts 188.3 mm outward from the spoke and is turned by 180 degrees to point
    // back, so its far end falls on the spoke once the turntable stands at (1000, 1000).
    const int32_t track = AddPiece("24188", 1000 + spoke.x + 188.3 * std::cos(a),
                                   1000 + spoke.y + 188.3 * std::sin(a), spoke.heading + 180);
    canvas->BeginPiecePlacement("74861");
    Move(At(1000, 1000));
    ASSERT_TRUE(canvas->ghostSnap.found);
    ASSERT_EQ(canvas->ghostSnap.ownConnector, 0);
    ASSERT_EQ(canvas->ghostSnap.targetConnector, 1);
    Click(At(1000, 1000));
    // The straight and the turntable make two, and five stubs follow instead of six because the
    // straight already occupies spoke 0.
    ASSERT_EQ(doc().pieces.size(), 2u + 5u);
    const Piece& table = doc().pieces[1];
    ASSERT_EQ(table.article, "74861");
    EXPECT_EQ(table.joints[0], (Joint{track, 1}));
    EXPECT_EQ(PieceById(track).joints[1], (Joint{table.id, 0}));
    for (size_t i = 2; i < doc().pieces.size(); ++i) EXPECT_NE(doc().pieces[i].joints[0], (Joint{table.id, 0}));
}

TEST_F(CanvasDropTest, PairsAndTheirCopies) {
    DropAt("74618", 500, 500);
    ASSERT_EQ(doc().pieces.size(), 2u);
    const Piece& first = doc().pieces[0];
    const Piece& copy = doc().pieces[1];
    // The copy continues the first piece: connector 1 of the first meets connector 0 of the copy.
    EXPECT_EQ(first.joints[1], (Joint{copy.id, 0}));
    EXPECT_EQ(copy.joints[0], (Joint{first.id, 1}));
    EXPECT_EQ(copy.level, first.level);
    EXPECT_TRUE(first.selected);
    EXPECT_FALSE(copy.selected);
    EXPECT_EQ(doc().undoStack.size(), 1u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 2");
    doc().Undo();
    EXPECT_TRUE(doc().pieces.empty());
    // Redo must bring back both pieces from the single step.
    doc().Redo();
    EXPECT_EQ(doc().pieces.size(), 2u);

    // Snapped by its connector 1 the pair gets no copy.
    doc().pieces.clear();
    const int32_t end = AddPiece("24188", 500, 0, 180);  // free end at (311.7, 0) facing -x
    canvas->BeginPiecePlacement("74618");
    // Here the far end of the ghost comes near (311.7, 0), so the snap uses its connector 1. That
    // is where the copy would go, so the drop adds one piece only.
    Move(At(130, 2));
    ASSERT_TRUE(canvas->ghostSnap.found);
    ASSERT_EQ(canvas->ghostSnap.ownConnector, 1);
    Click(At(130, 2));
    EXPECT_EQ(doc().pieces.size(), 2u);
    EXPECT_EQ(PieceById(end).joints[1].tconn, 1);
}

TEST_F(CanvasDropTest, UnknownArticlesEndTheModeQuietly) {
    canvas->BeginPiecePlacement("24188");
    // The mode starts with a known article and the name is changed afterwards, so the lookup at
    // the click is the one that fails.
    canvas->ghostArticle = "gone";
    Click(At(100, 100));
    EXPECT_FALSE(canvas->placingPiece);
    EXPECT_TRUE(doc().pieces.empty());
    EXPECT_FALSE(canvas->HasCapture());

    canvas->BeginSceneryPlacement("platform");
    canvas->ghostSceneryId = "gone";
    Click(At(100, 100));
    EXPECT_FALSE(canvas->placingScenery);
    EXPECT_TRUE(doc().sceneryItems.empty());
}

TEST_F(CanvasDropTest, SceneryDropsOnTheHighestVisibleDeck) {
    doc().levels = {MakeLevel(1, 0), MakeLevel(2, 60)};
    AddPiece("24188", 0, 0);
    doc().pieces[0].selected = true;
    canvas->BeginSceneryPlacement("platform");
    // One press of R turns the ghost by 15 degrees, which the dropped item keeps as its heading.
    Key('R');
    Move(At(400, 300));
    Click(At(400, 300));
    ASSERT_EQ(doc().sceneryItems.size(), 1u);
    const SceneryItem& item = doc().sceneryItems[0];
    EXPECT_EQ(item.item, "platform");
    EXPECT_DOUBLE_EQ(item.x, 400);
    EXPECT_DOUBLE_EQ(item.heading, 15);
    EXPECT_EQ(item.level, 2);
    EXPECT_TRUE(item.selected);
    EXPECT_FALSE(doc().pieces[0].selected);
    EXPECT_EQ(item.scalex, 1.0);
    EXPECT_EQ(doc().undoStack.size(), 1u);
    // The status counts track pieces only; the new platform does not raise it.
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 1");
    EXPECT_FALSE(canvas->placingScenery);
    EXPECT_FALSE(canvas->HasCapture());
}

TEST_F(CanvasDropTest, ARoundhouseLinesUpWithANearTurntable) {
    // The turntable is a scenery item here, not a track piece, and the roundhouse has to find it
    // in that list.
    doc().sceneryItems.push_back(MakeItem(doc().nextId++, "74861", 1000, 1000));
    const double depth = GetSceneryCatalog().Find("72886")->depth;
    const struct {
        double x;
        bool aligned;
    } cases[] = {{1600, true}, {1750, false}};
    // At 1600 the roundhouse is 600 mm from the turntable's centre and is lined up; at 1750 it is
    // 750 mm away and stays as placed. The first one remains in the document, so back() is needed
    // to read the newest.
    for (const auto& c : cases) {
        canvas->BeginSceneryPlacement("72886");
        canvas->sceneryGhostHeading = 50;
        Move(At(c.x, 1000));
        Click(At(c.x, 1000));
        const SceneryItem& roundhouse = doc().sceneryItems.back();
        if (c.aligned) {
            EXPECT_DOUBLE_EQ(roundhouse.heading, 48);
            // Alignment moves the item as well as turning it: its centre ends half its depth plus
            // 349.6 mm from the turntable's centre.
            EXPECT_NEAR(std::hypot(roundhouse.x - 1000, roundhouse.y - 1000), depth / 2 + 349.6, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(roundhouse.heading, 50);
            EXPECT_DOUBLE_EQ(roundhouse.x, c.x);
        }
    }
}

// A block whose far pieces would land beyond the largest doubles is not placed.
TEST_F(CanvasDropTest, ABlockThatWouldLeaveTheNumbersIsNotPlaced) {
    Piece far;
    far.id = 1;
    far.article = "24188";
    far.x = 1.7e308;
    far.y = 1.7e308;
    canvas->BeginBlockPlacement({far}, {});
    // Unturned, 1.7e308 would still fit in a double. Turned by 15 degrees, one coordinate becomes
    // 1.7e308 times (cos 15 + sin 15), about 2.08e308, which is beyond the limit of about 1.8e308.
    Key('R');
    Move(At(500, 400));
    Click(At(500, 400));
    EXPECT_FALSE(canvas->placingBlock);
    EXPECT_TRUE(doc().pieces.empty());
    EXPECT_TRUE(doc().undoStack.empty());
}

TEST_F(CanvasDropTest, ABlockDropsWhereClickedWithNewIdsAndLevels) {
    Piece a;
    a.id = 1;
    a.article = "24188";
    a.heading = 350;
    a.level = 3;
    // Joint targets are ids inside the block. Piece 2 belongs to it and 42 does not, so only the
    // second joint can survive the drop.
    a.joints = {Joint{42, 0}, Joint{2, 0}};
    Piece b = a;
    b.id = 2;
    b.x = 188.3;
    b.heading = 0;
    b.level = 1;
    b.joints = {Joint{1, 1}, Joint{}};
    SceneryItem item;
    item.id = 3;
    item.item = "platform";
    item.selected = true;
    const int32_t existing = AddPiece("24188", 0, 2000);  // id 1, like the block's first piece
    doc().pieces[0].selected = true;
    canvas->BeginBlockPlacement({a, b}, {item});
    Key('R');
    Move(At(300, 300));
    // The click is away from the last move on purpose: the block must land at (500, 400), not at
    // the ghost's earlier place.
    Click(At(500, 400));
    EXPECT_FALSE(canvas->placingBlock);
    EXPECT_TRUE(canvas->blockPieces.empty());
    ASSERT_EQ(doc().pieces.size(), 3u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 3");
    const Piece& na = doc().pieces[1];
    const Piece& nb = doc().pieces[2];
    EXPECT_DOUBLE_EQ(na.x, 500);
    EXPECT_DOUBLE_EQ(na.y, 400);
    // The turn is added to the heading without wrapping it: 350 + 15 gives 365, not 5.
    EXPECT_DOUBLE_EQ(na.heading, 365);
    EXPECT_NE(na.id, existing);
    EXPECT_EQ(na.joints[0], Joint{});  // pointed outside the block
    EXPECT_EQ(na.joints[1], (Joint{nb.id, 0}));
    EXPECT_EQ(nb.joints[0], (Joint{na.id, 1}));
    EXPECT_TRUE(na.selected && nb.selected);
    EXPECT_FALSE(doc().pieces[0].selected);
    ASSERT_EQ(doc().sceneryItems.size(), 1u);
    // The item came in selected, but after the drop only the block's pieces are.
    EXPECT_FALSE(doc().sceneryItems[0].selected);
    // The document had no level 3, so the drop creates it for the piece that needs it.
    ASSERT_NE(doc().FindLevel(3), nullptr);
    EXPECT_EQ(doc().FindLevel(3)->name, "Level 3");
    EXPECT_EQ(doc().undoStack.size(), 1u);
    doc().Undo();
    EXPECT_EQ(doc().pieces.size(), 1u);
    EXPECT_NE(doc().FindLevel(3), nullptr);  // levels are not undone
}

TEST_F(CanvasDropTest, AHelixClickEndsHelixPlacement) {
    canvas->BeginHelixPlacement("proses_2_5_r1r2");
    Move(At(800, 600));
    EXPECT_DOUBLE_EQ(canvas->helixGhostX, 800);
    Click(At(800, 600));
    EXPECT_FALSE(canvas->placingHelix);
    // The kit id is cleared with the mode, so no later click can refer to it.
    EXPECT_TRUE(canvas->ghostHelixKit.empty());
    EXPECT_FALSE(canvas->HasCapture());
}
