/*
 * Carries out menu and toolbar commands by changing the document, the canvas or a dialog's data,
 * then refreshing what shows the change. Undo, redo and the layout wizard mark the layout
 * modified, while display switches such as labels and rails only repaint. The measuring and
 * polygon tools share one routine, which keeps their two buttons from being down together.
 */
#include <wx/printdlg.h>
#include <wx/toolbar.h>

#include "app/CommandIds.h"
#include "app/ExperienceDialog.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "panels/PropertiesPanel.h"
#include "tools/BridgeWizardDialog.h"
#include "tools/LayoutWizard.h"
#include "view3d/View3DFrame.h"
#include "canvas/CanvasPanel.h"
#include "panels/PalettePanel.h"

// Runs after undo and redo alike. The layout counts as modified even when the step leads back to
// what was last saved, since nothing here compares the two.
void MainFrame::ShowHistoryStep() {
    RepaintCanvas();
    RefreshProperties();
    MarkModified();
}

void MainFrame::OnUndo(wxCommandEvent&) {
    document.Undo();
    ShowHistoryStep();
}

void MainFrame::OnRedo(wxCommandEvent&) {
    document.Redo();
    ShowHistoryStep();
}

void MainFrame::OnSelectAll(wxCommandEvent&) {
    SetSelection(document.pieces, [](const Piece&) { return true; });
    SetSelection(document.sceneryItems, [](const SceneryItem&) { return true; });
    RepaintCanvas();
    RefreshProperties();
}

void MainFrame::OnZoomIn(wxCommandEvent&) {
    canvas->ZoomAboutCentre(1.25);
}

void MainFrame::OnZoomOut(wxCommandEvent&) {
    // The inverse of the zoom-in factor: 1.25 * 0.8 = 1, so one step out cancels one step in.
    canvas->ZoomAboutCentre(0.8);
}

void MainFrame::OnZoomToFit(wxCommandEvent&) {
    canvas->ZoomToFit();
}

void MainFrame::OnShowGrid(wxCommandEvent& event) {
    canvas->SetShowGrid(event.IsChecked());
}

void MainFrame::OnSnap(wxCommandEvent& event) {
    document.snapToConnectors = event.IsChecked();
}

void MainFrame::OnToggleLabels(wxCommandEvent& event) {
    // The tool pressed hides the labels; its label names what a press would do.
    document.showLabels = !event.IsChecked();
    wxToolBar* bar = GetToolBar();
    bar->FindById(kIdToggleLabels)->SetLabel(document.showLabels ? "Hide Labels" : "Show Labels");
    // Lays the bar out again, because the two labels differ in width.
    bar->Realize();
    RepaintCanvas();
}

void MainFrame::OnShowRails(wxCommandEvent& event) {
    document.showRails = event.IsChecked();
    RepaintCanvas();
}

void MainFrame::SetCanvasTool(int tool, int releasedToolId, bool pressed) {
    if (pressed) {
        document.tool = tool;
        document.ClearSelection();
        canvas->SetCursor(wxCursor(wxCURSOR_CROSS));
        // ToggleTool raises no command event, so releasing the other button does not run its
        // handler and undo the tool just set.
        GetToolBar()->ToggleTool(releasedToolId, false);
    } else {
        document.tool = kToolNone;
        // The null cursor gives the canvas its default pointer back.
        canvas->SetCursor(wxNullCursor);
    }
    RepaintCanvas();
}

void MainFrame::OnMeasure(wxCommandEvent& event) {
    SetCanvasTool(kToolMeasure, kIdPolygon, event.IsChecked());
}

void MainFrame::OnPolygon(wxCommandEvent& event) {
    SetCanvasTool(kToolDrawShape, kIdMeasure, event.IsChecked());
}

void MainFrame::OnLayoutWizard(wxCommandEvent&) {
    // Without a palette the wizard gets track system 0.
    const int32_t system = palette ? palette->GetSelectedTrackSystem() : 0;
    if (!RunLayoutWizard(this, document, system))
        return;
    MarkModified();
    RefreshViews();
    RefreshPieceCount();
}

void MainFrame::OnBridgeWizard(wxCommandEvent&) {
    const int32_t system = palette ? palette->GetSelectedTrackSystem() : 0;
    // No MarkModified here: the layout is marked when PlaceBridge puts the bridge down.
    if (RunBridgeWizard(this, document, system))
        SetStatusText(
            "Bridge Wizard: click on empty canvas to place the bridge (runs east-west, centered on the "
            "click).",
            0);
}

void MainFrame::OnUnits(wxCommandEvent& event) {
    // A preference as well as a layout value, so the layout is not marked modified.
    const int32_t unit = event.GetId() - kIdUnitsMm;
    document.units = unit;
    Preferences& prefs = GetPreferences();
    prefs.units = unit;
    prefs.Save();
    RepaintCanvas();
    if (properties)
        properties->UpdateSelection();
}

void MainFrame::On3DView(wxCommandEvent&) {
    // An open 3D window is rebuilt and raised instead of creating a second one; On3DViewClosed
    // clears the pointer when it closes.
    if (view3D) {
        view3D->RebuildScene(document);
        view3D->Raise();
        return;
    }
    view3D = new View3DFrame(this, &document);
    view3D->Bind(wxEVT_CLOSE_WINDOW, &MainFrame::On3DViewClosed, this);
}

void MainFrame::OnPageSetup(wxCommandEvent&) {
    // The print data goes in first, so the dialog starts from the printer settings last used by
    // OnPrint.
    pageSetupData->SetPrintData(*printData);
    wxPageSetupDialog dialog(this, pageSetupData.get());
    if (dialog.ShowModal() != wxID_OK)
        return;
    *pageSetupData = dialog.GetPageSetupDialogData();
    *printData = dialog.GetPageSetupDialogData().GetPrintData();
}

void MainFrame::OnOptions(wxCommandEvent&) {
    ShowExperienceDialog(this);
}

void MainFrame::OnQuit(wxCommandEvent&) {
    // An unforced close, so OnClose can still ask about unsaved changes and keep the window.
    Close(false);
}

void MainFrame::OnClose(wxCloseEvent& event) {
    // When the close cannot be vetoed the question is skipped, as its answer could not stop
    // anything.
    if (!event.CanVeto() || ConfirmSaveChanges()) {
        Destroy();
        return;
    }
    event.Veto();
}
