#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "app/FileDialogParts.h"

// The Import Layout dialog: a source folder, its layout files by full name,
// sorted, and the name to import the chosen file under.
class ImportLayoutDialog : public wxDialog {
public:
    ImportLayoutDialog(wxWindow* parent, const wxString& folder);

    wxString SelectedPath() const { return list_->SelectedPath(); }
    // The "Import as:" text, trimmed at both ends.
    wxString ImportName() const;
    // Lists the layout files of the folder field's folder.
    void FillList();

    wxTextCtrl* FolderField() const { return folderField_; }
    FileListBox* List() const { return list_; }
    wxTextCtrl* NameField() const { return nameField_; }
    wxButton* ImportButton() const { return importButton_; }

private:
    void OnBrowse();
    void OnSelect();
    void UpdateImportButton();

    wxTextCtrl* folderField_ = nullptr;
    FileListBox* list_ = nullptr;
    wxTextCtrl* nameField_ = nullptr;
    wxButton* importButton_ = nullptr;
};
