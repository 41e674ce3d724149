#include "app/TrackToolsStandIn.h"

#include "app/MainFrame.h"

bool RunBridgeWizard(wxWindow*, LayoutDocument&, int32_t) {
    return false;
}

bool MainFrame::PlaceBridge(const wxPoint&) {
    return false;  // the stand-in wizard never leaves a bridge pending
}
