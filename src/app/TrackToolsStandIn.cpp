#include "app/TrackToolsStandIn.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"

bool RunLayoutWizard(wxWindow*, LayoutDocument&, int32_t) {
    return false;
}

bool RunBridgeWizard(wxWindow*, LayoutDocument&, int32_t) {
    return false;
}

bool MainFrame::PlaceBridge(const wxPoint&) {
    return false;  // the stand-in wizard never leaves a bridge pending
}

void MainFrame::InsertHelix(double, double, double, const std::string&) {}

void MainFrame::OnTunnel(wxCommandEvent&) {
    // The Tunnel tool's click: placing and removing tunnels lands with the tunnel tools.
}

void MainFrame::RebuildAutoTunnels() {
    // No automatic tunnels are made yet, so the pass has nothing to do.
}

void MainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
    // The Tunnel tool keeps its built state until tunnels can be checked.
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
        default:
            break;
    }
}
