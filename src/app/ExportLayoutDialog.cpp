/*
 * Lets the user pick a layout, a destination folder and a new name, and keeps the Export button in
 * step with those choices. Selecting a row copies its text into the name field, which can then be
 * edited. Both the selection and the typing lead to UpdateExportButton. The dialog copies no file
 * itself: it ends with a modal result, and the caller reads the path and the fields.
 */
#include "app/ExportLayoutDialog.h"

#include <wx/dirdlg.h>
#include <wx/stattext.h>

ExportLayoutDialog::ExportLayoutDialog(wxWindow* parent, const std::vector<wxString>& files,
                                       const wxString& layoutName, const wxString& folder)
    : wxDialog(parent, wxID_ANY, "Export Layout", wxDefaultPosition, wxSize(440, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Choose a layout to export:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    list_ = new FileListBox(this);
    // The rows must be in place before the search for the start selection below.
    list_->SetRows(RowsByName(files));
    sizer->Add(list_, 1, wxEXPAND | wxALL, 8);
    destinationField_ = new wxTextCtrl(this, wxID_ANY, folder);
    auto* browse = new wxButton(this, wxID_ANY, "Browse...");
    sizer->Add(LabelledRow(this, "Destination:", destinationField_, browse), 0,
               wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    nameField_ = new wxTextCtrl(this, wxID_ANY, wxString());
    sizer->Add(LabelledRow(this, "Save as (no extension):", nameField_), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
               8);
    exportButton_ = new wxButton(this, wxID_OK, "Export");
    sizer->Add(OkCancelRow(this, exportButton_), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(sizer);

    // With an empty layout name no row is selected and the name field starts empty.
    if (!layoutName.empty())
        for (size_t i = 0; i < list_->Rows().size(); ++i)
            if (list_->Rows()[i].text.IsSameAs(layoutName, false)) {
                list_->SetSelection(static_cast<int>(i));
                break;
            }
    // Setting the selection from code sends no list event, so the name is filled in here as
    // OnSelect would do it.
    if (list_->GetSelection() != wxNOT_FOUND)
        nameField_->ChangeValue(list_->GetStringSelection());
    // ChangeValue sends no text event either, so the button's first state has to be set by hand.
    UpdateExportButton();

    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(); });
    // A double-click counts as pressing Export, but only while the button is enabled; with a blank
    // name it does nothing.
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (exportButton_->IsEnabled())
            EndModal(wxID_OK);
    });
    nameField_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateExportButton(); });

    Layout();
    Centre();
    // Comes last because it looks at the final selection and needs the Cancel button that
    // OkCancelRow made.
    KeepListUnselectedAtStart(this, list_);
}

void ExportLayoutDialog::OnBrowse() {
    wxDirDialog chooser(this, "Choose destination folder", destinationField_->GetValue());
    if (chooser.ShowModal() == wxID_OK)
        destinationField_->ChangeValue(chooser.GetPath());
}

// Picking another row overwrites a name the user has typed. The explicit update is needed because
// ChangeValue does not trigger the field's handler.
void ExportLayoutDialog::OnSelect() {
    if (list_->GetSelection() != wxNOT_FOUND)
        nameField_->ChangeValue(list_->GetStringSelection());
    UpdateExportButton();
}

// Trims a copy, so the text in the field stays as typed. Cutting blanks on the right is enough for
// the test: "   " becomes empty and disables the button, while "  a" does not.
void ExportLayoutDialog::UpdateExportButton() {
    wxString name = nameField_->GetValue();
    exportButton_->Enable(list_->GetSelection() != wxNOT_FOUND && !name.Trim(true).empty());
}
