#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "model/LevelEdits.h"

// "Manage Levels": shows, hides, adds, edits and removes the document's levels.
// It keeps no copy: row i is always the document's i-th level, and every
// change goes into the document at once.
class LevelManagerDialog : public wxDialog {
public:
    LevelManagerDialog(wxWindow* parent, LayoutDocument& document);

    void RefreshList();

    wxListCtrl* List() const { return list_; }
    wxButton* RemoveButton() const { return removeButton_; }

private:
    void OnAddLevel(wxCommandEvent& event);
    void OnRemoveLevel(wxCommandEvent& event);
    void OnItemChecked(wxListEvent& event);
    void OnItemUnchecked(wxListEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);

    // The level of a row, null for a row outside the list.
    Level* LevelAt(long row);
    long SelectedRow() const;
    void UpdateRemoveButton();

    LayoutDocument* document_;
    wxListCtrl* list_ = nullptr;
    wxButton* removeButton_ = nullptr;
};

// "Level Properties: NAME": the name, the height in the display unit and the
// level's track colour.
class LevelPropertiesDialog : public wxDialog {
public:
    LevelPropertiesDialog(wxWindow* parent, const Level& level, int32_t units);

    // The entered values, the name trimmed and the height in millimetres.
    LevelProperties Properties() const;

    wxTextCtrl* NameField() const { return name_; }
    wxSpinCtrlDouble* HeightField() const { return height_; }
    wxCheckBox* TrackColourBox() const { return trackColour_; }
    wxColourPickerCtrl* ColourPicker() const { return colour_; }

private:
    int32_t units_;
    // The stored height and the value the spin first showed for it: an untouched
    // field gives back the stored millimetres, not the rounded display value.
    double storedHeight_;
    double shownHeight_ = 0.0;
    wxTextCtrl* name_ = nullptr;
    wxSpinCtrlDouble* height_ = nullptr;
    wxCheckBox* trackColour_ = nullptr;
    wxColourPickerCtrl* colour_ = nullptr;
};
