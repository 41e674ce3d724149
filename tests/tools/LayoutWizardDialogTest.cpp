// The Layout Wizard's dialog and message boxes under Xvfb: a modal hook sets
// the choices, presses Generate or Cancel, and records every message box.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "tools/LayoutWizard.h"

namespace {

// Stands in for the user. wxWidgets calls Enter before it shows a modal dialog, and a result other
// than wxID_NONE becomes the result of ShowModal without the dialog appearing, so no test waits
// for input.
class WizardHook : public wxModalDialogHook {
public:
    std::function<int(wxDialog*)> onWizard = [](wxDialog*) { return wxID_CANCEL; };
    // Given to every message box alike; the wizard dialog takes its result from onWizard instead.
    int answer = wxID_OK;
    struct Box {
        std::string title, message;
        long style;
    };
    std::vector<Box> boxes;
    std::vector<std::string> wizardTexts;

    // Registration is global, so a hook must not outlive its test: a leftover one would answer the
    // next test's dialogs as well.
    WizardHook() { Register(); }
    ~WizardHook() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        // Message boxes are dialogs too, so they are sorted out first; whatever remains has to be
        // the wizard dialog.
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            boxes.push_back({std::string(box->GetTitle().utf8_str()), std::string(box->GetMessage().utf8_str()),
                             box->GetMessageDialogStyle()});
            return answer;
        }
        EXPECT_EQ(dialog->GetTitle(), "Layout Wizard (Experimental)");
        // Looks at direct children only; a label inside a nested panel would not be collected.
        for (wxWindow* child : dialog->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                wizardTexts.push_back(std::string(text->GetLabel().utf8_str()));
        return onWizard(dialog);
    }
    // Pure virtual in the base class, so it needs a body even with nothing to do.
    void Exit(wxDialog*) override {}
};

// Sets the three choices by item index and returns the code for accepting the dialog. A missing
// control ends in wxID_CANCEL; EXPECT with an early return is used because the ASSERT macros only
// work in functions returning void.
int Choose(wxDialog* dialog, int mainline, int station, int bridge) {
    const int picks[] = {mainline, station, bridge};
    const char* names[] = {"mainline", "station", "bridge"};
    for (int i = 0; i < 3; ++i) {
        auto* choice = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName(names[i], dialog));
        EXPECT_NE(choice, nullptr) << names[i];
        if (!choice) return wxID_CANCEL;
        EXPECT_EQ(choice->GetSelection(), 0) << "every choice starts on its first item";
        choice->SetSelection(picks[i]);
    }
    return wxID_OK;
}

class LayoutWizardDialogTest : public testing::Test {
protected:
    void SetUp() override {
        parent = new wxFrame(nullptr, wxID_ANY, "parent");
        doc.baseboard = {{0, 0}, {2400, 0}, {2400, 1200}, {0, 1200}};
    }
    // wxWidgets wants top-level windows removed with Destroy rather than delete, as events may
    // still be pending for them.
    void TearDown() override { parent->Destroy(); }

    wxFrame* parent = nullptr;
    LayoutDocument doc;
};

}  // namespace

TEST_F(LayoutWizardDialogTest, SummaryAndCancel) {
    WizardHook hook;
    EXPECT_FALSE(RunLayoutWizard(parent, doc, kMarklinC));
    EXPECT_TRUE(doc.pieces.empty());
    EXPECT_TRUE(doc.undoStack.empty());
    const std::string summary =
        "Table: 2400.0 x 1200.0 mm, 4 corners (from Layout Shape)\nTrack system: Marklin C-Track (from palette)";
    EXPECT_NE(std::find(hook.wizardTexts.begin(), hook.wizardTexts.end(), summary), hook.wizardTexts.end());
    EXPECT_NE(std::find(hook.wizardTexts.begin(), hook.wizardTexts.end(), "Layout Wizard"), hook.wizardTexts.end());
}

TEST_F(LayoutWizardDialogTest, OutlineRefusalsComeBeforeTheDialog) {
    // Three and nine lie just outside the accepted four to eight corners. The points can all
    // coincide because the count alone decides here, and each pass has its own hook, so exactly
    // one box is expected.
    for (size_t corners : {3u, 9u}) {
        WizardHook hook;
        doc.baseboard.assign(corners, Point2d{});
        EXPECT_FALSE(RunLayoutWizard(parent, doc, kMarklinC));
        EXPECT_TRUE(hook.wizardTexts.empty()) << "no dialog";
        ASSERT_EQ(hook.boxes.size(), 1u);
        EXPECT_EQ(hook.boxes[0].title, "Layout Wizard");
        EXPECT_TRUE(hook.boxes[0].style & wxICON_INFORMATION);
        EXPECT_EQ(hook.boxes[0].message, corners == 3u ? "Please define your table first via Layout > Layout Shape, "
                                                         "then run the Layout Wizard."
                                                       : "The Layout Wizard currently supports rectangular and "
                                                         "L-shaped tables (up to 8 corners).");
    }
}

TEST_F(LayoutWizardDialogTest, DoubleLoopWithStationAndBridgeSaysBothAndGenerates) {
    // Large enough for an inner loop, so no third box reports a fallback to a single track.
    doc.baseboard = {{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}};
    WizardHook hook;
    hook.onWizard = [](wxDialog* d) { return Choose(d, 1, 1, 1); };
    EXPECT_TRUE(RunLayoutWizard(parent, doc, kMarklinC));
    ASSERT_EQ(hook.boxes.size(), 2u);
    // rfind with position 0 can only match at the start, so this is a prefix test; the rest of the
    // text is left open.
    EXPECT_EQ(hook.boxes[0].message.rfind("Stations on a double-track mainline are coming next.", 0), 0u);
    EXPECT_EQ(hook.boxes[1].message.rfind("Bridges on a double-track mainline are coming next.", 0), 0u);
    EXPECT_FALSE(doc.pieces.empty());
    EXPECT_EQ(doc.undoStack.size(), 1u);
}

TEST_F(LayoutWizardDialogTest, SmallRadiusQuestionDefaultsToNo) {
    // Two R2 corners need 2 x 437.5 = 875 mm, more than the 850 mm depth, while two R1 corners
    // need 720 mm.
    doc.baseboard = {{0, 0}, {1000, 0}, {1000, 850}, {0, 850}};
    WizardHook hook;
    hook.onWizard = [](wxDialog* d) { return Choose(d, 0, 0, 0); };
    // Answers only the warning box; Choose still returns wxID_OK, so the wizard gets as far as
    // asking.
    hook.answer = wxID_NO;
    EXPECT_FALSE(RunLayoutWizard(parent, doc, kMarklinC));
    ASSERT_EQ(hook.boxes.size(), 1u);
    EXPECT_EQ(hook.boxes[0].title, "Layout Wizard - R1 Warning");
    EXPECT_TRUE(hook.boxes[0].style & wxYES_NO);
    EXPECT_TRUE(hook.boxes[0].style & wxNO_DEFAULT);
    EXPECT_TRUE(hook.boxes[0].style & wxICON_WARNING);
    EXPECT_TRUE(doc.undoStack.empty());
}
