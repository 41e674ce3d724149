/*
 * Holds the parts the file dialogs share: a list that knows the file behind each row, and helpers
 * for the start focus and the rows of controls. The list finds a file by using the selected row's
 * number as an index into its own vector, so both must keep the same order.
 */
#include "app/FileDialogParts.h"

#include <wx/stattext.h>

// The style leaves out sorting: a list that sorted its entries itself would no longer match rows_
// by index.
FileListBox::FileListBox(wxWindow* parent)
    : wxListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE) {}

// Replaces the old rows and drops the selection. Row i of the list is always rows_[i], so entries
// must not be added or removed past this method.
void FileListBox::SetRows(std::vector<FileRow> rows) {
    rows_ = std::move(rows);
    Clear();
    for (const FileRow& row : rows_)
        Append(row.text);
}

wxString FileListBox::SelectedPath() const {
    const int row = GetSelection();
    if (row == wxNOT_FOUND || static_cast<size_t>(row) >= rows_.size())
        return wxString();
    return rows_[static_cast<size_t>(row)].path;
}

void KeepListUnselectedAtStart(wxWindow* dialog, wxListBox* list) {
    if (list->GetSelection() != wxNOT_FOUND)
        return;
    // The buttons must already exist when this runs; without a Cancel button the focus stays where
    // it was.
    if (wxWindow* cancel = dialog->FindWindow(wxID_CANCEL))
        cancel->SetFocus();
}

wxBoxSizer* LabelledRow(wxWindow* parent, const wxString& label, wxWindow* field, wxWindow* button) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL);
    if (button)
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    return row;
}

// The caller creates the OK button, with the same parent, before this call. Cancel is created
// after it and so follows it in the tab order.
wxBoxSizer* OkCancelRow(wxWindow* parent, wxButton* ok) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    row->Add(ok, 0, wxRIGHT, 8);
    row->Add(new wxButton(parent, wxID_CANCEL, "Cancel"), 0);
    return row;
}
