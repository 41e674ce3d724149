/*
 * Shows the help dialogs modally. The Create functions hand over heap dialogs, so a unique_ptr
 * deletes each one after ShowModal returns.
 */
#include <memory>

#include <wx/settings.h>

#include "app/HelpDialogs.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"

void MainFrame::OnHelp(wxCommandEvent&) {
    std::unique_ptr<wxDialog> dialog(
        CreateHelpDialog(this, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), GetPreferences().playful));
    dialog->ShowModal();
}

void MainFrame::OnLayoutWizardHelp(wxCommandEvent&) {
    std::unique_ptr<wxDialog> dialog(CreateWizardHelpDialog(this, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)));
    dialog->ShowModal();
}
