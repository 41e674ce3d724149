#include "app/LevelManagerDialog.h"
#include "app/MainFrame.h"

void MainFrame::OnLevels(wxCommandEvent&) {
    document.EnsureDefaultLevel();
    {
        LevelManagerDialog dialog(this, document);
        dialog.ShowModal();
    }
    // Levels are outside undo, so whatever the dialog did (or nothing) counts as an edit.
    RefreshViews();
    MarkModified();
    // The dialog may have removed the shown records or a level the panel offers.
    RefreshProperties();
}
