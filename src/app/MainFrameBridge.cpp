/*
 * Turns a canvas click into world coordinates and places the pending bridge there; the layout is
 * marked modified and redrawn only if placement succeeds.
 */
#include "app/MainFrame.h"
#include "canvas/CanvasPanel.h"
#include "tools/BridgeProfiles.h"

bool MainFrame::PlaceBridge(const wxPoint& canvasPoint) {
    if (!canvas)
        return false;
    const Point2d at = canvas->ScreenToWorld(canvasPoint);
    if (!PlacePendingBridge(document, at.x, at.y))
        return false;
    MarkModified();
    RefreshViews();
    RefreshProperties();
    SetStatusText("Bridge placed - drag or rotate the selection to adjust.", 0);
    return true;
}
