// Main-window commands that open the track tools.

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "canvas/CanvasPanel.h"
#include "tools/ElevationWizard.h"

void MainFrame::OnElevation(wxCommandEvent&) {
    if (!canvas) return;
    ElevationWizard wizard(this);
    if (wizard.ShowModal() != wxID_OK || wizard.mode == 0) return;
    // The picks that follow replace any canvas tool in use.
    document.tool = kToolNone;
    ReleaseTool(kIdMeasure);
    ReleaseTool(kIdPolygon);
    canvas->BeginElevationPick(wizard.mode);
}
