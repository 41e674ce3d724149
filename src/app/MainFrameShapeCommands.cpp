// The Layout Shape and Rectangle commands: each shows its canvas dialog and puts
// the result into the document.

#include <wx/toolbar.h>

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "canvas/CanvasPanel.h"
#include "canvas/LayoutShapeDialog.h"
#include "canvas/RectangleDialog.h"
#include "canvas/ShapeDialogRules.h"

namespace {

constexpr double kRectangleWidthMm = 1000.0;
constexpr double kRectangleDepthMm = 600.0;

}  // namespace

void MainFrame::OnRectangle(wxCommandEvent&) {
    if (!canvas)
        return;
    RectangleDialog dialog(this, document.units, kRectangleWidthMm, kRectangleDepthMm);
    if (dialog.ShowModal() != wxID_OK || !(dialog.widthMm > 0.0) || !(dialog.heightMm > 0.0))
        return;
    const wxSize size = canvas->GetClientSize();
    const Point2d centre = canvas->ScreenToWorld(wxPoint(size.GetWidth() / 2, size.GetHeight() / 2));
    AddRectangleShape(document, centre, dialog.widthMm, dialog.heightMm);
    MarkModified();
    RefreshViews();
}

void MainFrame::OnLayoutShape(wxCommandEvent&) {
    LayoutShapeDialog dialog(this, document.baseboard, document.units, &document);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (dialog.freeFormRequested) {
        // The outline is drawn on the canvas; the polygon and measuring tools give way.
        document.tool = kToolDrawBaseboard;
        GetToolBar()->ToggleTool(kIdMeasure, false);
        GetToolBar()->ToggleTool(kIdPolygon, false);
        if (canvas) {
            canvas->SetCursor(wxCursor(wxCURSOR_CROSS));
            RepaintCanvas();
            canvas->SetFocus();
        }
        SetStatusText("Click vertices to outline the baseboard. Click first vertex (or press Enter) to close. "
                      "Backspace removes last vertex; Escape cancels.",
                      0);
        return;
    }
    // The baseboard is outside undo: Layout Shape cannot be undone.
    document.baseboard = dialog.outlinePoints;
    MarkModified();
    RepaintCanvas();
}
