/*
 * Lets the user compose a bridge in a modal dialog and leaves the accepted plan for the canvas to
 * place. Handlers edit the span list or react to a changed control, then call Recompute, which
 * rebuilds ramp heights, span list, summary and elevation together so that they cannot disagree.
 * The plan holds millimetres while the clearance field holds the display unit, with factor_
 * converting between them. RunBridgeWizard needs a complete kit before it builds the dialog, and
 * stores the plan after OK.
 */
#include "tools/BridgeWizardDialog.h"

#include <algorithm>
#include <cstdio>

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "catalog/TrackCatalog.h"
#include "tools/BridgeElevation.h"
#include "platform/ControlWidth.h"
#include "platform/SpinFieldText.h"

namespace {

constexpr const char* kCaption = "Bridge Wizard";

// Millimetres per display unit: a field value times this gives millimetres, and millimetres
// divided by it give the field value, so 45 mm shows as 4.5 in centimetres. An unknown unit counts
// as millimetres.
double UnitFactor(int32_t unit) {
    if (unit == kUnitCentimetres) return 10.0;
    if (unit == kUnitInches) return 25.4;
    return 1.0;
}

wxString ProfileLabel(const std::string& label, const ClearanceProfile& profile, int32_t unit) {
    return wxString::FromUTF8(label + " (" + FormatWizardLength(profile.clearance, unit) + ")");
}

// A missing entry shows as 0 mm instead of being dereferenced, and snprintf cuts a text that would
// overrun the buffer.
wxString SpanButtonLabel(const char* kind, const CatalogEntry* entry, const std::string& article) {
    char text[128];
    std::snprintf(text, sizeof text, "Add %s\n(%s, %.0f mm)", kind, article.c_str(), entry ? entry->length : 0.0);
    return wxString::FromUTF8(text);
}

}  // namespace

// The device context is created before the test because a paint handler has to create one even
// when it draws nothing.
void ElevationPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    if (kit && plan) DrawBridgeElevation(dc, GetClientSize(), *kit, *plan, unit);
}

// Works on its own copy of the kit. The controls are built top to bottom, and the order matters in
// places: the grade row takes its parent from the clearance field, and the first Recompute reads
// or fills almost all of them.
BridgeWizardDialog::BridgeWizardDialog(wxWindow* parent, int32_t trackSystem, const BridgeKit& kit, int32_t unit)
    : wxDialog(parent, wxID_ANY, "Bridge Wizard (Experimental)", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      kit_(kit),
      unit_(unit),
      factor_(UnitFactor(unit)) {
    plan_.system = trackSystem;
    plan_.spans = {kit_.trussArticle, kit_.archArticle, kit_.archArticle, kit_.trussArticle};
    plan_.stepLength = kit_.stepLength;
    plan_.stacks = kit_.catalogProfiles;
    plan_.grade = 5.0;
    const wxString unitLabel = unit == kUnitCentimetres ? " cm" : unit == kUnitInches ? " in" : " mm";

    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* clearanceBox = new wxStaticBoxSizer(wxVERTICAL, this, "1. Clearance - what runs UNDER the bridge?");
    // The controls of this group are children of the static box, not of the dialog, which is how
    // wxWidgets wants a static box sizer to be filled.
    wxWindow* boxWindow = clearanceBox->GetStaticBox();
    // Limits, start and step are millimetres divided by the factor: 10 to 300 mm in steps of 0.5
    // mm become 1 to 30 in steps of 0.05 in centimetres. The start is the low profile's clearance,
    // or 45 mm without one.
    clearanceSpin_ = new DecimalSpinField(boxWindow, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                          wxSP_ARROW_KEYS, 10.0 / factor_, 300.0 / factor_,
                                          (kit_.low ? kit_.low->clearance : 45.0) / factor_, 0.5 / factor_, "clearance");
    // In centimetres and inches a step is below a tenth, so one decimal would hide it.
    clearanceSpin_->SetDigits(unit == kUnitMillimetres ? 1 : 2);
    SetWidthAtLeastNatural(clearanceSpin_, 90);
    auto* customRow = new wxBoxSizer(wxHORIZONTAL);
    // This test stands for both profiles: the high one is dereferenced below without a test of its
    // own, so a kit must set both or neither.
    if (kit_.low) {
        // wxRB_GROUP on the first button starts the group and the next two join it, so these three
        // must be created in this order.
        lowRadio_ = new wxRadioButton(boxWindow, wxID_ANY, ProfileLabel(kit_.lowLabel, *kit_.low, unit),
                                      wxDefaultPosition, wxDefaultSize, wxRB_GROUP, wxDefaultValidator, "low");
        highRadio_ = new wxRadioButton(boxWindow, wxID_ANY, ProfileLabel(kit_.highLabel, *kit_.high, unit),
                                       wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "high");
        customRadio_ = new wxRadioButton(boxWindow, wxID_ANY, "Custom clearance:", wxDefaultPosition, wxDefaultSize,
                                         0, wxDefaultValidator, "custom");
        lowRadio_->SetValue(true);
        clearanceBox->Add(lowRadio_, 0, wxALL, 4);
        clearanceBox->Add(highRadio_, 0, wxALL, 4);
        customRow->Add(customRadio_, 0, wxALIGN_CENTER_VERTICAL);
    } else {
        clearanceBox->Add(new wxStaticText(boxWindow, wxID_ANY,
                                           "Z track: no Marklin pillar table yet - custom clearance only."),
                          0, wxALL, 4);
        customRow->Add(new wxStaticText(boxWindow, wxID_ANY, "Clearance:"), 0, wxALIGN_CENTER_VERTICAL);
    }
    customRow->Add(clearanceSpin_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    customRow->Add(new wxStaticText(boxWindow, wxID_ANY, unitLabel), 0, wxALIGN_CENTER_VERTICAL);
    AddGradeRow(customRow);
    clearanceBox->Add(customRow, 0, wxALL, 4);
    column->Add(clearanceBox, 0, wxEXPAND | wxALL, 8);

    auto* compositionBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "2. Bridge composition (left to right)");
    wxWindow* compWindow = compositionBox->GetStaticBox();
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    const char* straightKind = kit_.truss && kit_.truss->length < 150.0 ? "Girder" : "Truss";
    auto addButton = [&](const wxString& label, const char* name, void (BridgeWizardDialog::*handler)(wxCommandEvent&)) {
        auto* button = new wxButton(compWindow, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, name);
        button->Bind(wxEVT_BUTTON, handler, this);
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 2);
    };
    addButton(SpanButtonLabel(straightKind, kit_.truss, kit_.trussArticle), "addStraight",
              &BridgeWizardDialog::OnAddStraightSpan);
    addButton(SpanButtonLabel("Arch", kit_.arch, kit_.archArticle), "addArch", &BridgeWizardDialog::OnAddArch);
    addButton("Remove selected", "remove", &BridgeWizardDialog::OnRemoveSelected);
    addButton("Move up (west)", "moveUp", &BridgeWizardDialog::OnMoveUp);
    addButton("Move down (east)", "moveDown", &BridgeWizardDialog::OnMoveDown);
    addButton("Clear", "clear", &BridgeWizardDialog::OnClear);
    compositionBox->Add(buttons, 0, wxALL, 4);
    composition_ = new wxListBox(compWindow, wxID_ANY, wxDefaultPosition, wxSize(240, 96), 0, nullptr, wxLB_SINGLE,
                                 wxDefaultValidator, "spans");
    compositionBox->Add(composition_, 1, wxEXPAND | wxALL, 4);
    column->Add(compositionBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    elevation_ = new ElevationPanel(this, wxID_ANY, wxDefaultPosition, wxSize(760, 240), wxTAB_TRAVERSAL, "elevation");
    // wxAutoBufferedPaintDC requires this style; it also stops the background from being erased
    // before each paint, which would flicker.
    elevation_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The panel reads the dialog's own kit and plan through pointers, so a changed plan needs a
    // Refresh and no handing over.
    elevation_->kit = &kit_;
    elevation_->plan = &plan_;
    elevation_->unit = unit;
    elevation_->Bind(wxEVT_PAINT, &ElevationPanel::OnPaint, elevation_);
    column->Add(elevation_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    summary_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 150),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP, wxDefaultValidator, "summary");
    summary_->SetFont(wxFont(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    column->Add(summary_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->AddStretchSpacer();
    buttonRow->Add(new wxButton(this, wxID_OK, "OK - then click the canvas to place"), 0, wxRIGHT, 8);
    buttonRow->Add(new wxButton(this, wxID_CANCEL));
    column->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    SetSizerAndFit(column);
    // This replaces the minimum that SetSizerAndFit derived from the content. IncTo then raises
    // each dimension separately and never shrinks one: a fitted 900 x 500 becomes 900 x 640.
    SetMinSize(wxSize(820, 640));
    wxSize size = GetSize();
    size.IncTo(wxSize(820, 640));
    SetSize(size);
    CentreOnParent();

    // The radio buttons are created together, so one null test covers the three.
    if (lowRadio_) {
        for (wxRadioButton* radio : {lowRadio_, highRadio_, customRadio_})
            radio->Bind(wxEVT_RADIOBUTTON, &BridgeWizardDialog::OnClearanceChoice, this);
    }
    clearanceSpin_->Bind(wxEVT_SPINCTRLDOUBLE, &BridgeWizardDialog::OnCustomValueChanged, this);
    // Comes last because it fills the list and the summary and reads both number fields, which
    // must exist by now.
    Recompute();
}

// Must run after clearanceSpin_ is created, whose parent it shares. The grade is in percent, from
// 2 to 12 in steps of 0.5, and needs no unit conversion.
void BridgeWizardDialog::AddGradeRow(wxSizer* row) {
    wxWindow* parent = clearanceSpin_->GetParent();
    row->AddSpacer(18);
    row->Add(new wxStaticText(parent, wxID_ANY, "Grade:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    gradeSpin_ = new DecimalSpinField(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxSP_ARROW_KEYS, 2.0, 12.0, 5.0, 0.5, "grade");
    gradeSpin_->SetDigits(1);
    SetWidthAtLeastNatural(gradeSpin_, 70);
    gradeSpin_->SetToolTip(
        "Grade for CUSTOM clearances only (Marklin recommends 5%).\nSteeper = shorter wings but harder pulling; the "
        "catalog\ntable options above always use the printed Marklin profile.");
    gradeSpin_->Bind(wxEVT_SPINCTRLDOUBLE, &BridgeWizardDialog::OnCustomValueChanged, this);
    row->Add(gradeSpin_, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(parent, wxID_ANY, " %"), 0, wxALIGN_CENTER_VERTICAL);
}

// Turns the state of the controls into the plan, then redraws everything derived from it. Without
// radio buttons no profile is found and the custom branch runs, so a kit without catalog profiles
// needs no special case.
void BridgeWizardDialog::Recompute() {
    const ClearanceProfile* profile = nullptr;
    if (kit_.low && lowRadio_ && lowRadio_->GetValue())
        profile = kit_.low;
    else if (kit_.high && highRadio_ && highRadio_->GetValue())
        profile = kit_.high;
    if (profile) {
        plan_.deckHeight = profile->clearance;
        plan_.heights = ProfileHeights(*profile);
        plan_.rampStructures = profile->rampStructures;
        plan_.synthesized = false;
    } else {
        // Back from the display unit to millimetres: 2 in inches gives a deck height of 50.8.
        plan_.deckHeight = TypedSpinValue(clearanceSpin_) * factor_;
        plan_.grade = TypedSpinValue(gradeSpin_);
        plan_.heights = SynthesizeRampProfile(plan_.deckHeight, kit_.stepLength, plan_.grade);
        plan_.synthesized = true;
        // The heights list one value per ramp piece plus the deck, so taking off 4 leaves three
        // pieces per side as lead straights: 10 heights mean 9 pieces, 6 of them structures. The
        // cast comes before the subtraction because an unsigned size below 4 would wrap around;
        // max keeps at least one structure.
        plan_.rampStructures = std::max(1, static_cast<int>(plan_.heights.size()) - 4);
    }

    // Clearing also drops the selection, so a caller that wants a row selected has to set it after
    // Recompute.
    composition_->Clear();
    const TrackCatalog& catalog = GetTrackCatalog();
    for (size_t k = 0; k < plan_.spans.size(); ++k) {
        const CatalogEntry* entry = catalog.Find(plan_.spans[k]);
        char number[32];
        std::snprintf(number, sizeof number, "%d (W->E)  ", static_cast<int>(k) + 1);
        // An article the catalog does not know is listed by its number, so rows and spans keep the
        // same indices.
        composition_->Append(wxString::FromUTF8(std::string(number) + (entry ? entry->name : plan_.spans[k])));
    }
    summary_->SetValue(wxString::FromUTF8(BridgeSummaryText(kit_, plan_, unit_)));
    // This just marks the panel as outdated; the drawing happens when its paint event arrives.
    elevation_->Refresh();
}

void BridgeWizardDialog::InsertSpan(const std::string& article) {
    // The selection has to be read before Recompute empties the list. Without one it is -1, which
    // appends the span at the end.
    const int row = InsertBridgeSpan(plan_.spans, composition_->GetSelection(), article);
    Recompute();
    composition_->SetSelection(row);
}

void BridgeWizardDialog::MoveSelectedSpan(int direction) {
    const int selected = composition_->GetSelection();
    if (selected == wxNOT_FOUND) return;
    const int target = MoveBridgeSpan(plan_.spans, selected, direction);
    // An unchanged row means the span is already at that end; leaving here keeps the list and its
    // selection as they are.
    if (target == selected) return;
    Recompute();
    composition_->SetSelection(target);
}

void BridgeWizardDialog::OnClearanceChoice(wxCommandEvent&) { Recompute(); }

// Serves both the clearance and the grade field: changing either one switches to the custom
// choice. Setting a radio button from code sends no event, so Recompute is called directly.
void BridgeWizardDialog::OnCustomValueChanged(wxSpinDoubleEvent&) {
    if (customRadio_) customRadio_->SetValue(true);
    Recompute();
}

void BridgeWizardDialog::OnAddStraightSpan(wxCommandEvent&) { InsertSpan(kit_.trussArticle); }

void BridgeWizardDialog::OnAddArch(wxCommandEvent&) { InsertSpan(kit_.archArticle); }

void BridgeWizardDialog::OnMoveUp(wxCommandEvent&) { MoveSelectedSpan(-1); }

void BridgeWizardDialog::OnMoveDown(wxCommandEvent&) { MoveSelectedSpan(1); }

void BridgeWizardDialog::OnRemoveSelected(wxCommandEvent&) {
    const int selected = composition_->GetSelection();
    // Without a selection the row is -1, which is no index into the spans.
    if (selected == wxNOT_FOUND) return;
    RemoveBridgeSpan(plan_.spans, selected);
    Recompute();
}

// An empty composition is allowed while editing; RunBridgeWizard refuses it on OK.
void BridgeWizardDialog::OnClear(wxCommandEvent&) {
    plan_.spans.clear();
    Recompute();
}

bool RunBridgeWizard(wxWindow* parent, LayoutDocument& document, int32_t trackSystem) {
    BridgeKit kit;
    std::string error;
    if (!SetUpBridgeKit(trackSystem, kit, error)) {
        // rfind with position 0 tests for a prefix. An error that starts with the wizard's name is
        // a complete message and is shown as it is; anything else is taken as the list of missing
        // pieces and gets a heading.
        const std::string text = error.rfind("The Bridge Wizard", 0) == 0
                                     ? error
                                     : "The catalog is missing bridge pieces for this system:\n" + error;
        wxMessageBox(wxString::FromUTF8(text), kCaption, wxOK | wxICON_INFORMATION, parent);
        return false;
    }
    BridgeWizardDialog dialog(parent, trackSystem, kit, document.units);
    bool result = false;
    if (dialog.ShowModal() == wxID_OK) {
        if (dialog.Plan().spans.empty()) {
            wxMessageBox("The bridge needs at least one span (truss or arch).", kCaption, wxOK | wxICON_INFORMATION,
                         parent);
        } else {
            // Plan returns a reference into the local dialog, so the plan is copied here before
            // the dialog goes out of scope.
            GetPendingBridge().plan = dialog.Plan();
            result = true;
        }
    }
    // Cancel or an empty composition also clears a bridge still waiting from an earlier run: its
    // plan stays stored, but without the flag it is not placed.
    GetPendingBridge().pending = result;
    return result;
}
