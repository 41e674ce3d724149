// The track tools from the canvas's entry points and the main window's command,
// in the real main window; their dialogs answered with wxTEST_DIALOG or shown for real.

#include <functional>
#include <string>
#include <vector>

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/timer.h>

#include "app/CommandIds.h"
#include "canvas/CanvasTestDialogs.h"
#include "canvas/CanvasTestSupport.h"
#include "model/Snapping.h"
#include "tools/ElevationWizard.h"
#include "tools/FillChoiceDialog.h"
#include "tools/GradeRules.h"
#include "tools/SetGradeDialog.h"

namespace {

// Runs code that must show no box at all.
void WithoutBoxes(const std::function<void()>& code) {
    // A testing hook with no expectations treats a modal dialog as unexpected and reports a
    // failure. It stops watching when it goes out of scope after the code has run.
    wxTestingModalHook hook;
    code();
}

// Answers the fill list: records its header and lines, then chooses a line (or cancels).
struct SeenList {
    // Lines are appended and never cleared, so each expected dialog gets a fresh SeenList.
    std::string title;
    std::string header;
    std::vector<std::string> lines;
};

// Reads the dialog's controls in place of a user. OnInvoked is const, so what it sees goes out
// through a pointer, and the SeenList must outlive the expectation.
class ExpectFillChoice : public wxExpectModalBase<FillChoiceDialog, ExpectFillChoice> {
public:
    ExpectFillChoice(SeenList& seen, int choose) : seen_(&seen), choose_(choose) {}

protected:
    int OnInvoked(FillChoiceDialog* dialog) const override {
        seen_->title = dialog->GetTitle().utf8_string();
        seen_->header = dialog->header->GetLabel().utf8_string();
        for (unsigned k = 0; k < dialog->list->GetCount(); ++k)
            seen_->lines.push_back(dialog->list->GetString(k).utf8_string());
        // A negative choice stands for Cancel; other values are row indexes in the list.
        if (choose_ < 0) return wxID_CANCEL;
        dialog->list->SetSelection(choose_);
        return wxID_OK;
    }

private:
    SeenList* seen_;
    int choose_;
};

// Sets the percentage and the direction on the dialog's own controls and answers OK, so the canvas
// reads them back as it would after a user's entry.
class ExpectSetGrade : public wxExpectModalBase<SetGradeDialog, ExpectSetGrade> {
public:
    ExpectSetGrade(double percent, bool up) : percent_(percent), up_(up) {}

protected:
    int OnInvoked(SetGradeDialog* dialog) const override {
        dialog->gradeSpin->SetValue(percent_);
        (up_ ? dialog->upButton : dialog->downButton)->SetValue(true);
        return wxID_OK;
    }

private:
    double percent_;
    bool up_;
};

// Sends the menu command to the frame directly. A command that opens a modal dialog does not
// return from here until that dialog is closed.
void Command(MainFrame* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

// Shows a dialog modally for real and acts on it once it is up.
template <typename Dialog>
int ShowAndAct(Dialog& dialog, std::function<void(Dialog&)> act) {
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { act(dialog); });
    timer.StartOnce(100);
    return dialog.ShowModal();
}

// The event goes to the dialog itself, where its own handlers or the standard ones of wxDialog
// deal with the button id.
void PressButton(wxDialog& dialog, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(click);
}

}  // namespace

class CanvasTrackToolsTest : public CanvasTest {
protected:
    std::string Status(int field) { return frame->GetStatusBar()->GetStatusText(field).utf8_string(); }
    // Sets the selected flag on the piece directly, so several pieces can be selected without
    // clicks on the canvas.
    int32_t AddSelected(const std::string& article, double x, double y, double heading = 0.0) {
        const int32_t id = AddPiece(article, x, y, heading);
        PieceById(id).selected = true;
        return id;
    }
};

TEST_F(CanvasTrackToolsTest, FlexFillJoinsSelectsCountsAndUndoes) {
    const int32_t a = AddSelected("2200", 0, 0);
    // The first piece ends at x 180, so the gap to this one is 680 - 180 = 500 mm, which is the
    // flex length expected below.
    const int32_t b = AddSelected("2200", 680, 0);
    PieceById(a).level = 1;
    PieceById(a).z = 12.0;
    // The ends differ by 0.5 mm in height, which still counts as the same height. The flex takes
    // the 12.0 of the first piece.
    PieceById(b).z = 12.5;
    EXPECT_TRUE(canvas->CanFillWithFlex());
    WithoutBoxes([&] { canvas->FillWithFlex(); });

    ASSERT_EQ(doc().pieces.size(), 3u);
    // This refers to an element of the piece list, so it is used only until the undo below changes
    // that list.
    const Piece& flex = doc().pieces.back();
    EXPECT_EQ(flex.article, "2205");
    EXPECT_NEAR(flex.x, 180.0, 1e-9);
    EXPECT_NEAR(flex.heading, 0.0, 1e-9);
    EXPECT_EQ(flex.z, 12.0);
    ASSERT_EQ(flex.flex.size(), 1u);
    EXPECT_NEAR(flex.flex[0].len, 500.0, 1e-9);
    // Joints are kept on both sides: the flex names its neighbours, and each neighbour names the
    // flex. Undo has to clear the neighbours' entries as well as remove the piece.
    EXPECT_EQ(flex.joints[0], (Joint{a, 1}));
    EXPECT_EQ(flex.joints[1], (Joint{b, 0}));
    EXPECT_EQ(PieceById(a).joints[1], (Joint{flex.id, 0}));
    EXPECT_EQ(PieceById(b).joints[0], (Joint{flex.id, 1}));
    EXPECT_TRUE(flex.selected);
    EXPECT_FALSE(PieceById(a).selected);
    EXPECT_FALSE(PieceById(b).selected);
    EXPECT_EQ(Status(1), "Pieces: 3");
    EXPECT_TRUE(frame->modified);

    Command(frame, kIdUndo);
    ASSERT_EQ(doc().pieces.size(), 2u);
    EXPECT_EQ(PieceById(a).joints[1], Joint{});
    EXPECT_EQ(PieceById(b).joints[0], Joint{});
}

TEST_F(CanvasTrackToolsTest, FlexFillRefusalsShowTheirText) {
    // bx and bz are the position and height of the second piece; the first stands at x 0 and
    // height 10. A difference of 1.1 mm is refused, where 0.5 mm passed in the test above. For the
    // length, 1080.6 - 180 = 900.6 mm is just over the limit and is shown rounded as 901.
    struct Case {
        const char* name;
        double bx, bz;
        std::string text;
    } cases[] = {
        {"different heights", 680, 11.1,
         "These two ends are at different heights. Flex track fill only joins track at the same height for now."},
        {"too long", 1080.6, 10.0,
         "This gap needs 901 mm of flex track, more than one 900 mm length. Move the ends closer together, or add "
         "a piece of track in between."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().pieces.clear();
        AddSelected("2200", 0, 0);
        PieceById(doc().pieces[0].id).z = 10.0;
        const int32_t b = AddSelected("2200", c.bx, 0);
        PieceById(b).z = c.bz;
        SeenMessage seen;
        wxTEST_DIALOG(canvas->FillWithFlex(), ExpectMessageBox(seen));
        EXPECT_EQ(seen.title, "Fill with Flex Track");
        EXPECT_EQ(seen.message, c.text);
        EXPECT_EQ(doc().pieces.size(), 2u);
        // A refused fill must not leave an undo step that would undo nothing.
        EXPECT_TRUE(doc().undoStack.empty());
    }
}

TEST_F(CanvasTrackToolsTest, NoFlexCandidateDoesNothing) {
    // C-Track has no flex track; K ends 0.8 mm apart with the other ends joined are never paired.
    AddSelected("24188", 0, 0);
    // The gap is 688.3 - 188.3 = 500 mm, the length filled in the K-Track test, so the refusal
    // comes from the track system and not from the distance.
    AddSelected("24188", 688.3, 0);
    EXPECT_FALSE(canvas->CanFillWithFlex());
    WithoutBoxes([&] { canvas->FillWithFlex(); });
    EXPECT_EQ(doc().pieces.size(), 2u);

    doc().pieces.clear();
    const int32_t other = AddPiece("2200", 3000, 0);
    const int32_t a = AddSelected("2200", 0, 0);
    const int32_t b = AddSelected("2200", 180.8, 0);
    // Both outer ends are marked as joined, so the inner ends are the only free ones left to pair.
    // Their gap is 180.8 - 180 = 0.8 mm.
    PieceById(a).joints[0] = Joint{other, 0};
    PieceById(b).joints[1] = Joint{other, 1};
    EXPECT_FALSE(canvas->CanFillWithFlex());
    WithoutBoxes([&] { canvas->FillWithFlex(); });
    EXPECT_EQ(doc().pieces.size(), 3u);
    EXPECT_TRUE(doc().undoStack.empty());
}

TEST_F(CanvasTrackToolsTest, SetGradeDialogLabel) {
    SetGradeDialog dialog(canvas, "24188 - 188.3mm", 0.0, kUnitMillimetres);
    // A starting grade of 0 opens the dialog at 3.5 percent. The percentage is rise over track
    // length, so the angle is an arcsine: asin(0.035) is 2.006 degrees, shown as 2.01, where an
    // arctangent would show 2.00.
    EXPECT_EQ(dialog.degreeLabel->GetLabel(), "= 2.01 deg");
    EXPECT_EQ(dialog.GetTitle(), "Elevation Wizard - Set Grade");
    EXPECT_GE(dialog.gradeSpin->GetMinSize().x, dialog.gradeSpin->GetBestSize().x);
    EXPECT_TRUE(dialog.Up());

    wxSpinDoubleEvent spin(wxEVT_SPINCTRLDOUBLE, dialog.gradeSpin->GetId());
    // Only the event carries 0.2; the control was not changed. The label must therefore follow the
    // event's value: asin(0.002) is 0.11 degrees.
    spin.SetValue(0.2);
    spin.SetEventObject(dialog.gradeSpin);
    dialog.gradeSpin->ProcessWindowEvent(spin);
    EXPECT_EQ(dialog.degreeLabel->GetLabel(), "= 0.11 deg");

    // Text that is not a number, or a grade that is out of range, leaves the last good angle on
    // the label.
    for (const char* typed : {"abc", "150"}) {
        wxCommandEvent text(wxEVT_TEXT, dialog.gradeSpin->GetId());
        text.SetString(typed);
        text.SetEventObject(dialog.gradeSpin);
        dialog.gradeSpin->ProcessWindowEvent(text);
        EXPECT_EQ(dialog.degreeLabel->GetLabel(), "= 0.11 deg") << typed;
    }
    wxCommandEvent text(wxEVT_TEXT, dialog.gradeSpin->GetId());
    // Typed text updates the label before the spin event comes: asin(0.05) is 2.87 degrees.
    text.SetString("5");
    text.SetEventObject(dialog.gradeSpin);
    dialog.gradeSpin->ProcessWindowEvent(text);
    EXPECT_EQ(dialog.degreeLabel->GetLabel(), "= 2.87 deg");

    // An emptied grade keeps the grade it showed before the edit.
    SetGradeDialog fresh(canvas, "24188 - 188.3mm", 0.0, kUnitMillimetres);
    fresh.gradeSpin->SetValue(wxString(""));
    EXPECT_DOUBLE_EQ(fresh.Percent(), 3.5);
}

TEST_F(CanvasTrackToolsTest, SetGradeAndEndGradeFromTheCanvas) {
    const int32_t id = AddPiece("24188", 0, 0);
    wxTEST_DIALOG(canvas->ShowSetGradeDialog(id, 0), ExpectSetGrade(10.0, false));
    // The piece stores degrees, negative for down: a 10 percent grade is asin(0.1) = 5.739170
    // degrees. The status text gives the direction as a word and the angle without a sign.
    EXPECT_NEAR(PieceById(id).grade, -5.739170, 1e-6);
    EXPECT_TRUE(PieceById(id).selected);
    EXPECT_EQ(Status(0), "Elevation: DOWN 5.7 deg - new pieces will inherit the grade");
    ASSERT_EQ(doc().gradeRuns.size(), 1u);
    EXPECT_EQ(doc().gradeRuns[0].conn, 0);
    EXPECT_TRUE(frame->modified);

    // Ending the grade levels the piece and removes its run. It is an undo step of its own, which
    // makes two with the one from setting the grade.
    canvas->EndGrade(id);
    EXPECT_EQ(PieceById(id).grade, 0.0);
    EXPECT_TRUE(doc().gradeRuns.empty());
    EXPECT_EQ(Status(0), "Grade ended - subsequent pieces levelled off");
    EXPECT_EQ(doc().undoStack.size(), 2u);

    // No piece has this id, so the call returns before a dialog is shown or an undo step is
    // recorded.
    WithoutBoxes([&] { canvas->ShowSetGradeDialog(999, 0); });
    EXPECT_EQ(doc().undoStack.size(), 2u);
}

TEST_F(CanvasTrackToolsTest, ElevationWizardChoosesAMode) {
    {
        ElevationWizard wizard(frame);
        EXPECT_EQ(wizard.GetTitle(), "Elevation Wizard");
        const int result = ShowAndAct<ElevationWizard>(wizard, [](ElevationWizard& w) {
            w.targetHeightButton->SetValue(true);
            PressButton(w, wxID_OK);
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(wizard.mode, 2);
    }
    {
        ElevationWizard wizard(frame);
        // OK without touching the buttons gives mode 1, the preselected choice.
        ShowAndAct<ElevationWizard>(wizard, [](ElevationWizard& w) { PressButton(w, wxID_OK); });
        EXPECT_EQ(wizard.mode, 1);
    }
    {
        ElevationWizard wizard(frame);
        // Closing the window counts as Cancel, and mode keeps the 0 that means nothing was chosen.
        const int result = ShowAndAct<ElevationWizard>(wizard, [](ElevationWizard& w) { w.Close(); });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_EQ(wizard.mode, 0);
    }
}

TEST_F(CanvasTrackToolsTest, FillListPlacesOnDoubleClick) {
    FillChoiceDialog dialog(frame, "Autofill Gap", wxSize(380, 320), "Gap: 1.0 mm. Select fill:", {"a", "b"});
    EXPECT_EQ(dialog.Choice(), 0);
    const int result = ShowAndAct<FillChoiceDialog>(dialog, [](FillChoiceDialog& d) {
        // Selecting a row from code sends no event, so the double click is sent separately. It
        // must end the dialog with OK, without the OK button.
        d.list->SetSelection(1);
        wxCommandEvent click(wxEVT_LISTBOX_DCLICK, d.list->GetId());
        click.SetEventObject(d.list);
        click.SetInt(1);
        d.list->ProcessWindowEvent(click);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.Choice(), 1);
}

TEST_F(CanvasTrackToolsTest, ElevationCommandStartsThePick) {
    PieceById(AddPiece("24188", 0, 0)).selected = true;
    doc().tool = kToolMeasure;
    wxTimer timer;
    // The command blocks in the wizard's modal loop, so the answer has to be scheduled before it
    // is sent. The wizard is created inside the command, so the timer finds it among the open
    // top-level windows.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* wizard = dynamic_cast<ElevationWizard*>(w)) {
                wizard->targetHeightButton->SetValue(true);
                PressButton(*wizard, wxID_OK);
            }
    });
    timer.StartOnce(150);
    Command(frame, kIdElevation);
    // After OK the canvas waits for the first pick in target height mode. The active tool and the
    // selection are cleared, so they do not compete with the click on a connector.
    EXPECT_EQ(canvas->elevationPick, 1);
    EXPECT_EQ(canvas->elevationMode, 2);
    EXPECT_EQ(doc().tool, kToolNone);
    EXPECT_FALSE(doc().pieces[0].selected);
    EXPECT_EQ(Status(0), "Elevation Wizard: click the connector dot where the run should start - it sets the direction");
}

TEST_F(CanvasTrackToolsTest, TargetHeightFillFromTheCanvas) {
    const int32_t id = AddPiece("24188", 0, 0);
    // The pose is a copy taken before the fill, so it stays valid for the later calls after pieces
    // are added and undone.
    const ConnectorPose start = PieceById(id).ConnectorWorldPose(*GetTrackCatalog().Find("24188"), 1);
    SeenList seen;
    wxTEST_DIALOG(canvas->FillElevationRun(id, 1, start, 376.6, 20.0), ExpectFillChoice(seen, 0));
    EXPECT_EQ(seen.title, "Elevation Wizard - Select Track");
    // The distance is two lengths of 188.3 mm, 376.6, rounded to 377 in the header. The grade is
    // 20 / 376.6 = 5.3 percent.
    EXPECT_EQ(seen.header, "Distance: 377 mm    Grade: 3.04 deg (5.3%)\nHeight: 0.0 mm -> 20.0 mm\n\nSelect fill:");
    ASSERT_FALSE(seen.lines.empty());
    EXPECT_EQ(seen.lines[0], "24188 + 24188  (376.6 mm)");
    ASSERT_EQ(doc().pieces.size(), 3u);
    // The second new piece starts halfway along the run, so it stands at half the target height:
    // 20 / 2 = 10 mm.
    EXPECT_NEAR(doc().pieces[2].z, 10.0, 1e-9);
    EXPECT_EQ(Status(0), "Elevated 2 pieces to 20.0 mm  (3.04 deg)");
    // Unlike Set Grade, this fill leaves no grade run behind.
    EXPECT_TRUE(doc().gradeRuns.empty());
    Command(frame, kIdUndo);
    EXPECT_EQ(doc().pieces.size(), 1u);

    // A steep grade is asked first; No ends the command.
    wxTEST_DIALOG(canvas->FillElevationRun(id, 1, start, 376.6, 60.0),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("steep"));
    EXPECT_EQ(doc().pieces.size(), 1u);

    // Cancel in the list changes nothing; a typed "nan" never reaches a box.
    SeenList cancelled;
    wxTEST_DIALOG(canvas->FillElevationRun(id, 1, start, 376.6, 20.0), ExpectFillChoice(cancelled, -1));
    WithoutBoxes([&] { canvas->FillElevationRun(id, 1, start, 376.6, std::nan("")); });
    EXPECT_EQ(doc().pieces.size(), 1u);
    // The undo above took back the one step that was recorded; the runs that were declined,
    // cancelled or given no number added none.
    EXPECT_TRUE(doc().undoStack.empty());
}

TEST_F(CanvasTrackToolsTest, AutofillCornerAndRefusals) {
    // A corner: the first fill of the list is placed and meets B.
    const int32_t other = AddPiece("24188", 5000, 0);
    // This piece ends at the origin, and the other starts at 360, 360 turned by 90 degrees. The
    // gap is the straight distance between them, sqrt(360² + 360²) = 509.1 mm.
    const int32_t a = AddSelected("24188", -188.3, 0);
    const int32_t b = AddSelected("24188", 360, 360, 90);
    // Joining the far ends leaves the two facing ends as the only free pair, so the result does
    // not depend on which ends are tried first.
    PieceById(a).joints[0] = Joint{other, 0};
    PieceById(b).joints[1] = Joint{other, 1};
    EXPECT_EQ(canvas->SolveAutofill(), 3);
    SeenList seen;
    wxTEST_DIALOG(canvas->AutofillGap(), ExpectFillChoice(seen, 0));
    EXPECT_EQ(seen.title, "Autofill Gap");
    EXPECT_EQ(seen.header, "Gap: 509.1 mm. Select fill:");
    // The fills turn the same 90 degrees in smaller steps, 3 x 30, 6 x 15 and 12 x 7.5, with the
    // fewest pieces first. The first one adds three pieces to the three already there.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"3 x 24130  (90.0 deg)", "6 x 24115  (90.0 deg)",
                                                    "12 x 24107  (90.0 deg)"}));
    ASSERT_EQ(doc().pieces.size(), 6u);
    // The last curve's connector 1 must be joined to the piece at the far side, which shows that
    // the chain closes the gap.
    EXPECT_EQ(PieceById(b).joints[0], (Joint{doc().pieces.back().id, 1}));
    EXPECT_TRUE(frame->modified);

    // Two track systems: the box names both, and the selection is cleared.
    doc().pieces.clear();
    AddSelected("24188", 0, 0);
    AddSelected("2200", 500, 0);
    // Mixed systems give no solutions, so no list is offered; the box explains why, and the pieces
    // stay as they are.
    EXPECT_EQ(canvas->SolveAutofill(), 0);
    SeenMessage mixed;
    wxTEST_DIALOG(canvas->AutofillGap(), ExpectMessageBox(mixed));
    EXPECT_EQ(mixed.title, "Autofill - Mixed Track Systems");
    EXPECT_EQ(mixed.message,
              "Autofill can only run on pieces of the same track series.\n\nSelected pieces:\n  - 24188 (Marklin "
              "C-Track)\n  - 2200 (Marklin K-Track)");
    EXPECT_FALSE(doc().HasSelection());
    EXPECT_EQ(doc().pieces.size(), 2u);
}
