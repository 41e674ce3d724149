/*
 * Runs the palette inside a real main window and checks what a choice made there does to the
 * canvas and the document. The tests send mouse events to the icon grid or to a list, then read
 * the canvas's placing flags and ghost fields, or the document's pieces. A double click may extend
 * selected track or insert directly, while a drag starts a placement. Both gestures share button
 * and guard state, so one has to end with a release or a fresh press before the next begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>

#include "PaletteTestSupport.h"
#include "app/TestHome.h"
#include "app/MainFrame.h"
#include "canvas/CanvasPanel.h"
#include "files/LibraryBlock.h"
#include "panels/SceneryPageRows.h"

namespace fs = std::filesystem;

namespace {

// The palette as the main window builds it, handing its choices to the real canvas.
class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing may queue the first-run question.
        WriteFileText(TestHome() + "/.local/share/sorvane/prefs.cfg", "playful=0\nasked=1\nunits=0\n");
        frame = new MainFrame();
        frame->Show();
        palette = frame->palette;
        canvas = frame->canvas;
        ASSERT_NE(palette, nullptr);
        ASSERT_NE(canvas, nullptr);
        grid = palette->Grid();
    }
    // Destroy only schedules a top-level window for deletion; ProcessPendingEvents then deletes
    // it, so the next test does not start with this frame still alive.
    void TearDown() override {
        canvas->CancelPlacement();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Sends what wx delivers for a double click: the second press arrives as LEFT_DCLICK, not as
    // another LEFT_DOWN. A key missing from the grid fails the ASSERT, which leaves this helper
    // but not the calling test.
    void DoubleClickItem(const std::string& key) {
        const int index = FindGridItem(grid, key);
        ASSERT_GE(index, 0) << key;
        const wxPoint at = PointOnItem(grid, index);
        SendMouse(grid, wxEVT_LEFT_DOWN, at, true);
        SendMouse(grid, wxEVT_LEFT_UP, at);
        SendMouse(grid, wxEVT_LEFT_DCLICK, at, true);
        SendMouse(grid, wxEVT_LEFT_UP, at);
    }
    // Press on an item, then move with the button held.
    void DragItem(const std::string& key) {
        // The button is still down on return, so a test that goes on with another gesture has to
        // send LEFT_UP itself.
        const int index = FindGridItem(grid, key);
        ASSERT_GE(index, 0) << key;
        const wxPoint at = PointOnItem(grid, index);
        SendMouse(grid, wxEVT_LEFT_DOWN, at, true);
        SendMouse(grid, wxEVT_MOTION, at + wxPoint(5, 3), true);
    }
    // Looks the page up by its window because page positions can change. The page must be in the
    // notebook: FindPage gives -1 otherwise, which the cast turns into a huge index.
    void ShowPage(wxWindow* page) {
        palette->Notebook()->SetSelection(static_cast<size_t>(palette->Notebook()->FindPage(page)));
    }

    MainFrame* frame = nullptr;
    PalettePanel* palette = nullptr;
    CanvasPanel* canvas = nullptr;
    TrackIconGrid* grid = nullptr;
};

}  // namespace

TEST_F(HandOverTest, TheMainWindowsPaletteStartsOnAFilledCTrackPage) {
    EXPECT_EQ(palette->Choice()->GetSelection(), 0);
    // 11 headers, 51 pieces and 10 helix text rows make 72 items.
    EXPECT_EQ(grid->Items().size(), 11u + 51u + 10u);
    EXPECT_GE(palette->GetSize().x, 150);
    EXPECT_EQ(palette->SceneryList()->GetCount(), SceneryPageRows(0).size());
}

TEST_F(HandOverTest, DoubleClickWithNothingSelectedStartsThePieceGhost) {
    DoubleClickItem("24188");
    EXPECT_TRUE(canvas->placingPiece);
    EXPECT_EQ(canvas->ghostArticle, "24188");
    EXPECT_TRUE(frame->document.pieces.empty());
    EXPECT_TRUE(palette->ListDragGuard());
}

TEST_F(HandOverTest, DoubleClicksExtendTheSelectedTrackPieceByPiece) {
    Piece start;
    // A selected piece with two joints gives the double click something to attach to; with no
    // selection it would start a ghost instead.
    start.article = "24188";
    start.selected = true;
    start.EnsureJointCount(2);
    frame->document.AddPiece(start);
    DoubleClickItem("24172");
    ASSERT_EQ(frame->document.pieces.size(), 2u);
    DoubleClickItem("24172");
    ASSERT_EQ(frame->document.pieces.size(), 3u);
    const Piece& last = frame->document.pieces.back();
    EXPECT_EQ(last.article, "24172");
    EXPECT_TRUE(last.selected);
    EXPECT_FALSE(canvas->placingPiece);
    // Each new piece hangs on the connector 1 of the one before.
    EXPECT_EQ(frame->document.pieces[1].JointAt(1).target, last.id);
}

TEST_F(HandOverTest, DragStartsPlacementOfTheItemLastPressed) {
    DragItem("24230");
    EXPECT_TRUE(canvas->placingPiece);
    EXPECT_EQ(canvas->ghostArticle, "24230");
    canvas->CancelPlacement();
    // Ends the first press, so that the next LEFT_DOWN begins a new drag.
    SendMouse(grid, wxEVT_LEFT_UP, wxPoint(1, 1));

    // Begun on empty space, a drag takes the item selected before.
    SendMouse(grid, wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
    SendMouse(grid, wxEVT_MOTION, wxPoint(8, 8), true);
    EXPECT_TRUE(canvas->placingPiece);
    EXPECT_EQ(canvas->ghostArticle, "24230");
}

TEST_F(HandOverTest, NoDragFollowsADoubleClickUntilTheButtonIsReleased) {
    DoubleClickItem("24188");
    canvas->CancelPlacement();
    const wxPoint at = PointOnItem(grid, FindGridItem(grid, "24188"));
    // The second press is not released here. Cancelling removes its ghost but leaves the button
    // down, so the motion that follows would look like a drag if the double click did not block
    // it.
    SendMouse(grid, wxEVT_LEFT_DCLICK, at, true);
    canvas->CancelPlacement();
    SendMouse(grid, wxEVT_MOTION, at + wxPoint(4, 4), true);
    EXPECT_FALSE(canvas->placingPiece);
    SendMouse(grid, wxEVT_LEFT_UP, at);
    SendMouse(grid, wxEVT_LEFT_DOWN, at, true);
    SendMouse(grid, wxEVT_MOTION, at + wxPoint(4, 4), true);
    EXPECT_TRUE(canvas->placingPiece);
}

TEST_F(HandOverTest, HelixRowsDragIntoHelixPlacement) {
    DragItem("@helix:proses_3_5_r2r3");
    EXPECT_TRUE(canvas->placingHelix);
    // The ghost holds the bare kit id, without the "@helix:" that marks the row's key in the grid.
    EXPECT_EQ(canvas->ghostHelixKit, "proses_3_5_r2r3");
    EXPECT_FALSE(canvas->placingPiece);
}

TEST_F(HandOverTest, HelixRowDoubleClickInsertsAtOnceWithoutAGhost) {
    DoubleClickItem("@helix:proses_2_5_r1r2");
    EXPECT_FALSE(canvas->placingHelix);
    EXPECT_FALSE(canvas->placingPiece);
    EXPECT_TRUE(palette->ListDragGuard());
}

TEST_F(HandOverTest, SceneryAndSignalsRowsStartSceneryPlacement) {
    const std::vector<SceneryPageRow> rows = SceneryPageRows(0);
    ShowPage(palette->SceneryList());
    DoubleClickRow(palette->SceneryList(), 0);  // a header
    EXPECT_FALSE(canvas->placingScenery);
    DoubleClickRow(palette->SceneryList(), 1);
    EXPECT_TRUE(canvas->placingScenery);
    EXPECT_EQ(canvas->ghostSceneryId, rows[1].key);
    canvas->CancelPlacement();

    ShowPage(palette->SignalsList());
    // SetSelection sends no event, so the drag below has to read the row from the list's own
    // selection.
    palette->SignalsList()->SetSelection(0);
    SendMouse(palette->SignalsList(), wxEVT_LEFT_DOWN, wxPoint(5, 5), true);
    SendMouse(palette->SignalsList(), wxEVT_MOTION, wxPoint(9, 9), true);
    EXPECT_TRUE(canvas->placingScenery);
    EXPECT_EQ(canvas->ghostSceneryId, SignalPageRows(0)[0].key);
}

TEST_F(HandOverTest, AGridDoubleClickKeepsTheListsFromDraggingUntilTheirNextPress) {
    DoubleClickItem("24188");
    canvas->CancelPlacement();
    ShowPage(palette->SignalsList());
    palette->SignalsList()->SetSelection(0);
    SendMouse(palette->SignalsList(), wxEVT_MOTION, wxPoint(9, 9), true);
    EXPECT_FALSE(canvas->placingScenery);
    // This press clears the guard that the grid's double click set; the same motion that was
    // ignored above now starts a placement.
    SendMouse(palette->SignalsList(), wxEVT_LEFT_DOWN, wxPoint(5, 5), true);
    EXPECT_FALSE(palette->ListDragGuard());
    SendMouse(palette->SignalsList(), wxEVT_MOTION, wxPoint(9, 9), true);
    EXPECT_TRUE(canvas->placingScenery);
}

TEST_F(HandOverTest, LibraryBlocksArriveCentredOnTheOrigin) {
    LayoutDocument block;
    // The pieces lie at (900, 1900) and (1100, 2100). Their middle is (1000, 2000), so they arrive
    // at (-100, -100) and (100, 100).
    for (double at : {900.0, 1100.0}) {
        Piece piece;
        piece.article = "24188";
        piece.x = at;
        piece.y = at + 1000.0;
        piece.selected = true;
        block.AddPiece(piece);
    }
    const wxString folder = palette->GetSystemLibraryFolder();
    // Asking for the folder does not create it, so it has to be made before the block is written.
    fs::create_directories(std::string(folder.fn_str()));
    const std::string path = std::string(folder.fn_str()) + "/Siding.qrv";
    ASSERT_EQ(WriteLibraryBlock(block, path, "Siding"), "");
    palette->RefreshLibraryList();
    ASSERT_EQ(palette->LibraryList()->GetCount(), 1u);

    DoubleClickRow(palette->LibraryList(), 0);
    EXPECT_TRUE(canvas->placingBlock);
    ASSERT_EQ(canvas->blockPieces.size(), 2u);
    EXPECT_DOUBLE_EQ(canvas->blockPieces[0].x, -100.0);
    EXPECT_DOUBLE_EQ(canvas->blockPieces[0].y, -100.0);
    EXPECT_DOUBLE_EQ(canvas->blockPieces[1].x, 100.0);
    EXPECT_DOUBLE_EQ(canvas->blockPieces[1].y, 100.0);
    EXPECT_TRUE(frame->document.pieces.empty());
    // Other tests count the blocks in this system's folder, so none may stay behind.
    fs::remove(path);
}
