#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

class wxListBox;
class wxStaticText;
class wxCommandEvent;

// The list from which the user picks one fill of a gap or a run: a text above,
// one line per fill (the first chosen), Place and Cancel. A double-click places.
class FillChoiceDialog : public wxDialog {
public:
    FillChoiceDialog(wxWindow* parent, const wxString& title, const wxSize& size, const wxString& headerText,
                     const std::vector<std::string>& lines);

    // The chosen line after Place, -1 when none is chosen.
    int Choice() const;

    wxStaticText* header = nullptr;
    wxListBox* list = nullptr;

private:
    void OnDoubleClick(wxCommandEvent& event);
};

// Shows the dialog modally: the chosen line, or -1 for Cancel or no choice.
int ChooseFill(wxWindow* parent, const wxString& title, const wxSize& size, const wxString& header,
               const std::vector<std::string>& lines);
