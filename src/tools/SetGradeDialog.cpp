/*
 * Builds a small form for a grade and its direction and keeps a degree label in step with the
 * percentage. The constructor creates the controls top to bottom, fits the window and then
 * connects the spin field's two events. Arrow steps reach the label through OnSpin and edits of
 * the text through OnSpinText. The caller reads Percent and Up once the dialog has been accepted;
 * nothing is written to a layout here.
 */
#include "tools/SetGradeDialog.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "tools/GradeRules.h"
#include "tools/ToolText.h"
#include "platform/ControlWidth.h"
#include "platform/SpinFieldText.h"

SetGradeDialog::SetGradeDialog(wxWindow* parent, const wxString& pieceName, double z, int32_t units)
    : wxDialog(parent, wxID_ANY, "Elevation Wizard - Set Grade") {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* heading = new wxStaticText(this, wxID_ANY, "Set Grade");
    wxFont font = heading->GetFont();
    font.SetPointSize(font.GetPointSize() + 2);
    font.MakeBold();
    heading->SetFont(font);
    top->Add(heading, 0, wxALL, 10);

    // The height arrives in millimetres and is converted only for display: with units 1, a z of 50
    // reads "5.0 cm".
    const DisplayUnit unit = DisplayUnitOf(units);
    top->Add(new wxStaticText(this, wxID_ANY,
                              wxString::Format("Starting piece: %s\nCurrent height: %.1f %s", pieceName,
                                               z * unit.factor, unit.text)),
             0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* direction = new wxBoxSizer(wxHORIZONTAL);
    direction->Add(new wxStaticText(this, wxID_ANY, "Direction:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // wxRB_GROUP starts a new group and the next radio button joins it, so choosing one clears the
    // other.
    upButton = new wxRadioButton(this, wxID_ANY, "Up", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    downButton = new wxRadioButton(this, wxID_ANY, "Down");
    upButton->SetValue(true);
    direction->Add(upButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    direction->Add(downButton, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(direction, 0, wxALL, 10);

    auto* grade = new wxBoxSizer(wxHORIZONTAL);
    grade->Add(new wxStaticText(this, wxID_ANY, "Grade:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // The grade runs from 0.2 to 10.0 per cent in steps of 0.1 and starts at 3.5. The "max 10"
    // text beside the field repeats the upper limit and must change with it.
    gradeSpin = new DecimalSpinField(this, wxID_ANY, "", wxDefaultPosition, wxSize(80, -1),
                                     wxSP_ARROW_KEYS, 0.2, 10.0, 3.5, 0.1);
    gradeSpin->SetDigits(1);
    SetWidthAtLeastNatural(gradeSpin, 80);
    grade->Add(gradeSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    grade->Add(new wxStaticText(this, wxID_ANY, "%  (max 10)"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // Taken from the field rather than written out, so the label agrees with the starting grade
    // before any event arrives.
    degreeLabel = new wxStaticText(this, wxID_ANY, GradeDegreesLabel(gradeSpin->GetValue()));
    grade->Add(degreeLabel, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(grade, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    top->Add(new wxStaticText(this, wxID_ANY,
                              "New pieces snapped to this track will inherit\nthe grade automatically. Right-click a "
                              "graded\npiece and choose End Grade when done."),
             0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The standard OK and Cancel ids let wxDialog close itself with the matching result, so no
    // button handlers are needed.
    auto* start = new wxButton(this, wxID_OK, "Start Grade");
    start->SetDefault();
    buttons->Add(start, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);

    // The minimum width has to be set before the sizer is fitted, and centring comes last because
    // it depends on the final size.
    top->SetMinSize(wxSize(360, -1));
    SetSizerAndFit(top);
    Centre();

    gradeSpin->Bind(wxEVT_SPINCTRLDOUBLE, &SetGradeDialog::OnSpin, this);
    gradeSpin->Bind(wxEVT_TEXT, &SetGradeDialog::OnSpinText, this);
}

double SetGradeDialog::Percent() const { return TypedSpinValue(gradeSpin); }

// With two buttons in the group, false means Down.
bool SetGradeDialog::Up() const { return upButton->GetValue(); }

void SetGradeDialog::OnSpin(wxSpinDoubleEvent& event) {
    degreeLabel->SetLabel(GradeDegreesLabel(event.GetValue()));
}

void SetGradeDialog::OnSpinText(wxCommandEvent& event) {
    // A typed value that is not a grade leaves the label as it was.
    if (const auto label = GradeDegreesLabelForText(event.GetString().ToStdString())) degreeLabel->SetLabel(*label);
    // Passes the event on, so this handler does not keep other handlers from seeing the text
    // change.
    event.Skip();
}
