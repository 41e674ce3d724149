#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "canvas/CanvasEditor.h"
#include "canvas/CanvasHost.h"
#include "canvas/CanvasWindow.h"
#include "canvas/TrackSystemNames.h"
#include "model/LayoutDocument.h"
#include "render2d/DrawnPlan.h"
#include "render2d/PlanRenderer.h"

// The canvas's accelerator commands: Delete deletes the selection, Backspace
// goes through the key rules.
inline constexpr int kDeleteCommandId = 5038;
inline constexpr int kBackspaceCommandId = 5039;
// Ctrl+C and Ctrl+V, which the context menu's Copy and Paste show as their
// shortcuts, while the canvas has the keyboard focus.
inline constexpr int kCopyCommandId = 5040;
inline constexpr int kPasteCommandId = 5041;

// The canvas window: it turns the toolkit's events into records for the
// editing core it is, and serves the core's boxes, capture, cursors and
// repaints. It paints the plan through the renderer, kept in a bitmap: an edit
// redraws only the pixels of the records it changed, a pan only the strips it
// uncovered, and a change of the scale, the size or the settings all of it.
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
    // Every repaint through Refresh compares the layout with the kept plan
    // picture and draws again what changed: anyone may have edited the layout.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // The next paint draws the whole plan, whatever changed.
    void RepaintWholePlan();
    // Repaints only the overlays over the kept plan (ghosts, band, pointer feedback).
    void RefreshOverlay();
    // How often a paint had to draw the plan itself, whole or in part, rather
    // than reuse it; and how often of those whole.
    unsigned PlanDrawCount() const { return planDraws_; }
    unsigned WholePlanDrawCount() const { return wholePlanDraws_; }
    // The pixels the last partial drawing covered.
    int64_t LastPartialPixels() const { return lastPartialPixels_; }
    // How often a drag drew the plan without what it moves.
    unsigned DragBaseDrawCount() const { return dragBaseDraws_; }
    // The kept plan picture, the plan without what a drag moves, and a drag's
    // last frame with what moves and the rulers over that.
    const wxBitmap& PlanPicture() const { return plan_; }
    const wxBitmap& DragBasePicture() const { return dragBase_; }
    const wxBitmap& DragFramePicture() const { return dragFrame_; }
    // The kept plan with the rulers over it, as the window shows it under the overlays.
    const wxBitmap& ScreenPicture() const { return screen_; }

    PlanRenderer renderer;
    wxTimer* flashTimer = nullptr;

    // CanvasWindow.
    void RepaintPlan() override;
    void RepaintOverlay() override;
    void RepaintPanned() override;
    void RepaintMoving() override;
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
    void OnCopyCommand(wxCommandEvent& event);
    void OnPasteCommand(wxCommandEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void SkipEvent(wxMouseEvent& event);

    // Brings plan_ up to date with the layout and the view.
    void UpdatePlan(const wxSize& size);
    // Brings screen_ up to date with plan_ and the rulers.
    void UpdateScreen(const wxSize& size);
    // The whole plan into plan_.
    void DrawPlanLayer(const wxSize& size);
    // The area of a plan picture drawn again at the view.
    void RedrawPlanArea(wxBitmap& picture, const LayoutDocument& doc, const ViewTransform& view, const PlanArea& area);
    // After a pan: the kept plan shifted by whole pixels and only the strips
    // it uncovered drawn; false when the view changed in any other way.
    bool ShiftPlan(const wxSize& size);
    // During a drag of the selection: the plan without what moves, kept for
    // the drag, and what moves drawn over it each frame.
    bool IsMovingPiece(const LayoutDocument& doc, const Piece& piece) const;
    void DrawDragBase(const wxSize& size);
    // A drag's frame: the base, what moves over it and the rulers over both.
    void DrawDragFrame(const wxSize& size);
    void DrawMovingRecords(wxDC& dc, const wxSize& size);
    void DrawGradeRunStatus();
    void DrawPolygonInProgress(wxDC& dc);
    void DrawMeasurementInProgress(wxDC& dc);
    void DrawElevationRun(wxDC& dc);
    void DrawHelixGhost(wxDC& dc);
    void DrawRotationReadout(wxDC& dc);

    wxBitmap plan_;  // the drawn plan, kept while only overlays change
    wxBitmap planBack_;  // the second buffer a pan shifts the plan into
    wxBitmap planScratch_;  // where part of the plan is drawn before it is copied in
    // The kept plan with the rulers over it, which change only with the view,
    // the size and the unit; what the plan changed is copied in.
    wxBitmap screen_;
    bool screenValid_ = false;
    ViewTransform screenView_;
    int32_t screenUnits_ = -1;
    std::vector<wxRect> screenStale_;
    ViewTransform planView_;
    bool planValid_ = false;      // plan_ is known to show the layout at the current view
    bool planPictureOk_ = false;  // plan_ shows what drawnPlan_ holds at planView_
    bool wholePlanWanted_ = false;
    DrawnPlan drawnPlan_;
    unsigned planDraws_ = 0;
    unsigned wholePlanDraws_ = 0;
    int64_t lastPartialPixels_ = 0;
    wxBitmap dragBase_;
    wxBitmap dragFrame_;  // what the window shows of a drag, under the overlays
    bool dragBaseValid_ = false;
    unsigned dragBaseDraws_ = 0;
    bool movingPaint_ = false;
    std::unique_ptr<LayoutDocument> scratch_;  // the records of a drag frame
    wxFont rulerFont_;
    // Label sizes for hit testing, by point size and text: measured once each.
    mutable std::unordered_map<std::string, wxSize> labelExtents_;

    wxDECLARE_EVENT_TABLE();
};

// The record of a toolkit mouse event, with the middle button's global state
// and the Space key read from the toolkit.
PointerRecord ToPointerRecord(const wxMouseEvent& event);
