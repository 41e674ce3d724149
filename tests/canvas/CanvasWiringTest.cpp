#include <wx/statusbr.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include "CanvasTestDialogs.h"
#include "CanvasTestSupport.h"
#include "app/CommandIds.h"

// The real canvas window: its event table, the modifiers and buttons it
// reads from the toolkit's events, the events it passes on, the pointer
// capture and the boxes, answered by wxTEST_DIALOG.

namespace {

using CanvasWiringTest = ActualSizeCanvasTest;

wxMouseEvent MouseEvent(wxEventType type, const wxPoint& p, const std::string& mods = "", bool left = false) {
    wxMouseEvent event(type);
    event.SetPosition(p);
    event.SetControlDown(mods.find('c') != std::string::npos);
    event.SetShiftDown(mods.find('s') != std::string::npos);
    event.SetAltDown(mods.find('a') != std::string::npos);
    event.m_leftDown = left;
    return event;
}

// Answers a text-entry dialog with OK and a typed text.
class TypeText : public wxExpectModalBase<wxTextEntryDialog, TypeText> {
public:
    explicit TypeText(wxString text) : text_(std::move(text)) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override {
        dialog->SetValue(text_);
        return wxID_OK;
    }

private:
    wxString text_;
};

// Pumps the event loop so the simulator's input arrives.
void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

}  // namespace

TEST_F(CanvasWiringTest, ButtonsModifiersSkipAndCapture) {
    const int32_t a = AddPiece("24188", 0, 0);
    const int32_t b = AddPiece("24188", 0, 200);
    wxMouseEvent down = MouseEvent(wxEVT_LEFT_DOWN, At(90, 0), "", true);
    canvas->ProcessWindowEvent(down);
    EXPECT_TRUE(PieceById(a).selected);
    EXPECT_TRUE(canvas->HasCapture());
    wxMouseEvent up = MouseEvent(wxEVT_LEFT_UP, At(90, 0));
    // A release with nothing to end is passed on.
    EXPECT_FALSE(canvas->ProcessWindowEvent(up));
    EXPECT_FALSE(canvas->HasCapture());

    wxMouseEvent ctrl = MouseEvent(wxEVT_LEFT_DOWN, At(90, 200), "c", true);
    canvas->ProcessWindowEvent(ctrl);
    canvas->ProcessWindowEvent(up);
    EXPECT_TRUE(PieceById(a).selected && PieceById(b).selected);

    // A rubber band from empty space, ended by the release.
    wxMouseEvent empty = MouseEvent(wxEVT_LEFT_DOWN, At(-40, -40), "", true);
    canvas->ProcessWindowEvent(empty);
    EXPECT_TRUE(canvas->rubberBanding);
    wxMouseEvent drag = MouseEvent(wxEVT_MOTION, At(100, 20), "", true);
    EXPECT_TRUE(canvas->ProcessWindowEvent(drag));
    wxMouseEvent release = MouseEvent(wxEVT_LEFT_UP, At(100, 20));
    EXPECT_TRUE(canvas->ProcessWindowEvent(release));
    EXPECT_TRUE(PieceById(a).selected);
    EXPECT_FALSE(PieceById(b).selected);
    // A plain motion with nothing to drive is passed on.
    wxMouseEvent idle = MouseEvent(wxEVT_MOTION, At(500, 500));
    EXPECT_FALSE(canvas->ProcessWindowEvent(idle));
}

TEST_F(CanvasWiringTest, GradedDragAnsweredYesMovesWithTheMouseHeld) {
    const int32_t id = AddPiece("24188", 0, 0);
    PieceById(id).grade = 2.0;
    CanvasEditor::gradedMoveWarned = false;
    wxMouseEvent down = MouseEvent(wxEVT_LEFT_DOWN, At(90, 0), "", true);
    canvas->ProcessWindowEvent(down);
    SeenMessage seen;
    wxMouseEvent drag = MouseEvent(wxEVT_MOTION, At(90, 50), "", true);
    wxTEST_DIALOG(canvas->ProcessWindowEvent(drag), ExpectMessageBox(seen, wxID_YES));
    EXPECT_EQ(seen.title, "Move");
    EXPECT_TRUE(seen.noByDefault);
    EXPECT_TRUE(canvas->movingSelection);
    EXPECT_TRUE(canvas->HasCapture());
    wxMouseEvent further = MouseEvent(wxEVT_MOTION, At(90, 80), "", true);
    canvas->ProcessWindowEvent(further);
    wxMouseEvent up = MouseEvent(wxEVT_LEFT_UP, At(90, 80));
    canvas->ProcessWindowEvent(up);
    EXPECT_FALSE(canvas->movingSelection);
    EXPECT_NEAR(PieceById(id).y, 80.0, 1e-9);
    EXPECT_TRUE(frame->modified);
    CanvasEditor::gradedMoveWarned = false;
}

TEST_F(CanvasWiringTest, RefusalBoxesAndTheTextEntryAreTheToolkitsOwn) {
    const int32_t id = AddPiece("24188", 0, 0);
    PieceById(id).z = 10.0;
    canvas->elevationPick = 2;
    canvas->elevationMode = 2;
    canvas->elevationPieceId = id;
    canvas->elevationEnd = 1;
    canvas->elevationStart = ConnectorPose(188, 0, 0, 1);
    SeenMessage seen;
    wxMouseEvent down = MouseEvent(wxEVT_LEFT_DOWN, At(388, 0), "", true);
    wxTEST_DIALOG(canvas->ProcessWindowEvent(down), TypeText("nan"),
                  ExpectMessageBox(seen));
    EXPECT_EQ(seen.title, "Elevation Wizard");
    EXPECT_EQ(seen.message, "That is not a number.");
    EXPECT_EQ(canvas->elevationPick, 0);
}

TEST_F(CanvasWiringTest, ARealDoubleClickExtendsTrackAndSkipsTheNextPress) {
    const int32_t bumper = AddPiece("24977", 200, 200);
    canvas->Refresh();
    canvas->Update();
    frame->Raise();
    Pump();
    wxUIActionSimulator sim;
    sim.MouseMove(canvas->ClientToScreen(At(220, 200)));
    Pump();
    sim.MouseDblClick();
    Pump();
    ASSERT_EQ(doc().pieces.size(), 2u);
    const int32_t added = doc().pieces[1].id;
    EXPECT_EQ(doc().pieces[1].joints[0].target, bumper);
    EXPECT_TRUE(PieceById(added).selected);
    EXPECT_TRUE(canvas->skipNextLeftDown);
    // The next plain press is ignored: it neither clears the selection nor starts a band.
    sim.MouseMove(canvas->ClientToScreen(At(600, 500)));
    Pump();
    sim.MouseClick();
    Pump();
    EXPECT_FALSE(canvas->skipNextLeftDown);
    EXPECT_TRUE(PieceById(added).selected);
    EXPECT_FALSE(canvas->rubberBanding);
}

TEST_F(CanvasWiringTest, DeleteAndBackspaceThroughTheRealKeyPath) {
    const int32_t kept = AddPiece("24188", 0, 0);
    const int32_t doomed = AddPiece("24188", 0, 300);
    frame->Raise();
    canvas->SetFocus();
    Pump();
    wxUIActionSimulator sim;

    // Backspace while a baseboard outline is drawn removes the last vertex,
    // never the selected piece.
    PieceById(kept).selected = true;
    doc().tool = kToolDrawBaseboard;
    for (const wxPoint& p : {At(0, 500), At(300, 500)}) {
        wxMouseEvent down = MouseEvent(wxEVT_LEFT_DOWN, p, "", true);
        canvas->ProcessWindowEvent(down);
    }
    canvas->SetFocus();
    Pump();
    sim.Char(WXK_BACK);
    Pump();
    EXPECT_EQ(canvas->polygonPoints.size(), 1u);
    EXPECT_EQ(doc().pieces.size(), 2u);
    sim.Char(WXK_ESCAPE);
    Pump();
    EXPECT_EQ(doc().tool, kToolNone);

    // Delete and Backspace delete the selection.
    doc().ClearSelection();
    PieceById(doomed).selected = true;
    sim.Char(WXK_DELETE);
    Pump();
    ASSERT_EQ(doc().pieces.size(), 1u);
    EXPECT_EQ(doc().pieces[0].id, kept);
    PieceById(kept).selected = true;
    sim.Char(WXK_BACK);
    Pump();
    EXPECT_TRUE(doc().pieces.empty());
    EXPECT_TRUE(frame->modified);
}

TEST_F(CanvasWiringTest, ZoomKeysReachTheFocusedCanvasOnce) {
    frame->Raise();
    canvas->SetFocus();
    Pump();
    wxUIActionSimulator sim;
    const double z0 = canvas->zoom;
    sim.Char('=');
    Pump();
    EXPECT_NEAR(canvas->zoom, z0 * 1.25, 1e-9);
    sim.Char('-');
    Pump();
    EXPECT_NEAR(canvas->zoom, z0, 1e-9);
    sim.Char(WXK_NUMPAD_ADD);
    Pump();
    EXPECT_NEAR(canvas->zoom, z0 * 1.25, 1e-9);
}

TEST_F(CanvasWiringTest, AMiddleButtonDragPans) {
    frame->Raise();
    Pump();
    wxUIActionSimulator sim;
    const double x0 = canvas->offsetX;
    const double y0 = canvas->offsetY;
    sim.MouseMove(canvas->ClientToScreen(wxPoint(400, 300)));
    Pump();
    sim.MouseDown(wxMOUSE_BTN_MIDDLE);
    Pump();
    sim.MouseMove(canvas->ClientToScreen(wxPoint(450, 280)));
    Pump();
    sim.MouseUp(wxMOUSE_BTN_MIDDLE);
    Pump();
    EXPECT_DOUBLE_EQ(canvas->offsetX, x0 + 50);
    EXPECT_DOUBLE_EQ(canvas->offsetY, y0 - 20);
    EXPECT_FALSE(canvas->panning);
    EXPECT_FALSE(canvas->HasCapture());
}
