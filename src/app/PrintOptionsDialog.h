/*
 * Edits a private copy of the print options. The constructor takes the caller's set by const
 * reference, so the caller's own object is not changed through it; whoever opens the dialog reads
 * Options() afterwards to get the result.
 */
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "app/PrintOptions.h"

inline constexpr int kIdPrintScaling = 6001;

// "Print Options": scaling, levels, colour and what else to print.
class PrintOptionsDialog : public wxDialog {
public:
    PrintOptionsDialog(wxWindow* parent, const PrintOptions& options);

    // As built, or as the controls stood when OK was pressed.
    const PrintOptions& Options() const { return options_; }

    wxRadioBox* ScalingBox() const { return scaling_; }
    wxStaticText* ScaleLabel() const { return scaleLabel_; }
    wxSpinCtrl* ScaleField() const { return scaleN_; }
    wxStaticText* PercentLabel() const { return percentLabel_; }
    wxSpinCtrl* PercentField() const { return percent_; }
    wxRadioBox* LevelsBox() const { return levels_; }
    wxRadioBox* ColourBox() const { return colour_; }
    wxCheckBox* GridBox() const { return grid_; }
    wxCheckBox* OutlineBox() const { return outline_; }

private:
    void OnOK(wxCommandEvent& event);
    void OnScalingChoice(wxCommandEvent& event);
    void UpdateScaleRows();

    PrintOptions options_;
    // These plain pointers own nothing: wxWidgets destroys child controls together with their
    // parent window, so no code here should delete them.
    wxRadioBox* scaling_ = nullptr;
    wxStaticText* scaleLabel_ = nullptr;
    wxSpinCtrl* scaleN_ = nullptr;
    wxStaticText* percentLabel_ = nullptr;
    wxSpinCtrl* percent_ = nullptr;
    wxRadioBox* levels_ = nullptr;
    wxRadioBox* colour_ = nullptr;
    wxCheckBox* grid_ = nullptr;
    wxCheckBox* outline_ = nullptr;

    // Needs a matching wxBEGIN_EVENT_TABLE block in one source file.
    wxDECLARE_EVENT_TABLE();
};
