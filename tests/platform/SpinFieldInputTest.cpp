#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "platform/SpinFieldText.h"

// Real typing into spin fields through the toolkit's input simulator: the
// toolkit takes the text as the value when the focus leaves the field, which
// text set by the program cannot show. These tests share the display's
// keyboard, so they run one at a time.

namespace {

void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

// Letters cannot be typed: the fields take digits only.
TEST(SpinFieldInputTest, AnEmptiedFieldKeepsItsValueWhenTheFocusLeaves) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "spins");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* whole = new SpinField(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                                99000, 2400);
    auto* decimal = new DecimalSpinField(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                         wxSP_ARROW_KEYS, 0.1, 10.0, 2.5, 0.1);
    decimal->SetDigits(1);
    auto* button = new wxButton(frame, wxID_OK, "OK");
    sizer->Add(whole);
    sizer->Add(decimal);
    sizer->Add(button);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    frame->Raise();
    Pump();
    wxUIActionSimulator sim;
    // Replaces the field's whole text by typing.
    const auto type = [&](wxWindow* field, const std::string& text) {
        field->SetFocus();
        Pump();
        ASSERT_EQ(wxWindow::FindFocus(), field);
        sim.Char('a', wxMOD_CONTROL);
        sim.Char(WXK_BACK);
        if (!text.empty()) sim.Text(text.c_str());
        Pump();
    };
    struct Case {
        const char* what;
        bool decimalField;
        const char* typed;
        const char* shownAfter;
        double value;
    } cases[] = {
        {"whole, emptied", false, "", "2400", 2400},
        {"decimal, emptied", true, "", "2.5", 2.5},
        {"whole, a number", false, "750", "750", 750},
        {"decimal, a number", true, "4.5", "4.5", 4.5},
    };
    for (const Case& c : cases) {
        wxSpinCtrlBase* field = c.decimalField ? static_cast<wxSpinCtrlBase*>(decimal) : whole;
        type(field, c.typed);
        ASSERT_EQ(field->GetTextValue().utf8_string(), c.typed) << c.what;
        button->SetFocus();
        Pump();
        EXPECT_EQ(field->GetTextValue().utf8_string(), c.shownAfter) << c.what;
        const double value = c.decimalField ? decimal->GetValue() : whole->GetValue();
        EXPECT_DOUBLE_EQ(value, c.value) << c.what;
    }
    frame->Destroy();
    Pump();
}

}  // namespace
