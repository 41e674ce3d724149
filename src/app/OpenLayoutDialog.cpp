/*
 * Lets the user pick a layout file to open or delete. The dialog keeps its own copy of the file
 * list and rebuilds the rows from it, so a deletion changes files_ first and then calls FillList.
 * Both buttons follow the selection through UpdateButtons, and the owner learns of a removal
 * through the callback.
 */
#include "app/OpenLayoutDialog.h"

#include <algorithm>

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

OpenLayoutDialog::OpenLayoutDialog(wxWindow* parent, std::vector<wxString> files,
                                   std::function<void(const wxString&)> deleted)
    : wxDialog(parent, wxID_ANY, "Open Layout", wxDefaultPosition, wxSize(320, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      files_(std::move(files)),
      deleted_(std::move(deleted)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    list_ = new FileListBox(this);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 8);

    deleteButton_ = new wxButton(this, wxID_ANY, "Delete...");
    openButton_ = new wxButton(this, wxID_OK, "Open");
    wxBoxSizer* buttons = OkCancelRow(this, openButton_);
    buttons->Prepend(deleteButton_, 0);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(sizer);

    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        // A double click can land where no row is selected, and must not close the dialog with OK
        // then.
        if (list_->GetSelection() != wxNOT_FOUND)
            EndModal(wxID_OK);
    });
    deleteButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); });

    FillList();
    Layout();
    Centre();
    KeepListUnselectedAtStart(this, list_);
}

void OpenLayoutDialog::FillList() {
    list_->SetRows(RowsByName(files_));
    UpdateButtons();
}

void OpenLayoutDialog::UpdateButtons() {
    const bool selected = list_->GetSelection() != wxNOT_FOUND;
    openButton_->Enable(selected);
    deleteButton_->Enable(selected);
}

void OpenLayoutDialog::DeleteSelected() {
    const wxString path = SelectedPath();
    if (path.empty())
        return;
    if (wxMessageBox(wxString::Format("Delete layout \"%s\"?\n\nThis cannot be undone.", list_->GetStringSelection()),
                     "Delete Layout", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) != wxYES)
        return;
    // Declared outside the block so that log suppression ends before the message box is shown.
    bool removed;
    {
        wxLogNull quiet;  // the failure gets its own box
        removed = wxRemoveFile(path);
    }
    // On failure the list and files_ stay as they were, so the row can be tried again.
    if (!removed) {
        wxMessageBox("Could not delete:\n" + path, "Delete Failed", wxOK | wxICON_ERROR, this);
        return;
    }
    files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
    // Rows of the same name now stand for the next file of that name.
    FillList();
    // Called last, when the list no longer holds the file; path is a local copy and outlives its
    // row.
    deleted_(path);
}
