/*
 * Keeps the title, status bar, panels, canvas and 3D window in step with the document.
 * MarkModified updates the title and piece counts and schedules a tunnel rebuild, but does not
 * repaint, so callers refresh the views themselves. Canvas, properties panel and 3D window may be
 * null and are tested before use.
 */
#include <wx/filename.h>
#include <wx/toolbar.h>

#include "app/LayoutsFolder.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "panels/PropertiesPanel.h"
#include "view3d/View3DFrame.h"
#include "canvas/CanvasPanel.h"

wxString PieceCountText(const LayoutDocument& document) {
    return wxString::Format("Pieces: %zu", document.pieces.size());
}

// The layout name wins over the file name: "Yard" with changes adds " - Yard *", while no name and
// a path ending in "Loop.qrv" adds " - Loop".
wxString FormatWindowTitle(const wxString& layoutName, const wxString& currentPath, bool modified) {
    wxString title = kProductTitle;
    if (!layoutName.empty())
        title += " - " + layoutName;
    else if (!currentPath.empty())
        title += " - " + wxFileName(currentPath).GetName();
    if (modified)
        title += " *";
    return title;
}

void MainFrame::UpdateTitle() {
    SetTitle(FormatWindowTitle(layoutName, currentPath, modified));
}

void MainFrame::MarkModified() {
    modified = true;
    UpdateTitle();
    RefreshPieceCount();
    // Every edit ends here, so the status bar's count can never lag behind.
    if (GetStatusBar())
        SetStatusText(PieceCountText(document), 1);
    ScheduleTunnelRefresh();
}

void MainFrame::ScheduleTunnelRefresh() {
    // Several edits in one handler lead to a single rebuild, because CallAfter runs it once
    // control is back in the event loop. Requests made during a rebuild are dropped, so it cannot
    // queue itself again.
    if (tunnelRefreshPending || tunnelRebuildRunning)
        return;
    tunnelRefreshPending = true;
    CallAfter(&MainFrame::RunDeferredTunnelRefresh);
}

void MainFrame::RunDeferredTunnelRefresh() {
    // Cleared first, so edits after this rebuild can schedule another.
    tunnelRefreshPending = false;
    RebuildAutoTunnels();
}

void MainFrame::RefreshProperties() {
    if (!properties)
        return;
    properties->UpdateSelection();
    properties->UpdatePieceCount();
}

void MainFrame::UpdateSelection() {
    if (properties)
        properties->UpdateSelection();
}

void MainFrame::ReleaseTool(int toolId) {
    if (wxToolBar* bar = GetToolBar())
        bar->ToggleTool(toolId, false);
}

void MainFrame::RefreshPieceCount() {
    if (properties)
        properties->UpdatePieceCount();
}

void MainFrame::SetPendingLabelPosition(int x, int y) {
    if (!properties || !canvas)
        return;
    const Point2d at = canvas->ScreenToWorld(wxPoint(x, y));
    properties->SetPendingLabelPosition(at.x, at.y);
}

void MainFrame::RepaintCanvas() {
    if (canvas)
        canvas->Refresh();
}

void MainFrame::RefreshViews() {
    RepaintCanvas();
    if (view3D)
        view3D->RebuildScene(document);
}

void MainFrame::On3DViewClosed(wxCloseEvent& event) {
    // TakePackage3DImage also relies on this null to notice that the window was closed while it
    // waited. Skip lets the default handler go on to destroy the window.
    view3D = nullptr;
    event.Skip();
}

wxString MainFrame::LayoutsFolder() {
    return GetLayoutsFolder();
}

bool MainFrame::Playful() {
    return GetPreferences().playful;
}
