#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "CanvasTestSupport.h"

// Real input through the toolkit's input simulator (XTest): what synthetic
// events cannot show, such as the double-click sequence and the keys the
// accelerator table takes first. These tests share the display's pointer and
// keyboard, so they run one at a time.

namespace {

using CanvasInputTest = ActualSizeCanvasTest;

// Pumps the event loop so the simulator's input arrives.
void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

}  // namespace

TEST_F(CanvasInputTest, ARealDoubleClickExtendsTrackAndSkipsTheNextPress) {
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

TEST_F(CanvasInputTest, DeleteAndBackspaceThroughTheRealKeyPath) {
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

// The shortcuts the context menu shows work while the canvas has the focus;
// a text field elsewhere keeps its own.
TEST_F(CanvasInputTest, CtrlCAndCtrlVCopyAndPasteAtThePointer) {
    const int32_t piece = AddPiece("24188", 0, 0);
    PieceById(piece).selected = true;
    auto* field = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 0), wxSize(80, -1));
    frame->Raise();
    canvas->SetFocus();
    Pump();
    wxUIActionSimulator sim;
    sim.Char('c', wxMOD_CONTROL);
    Pump();
    ASSERT_EQ(canvas->clipPieces.size(), 1u);
    sim.MouseMove(canvas->ClientToScreen(At(500, 300)));
    Pump();
    sim.Char('v', wxMOD_CONTROL);
    Pump();
    ASSERT_EQ(doc().pieces.size(), 2u);
    EXPECT_NEAR(doc().pieces[1].x, 500.0, 1.0);
    EXPECT_NEAR(doc().pieces[1].y, 300.0, 1.0);
    EXPECT_TRUE(frame->modified);

    field->SetFocus();
    Pump();
    sim.Char('v', wxMOD_CONTROL);
    Pump();
    EXPECT_EQ(doc().pieces.size(), 2u);
    field->Destroy();
}

TEST_F(CanvasInputTest, ZoomKeysReachTheFocusedCanvasOnce) {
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

TEST_F(CanvasInputTest, AMiddleButtonDragPans) {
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
