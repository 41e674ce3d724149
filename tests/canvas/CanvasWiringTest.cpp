#include <wx/statusbr.h>
#include <wx/textdlg.h>

#include "CanvasTestDialogs.h"
#include "CanvasTestSupport.h"
#include "app/CommandIds.h"

// The real canvas window: its event table, the modifiers and buttons it
// reads from the toolkit's events, the events it passes on, the pointer
// capture and the boxes, answered by wxTEST_DIALOG.

namespace {

using CanvasWiringTest = ActualSizeCanvasTest;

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
