// The Bridge Wizard's dialog driven through its controls under Xvfb, its
// elevation drawn on a recording context and into a bitmap, and the run of the
// wizard with a modal hook answering the dialog and the message boxes.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "support/RecordingDC.h"
#include "tools/BridgeElevation.h"
#include "tools/BridgeWizardDialog.h"

namespace {

// Looks the control up by window name below the dialog. A missing window and a window of another
// class both end as null here, and the failure prints the name that was asked for.
template <typename T>
T* Find(wxWindow* dialog, const char* name) {
    T* window = dynamic_cast<T*>(wxWindow::FindWindowByName(name, dialog));
    EXPECT_NE(window, nullptr) << name;
    return window;
}

// Sends the button's event straight to its handlers instead of moving a mouse. The handlers have
// run by the time this returns, so the plan can be checked on the next line.
void Press(wxWindow* dialog, const char* name) {
    wxButton* button = Find<wxButton>(dialog, name);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// Setting the value from code sends no spin event, so the event is built by hand with the same
// value. Without it the dialog would show the new number but keep its old plan.
void Spin(wxWindow* dialog, const char* name, double value) {
    wxSpinCtrlDouble* spin = Find<wxSpinCtrlDouble>(dialog, name);
    spin->SetValue(value);
    wxSpinDoubleEvent event(wxEVT_SPINCTRLDOUBLE, spin->GetId(), value);
    event.SetEventObject(spin);
    spin->ProcessWindowEvent(event);
}

// Copies the span list in display order as UTF-8, so that a whole list can be compared in one
// expectation.
std::vector<std::string> Rows(wxWindow* dialog) {
    std::vector<std::string> rows;
    wxListBox* list = Find<wxListBox>(dialog, "spans");
    for (unsigned i = 0; i < list->GetCount(); ++i) rows.push_back(std::string(list->GetString(i).utf8_str()));
    return rows;
}

BridgeKit Kit(int32_t system) {
    BridgeKit kit;
    std::string error;
    EXPECT_TRUE(SetUpBridgeKit(system, kit, error));
    return kit;
}

class BridgeWizardDialogTest : public testing::Test {
protected:
    // The pending bridge lives outside the fixture and outlasts a test. It is reset before and
    // after, so no test starts from the result of another.
    void SetUp() override {
        parent = new wxFrame(nullptr, wxID_ANY, "parent");
        ResetPendingBridge();
    }
    void TearDown() override {
        // A top-level window is closed with Destroy rather than delete, because wx may still hold
        // events for it and frees it later.
        parent->Destroy();
        ResetPendingBridge();
    }
    wxFrame* parent = nullptr;
};

// Answers modal dialogs without showing them. It is registered for as long as the object lives, so
// the block around a hook decides which runs it answers. The dialog is already built when the hook
// is called, so onWizard can work its controls before giving the result.
class WizardHook : public wxModalDialogHook {
public:
    std::function<int(wxDialog*)> onWizard = [](wxDialog*) { return wxID_OK; };
    std::vector<std::string> boxes;
    WizardHook() { Register(); }
    ~WizardHook() override { Unregister(); }

protected:
    // wx calls this before a dialog is shown. A result other than wxID_NONE becomes the result of
    // ShowModal and the dialog never appears. Message boxes are recorded and answered with OK;
    // whatever else arrives must carry the wizard's title.
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            EXPECT_EQ(box->GetTitle(), "Bridge Wizard");
            boxes.push_back(std::string(box->GetMessage().utf8_str()));
            return wxID_OK;
        }
        EXPECT_EQ(dialog->GetTitle(), "Bridge Wizard (Experimental)");
        return onWizard(dialog);
    }
    // The base class declares this pure virtual, so it needs a body even with nothing to do.
    void Exit(wxDialog*) override {}
};

}  // namespace

TEST_F(BridgeWizardDialogTest, OpensOnTheLowCatalogOptionWithFourSpans) {
    BridgeWizardDialog dialog(parent, kMarklinC, Kit(kMarklinC), kUnitMillimetres);
    wxRadioButton* low = Find<wxRadioButton>(&dialog, "low");
    EXPECT_TRUE(low->GetValue());
    // GetLabelText removes the mnemonic markers, so a literal ampersand is compared as the user
    // sees it.
    EXPECT_EQ(low->GetLabelText(), "Steam & diesel run underneath (74.5 mm)");
    EXPECT_EQ(Rows(&dialog), (std::vector<std::string>{"1 (W->E)  74620 Truss Bridge 180mm",
                                                       "2 (W->E)  74636 Arch Bridge 360mm",
                                                       "3 (W->E)  74636 Arch Bridge 360mm",
                                                       "4 (W->E)  74620 Truss Bridge 180mm"}));
    const std::string summary(Find<wxTextCtrl>(&dialog, "summary")->GetValue().utf8_str());
    EXPECT_NE(summary.find("  11    74.5 mm   1x7250 + 2x7252 + 2x7253\n"), std::string::npos);
    // Joints sit between neighbouring spans: the four spans above give 4 - 1 = 3.
    EXPECT_NE(summary.find("  + 3 bridge joint(s) at 74.5 mm"), std::string::npos);
    EXPECT_NE(summary.find("  74618      ramp structures        x 18\n"), std::string::npos);
    EXPECT_EQ(dialog.Plan().deckHeight, 74.5);
    EXPECT_FALSE(dialog.Plan().synthesized);
    EXPECT_GE(dialog.GetSize().GetWidth(), 820);
    EXPECT_GE(dialog.GetSize().GetHeight(), 640);
}

TEST_F(BridgeWizardDialogTest, GradeSpinSwitchesToTheCustomClearance) {
    BridgeWizardDialog dialog(parent, kMarklinC, Kit(kMarklinC), kUnitMillimetres);
    Spin(&dialog, "grade", 6.0);
    EXPECT_TRUE(Find<wxRadioButton>(&dialog, "custom")->GetValue());
    EXPECT_TRUE(dialog.Plan().synthesized);
    EXPECT_EQ(dialog.Plan().grade, 6.0);
    // A computed ramp derives its structure count from the profile, four fewer than its heights,
    // whereas the catalog option reports a fixed table's 18.
    EXPECT_EQ(dialog.Plan().rampStructures, static_cast<int>(dialog.Plan().heights.size()) - 4);
    Spin(&dialog, "grade", 5.0);
    EXPECT_TRUE(Find<wxRadioButton>(&dialog, "custom")->GetValue()) << "no catalog option is reselected";
    // The clearance stays at the 74.5 mm of the low option when the grade moves the choice to
    // custom, so the expected profile is built from that height and the new grade.
    EXPECT_EQ(dialog.Plan().heights, SynthesizeRampProfile(74.5, 180, 5));

    wxRadioButton* high = Find<wxRadioButton>(&dialog, "high");
    // Selecting a radio button from code sends no event either, so the change is announced by
    // hand. Choosing a catalog option must replace the custom clearance and the computed ramp.
    high->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, high->GetId());
    event.SetEventObject(high);
    high->ProcessWindowEvent(event);
    EXPECT_EQ(dialog.Plan().deckHeight, 104.5);
    EXPECT_EQ(dialog.Plan().rampStructures, 13);
}

TEST_F(BridgeWizardDialogTest, ZOffersAGirderAndCentimetresScaleTheSpin) {
    BridgeWizardDialog z(parent, kMarklinZ, Kit(kMarklinZ), kUnitMillimetres);
    EXPECT_EQ(Find<wxButton>(&z, "addStraight")->GetLabel(), "Add Girder\n(89759, 110 mm)");
    // Looked up directly rather than through Find, which would record a failure for the absence
    // that is expected here.
    EXPECT_EQ(wxWindow::FindWindowByName("low", &z), nullptr);
    EXPECT_TRUE(z.Plan().synthesized);
    EXPECT_EQ(z.Plan().deckHeight, 45.0);
    const std::string summary(Find<wxTextCtrl>(&z, "summary")->GetValue().utf8_str());
    EXPECT_EQ(summary.find("bridge joint"), std::string::npos);
    EXPECT_EQ(summary.find("7250       Base Plate"), std::string::npos);
    EXPECT_NE(summary.find("(~)"), std::string::npos);

    BridgeWizardDialog cm(parent, kMarklinC, Kit(kMarklinC), kUnitCentimetres);
    wxSpinCtrlDouble* spin = Find<wxSpinCtrlDouble>(&cm, "clearance");
    // The spin works in the user's unit, a tenth of the millimetre values: 74.5 mm is 7.45 cm, and
    // the 0.05 step is half a millimetre. Two digits are needed to show such a step.
    EXPECT_DOUBLE_EQ(spin->GetValue(), 7.45);
    EXPECT_DOUBLE_EQ(spin->GetIncrement(), 0.05);
    EXPECT_DOUBLE_EQ(spin->GetMin(), 1.0);
    EXPECT_DOUBLE_EQ(spin->GetMax(), 30.0);
    EXPECT_EQ(spin->GetDigits(), 2u);
    // The label rounds to one decimal, so the same 7.45 cm that the spin shows exactly reads 7.5
    // cm here.
    EXPECT_EQ(Find<wxRadioButton>(&cm, "low")->GetLabelText(), "Steam & diesel run underneath (7.5 cm)");
}

TEST_F(BridgeWizardDialogTest, SpanButtonsEditTheComposition) {
    BridgeWizardDialog dialog(parent, kMarklinC, Kit(kMarklinC), kUnitMillimetres);
    wxListBox* list = Find<wxListBox>(&dialog, "spans");
    // The new span goes to the end and becomes the selection, index 4 of five.
    Press(&dialog, "addArch");
    EXPECT_EQ(dialog.Plan().spans.size(), 5u);
    EXPECT_EQ(dialog.Plan().spans.back(), "74636");
    EXPECT_EQ(list->GetSelection(), 4);

    // With a row selected, the new span goes in right after it and takes the selection: row 1
    // selected puts the truss at index 2.
    list->SetSelection(1);
    Press(&dialog, "addStraight");
    EXPECT_EQ(dialog.Plan().spans[2], "74620");
    EXPECT_EQ(list->GetSelection(), 2);

    // Swaps rows 2 and 1, and the selection follows the moved span. The two trusses now lead the
    // list, and the arch that stood at index 1 is at 2.
    Press(&dialog, "moveUp");
    EXPECT_EQ(dialog.Plan().spans, (std::vector<std::string>{"74620", "74620", "74636", "74636", "74620", "74636"}));
    EXPECT_EQ(list->GetSelection(), 1);
    // Row 5 is the last of six, so there is nothing below to swap with and the selection stays.
    list->SetSelection(5);
    Press(&dialog, "moveDown");
    EXPECT_EQ(list->GetSelection(), 5);

    // Removing clears the selection, so a second press has no row to act on and the count stays at
    // five.
    Press(&dialog, "remove");
    EXPECT_EQ(dialog.Plan().spans.size(), 5u);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    Press(&dialog, "remove");
    EXPECT_EQ(dialog.Plan().spans.size(), 5u) << "nothing without a selection";
    Press(&dialog, "clear");
    EXPECT_TRUE(dialog.Plan().spans.empty());
    EXPECT_EQ(list->GetCount(), 0u);
}

TEST_F(BridgeWizardDialogTest, RunKeepsThePlanOrRefuses) {
    LayoutDocument doc;
    {
        WizardHook hook;
        EXPECT_TRUE(RunBridgeWizard(parent, doc, kMarklinC));
        EXPECT_TRUE(hook.boxes.empty());
    }
    EXPECT_TRUE(GetPendingBridge().pending);
    EXPECT_EQ(GetPendingBridge().plan.spans.size(), 4u);
    {
        WizardHook hook;
        EXPECT_TRUE(RunBridgeWizard(parent, doc, kMarklinK));
    }
    EXPECT_EQ(GetPendingBridge().plan.system, kMarklinK) << "a second OK replaces the pending bridge";
    EXPECT_EQ(GetPendingBridge().plan.deckHeight, 68.5);
    {
        WizardHook hook;
        // The spans are cleared while the dialog is being answered, so OK arrives with an empty
        // plan. The run then reports the missing span, returns false and also drops the K bridge
        // kept by the run before.
        hook.onWizard = [](wxDialog* d) {
            Press(d, "clear");
            return wxID_OK;
        };
        EXPECT_FALSE(RunBridgeWizard(parent, doc, kMarklinC));
        EXPECT_EQ(hook.boxes, (std::vector<std::string>{"The bridge needs at least one span (truss or arch)."}));
    }
    EXPECT_FALSE(GetPendingBridge().pending);
    {
        WizardHook hook;
        // This first run leaves a bridge pending, so that the cancelled run below has something to
        // discard.
        EXPECT_TRUE(RunBridgeWizard(parent, doc, kMarklinC));
        hook.onWizard = [](wxDialog*) { return wxID_CANCEL; };
        EXPECT_FALSE(RunBridgeWizard(parent, doc, kMarklinC));
    }
    EXPECT_FALSE(GetPendingBridge().pending) << "Cancel discards the bridge pending before";
    {
        WizardHook hook;
        EXPECT_FALSE(RunBridgeWizard(parent, doc, kMarklinGauge1));
        EXPECT_EQ(hook.boxes, (std::vector<std::string>{"The Bridge Wizard supports C, Trix, K, M and Z track."}));
    }
}

TEST_F(BridgeWizardDialogTest, ElevationOnARecordingContext) {
    const BridgeKit kit = Kit(kMarklinC);
    BridgeWizardDialog dialog(parent, kMarklinC, kit, kUnitMillimetres);
    const wxSize size(760, 240);
    RecordingDC dc(size);
    DrawBridgeElevation(dc, size, kit, dialog.Plan(), kUnitMillimetres);
    const std::vector<RecordedCall> rects = dc.CallsOf("Rectangle");
    ASSERT_FALSE(rects.empty());
    // The background comes first and covers the whole size; the piers are painted over it, which
    // is why the pier checks below start at index 1.
    EXPECT_EQ(rects[0].rect, wxRect(0, 0, 760, 240));
    EXPECT_EQ(rects[0].brushColour, wxColour(250, 251, 252));
    const std::vector<RecordedCall> lines = dc.CallsOf("Line");
    ASSERT_FALSE(lines.empty());
    // The base line runs the full width at y 206, which is 34 pixels above the bottom edge of 240.
    EXPECT_EQ(lines[0].points, (std::vector<wxPoint>{{0, 206}, {760, 206}}));
    EXPECT_EQ(lines[0].penWidth, 2);
    EXPECT_EQ(lines[0].penColour, wxColour(28, 43, 57));

    std::vector<std::string> texts;
    for (const RecordedCall& c : dc.CallsOf("Text")) texts.push_back(std::string(c.text.utf8_str()));
    // The footprint is the sum of the three parts in the next text: 2.16 + 1.10 + 2.16 = 5.42 m.
    EXPECT_EQ(texts[0], "TOTAL FOOTPRINT: 5.42 m");
    EXPECT_EQ(texts[1],
              "ascent 2.16 m  +  bridge 1.10 m  +  descent 2.16 m      clearance 74.5 mm  (Marklin catalog table)");
    // Each ramp has 11 piers, so the highest number appears once per side. That also accounts for
    // the 22 ramp piers counted below.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "11"), 2) << "piers numbered on both ramps";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "74.5 mm"), texts.end()) << "the clearance arrow";
    // 22 ramp piers and 3 joint piers after the background.
    EXPECT_EQ(rects.size(), 1u + 22u + 3u);
    for (size_t i = 1; i < rects.size(); ++i) EXPECT_EQ(rects[i].brushColour, wxColour(231, 225, 210));

    // More than 20 pieces per side: no numbers; no spans: no bridge dimension or clearance.
    BridgePlan plan = dialog.Plan();
    // The profile and the deck height describe the same ramp, so they are changed together. The
    // plan is a copy, and the dialog keeps its own.
    plan.heights = SynthesizeRampProfile(180, 180, 5);
    plan.deckHeight = 180;
    plan.spans.clear();
    RecordingDC bare(size);
    DrawBridgeElevation(bare, size, kit, plan, kUnitMillimetres);
    std::vector<std::string> bareTexts;
    for (const RecordedCall& c : bare.CallsOf("Text")) bareTexts.push_back(std::string(c.text.utf8_str()));
    EXPECT_EQ(std::count(bareTexts.begin(), bareTexts.end(), "1"), 0);
    EXPECT_EQ(std::find(bareTexts.begin(), bareTexts.end(), "180.0 mm"), bareTexts.end());
    EXPECT_EQ(std::count(bareTexts.begin(), bareTexts.end(), "4.32 m"), 2) << "ascent and descent only";
}

TEST_F(BridgeWizardDialogTest, ElevationIntoABitmap) {
    const BridgeKit kit = Kit(kMarklinC);
    BridgeWizardDialog dialog(parent, kMarklinC, kit, kUnitMillimetres);
    wxBitmap bitmap(760, 240, 24);
    {
        // The context is destroyed at the end of this block, which releases the bitmap before it
        // is converted to an image.
        wxMemoryDC dc(bitmap);
        DrawBridgeElevation(dc, bitmap.GetSize(), kit, dialog.Plan(), kUnitMillimetres);
    }
    const wxImage image = bitmap.ConvertToImage();
    // One pixel from the empty background and one from the base line at y 206 are enough to show
    // that the drawing reaches a real bitmap with the recorded colours.
    EXPECT_EQ(wxColour(image.GetRed(700, 150), image.GetGreen(700, 150), image.GetBlue(700, 150)),
              wxColour(250, 251, 252));
    EXPECT_EQ(wxColour(image.GetRed(5, 206), image.GetGreen(5, 206), image.GetBlue(5, 206)), wxColour(28, 43, 57));
}
