#pragma once

#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>

#include "app/FileDialogParts.h"

// The Open Layout list: the layouts folder's files by name, sorted; "Open" and
// "Delete..." act on the selected row's file.
class OpenLayoutDialog : public wxDialog {
public:
    // `files` as ListLayoutFiles gives them; `deleted` hears of every file removed.
    OpenLayoutDialog(wxWindow* parent, std::vector<wxString> files, std::function<void(const wxString&)> deleted);

    wxString SelectedPath() const { return list_->SelectedPath(); }
    // Asks, then removes the selected row's file and its row.
    void DeleteSelected();

    FileListBox* List() const { return list_; }
    wxButton* OpenButton() const { return openButton_; }
    wxButton* DeleteButton() const { return deleteButton_; }

private:
    void FillList();
    void UpdateButtons();

    std::vector<wxString> files_;
    std::function<void(const wxString&)> deleted_;
    FileListBox* list_ = nullptr;
    wxButton* openButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;
};
