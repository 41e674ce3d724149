#include <wx/msgdlg.h>

#include "app/MainFrame.h"

bool MainFrame::ConfirmSaveChanges() {
    if (!modified)
        return true;
    const int answer = wxMessageBox("You have unsaved changes. Save before continuing?", "Unsaved Changes",
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxYES)
        return SaveLayout(false);
    return answer == wxNO;
}

bool MainFrame::SaveLayout(bool) {
    // Layout files cannot be written yet: report "not saved" so that no caller
    // drops the changes believing they were kept.
    return false;
}
