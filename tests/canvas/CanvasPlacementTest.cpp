/*
 * Checks how track, scenery, helices and blocks get from a choice to the layout. A Begin call sets
 * a mode flag, takes the mouse capture and puts a ghost at a fixed start pixel; mouse moves, keys
 * and the wheel then change the ghost, and Esc ends the mode. PlaceFromPalette takes a shorter way
 * when a track piece is selected: it joins the new piece to a free connector at once, as one undo
 * step. With no track piece selected it starts a ghost instead. The view is 1 px per mm, so ghost
 * positions in millimetres map directly to pixels.
 */
#include <wx/statusbr.h>

#include "CanvasTestDialogs.h"
#include "CanvasTestSupport.h"

using CanvasPlacementTest = ActualSizeCanvasTest;

TEST_F(CanvasPlacementTest, BeginPiecePlacementStartsTheGhostAtTheStartPixel) {
    // An empty or unknown article is refused before any state changes, so neither the flag nor the
    // capture is set.
    canvas->BeginPiecePlacement("");
    canvas->BeginPiecePlacement("no such article");
    EXPECT_FALSE(canvas->placingPiece);
    EXPECT_FALSE(canvas->HasCapture());

    // Set by hand to show which leftovers the call below keeps.
    canvas->placingScenery = true;
    canvas->ghostSnap.found = true;
    canvas->BeginPiecePlacement("24188");
    EXPECT_TRUE(canvas->placingPiece);
    EXPECT_EQ(canvas->ghostArticle, "24188");
    // The start pixel is (300, 200); with the origin at (60, 60) and 1 px per mm that is (240,
    // 140) in the layout.
    EXPECT_DOUBLE_EQ(canvas->ghostX, 240);
    EXPECT_DOUBLE_EQ(canvas->ghostY, 140);
    EXPECT_DOUBLE_EQ(canvas->ghostHeading, 0);
    EXPECT_TRUE(canvas->HasCapture());
    // A piece placement switches nothing else off.
    EXPECT_TRUE(canvas->placingScenery);
    EXPECT_TRUE(canvas->ghostSnap.found);
}

TEST_F(CanvasPlacementTest, OtherModesSwitchEachOtherOff) {
    canvas->BeginSceneryPlacement("no such item");
    // An empty kit name is refused, but a name missing from the table is accepted further down;
    // scenery, by contrast, must be a known item.
    canvas->BeginHelixPlacement("");
    canvas->BeginBlockPlacement({}, {});
    EXPECT_FALSE(canvas->IsPlacing());
    EXPECT_FALSE(canvas->HasCapture());

    canvas->BeginPiecePlacement("24188");
    // Forced on beside the piece mode: starting scenery clears the piece flag but leaves the block
    // flag alone.
    canvas->placingBlock = true;
    canvas->BeginSceneryPlacement("platform");
    EXPECT_TRUE(canvas->placingScenery);
    EXPECT_FALSE(canvas->placingPiece);
    EXPECT_TRUE(canvas->placingBlock);
    EXPECT_DOUBLE_EQ(canvas->sceneryGhostX, 240);

    canvas->BeginHelixPlacement("a kit the table lacks");
    EXPECT_TRUE(canvas->placingHelix);
    EXPECT_FALSE(canvas->placingScenery);
    EXPECT_EQ(canvas->ghostHelixKit, "a kit the table lacks");
    EXPECT_DOUBLE_EQ(canvas->helixGhostY, 140);

    Piece piece;
    piece.article = "24188";
    canvas->BeginBlockPlacement({piece}, {});
    EXPECT_TRUE(canvas->placingBlock);
    // A block is the strictest of the modes and clears all three others.
    EXPECT_FALSE(canvas->placingHelix || canvas->placingPiece || canvas->placingScenery);
    EXPECT_EQ(canvas->blockPieces.size(), 1u);
    EXPECT_TRUE(canvas->HasCapture());

    // An empty block leaves everything as it was, the old block included.
    canvas->BeginBlockPlacement({}, {});
    EXPECT_EQ(canvas->blockPieces.size(), 1u);
}

TEST_F(CanvasPlacementTest, TheGhostFollowsTheMouseAndSnaps) {
    const int32_t placed = AddPiece("24188", 0, 0);
    canvas->BeginPiecePlacement("24188");
    Move(At(190, 3));
    // The ghost keeps the raw pointer position. The snapped pose is held apart in ghostSnap, so
    // the ghost can leave the snap again as the pointer moves on.
    EXPECT_DOUBLE_EQ(canvas->ghostX, 190);
    EXPECT_DOUBLE_EQ(canvas->ghostY, 3);
    ASSERT_TRUE(canvas->ghostSnap.found);
    EXPECT_EQ(canvas->ghostSnap.targetPiece, placed);
    EXPECT_EQ(canvas->ghostSnap.targetConnector, 1);
    EXPECT_EQ(canvas->ghostSnap.ownConnector, 0);
    // Connector 1 of the placed straight is at (188.3, 0), less than 4 mm from the pointer, and
    // the ghost's connector 0 is laid on it.
    EXPECT_NEAR(canvas->ghostSnap.x, 188.3, 1e-9);

    Move(At(400, 100));
    // More than 200 mm from the nearest connector, the earlier snap must be dropped and not
    // carried along.
    EXPECT_FALSE(canvas->ghostSnap.found);

    // A piece on a hidden level is never a snap target.
    doc().levels.push_back(MakeLevel(2, 0, false));
    PieceById(placed).level = 2;
    Move(At(190, 3));
    EXPECT_FALSE(canvas->ghostSnap.found);
    // Back on the visible level, so that the next steps can find the snap again.
    PieceById(placed).level = 1;

    // Snapping off clears a snap found before.
    Move(At(190, 3));
    ASSERT_TRUE(canvas->ghostSnap.found);
    doc().snapToConnectors = false;
    Move(At(190, 4));
    EXPECT_FALSE(canvas->ghostSnap.found);
    // The target id is reset too, so no stale piece id stays behind the cleared flag.
    EXPECT_EQ(canvas->ghostSnap.targetPiece, -1);

    // An article the catalog lacks moves the ghost but keeps the snap.
    doc().snapToConnectors = true;
    Move(At(190, 3));
    canvas->ghostArticle = "gone";
    Move(At(500, 500));
    EXPECT_DOUBLE_EQ(canvas->ghostX, 500);
    EXPECT_TRUE(canvas->ghostSnap.found);
}

TEST_F(CanvasPlacementTest, KeysAndWheelTurnTheGhosts) {
    canvas->BeginPiecePlacement("24188");
    Key('R');
    Key('r');
    // Each press turns a track ghost by 30 degrees, in either letter case.
    EXPECT_DOUBLE_EQ(canvas->ghostHeading, 60);
    for (int i = 0; i < 10; ++i) Key('R');
    // 60 + 10 * 30 = 360, which wraps to 0.
    EXPECT_DOUBLE_EQ(canvas->ghostHeading, 0);
    Mouse(wxEVT_MOUSEWHEEL, At(100, 100), true, -120);
    // One notch down turns by -15 degrees, and 0 - 15 wraps to 345.
    EXPECT_DOUBLE_EQ(canvas->ghostHeading, 345);
    Key(WXK_ESCAPE);
    EXPECT_FALSE(canvas->placingPiece);
    EXPECT_FALSE(canvas->HasCapture());

    canvas->BeginSceneryPlacement("platform");
    Key('R');
    // Scenery and blocks turn by 15 degrees a press, half the step of a track ghost.
    EXPECT_DOUBLE_EQ(canvas->sceneryGhostHeading, 15);
    Move(At(700, 80));
    EXPECT_DOUBLE_EQ(canvas->sceneryGhostX, 700);
    Key(WXK_ESCAPE);
    EXPECT_FALSE(canvas->placingScenery);

    Piece piece;
    piece.article = "24188";
    canvas->BeginBlockPlacement({piece}, {});
    Key('R');
    EXPECT_DOUBLE_EQ(canvas->blockGhostHeading, 15);
    Key(WXK_ESCAPE);
    EXPECT_FALSE(canvas->placingBlock);
    // Cancelling a block or a helix also empties its data, while a cancelled piece keeps its
    // article.
    EXPECT_TRUE(canvas->blockPieces.empty());
    EXPECT_FALSE(canvas->HasCapture());

    canvas->BeginHelixPlacement("proses_2_5_r1r2");
    Key(WXK_ESCAPE);
    EXPECT_FALSE(canvas->placingHelix);
    EXPECT_TRUE(canvas->ghostHelixKit.empty());
}

TEST_F(CanvasPlacementTest, AfterEscTheNextPaletteChoiceStartsAFreshGhost) {
    canvas->BeginPiecePlacement("24188");
    Move(At(700, 500));
    Key('R');
    Key(WXK_ESCAPE);
    EXPECT_EQ(canvas->ghostArticle, "24188");  // kept, but no flag refers to it
    canvas->PlaceFromPalette("24172");
    EXPECT_TRUE(canvas->placingPiece);
    EXPECT_EQ(canvas->ghostArticle, "24172");
    // Neither the old position (700, 500) nor the old turn of 30 degrees carries over: with no
    // track selected, the palette starts a new placement from the start pixel.
    EXPECT_DOUBLE_EQ(canvas->ghostX, 240);
    EXPECT_DOUBLE_EQ(canvas->ghostY, 140);
    EXPECT_DOUBLE_EQ(canvas->ghostHeading, 0);
}

TEST_F(CanvasPlacementTest, PaletteDoubleClickExtendsTheSelectedTrack) {
    const int32_t first = AddPiece("24188", 0, 0);
    // A height other than 0 shows that the new piece takes its z from the piece it is joined to.
    PieceById(first).z = 30;
    PieceById(first).selected = true;
    canvas->PlaceFromPalette("24188");
    ASSERT_EQ(doc().pieces.size(), 2u);
    const Piece& second = doc().pieces[1];
    // A joint is stored on both sides and the two entries must mirror each other: connector 1 here
    // names connector 0 there, and the reverse.
    EXPECT_EQ(PieceById(first).joints[1], (Joint{second.id, 0}));
    EXPECT_EQ(second.joints[0], (Joint{first, 1}));
    EXPECT_NEAR(second.x, 188.3, 1e-9);
    EXPECT_DOUBLE_EQ(second.z, 30);
    // The selection moves to the new piece, which is what lets repeated double-clicks build a row.
    EXPECT_TRUE(second.selected);
    EXPECT_FALSE(PieceById(first).selected);
    EXPECT_EQ(doc().undoStack.size(), 1u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 2");
    EXPECT_TRUE(frame->modified);

    // The next double-click extends from the new piece.
    const int32_t secondId = second.id;
    canvas->PlaceFromPalette("24188");
    ASSERT_EQ(doc().pieces.size(), 3u);
    EXPECT_EQ(doc().pieces[2].joints[0], (Joint{secondId, 1}));
    EXPECT_NEAR(doc().pieces[2].x, 2 * 188.3, 1e-9);
}

TEST_F(CanvasPlacementTest, ConnectorZeroIsMetBackwardsAndFullPiecesRefuse) {
    const int32_t target = AddPiece("24188", 0, 0);
    // Marks connector 1 as taken; no piece with id 999 is needed, since a filled joint is enough
    // to rule the connector out. Connector 0 is then the one left to extend.
    PieceById(target).joints[1] = Joint{999, 0};
    PieceById(target).selected = true;
    canvas->PlaceFromPalette("24172");
    ASSERT_EQ(doc().pieces.size(), 2u);
    const Piece& added = doc().pieces[1];
    EXPECT_EQ(added.joints[1], (Joint{target, 0}));
    EXPECT_EQ(PieceById(target).joints[0], (Joint{added.id, 1}));
    const ConnectorPose end = added.ConnectorWorldPose(*GetTrackCatalog().Find("24172"), 1);
    // The new piece has to be placed backwards, so that its own connector 1, not its origin, meets
    // the target's connector 0 at (0, 0).
    EXPECT_NEAR(end.x, 0, 1e-9);
    EXPECT_NEAR(end.y, 0, 1e-9);

    // Every connector joined: nothing, not even an undo step.
    doc().ClearSelection();
    PieceById(target).selected = true;
    const size_t undo = doc().undoStack.size();
    canvas->PlaceFromPalette("24172");
    EXPECT_EQ(doc().pieces.size(), 2u);
    EXPECT_EQ(doc().undoStack.size(), undo);
}

TEST_F(CanvasPlacementTest, TheHighestSelectedIdIsExtendedAndShortJointListsGrow) {
    const int32_t lowId = AddPiece("24188", 1000, 0);
    const int32_t highId = AddPiece("24188", 0, 500);
    std::swap(doc().pieces[0], doc().pieces[1]);  // the list order does not matter
    PieceById(lowId).selected = true;
    PieceById(highId).selected = true;
    PieceById(highId).joints.clear();  // a joint list read from a file can be short
    canvas->PlaceFromPalette("24188");
    ASSERT_EQ(doc().pieces.size(), 3u);
    EXPECT_EQ(doc().pieces[2].joints[0], (Joint{highId, 1}));
    // Joining connector 1 needs a second entry, so the emptied list is grown before the joint is
    // written.
    EXPECT_EQ(PieceById(highId).joints.size(), 2u);
    // y = 500 is the row of the higher id; the other selected piece lies at y = 0.
    EXPECT_NEAR(doc().pieces[2].y, 500, 1e-9);
}

TEST_F(CanvasPlacementTest, PairArticlesGetTheirSecondCopy) {
    const int32_t target = AddPiece("24188", 0, 0);
    PieceById(target).selected = true;
    canvas->PlaceFromPalette("74618");
    // One double-click adds two pieces, giving the chain target, n, m. The last one is selected,
    // so the next piece would continue from the open end.
    ASSERT_EQ(doc().pieces.size(), 3u);
    const Piece& n = doc().pieces[1];
    const Piece& m = doc().pieces[2];
    EXPECT_EQ(n.joints[1], (Joint{m.id, 0}));
    EXPECT_EQ(m.joints[0], (Joint{n.id, 1}));
    EXPECT_TRUE(m.selected);
    EXPECT_FALSE(n.selected);
    EXPECT_EQ(doc().undoStack.size(), 1u);  // one user action, one Undo
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 3");

    // Hung on connector 0 the new piece's connector 1 is taken: no copy.
    doc().pieces.resize(1);
    // Leaves connector 0 as the free end after the earlier pieces have been dropped, with their
    // joints replaced.
    PieceById(target).joints = {Joint{}, Joint{999, 0}};
    PieceById(target).selected = true;
    canvas->PlaceFromPalette("74618");
    EXPECT_EQ(doc().pieces.size(), 2u);
}

TEST_F(CanvasPlacementTest, ScenerySelectionDoesNotCount) {
    doc().sceneryItems.push_back(MakeItem(doc().nextId++, "platform", 0, 0, true));
    canvas->PlaceFromPalette("24188");
    // Selected scenery has no connectors to extend, so the choice starts a ghost and adds nothing
    // to the document yet.
    EXPECT_TRUE(canvas->placingPiece);
    EXPECT_TRUE(doc().pieces.empty());
}

TEST_F(CanvasPlacementTest, PaletteRefusesAnotherTrackSystem) {
    const int32_t k = AddPiece("2200", 0, 0);
    PieceById(k).selected = true;
    SeenMessage seen;
    // The macro answers the modal box and fails the test if none appears; without it the call
    // would wait for a user.
    wxTEST_DIALOG(canvas->PlaceFromPalette("24188"), ExpectMessageBox(seen));
    EXPECT_EQ(seen.title, "Incompatible Track Systems");
    EXPECT_EQ(seen.message,
              "Marklin C-Track cannot connect to Marklin K-Track.\n\nThese track systems are not compatible.\n"
              "Use adapter track 24922 to connect C-Track to K-Track.");
    // The refusal comes before any edit: no piece, no undo step, and the connector stays free.
    EXPECT_EQ(doc().pieces.size(), 1u);
    EXPECT_TRUE(doc().undoStack.empty());
    EXPECT_EQ(PieceById(k).joints[1], Joint{});

    // An adapter's far end carries the other system and may be extended.
    const int32_t adapter = AddPiece("24922", 0, 500);
    doc().ClearSelection();
    PieceById(adapter).selected = true;
    canvas->PlaceFromPalette("2200");
    // The two pieces from before plus the new one: the join is accepted although the same selected
    // article refuses other pairings.
    EXPECT_EQ(doc().pieces.size(), 3u);
}
