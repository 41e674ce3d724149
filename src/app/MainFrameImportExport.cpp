/*
 * Copies layout files between the layouts folder and a folder of the user's choice. Both commands
 * follow one course: a dialog gives source and name, the name is checked, an existing target is
 * replaced only with consent, and then the copy is made. Export takes the saved file, so unsaved
 * edits are not in it. The open document changes only if the user opens an imported layout at the
 * end.
 */
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/ExportLayoutDialog.h"
#include "app/FileQuestions.h"
#include "app/ImportLayoutDialog.h"
#include "app/LayoutFileList.h"
#include "app/LayoutFileNames.h"
#include "app/LayoutImport.h"
#include "app/LayoutsFolder.h"
#include "app/MainFrame.h"
#include "platform/StandardFolders.h"

namespace {

// Where Import looks and Export writes first: the Music folder, else home.
wxString ExchangeFolder() {
    // A folder that is named but missing on disk counts as none, and the home folder is used.
    const wxString music = ImagePackageFolder();
    return !music.empty() && wxFileName::DirExists(music) ? music : wxGetHomeDir();
}

// Taken by value because Trim edits the string in place; true trims the right end, false the left.
wxString Trimmed(wxString text) {
    return text.Trim(true).Trim(false);
}

}  // namespace

void MainFrame::OnImportLayout(wxCommandEvent&) {
    wxString source, name;
    {
        ImportLayoutDialog dialog(this, ExchangeFolder());
        if (dialog.ShowModal() != wxID_OK)
            return;
        source = dialog.SelectedPath();
        name = dialog.ImportName();
    }
    if (source.empty() || name.empty())
        return;
    // Checked before the name becomes part of a path.
    const wxString refusal = CheckFileNameComponent(name);
    if (!refusal.empty()) {
        ShowFileFailure(this, refusal, "Import Failed");
        return;
    }
    const wxString target = LayoutFilePath(GetLayoutsFolder(), name);
    if (wxFileName::Exists(target) &&
        !AskToReplace(this, wxString::Format("A layout named \"%s\" already exists.\n\nReplace it?", name)))
        return;

    const ImportOutcome outcome =
        ImportLayoutFile(NarrowPath(source), NarrowPath(target), std::string(name.utf8_str()));
    // The two failure kinds are handled one by one; whatever is left counts as success.
    if (outcome.kind == ImportOutcome::kNotALayout) {
        ShowFileFailure(this,
                        "This file does not appear to be a Sorvane layout:\n\n" +
                            wxString::FromUTF8(outcome.readError),
                        "Import Failed");
        return;
    }
    if (outcome.kind == ImportOutcome::kCopyFailed) {
        ShowFileFailure(this, "Could not copy the file to:\n" + target, "Import Failed");
        return;
    }
    // The order matters: unsaved changes are asked about only after a Yes. Cancelling there keeps
    // the current layout open, and the imported file stays in the layouts folder.
    if (wxMessageBox("Imported successfully.\n\nOpen \"" + name + "\" now?", "Import", wxYES_NO | wxICON_QUESTION,
                     this) == wxYES &&
        ConfirmSaveChanges())
        OpenLayoutFile(target);
}

void MainFrame::OnExportLayout(wxCommandEvent&) {
    const std::vector<wxString> files = ListLayoutFiles(GetLayoutsFolder());
    if (files.empty()) {
        wxMessageBox("No layouts to export. Save a layout first.", "Export Layout", wxOK | wxICON_INFORMATION, this);
        return;
    }
    wxString source, folder, typed;
    {
        ExportLayoutDialog dialog(this, files, layoutName, ExchangeFolder());
        if (dialog.ShowModal() != wxID_OK)
            return;
        source = dialog.SelectedPath();
        folder = Trimmed(dialog.DestinationField()->GetValue());
        typed = Trimmed(dialog.NameField()->GetValue());
    }
    // A name of blanks alone is empty after trimming, so the export ends here without a message.
    if (source.empty() || folder.empty() || typed.empty())
        return;
    if (!wxFileName::DirExists(folder)) {
        ShowFileFailure(this, "Destination folder does not exist:\n" + folder, "Export Failed");
        return;
    }
    // The check and the target path both use this converted name, not the text as typed.
    const wxString name = ExportFileName(typed);
    const wxString refusal = CheckFileNameComponent(name);
    if (!refusal.empty()) {
        ShowFileFailure(this, refusal, "Export Failed");
        return;
    }
    const wxString target = LayoutFilePath(folder, name);
    if (wxFileName::Exists(target) &&
        !AskToReplace(this, wxString::Format("\"%s\" already exists in that folder.\n\nReplace it?", name + ".qrv")))
        return;
    if (CopyFileReplacing(NarrowPath(source), NarrowPath(target)))
        wxMessageBox("Exported to:\n" + target, "Export", wxOK | wxICON_INFORMATION, this);
    else
        ShowFileFailure(this, "Could not copy the file to:\n" + target, "Export Failed");
}
