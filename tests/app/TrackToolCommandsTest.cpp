// The Tunnel tool, Edit > Delete and helix insertion on a real main window
// under Xvfb; message boxes are answered by a recording hook.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "DialogRecorder.h"
#include "TestHome.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "canvas/CanvasPanel.h"
#include "tools/BridgeProfiles.h"
#include "tools/ChainFixture.h"
#include "tools/PendingBridgeFixture.h"

namespace {

// Gives each test a shown main window with default preferences and one level. Commands are sent to
// the frame as events and handled before the call returns, so a test can check the document on the
// next line. Work that the frame defers runs when a test processes pending events itself.
class TrackToolCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        // The stored file and the preferences in memory outlive a single test, so both are reset
        // before the frame is built and can read them.
        std::remove(GetPrefsFilePath().fn_str());
        GetPreferences() = Preferences();
        GetPreferences().asked = true;  // no experience question
        frame = new MainFrame;
        frame->Show();
        // Handles whatever was queued while the window was built, so that a test starts with an
        // empty queue.
        wxTheApp->ProcessPendingEvents();
        frame->document.EnsureDefaultLevel();
    }
    void TearDown() override {
        frame->modified = false;
        // Destroy queues a top-level window for deletion and the idle pass carries it out, so the
        // old frame is gone before the next test builds its own.
        frame->Destroy();
        wxTheApp->ProcessIdle();
        GetPreferences() = Preferences();
    }

    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    // The event starts out enabled, so false means that a handler turned the command off. An id
    // without a handler would read as enabled. The tests call this before they read TunnelLabel.
    bool Enabled(int id) {
        wxUpdateUIEvent event(id);
        event.Enable(true);
        frame->ProcessWindowEvent(event);
        return event.GetEnabled();
    }
    wxString TunnelLabel() { return frame->GetToolBar()->FindById(kIdTunnel)->GetLabel(); }

    // Five joined 24188 due east from (0, 0) under a square of the given height.
    void LayTrackUnderSquare(double height) {
        LayoutDocument& doc = frame->document;
        // A 24188 is about 188.3 long, so the row runs from x = 0 to about 941.5 and the square
        // covers 300 to 700. Piece 3 spans 376.6 to 564.9 and lies wholly inside, piece 1 ends at
        // 188.3 and lies wholly outside, and pieces 2 and 4 cross the edges. The tests pick 3 or 1
        // for that reason.
        ChainLayer(doc, 0, 0, 0).AddMany("24188", 5);
        doc.shapes.push_back(RectangleShape(doc.nextId++, 300, -200, 700, 200, height));
    }
    void SelectOnly(int32_t id) {
        // Also deselects the others; an id that no piece has leaves nothing selected.
        for (Piece& p : frame->document.pieces.EditAll()) p.selected = p.id == id;
    }

    MainFrame* frame = nullptr;
};

}  // namespace

TEST_F(TrackToolCommandsTest, DeferredPassMakesPortalsAfterAnEdit) {
    // At a height of 130 the automatic pass makes a tunnel by itself. The test that places one
    // with the tool uses 60 instead and expects auto_ to be false.
    LayTrackUnderSquare(130.0);
    frame->MarkModified();
    EXPECT_TRUE(frame->document.tunnels.empty()) << "the pass waits for the event loop";
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(frame->document.tunnels.size(), 1u);
    EXPECT_EQ(frame->document.sceneryItems.size(), 2u);
    EXPECT_FALSE(frame->tunnelRebuildRunning);
    // The automatic pass adds a tunnel and two portals without an undo step of its own.
    EXPECT_TRUE(frame->document.undoStack.empty());

    // Setting the flag by hand imitates a call that arrives while a pass is running. The height
    // drops from 130 to 10 so that a pass that did run would have a changed shape to work from;
    // the tunnel must stay as it is.
    frame->tunnelRebuildRunning = true;
    frame->document.shapes[0].height = 10.0;
    frame->RebuildAutoTunnels();
    EXPECT_EQ(frame->document.tunnels.size(), 1u) << "no pass inside a pass";
    frame->tunnelRebuildRunning = false;
}

TEST_F(TrackToolCommandsTest, TunnelToolFollowsTheSelectionAndPlacesAndRemoves) {
    LayTrackUnderSquare(60.0);
    // Nothing is selected yet, so the tool has no track to work on.
    EXPECT_FALSE(Enabled(kIdTunnel));
    SelectOnly(3);
    EXPECT_TRUE(Enabled(kIdTunnel));
    EXPECT_EQ(TunnelLabel(), "Tunnel");

    Command(kIdTunnel);
    ASSERT_EQ(frame->document.tunnels.size(), 1u);
    EXPECT_FALSE(frame->document.tunnels[0].auto_);
    EXPECT_TRUE(frame->modified);
    EXPECT_TRUE(Enabled(kIdTunnel));
    EXPECT_EQ(TunnelLabel(), "Remove Tunnel");

    // The same command works as a toggle: piece 3 is still selected and now has a tunnel, so the
    // second call removes it together with its portals.
    Command(kIdTunnel);
    EXPECT_TRUE(frame->document.tunnels.empty());
    EXPECT_TRUE(frame->document.sceneryItems.empty());
    EXPECT_TRUE(Enabled(kIdTunnel));
    EXPECT_EQ(TunnelLabel(), "Tunnel");
}

TEST_F(TrackToolCommandsTest, TunnelToolRefusalsAreMessageBoxes) {
    LayTrackUnderSquare(130.0);
    // Called directly instead of through MarkModified, so that the modified flag stays false and
    // the check after the refusal means something.
    frame->RebuildAutoTunnels();
    SelectOnly(3);
    const size_t undoDepth = frame->document.undoStack.size();
    {
        DialogRecorder hook(wxID_OK);
        Command(kIdTunnel);
        ASSERT_EQ(hook.asked.size(), 1u);
        EXPECT_EQ(hook.asked[0].title, "Tunnel");
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(hook.asked[0].message.rfind("This tunnel is created automatically", 0), 0u);
        EXPECT_TRUE(hook.asked[0].style & wxICON_INFORMATION);
    }
    EXPECT_EQ(frame->document.undoStack.size(), undoDepth);
    EXPECT_FALSE(frame->modified);

    // Piece 1 ends before the square begins, which leads to the other refusal.
    SelectOnly(1);
    {
        DialogRecorder hook(wxID_OK);
        Command(kIdTunnel);
        ASSERT_EQ(hook.asked.size(), 1u);
        EXPECT_EQ(hook.asked[0].message,
                  "The selected track is not under a raised shape. Draw a polygon over it and give it a height, then "
                  "try again.");
    }
    EXPECT_EQ(frame->document.undoStack.size(), undoDepth);
}

TEST_F(TrackToolCommandsTest, DeleteRefusesLockedTrackAndAsksAboutGrades) {
    LayTrackUnderSquare(130.0);
    frame->RebuildAutoTunnels();
    LayoutDocument& doc = frame->document;
    SelectOnly(3);
    {
        DialogRecorder hook(wxID_OK);
        Command(kIdDelete);
        ASSERT_EQ(hook.asked.size(), 1u);
        EXPECT_EQ(hook.asked[0].title, "Tunnel is locked");
        EXPECT_EQ(hook.asked[0].message,
                  "Selection includes tunnel track or portals. Remove the tunnel first, then delete.");
    }
    EXPECT_EQ(doc.pieces.size(), 5u);
    EXPECT_TRUE(doc.undoStack.empty());

    // The helix adds four pieces to the five in the row, which gives the 9 that the later checks
    // count from.
    frame->InsertHelix(2000, 2000, 0, "");
    ASSERT_EQ(doc.helices.size(), 1u);
    EXPECT_EQ(doc.pieces.size(), 9u);
    // With both kinds of locked track selected, one message must appear and it must be the helix
    // one, so the helix rule is tested before the tunnel rule.
    doc.pieces.back().selected = true;  // the helix end and the tunnel piece
    {
        DialogRecorder hook(wxID_OK);
        Command(kIdDelete);
        ASSERT_EQ(hook.asked.size(), 1u);
        EXPECT_EQ(hook.asked[0].title, "Helix track is locked");
        EXPECT_EQ(hook.asked[0].message,
                  "Selection includes track that is part of a helix. Helix track cannot be deleted individually.");
    }
    EXPECT_EQ(doc.pieces.size(), 9u);

    SelectOnly(1);
    // Piece 1 is in neither the tunnel nor the helix, so no lock stops the deletion and the
    // question about grades is reached. A grade as small as 0.0011 already counts.
    doc.pieces[0].grade = 0.0011;
    {
        DialogRecorder hook(wxID_NO);
        Command(kIdDelete);
        ASSERT_EQ(hook.asked.size(), 1u);
        EXPECT_EQ(hook.asked[0].title, "Delete");
        EXPECT_EQ(hook.asked[0].message, "Selection includes graded pieces. Delete?");
    }
    EXPECT_EQ(doc.pieces.size(), 9u);
    {
        // Same selection, other answer: No left all 9 pieces, Yes removes one and leaves 8.
        DialogRecorder hook(wxID_YES);
        Command(kIdDelete);
    }
    EXPECT_EQ(doc.pieces.size(), 8u);
    EXPECT_EQ(doc.FindPiece(1), nullptr);
    EXPECT_TRUE(frame->modified);
}

// Edit > Delete follows the canvas's rule wherever the focus is, as right
// after a dialog closes: a whole helix goes, and a ramp takes its partner.
TEST_F(TrackToolCommandsTest, EditDeleteIsTheCanvasDeletion) {
    LayoutDocument& doc = frame->document;
    frame->InsertHelix(2000, 2000, 0, "");
    ASSERT_EQ(doc.helices.size(), 1u);
    ChainLayer layer(doc, 0, 0, 0);
    const int32_t ramp = layer.Add("74618");
    const int32_t partner = layer.Add("74618");
    frame->SetFocus();
    // A helix value of -1 marks a piece that belongs to no helix. This selects the complete helix
    // and leaves the two ramps out, and a complete helix is deleted without any message.
    for (Piece& p : doc.pieces.EditAll()) p.selected = p.helix != -1;
    {
        DialogRecorder hook(wxID_OK);
        Command(kIdDelete);
        EXPECT_TRUE(hook.asked.empty());
    }
    EXPECT_TRUE(doc.helices.empty());
    ASSERT_EQ(doc.pieces.size(), 2u);

    // One ramp of the joined pair is selected, yet both must go, which empties the document.
    SelectOnly(ramp);
    Command(kIdDelete);
    EXPECT_EQ(doc.FindPiece(partner), nullptr);
    EXPECT_TRUE(doc.pieces.empty());
    EXPECT_TRUE(frame->modified);
}

TEST_F(TrackToolCommandsTest, InsertedHelixIsOneUndoStep) {
    const size_t before = frame->document.undoStack.size();
    // An unknown kit name is not refused: the helix is still inserted, with the variant checked
    // below as its fallback.
    frame->InsertHelix(500, 500, 0, "no_such_kit");
    EXPECT_EQ(frame->document.undoStack.size(), before + 1);
    EXPECT_EQ(frame->document.helices.at(0).variant, "proses_2_5_r1r2");
    EXPECT_TRUE(frame->modified);
    // Still pending because no events have been processed since the insertion.
    EXPECT_TRUE(frame->tunnelRefreshPending);
    // One Undo must take back the pieces and the helix record together; if either stayed, the two
    // lists would disagree.
    frame->document.Undo();
    EXPECT_TRUE(frame->document.pieces.empty());
    EXPECT_TRUE(frame->document.helices.empty());
}

TEST_F(TrackToolCommandsTest, PendingBridgeIsPlacedByTheNextEmptyCanvasClick) {
    // The pending bridge is shared by the whole process, not held by the frame, so it is cleared
    // at both ends of the test. With nothing pending, PlaceBridge returns false and leaves the
    // document alone.
    ResetPendingBridge();
    EXPECT_FALSE(frame->PlaceBridge(wxPoint(10, 10)));
    EXPECT_TRUE(frame->document.pieces.empty());
    EXPECT_FALSE(frame->modified);

    ComposePendingBridge();

    const wxSize half = frame->canvas->GetClientSize() / 2;
    const wxPoint click(half.GetWidth(), half.GetHeight());
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(click);
    press.SetEventObject(frame->canvas);
    frame->canvas->ProcessWindowEvent(press);

    ASSERT_EQ(frame->document.pieces.size(), 25u);
    EXPECT_FALSE(GetPendingBridge().pending);
    EXPECT_TRUE(frame->modified);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Bridge placed - drag or rotate the selection to adjust.");
    const Point2d at = frame->canvas->ScreenToWorld(click);
    // The bridge runs east-west and is centred on the click, so its first piece shares the click's
    // y but lies off to one side in x. That is why y alone is compared.
    EXPECT_NEAR(frame->document.pieces[0].y, at.y, 1e-9);
    // All 25 pieces arrive as a single undo step.
    EXPECT_EQ(frame->document.undoStack.size(), 1u);
    ResetPendingBridge();
}

namespace {

// Sends the key straight to the canvas, so the result does not depend on which window has the
// focus.
void PressEscape(wxWindow* canvas) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(canvas);
    canvas->ProcessWindowEvent(key);
}

}  // namespace

// Status field 1 follows every edit, whichever way it reached the document.
TEST_F(TrackToolCommandsTest, EveryEditLeavesTheTrueCountInTheStatusBar) {
    LayoutDocument& doc = frame->document;
    ChainLayer(doc, 0, 0, 0).AddMany("24188", 3);
    DialogRecorder yes(wxID_YES);  // the delete of graded bridge pieces asks
    struct Case {
        const char* edit;
        std::function<void()> run;
    };
    // The cases share one document and run in this order. The deletion takes all track outside the
    // helix, which by then includes the first row, the bridge and the pasted piece, and leaves the
    // helix pieces to be counted.
    const Case cases[] = {
        {"helix insertion", [&] { frame->InsertHelix(3000, 3000, 0, ""); }},
        {"bridge placement",
         [&] {
             ComposePendingBridge();
             EXPECT_TRUE(frame->PlaceBridge(wxPoint(frame->canvas->GetClientSize().x - 20, 20)));
         }},
        {"paste",
         [&] {
             doc.ClearSelection();
             doc.pieces[0].selected = true;
             frame->canvas->CopySelection();
             frame->canvas->Paste(wxPoint(40, frame->canvas->GetClientSize().y - 40));
         }},
        {"delete",
         [&] {
             for (Piece& piece : doc.pieces.EditAll()) piece.selected = piece.helix == -1;
             Command(kIdDelete);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // Plants a wrong count first, so an edit that fails to refresh the field is noticed even
        // if an earlier case had left a plausible number there.
        frame->SetStatusText("Pieces: 2000", 1);
        const size_t before = doc.pieces.size();
        c.run();
        EXPECT_NE(doc.pieces.size(), before);
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), wxString::Format("Pieces: %zu", doc.pieces.size()));
    }
    ResetPendingBridge();
}

// While a grade run is laid, every paint writes its "[ELEV]" text; a running
// tool's prompt still holds status field 0 until that tool ends.
TEST_F(TrackToolCommandsTest, ARunningToolsPromptHoldsTheStatusFieldOverTheGradeRun) {
    LayoutDocument& doc = frame->document;
    ChainLayer(doc, 0, 0, 0).AddMany("24188", 2);
    doc.gradeRuns.push_back(GradeRun{2.0, doc.pieces[1].id, 1});
    // The overlay step of a paint, which writes the grade-run text.
    wxBitmap picture(frame->canvas->GetClientSize());
    // Draws into a bitmap through a memory DC, so the overlay step runs at once and as often as
    // needed, without waiting for a real paint event.
    auto paint = [&] {
        wxMemoryDC dc(picture);
        frame->canvas->DrawOverlays(dc);
    };
    auto shown = [this] { return frame->GetStatusBar()->GetStatusText(0); };
    struct Case {
        const char* tool;
        std::function<void()> start;
        std::function<void()> end;
    };
    // Each entry starts a tool and ends it again. The bridge and baseboard entries set the tool's
    // state and write its prompt themselves, while the elevation pick goes through the canvas's
    // own method. A tool left running would hold the field and spoil the next entry, whose first
    // check expects the grade-run text.
    const Case cases[] = {
        {"bridge waiting for its click",
         [&] {
             ComposePendingBridge();
             frame->SetStatusText("Bridge Wizard: click on empty canvas to place the bridge (runs east-west, "
                                  "centered on the click).",
                                  0);
         },
         [&] { EXPECT_TRUE(frame->PlaceBridge(wxPoint(frame->canvas->GetClientSize().x - 20, 20))); }},
        {"elevation pick", [&] { frame->canvas->BeginElevationPick(1); }, [&] { PressEscape(frame->canvas); }},
        {"free-form baseboard",
         [&] {
             doc.tool = kToolDrawBaseboard;
             frame->SetStatusText("Click vertices to outline the baseboard. Click first vertex (or press Enter) to "
                                  "close. Backspace removes last vertex; Escape cancels.",
                                  0);
         },
         [&] { PressEscape(frame->canvas); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        paint();
        ASSERT_TRUE(shown().StartsWith("[ELEV] ")) << shown();
        c.start();
        const wxString prompt = shown();
        // This paint would write the grade-run text again, so an unchanged field shows that the
        // prompt was respected.
        paint();
        EXPECT_EQ(shown(), prompt);
        c.end();
        // With the tool ended, the next paint must bring the grade-run text back.
        paint();
        EXPECT_TRUE(shown().StartsWith("[ELEV] ")) << shown();
    }
    ResetPendingBridge();
}
