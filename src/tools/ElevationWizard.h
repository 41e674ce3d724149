#pragma once

#include <wx/dialog.h>

class wxRadioButton;
class wxCommandEvent;
class wxCloseEvent;

// The welcome dialog of the Elevation Wizard: Next ends it with OK and the chosen
// mode (1 Set Grade, 2 Set Target Height); Cancel or closing leaves mode 0.
class ElevationWizard : public wxDialog {
public:
    explicit ElevationWizard(wxWindow* parent);

    int mode = 0;
    wxRadioButton* setGradeButton = nullptr;
    wxRadioButton* targetHeightButton = nullptr;

    void OnNext(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    void OnClose(wxCloseEvent& event);
};
