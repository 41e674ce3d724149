/*
 * Shows a list of prepared lines under a header and returns the index of the one picked, or -1
 * when the user backs out. ChooseFill runs the dialog modally and reads the choice while the
 * dialog still exists.
 */
#include "tools/FillChoiceDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

FillChoiceDialog::FillChoiceDialog(wxWindow* parent, const wxString& title, const wxSize& size,
                                   const wxString& headerText, const std::vector<std::string>& lines)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    header = new wxStaticText(this, wxID_ANY, headerText);
    top->Add(header, 0, wxALL, 10);
    list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    for (const std::string& line : lines) list->Append(wxString::FromUTF8(line));
    // Preselects the first row so that Place works at once; an empty list has no row 0 to select.
    if (!lines.empty()) list->SetSelection(0);
    top->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "Place"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(top);
    // The caller's size is kept instead of fitting to the content; the list takes up the spare
    // height.
    SetSize(size);
    Centre();
    list->Bind(wxEVT_LISTBOX_DCLICK, &FillChoiceDialog::OnDoubleClick, this);
}

// Rows are appended in order and the list is not sorted, so the row is also the index into the
// lines passed in.
int FillChoiceDialog::Choice() const { return list->GetSelection(); }

// A double click accepts the row just like Place.
void FillChoiceDialog::OnDoubleClick(wxCommandEvent&) { EndModal(wxID_OK); }

int ChooseFill(wxWindow* parent, const wxString& title, const wxSize& size, const wxString& header,
               const std::vector<std::string>& lines) {
    FillChoiceDialog dialog(parent, title, size, header, lines);
    if (dialog.ShowModal() != wxID_OK) return -1;
    const int choice = dialog.Choice();
    // Place on an empty list has no selection and is reported like Cancel.
    return choice == wxNOT_FOUND ? -1 : choice;
}
