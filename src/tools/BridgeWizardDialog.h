#pragma once

#include <cstdint>

#include <wx/dialog.h>
#include <wx/panel.h>

#include "model/LayoutDocument.h"
#include "tools/BridgeProfiles.h"

class wxListBox;
class wxRadioButton;
class wxSizer;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxTextCtrl;

// The side elevation inside the Bridge Wizard: a plain panel that paints the
// dialog's kit and plan.
class ElevationPanel : public wxPanel {
public:
    using wxPanel::wxPanel;

    const BridgeKit* kit = nullptr;
    const BridgePlan* plan = nullptr;
    int32_t unit = kUnitMillimetres;

    void OnPaint(wxPaintEvent& event);
};

// Composes a bridge: clearance, grade of a custom ramp and spans west to east.
// Every change recomputes the plan, the summary and the elevation. Controls
// carry names for tests: "low", "high", "custom", "clearance", "grade",
// "spans", "summary", "elevation", and the buttons "addStraight", "addArch",
// "remove", "moveUp", "moveDown", "clear".
class BridgeWizardDialog : public wxDialog {
public:
    BridgeWizardDialog(wxWindow* parent, int32_t trackSystem, const BridgeKit& kit, int32_t unit);

    const BridgePlan& Plan() const { return plan_; }
    ElevationPanel* Elevation() const { return elevation_; }

    void AddGradeRow(wxSizer* row);
    void Recompute();
    void InsertSpan(const std::string& article);
    void MoveSelectedSpan(int direction);

private:
    void OnClearanceChoice(wxCommandEvent& event);
    void OnCustomValueChanged(wxSpinDoubleEvent& event);
    void OnAddStraightSpan(wxCommandEvent& event);
    void OnAddArch(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnRemoveSelected(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);

    BridgeKit kit_;
    BridgePlan plan_;
    int32_t unit_;
    double factor_;
    wxRadioButton* lowRadio_ = nullptr;
    wxRadioButton* highRadio_ = nullptr;
    wxRadioButton* customRadio_ = nullptr;
    wxSpinCtrlDouble* clearanceSpin_ = nullptr;
    wxSpinCtrlDouble* gradeSpin_ = nullptr;
    wxListBox* composition_ = nullptr;
    ElevationPanel* elevation_ = nullptr;
    wxTextCtrl* summary_ = nullptr;
};

// The whole command: sets up the kit, shows the dialog and keeps its plan as
// the pending bridge after OK with at least one span; true when one is pending.
bool RunBridgeWizard(wxWindow* parent, LayoutDocument& document, int32_t trackSystem);
