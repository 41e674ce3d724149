/*
 * Checks what number a spin field stands for when its text has been edited but not yet taken as
 * the value. The first test feeds texts straight to the parsing functions; the window tests set
 * text into real fields in a shown frame, then read or commit it. In both, a text without a number
 * gives back the value held before the edit. The frame is built anew for each window test, and
 * events are run after showing and destroying it.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

#include "platform/SpinFieldText.h"

namespace {

TEST(SpinFieldText, ATextWithoutANumberKeepsTheValueBeforeTheEdit) {
    struct Case {
        const char* text;
        double value;  // kept 40, range 1 to 100
    } cases[] = {
        {"", 40},     {"   ", 40},   {"abc", 40},  {"12abc", 40}, {"nan", 40}, {"inf", 40},
        {"1e400", 40}, {"7", 7},     {" 12.5 ", 12.5}, {"+3", 3},  {"0", 1},   {"-5", 1},
        {"250", 100},
    };
    // Two rules meet in the table. A number outside the range is clamped: 250 gives 100, and -5
    // gives 1. A text that is not wholly a finite number keeps 40: "12abc" is not read as 12, and
    // "1e400", too large for a double, is not clamped to 100.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SpinTextValue(c.text, 40.0, 1.0, 100.0), c.value) << c.text;
    EXPECT_FALSE(ReadSpinText("").has_value());
    EXPECT_EQ(ReadSpinText("2.5"), 2.5);
}

// Real spin fields in a shown window: what the toolkit itself would make of
// an emptied field, at a dialog's reading and when the focus leaves it.
class SpinFieldWindowTest : public testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "spins");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        whole = new SpinField(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                               99000, 2400);
        decimal = new DecimalSpinField(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, 0.1, 10.0, 2.0, 0.1);
        button = new wxButton(frame, wxID_OK, "OK");
        // The casts give the braced list one element type, without which the loop would not
        // compile.
        for (wxWindow* w : {static_cast<wxWindow*>(whole), static_cast<wxWindow*>(decimal),
                            static_cast<wxWindow*>(button)})
            sizer->Add(w);
        frame->SetSizerAndFit(sizer);
        frame->Show();
        Settle();
    }
    void TearDown() override {
        // A top-level window is deleted later, not inside Destroy, so events are run once more.
        // The fields and the button go with their parent.
        frame->Destroy();
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    }

    wxFrame* frame = nullptr;
    SpinField* whole = nullptr;
    DecimalSpinField* decimal = nullptr;
    wxButton* button = nullptr;
};

TEST_F(SpinFieldWindowTest, ADialogReadsTheValueBeforeTheEdit) {
    struct Case {
        const char* text;
        int wholeValue;
        double decimalValue;
    } cases[] = {{"", 2400, 2.0}, {"x", 2400, 2.0}, {"5", 5, 5.0}};
    for (const Case& c : cases) {
        // The order matters: the numbers set the held values first, and the texts after them are
        // the pending edit. So "x" must read as 2400 and 2.0, while "5" lies in both ranges and is
        // read as typed.
        whole->SetValue(2400);
        decimal->SetValue(2.0);
        whole->SetValue(wxString(c.text));
        decimal->SetValue(wxString(c.text));
        EXPECT_EQ(TypedSpinValue(whole), c.wholeValue) << c.text;
        EXPECT_DOUBLE_EQ(TypedSpinValue(decimal), c.decimalValue) << c.text;
    }
}

// Committing a typed value raises the change event a step would; a text that
// stands for the held value raises none.
TEST_F(SpinFieldWindowTest, CommittingATypedValueRaisesOneChange) {
    int changes = 0;
    decimal->Bind(wxEVT_SPINCTRLDOUBLE, [&](wxSpinDoubleEvent& event) {
        ++changes;
        event.Skip();
    });
    decimal->SetValue(wxString(""));
    CommitTypedValue(decimal);
    EXPECT_EQ(changes, 0);
    EXPECT_DOUBLE_EQ(decimal->GetValue(), 2.0);
    decimal->SetValue(wxString("3.5"));
    CommitTypedValue(decimal);
    EXPECT_EQ(changes, 1);
    // The field already holds 3.5, so a second commit has nothing to change and the count stays at
    // 1.
    CommitTypedValue(decimal);
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(TypedSpinValue(decimal), 3.5);
}

}  // namespace
