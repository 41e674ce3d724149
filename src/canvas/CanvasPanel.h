#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "canvas/CanvasEditor.h"
#include "canvas/CanvasHost.h"
#include "canvas/CanvasWindow.h"
#include "canvas/TrackSystemNames.h"
#include "render2d/PlanRenderer.h"

// The canvas's accelerator commands: Delete deletes the selection, Backspace
// goes through the key rules.
inline constexpr int kDeleteCommandId = 5038;
inline constexpr int kBackspaceCommandId = 5039;

// The canvas window: it turns the toolkit's events into records for the
// editing core it is, and serves the core's boxes, capture, cursors and
// repaints. It paints the plan through the renderer, kept in a bitmap that is
// drawn again only when the layout, the view or the size changes.
class CanvasPanel : public wxPanel, public CanvasWindow, public CanvasEditor {
public:
    CanvasPanel(wxWindow* parent, CanvasHost& host);
    ~CanvasPanel() override;

    // Painting.
    void DrawRulers(wxDC& dc);
    void DrawSceneryHandles(wxDC& dc, int32_t itemId);
    // Everything drawn over the kept plan: handles, band, tools in progress,
    // snap rings, ghosts and the rotation read-out.
    void DrawOverlays(wxDC& dc);
    // Every repaint through Refresh draws the plan again: the layout, the view
    // or the size may have changed.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // Repaints only the overlays over the kept plan (ghosts, band, pointer feedback).
    void RefreshOverlay();
    // How often a paint had to draw the plan itself rather than reuse it.
    unsigned PlanDrawCount() const { return planDraws_; }

    PlanRenderer renderer;
    wxTimer* flashTimer = nullptr;

    // CanvasWindow.
    void RepaintPlan() override;
    void RepaintOverlay() override;
    void RepaintPanned() override;
    void CapturePointer() override;
    void ReleasePointer() override;
    bool HoldsPointer() const override;
    void TakeFocus() override;
    void ShowCursor(CanvasCursor cursor) override;
    wxSize ClientSize() const override;
    wxSize LabelTextExtent(const std::string& text, int pointSize) const override;
    void ShowMessage(const wxString& title, const wxString& text, BoxIcon icon, BoxParent parent) override;
    bool AskYesNo(const wxString& title, const wxString& text, bool noByDefault) override;
    bool AskText(const wxString& caption, const wxString& message, const wxString& initial,
                 wxString& answer) override;
    int ChooseFromMenu(const std::vector<CanvasMenuItem>& items, const wxPoint& at) override;
    void StartFlashTimer(int milliseconds) override;
    void StopFlashTimer() override;
    // The dialogs a double-click opens (ShapeSceneryDialogs.cpp).
    void ShowShapePropertiesDialog(int32_t shapeId) override;
    void ShowResizeSceneryDialog(int32_t itemId) override;
    // Entry points the track-tool work fills in (CanvasToolEntries.cpp).
    void ShowSetGradeDialog(int32_t pieceId, int end) override;
    void FillElevationRun(int32_t pieceId, int end, const ConnectorPose& start, double distance,
                          double targetHeight) override;
    int SolveAutofill() override;
    bool CanFillWithFlex() override;
    void AutofillGap() override;
    void FillWithFlex() override;
    void EndGrade(int32_t pieceId) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnDeleteCommand(wxCommandEvent& event);
    void OnBackspaceCommand(wxCommandEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void SkipEvent(wxMouseEvent& event);

    // The plan into plan_, the whole area or only the strips a pan uncovered.
    void DrawPlanLayer(const wxSize& size);
    void DrawGradeRunStatus();
    void DrawPolygonInProgress(wxDC& dc);
    void DrawMeasurementInProgress(wxDC& dc);
    void DrawElevationRun(wxDC& dc);
    void DrawHelixGhost(wxDC& dc);
    void DrawRotationReadout(wxDC& dc);

    wxBitmap plan_;  // the drawn plan and rulers, kept while only overlays change
    bool planValid_ = false;
    unsigned planDraws_ = 0;

    wxDECLARE_EVENT_TABLE();
};

// The record of a toolkit mouse event, with the middle button's global state
// and the Space key read from the toolkit.
PointerRecord ToPointerRecord(const wxMouseEvent& event);
