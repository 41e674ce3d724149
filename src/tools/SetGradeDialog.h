#pragma once

#include <cstdint>

#include <wx/dialog.h>

class wxRadioButton;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxStaticText;
class wxCommandEvent;

// "Elevation Wizard - Set Grade": the grade in per cent and its direction for a
// run starting at a picked piece. It only gathers the values.
class SetGradeDialog : public wxDialog {
public:
    // pieceName is the catalog entry's display name (UTF-8); z in mm, shown in the unit.
    SetGradeDialog(wxWindow* parent, const wxString& pieceName, double z, int32_t units);

    double Percent() const;
    bool Up() const;

    wxRadioButton* upButton = nullptr;
    wxRadioButton* downButton = nullptr;
    wxSpinCtrlDouble* gradeSpin = nullptr;
    wxStaticText* degreeLabel = nullptr;

private:
    void OnSpin(wxSpinDoubleEvent& event);
    void OnSpinText(wxCommandEvent& event);
};
