#pragma once

#include <cstdint>

#include <wx/dialog.h>
#include <wx/spinctrl.h>

class wxFlexGridSizer;

// The modal "Rectangle" dialog of the Rectangle command: the width and height
// (depth on the plan) of a rectangular shape in the display unit, handed back in
// mm. Controls carry window names ("widthSpin", "heightSpin").
class RectangleDialog : public wxDialog {
public:
    RectangleDialog(wxWindow* parent, int32_t unit, double widthMm, double heightMm);
    ~RectangleDialog() override;

    int32_t unit;
    double widthMm;
    double heightMm;
    wxSpinCtrlDouble* widthSpin = nullptr;
    wxSpinCtrlDouble* heightSpin = nullptr;

    void OnOK(wxCommandEvent& event);
    // A grid row: the label, a spin control in the display unit and the unit text.
    void AddSizeRow(const wxString& label, wxSpinCtrlDouble*& spin, double valueMm);

private:
    wxFlexGridSizer* grid_ = nullptr;
};
