#include "canvas/CanvasPanel.h"

#include "app/MainFrame.h"
#include "canvas/CanvasView.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CanvasPanel, wxPanel)
    EVT_PAINT(CanvasPanel::OnPaint)
    EVT_SIZE(CanvasPanel::OnSize)
    EVT_MOTION(CanvasPanel::OnMotion)
    EVT_LEFT_DOWN(CanvasPanel::OnLeftDown)
    EVT_MIDDLE_DOWN(CanvasPanel::OnMiddleDown)
    EVT_MIDDLE_DCLICK(CanvasPanel::OnMiddleDown)
    EVT_MIDDLE_UP(CanvasPanel::OnMiddleUp)
    EVT_MOUSEWHEEL(CanvasPanel::OnMouseWheel)
    EVT_KEY_DOWN(CanvasPanel::OnKeyDown)
    EVT_TIMER(wxID_ANY, CanvasPanel::OnTimer)
    EVT_LEAVE_WINDOW(CanvasPanel::SkipEvent)
    EVT_MOUSE_CAPTURE_LOST(CanvasPanel::OnMouseCaptureLost)
wxEND_EVENT_TABLE()
// clang-format on

CanvasPanel::CanvasPanel(wxWindow* parent, MainFrame* owner)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      frame(owner) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetView(kDefaultView);
}

CanvasPanel::~CanvasPanel() {
    if (HasCapture()) ReleaseMouse();
    delete flashTimer;
}

LayoutDocument& CanvasPanel::Doc() const {
    return frame->document;
}

void CanvasPanel::Refresh(bool eraseBackground, const wxRect* rect) {
    planValid_ = false;
    wxPanel::Refresh(eraseBackground, rect);
}

void CanvasPanel::RefreshOverlay() {
    wxPanel::Refresh(false);
}

void CanvasPanel::CaptureMouseOnce() {
    if (!HasCapture()) CaptureMouse();
}

void CanvasPanel::ReleaseMouseIfHeld() {
    if (HasCapture()) ReleaseMouse();
}

void CanvasPanel::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    // A modal box took the mouse. A pan cannot go on without it; a placement
    // ghost still follows the pointer over the canvas and keeps its mode.
    if (panning || spacePanning) {
        panning = false;
        spacePanning = false;
        SetCursor(wxNullCursor);
    }
}

void CanvasPanel::SkipEvent(wxMouseEvent& event) {
    event.Skip();
}
