/*
 * Carries out the main window's track commands: automatic tunnels, the tunnel tool, helix
 * insertion, deletion and the elevation wizard. The tunnel and helix commands let a helper change
 * the shared document, and only when it reports a change do they mark the layout modified and
 * repaint. Deletion and elevation picks go through the canvas when there is one. OnUpdateUI reads
 * the same document to decide which commands are enabled.
 */
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "canvas/CanvasPanel.h"
#include "tools/ElevationWizard.h"
#include "tools/HelixInsertion.h"
#include "tools/SelectionLocks.h"
#include "tools/Tunnels.h"

void MainFrame::RebuildAutoTunnels() {
    // A rebuild requested while another is running is dropped. The flag is cleared before
    // RefreshViews, so a request raised by that refresh is not lost.
    if (tunnelRebuildRunning)
        return;
    tunnelRebuildRunning = true;
    const bool redraw = RebuildAutomaticTunnels(document);
    tunnelRebuildRunning = false;
    if (redraw)
        RefreshViews();
}

void MainFrame::OnTunnel(wxCommandEvent&) {
    const TunnelToolResult result = ApplyTunnelTool(document);
    switch (result.outcome) {
        case TunnelToolOutcome::kNothing:
            return;
        case TunnelToolOutcome::kRefused:
            wxMessageBox(wxString::FromUTF8(result.message), "Tunnel", wxOK | wxICON_INFORMATION, this);
            return;
        case TunnelToolOutcome::kRemoved:
        case TunnelToolOutcome::kPlaced:
            MarkModified();
            RepaintCanvas();
            return;
    }
}

void MainFrame::InsertHelix(double cx, double cy, double heading, const std::string& kitId) {
    if (!InsertHelixKit(document, Point2d{cx, cy}, heading, kitId))
        return;
    MarkModified();
    RefreshProperties();
    RepaintCanvas();
}

// One rule for the Delete key wherever the focus is: the canvas's deletion
// with its guards (a whole helix goes, ramps take their partners). Without a
// canvas the command refuses helix track outright.
void MainFrame::OnDelete(wxCommandEvent&) {
    if (canvas) {
        canvas->DeleteSelection();
        return;
    }
    // The locks come before the question about graded pieces, so a refused selection never leads
    // to a confirmation.
    if (!CheckSelectionLocks(this, document, "delete", "deleted"))
        return;
    if (SelectionHasGradedPieces(document) &&
        wxMessageBox(kDeleteGradedQuestion, kDeleteGradedCaption, wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    document.DeleteSelection();
    RepaintCanvas();
    RefreshProperties();
    MarkModified();
}

void MainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
    switch (event.GetId()) {
        case kIdUndo:
            event.Enable(!document.undoStack.empty());
            break;
        case kIdRedo:
            event.Enable(!document.redoStack.empty());
            break;
        case kIdDelete:
            event.Enable(document.HasSelection());
            break;
        case kIdTunnel: {
            const TunnelQuery query = FindSelectedTunnel(document);
            event.Enable(query.usable);
            wxToolBar* bar = GetToolBar();
            wxToolBarToolBase* tool = bar ? bar->FindById(kIdTunnel) : nullptr;
            const wxString label = query.existing ? "Remove Tunnel" : "Tunnel";
            // Update events arrive over and over, so the toolbar is laid out again only when the
            // label differs, for example when the selection moves onto an existing tunnel.
            if (tool && tool->GetLabel() != label) {
                tool->SetLabel(label);
                bar->Realize();
            }
            break;
        }
        default:
            break;
    }
}

void MainFrame::OnElevation(wxCommandEvent&) {
    if (!canvas) return;
    ElevationWizard wizard(this);
    // Mode 0 counts as a cancel. Both are tested before the current tool is dropped, so backing
    // out leaves that tool in use.
    if (wizard.ShowModal() != wxID_OK || wizard.mode == 0) return;
    // The picks that follow replace any canvas tool in use.
    document.tool = kToolNone;
    ReleaseTool(kIdMeasure);
    ReleaseTool(kIdPolygon);
    canvas->BeginElevationPick(wizard.mode);
}
