/*
 * Shows the print options and collects the user's choices. The constructor fills the controls from
 * the options passed in and keeps a copy in options_, which only OnOK overwrites, so cancelling
 * leaves that copy as it was. The scaling choice decides which of the two number rows is enabled,
 * through UpdateScaleRows.
 */
#include "app/PrintOptionsDialog.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "platform/ControlWidth.h"
#include "platform/SpinFieldText.h"

// clang-format off
wxBEGIN_EVENT_TABLE(PrintOptionsDialog, wxDialog)
    EVT_BUTTON(wxID_OK, PrintOptionsDialog::OnOK)
    EVT_RADIOBOX(kIdPrintScaling, PrintOptionsDialog::OnScalingChoice)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// A label, an 80-pixel spin control of 1 to 1000 and an explanation in a row.
wxBoxSizer* SpinRow(wxWindow* parent, const wxString& label, int value, const wxString& note, wxStaticText*& labelOut,
                    wxSpinCtrl*& spinOut) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    labelOut = new wxStaticText(parent, wxID_ANY, label);
    // The range of 1 to 1000 keeps zero out of both the scale divisor and the percentage.
    spinOut = new SpinField(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1), wxSP_ARROW_KEYS, 1,
                            1000, value);
    SetWidthAtLeastNatural(spinOut, 80);
    row->Add(labelOut, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spinOut, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(parent, wxID_ANY, note), 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

}  // namespace

PrintOptionsDialog::PrintOptionsDialog(wxWindow* parent, const PrintOptions& options)
    : wxDialog(parent, wxID_ANY, "Print Options"), options_(options) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    const wxString scalings[] = {"Fit to page", "Actual scale 1 : N", "Custom percentage"};
    scaling_ = new wxRadioBox(this, kIdPrintScaling, "Scaling", wxDefaultPosition, wxDefaultSize, 3, scalings, 1,
                              wxRA_SPECIFY_COLS);
    // The rows stand in the order of PrintScaling, since the selection index is used directly as
    // the enum value. Reordering the strings would change what is printed.
    scaling_->SetSelection(options.scaling);
    sizer->Add(scaling_, 0, wxEXPAND | wxALL, 8);

    sizer->Add(SpinRow(this, "    1 :", options.scaleN, "  (e.g. 1:10 -- 10 mm on layout = 1 mm on paper)",
                       scaleLabel_, scaleN_),
               0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
    sizer->Add(SpinRow(this, "    Scale:", options.percent, "  %", percentLabel_, percent_), 0,
               wxLEFT | wxRIGHT | wxBOTTOM, 12);

    const wxString levelChoices[] = {"Active level only", "All levels (composite)"};
    levels_ = new wxRadioBox(this, wxID_ANY, "Levels", wxDefaultPosition, wxDefaultSize, 2, levelChoices, 1,
                             wxRA_SPECIFY_COLS);
    // Here too the index is the stored value: 0 for the active level, 1 for all levels.
    levels_->SetSelection(options.levelChoice);
    sizer->Add(levels_);

    const wxString colourChoices[] = {"Color", "Grayscale"};
    colour_ = new wxRadioBox(this, wxID_ANY, "Color", wxDefaultPosition, wxDefaultSize, 2, colourChoices, 2,
                             wxRA_SPECIFY_COLS);
    colour_->SetSelection(options.colourMode);
    sizer->Add(colour_);

    auto* include = new wxStaticBoxSizer(wxVERTICAL, this, "Include");
    // Controls inside a static box sizer take the box itself as their parent, not the dialog.
    grid_ = new wxCheckBox(include->GetStaticBox(), wxID_ANY, "Grid");
    grid_->SetValue(options.includeGrid);
    outline_ = new wxCheckBox(include->GetStaticBox(), wxID_ANY, "Baseboard outline");
    outline_->SetValue(options.includeOutline);
    include->Add(grid_);
    include->Add(outline_);
    sizer->Add(include);

    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL));
    // The dialog gets its final size before Centre, which places it by that size.
    SetSizerAndFit(sizer);
    Centre();
    // SetSelection sends no radio box event, so the rows must be brought in line with the initial
    // choice by hand.
    UpdateScaleRows();
}

void PrintOptionsDialog::UpdateScaleRows() {
    const int choice = scaling_->GetSelection();
    // Fit to page matches neither test and disables both rows.
    scaleLabel_->Enable(choice == kPrintActualScale);
    scaleN_->Enable(choice == kPrintActualScale);
    percentLabel_->Enable(choice == kPrintCustomPercent);
    percent_->Enable(choice == kPrintCustomPercent);
}

void PrintOptionsDialog::OnScalingChoice(wxCommandEvent&) {
    UpdateScaleRows();
}

void PrintOptionsDialog::OnOK(wxCommandEvent& event) {
    options_.scaling = scaling_->GetSelection();
    // Both numbers are stored whatever the scaling, so a value in a disabled row is still there
    // the next time these options are shown.
    options_.scaleN = TypedSpinValue(scaleN_);
    options_.percent = TypedSpinValue(percent_);
    options_.levelChoice = levels_->GetSelection();
    options_.colourMode = colour_->GetSelection();
    options_.includeGrid = grid_->GetValue();
    options_.includeOutline = outline_->GetValue();
    // Lets wxDialog's own OK handling run after this handler, which is what closes the dialog.
    event.Skip();
}
