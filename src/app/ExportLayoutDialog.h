#pragma once

#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "app/FileDialogParts.h"

// The Export Layout dialog: the layouts folder's files by name, sorted, a
// destination folder and the name to save the copy under.
class ExportLayoutDialog : public wxDialog {
public:
    // `files` as ListLayoutFiles gives them; the row named like `layoutName`
    // (ignoring case) starts selected.
    ExportLayoutDialog(wxWindow* parent, const std::vector<wxString>& files, const wxString& layoutName,
                       const wxString& folder);

    wxString SelectedPath() const { return list_->SelectedPath(); }

    FileListBox* List() const { return list_; }
    wxTextCtrl* DestinationField() const { return destinationField_; }
    wxTextCtrl* NameField() const { return nameField_; }
    wxButton* ExportButton() const { return exportButton_; }

private:
    void OnBrowse();
    void OnSelect();
    void UpdateExportButton();

    FileListBox* list_ = nullptr;
    wxTextCtrl* destinationField_ = nullptr;
    wxTextCtrl* nameField_ = nullptr;
    wxButton* exportButton_ = nullptr;
};
