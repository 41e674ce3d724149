/*
 * Builds a two-field size form that shows display units but keeps its state in millimetres. The
 * constructor makes each field through AddSizeRow, which multiplies by the unit's factor. OnOK
 * divides by the same factor, so a cancelled dialog still holds the sizes it was given.
 */
#include "canvas/RectangleDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "canvas/ShapeDialogRules.h"
#include "platform/ControlWidth.h"
#include "platform/SpinFieldText.h"

namespace {

// Both spin controls reach 20 m in any unit.
constexpr double kMaxSizeMm = 20000.0;

}  // namespace

RectangleDialog::RectangleDialog(wxWindow* parent, int32_t unit_, double widthMm_, double heightMm_)
    : wxDialog(parent, wxID_ANY, "Rectangle", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      unit(unit_),
      widthMm(widthMm_),
      heightMm(heightMm_) {
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(new wxStaticText(this, wxID_ANY, "Enter the size of the rectangle."), 0, wxALL, 10);
    // The grid has to exist before AddSizeRow runs, because that method adds its three cells
    // straight to grid_.
    grid_ = new wxFlexGridSizer(2, 3, 6, 8);
    grid_->AddGrowableCol(1);
    AddSizeRow("Width:", widthSpin, widthMm);
    AddSizeRow("Height:", heightSpin, heightMm);
    widthSpin->SetName("widthSpin");
    heightSpin->SetName("heightSpin");
    main->Add(grid_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    main->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);

    // The OK button can be found only once CreateStdDialogButtonSizer has made it. Binding on the
    // button itself lets OnOK read the fields before the dialog's own handler closes it.
    if (wxWindow* ok = FindWindow(wxID_OK)) ok->Bind(wxEVT_BUTTON, &RectangleDialog::OnOK, this);
    SetSizerAndFit(main);
    CentreOnParent(wxBOTH);
    widthSpin->SetFocus();
}

RectangleDialog::~RectangleDialog() = default;

void RectangleDialog::AddSizeRow(const wxString& label, wxSpinCtrlDouble*& spin, double valueMm) {
    const RectangleUnitSpec spec = RectangleUnit(unit);
    grid_->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    // The step doubles as the minimum. In inches the range runs from 0.5 to 20000 / 25.4, about
    // 787.4, and 2540 mm opens as 100.
    spin = new DecimalSpinField(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(110, -1), wxSP_ARROW_KEYS,
                                spec.step, kMaxSizeMm * spec.factor, valueMm * spec.factor, spec.step);
    spin->SetDigits(static_cast<unsigned>(spec.digits));
    SetWidthAtLeastNatural(spin, 110);
    grid_->Add(spin, 1, wxEXPAND);
    grid_->Add(new wxStaticText(this, wxID_ANY, spec.text), 0, wxALIGN_CENTER_VERTICAL);
}

void RectangleDialog::OnOK(wxCommandEvent& event) {
    const double f = RectangleUnit(unit).factor;
    widthMm = TypedSpinValue(widthSpin) / f;
    heightMm = TypedSpinValue(heightSpin) / f;
    event.Skip();  // the dialog's own handler ends it with wxID_OK
}
