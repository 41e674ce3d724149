/*
 * Connects the folder field, file list, name field and Import button. A change of the folder text
 * refills the list, choosing a row copies that file's name into the name field, and a change of
 * row or name works out anew whether Import is possible.
 */
#include "app/ImportLayoutDialog.h"

#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/stattext.h>

ImportLayoutDialog::ImportLayoutDialog(wxWindow* parent, const wxString& folder)
    : wxDialog(parent, wxID_ANY, "Import Layout", wxDefaultPosition, wxSize(440, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    folderField_ = new wxTextCtrl(this, wxID_ANY, folder);
    auto* browse = new wxButton(this, wxID_ANY, "Browse...");
    sizer->Add(LabelledRow(this, "Source folder:", folderField_, browse), 0, wxEXPAND | wxALL, 8);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Layout files in this folder:"), 0, wxLEFT | wxRIGHT, 8);
    list_ = new FileListBox(this);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 8);
    nameField_ = new wxTextCtrl(this, wxID_ANY, wxString());
    sizer->Add(LabelledRow(this, "Import as:", nameField_), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    importButton_ = new wxButton(this, wxID_OK, "Import");
    sizer->Add(OkCancelRow(this, importButton_), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(sizer);

    importButton_->Disable();
    // Called directly because the field received its folder text before its handler is bound
    // below.
    FillList();

    folderField_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { FillList(); });
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(); });
    // A double click stands for pressing Import, so it does nothing while that button is disabled.
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (importButton_->IsEnabled())
            EndModal(wxID_OK);
    });
    nameField_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateImportButton(); });

    Layout();
    Centre();
}

void ImportLayoutDialog::FillList() {
    // GetValue returns a copy, so the trim leaves the text the user is typing alone.
    wxString folder = folderField_->GetValue();
    list_->SetRows(RowsByFullName(ListLayoutFiles(folder.Trim(true).Trim(false))));
}

void ImportLayoutDialog::OnBrowse() {
    wxDirDialog chooser(this, "Choose folder containing layout file", folderField_->GetValue());
    if (chooser.ShowModal() != wxID_OK)
        return;
    // ChangeValue sends no text event, so the list is refilled by hand; SetValue would fill it a
    // second time through the handler.
    folderField_->ChangeValue(chooser.GetPath());
    FillList();
}

void ImportLayoutDialog::OnSelect() {
    const wxString path = SelectedPath();
    // Without a path the typed name stays. Otherwise "Yard.qrv" proposes "Yard", again without an
    // event, which is why the button is updated explicitly.
    if (!path.empty())
        nameField_->ChangeValue(wxFileName(path).GetName());
    UpdateImportButton();
}

void ImportLayoutDialog::UpdateImportButton() {
    importButton_->Enable(list_->GetSelection() != wxNOT_FOUND && !nameField_->GetValue().empty());
}

wxString ImportLayoutDialog::ImportName() const {
    wxString name = nameField_->GetValue();
    return name.Trim(true).Trim(false);
}
