/*
 * Connects a wxWidgets window to the canvas editing core. Mouse, wheel, key, command and timer
 * events become plain records or direct calls on CanvasEditor, while the core's requests for
 * repaints, capture, cursors, boxes and the timer come back through the CanvasWindow overrides.
 * The repaint methods draw nothing themselves: they set flags saying how much of the kept pictures
 * may be reused, then invalidate the window. Which method is called therefore decides how much
 * work the next paint does.
 */
#include "canvas/CanvasPanel.h"

#include <optional>

#include <wx/dcclient.h>
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include "canvas/CanvasView.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CanvasPanel, wxPanel)
    EVT_PAINT(CanvasPanel::OnPaint)
    EVT_SIZE(CanvasPanel::OnSize)
    EVT_MOTION(CanvasPanel::OnMotion)
    EVT_LEFT_DCLICK(CanvasPanel::OnLeftDClick)
    EVT_LEFT_DOWN(CanvasPanel::OnLeftDown)
    EVT_LEFT_UP(CanvasPanel::OnLeftUp)
    EVT_RIGHT_DOWN(CanvasPanel::OnRightDown)
    EVT_RIGHT_UP(CanvasPanel::OnRightUp)
    EVT_MIDDLE_DOWN(CanvasPanel::OnMiddleDown)
    EVT_MIDDLE_DCLICK(CanvasPanel::OnMiddleDown)
    EVT_MIDDLE_UP(CanvasPanel::OnMiddleUp)
    EVT_MOUSEWHEEL(CanvasPanel::OnMouseWheel)
    EVT_KEY_DOWN(CanvasPanel::OnKeyDown)
    EVT_TIMER(wxID_ANY, CanvasPanel::OnTimer)
    EVT_LEAVE_WINDOW(CanvasPanel::SkipEvent)
    EVT_MOUSE_CAPTURE_LOST(CanvasPanel::OnMouseCaptureLost)
    EVT_MENU(kDeleteCommandId, CanvasPanel::OnDeleteCommand)
    EVT_MENU(kBackspaceCommandId, CanvasPanel::OnBackspaceCommand)
    EVT_MENU(kCopyCommandId, CanvasPanel::OnCopyCommand)
    EVT_MENU(kPasteCommandId, CanvasPanel::OnPasteCommand)
wxEND_EVENT_TABLE()
// clang-format on

PointerRecord ToPointerRecord(const wxMouseEvent& event) {
    // spaceHeld is not filled in here; OnMotion adds it to the record afterwards.
    PointerRecord record;
    record.position = event.GetPosition();
    record.ctrl = event.ControlDown();
    record.shift = event.ShiftDown();
    record.alt = event.AltDown();
    record.leftDown = event.LeftIsDown();
    // Either source is enough: the button counts as held if the event or the global mouse state
    // says so.
    record.middleDown = event.MiddleIsDown() || wxGetMouseState().MiddleIsDown();
    record.rightDown = event.RightIsDown();
    record.wheelRotation = event.GetWheelRotation();
    record.wheelHorizontal = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    return record;
}

// The CanvasWindow base is constructed before CanvasEditor, so the reference handed over is valid.
// CanvasPanel's overrides take effect only after the base constructors finish, so the core must
// not call back through it from its own constructor.
CanvasPanel::CanvasPanel(wxWindow* parent, CanvasHost& host)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      CanvasEditor(host, *static_cast<CanvasWindow*>(this)),
      scratch_(std::make_unique<LayoutDocument>()) {
    // The toolkit then leaves the background alone before a paint, which avoids flicker but
    // obliges the paint handler to cover the whole window.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetView(kDefaultView);
    // The toolkit hands both keys to the accelerator before the key handler.
    // Backspace has a command of its own so that, while a polygon is drawn, it
    // removes the last vertex instead of deleting the selection. Copy and
    // Paste belong to the canvas alone, so a focused text field elsewhere
    // keeps its own Ctrl+C and Ctrl+V.
    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_NORMAL, WXK_DELETE, kDeleteCommandId);
    keys[1].Set(wxACCEL_NORMAL, WXK_BACK, kBackspaceCommandId);
    keys[2].Set(wxACCEL_CTRL, 'C', kCopyCommandId);
    keys[3].Set(wxACCEL_CTRL, 'V', kPasteCommandId);
    SetAcceleratorTable(wxAcceleratorTable(4, keys));
}

// A window must not be destroyed while it holds the mouse. Deleting the timer also stops it, so no
// tick can reach a panel that is gone.
CanvasPanel::~CanvasPanel() {
    if (HasCapture()) ReleaseMouse();
    delete flashTimer;
}

// Also ends a drag's special painting: the drag base is dropped and must be drawn again before it
// can be used.
void CanvasPanel::Refresh(bool eraseBackground, const wxRect* rect) {
    planValid_ = false;
    movingPaint_ = false;
    dragBaseValid_ = false;
    // The kept picture stays: the paint compares it with the layout. Every
    // pixel is painted from it, so nothing needs erasing.
    (void)eraseBackground;
    wxPanel::Refresh(false, rect);
}

void CanvasPanel::RepaintWholePlan() {
    wholePlanWanted_ = true;
    Refresh();
}

// Calls the base class directly, because the override above would clear the flags that let the
// kept plan and drag base be reused.
void CanvasPanel::RefreshOverlay() {
    wxPanel::Refresh(false);
}

void CanvasPanel::RepaintPlan() {
    Refresh();
}

void CanvasPanel::RepaintOverlay() {
    RefreshOverlay();
}

void CanvasPanel::RepaintPanned() {
    // A pan in mid-drag takes the full route, since the drag base was drawn for the earlier
    // offset.
    if (movingPaint_) {
        Refresh(false);
        return;
    }
    // The kept picture still shows the layout, only from another offset.
    planValid_ = false;
    wxPanel::Refresh(false);
}

// dragBaseValid_ is left alone, so one base can serve frame after frame until Refresh clears it.
void CanvasPanel::RepaintMoving() {
    // The kept picture is not shown during the drag but stays what it was
    // drawn from: the drop redraws only what moved.
    planValid_ = false;
    movingPaint_ = true;
    wxPanel::Refresh(false);
}

void CanvasPanel::CapturePointer() {
    // The toolkit stacks captures; taking at most one here means a single release ends it.
    if (!HasCapture()) CaptureMouse();
}

void CanvasPanel::ReleasePointer() {
    if (HasCapture()) ReleaseMouse();
}

bool CanvasPanel::HoldsPointer() const {
    return HasCapture();
}

void CanvasPanel::TakeFocus() {
    SetFocus();
}

void CanvasPanel::ShowCursor(CanvasCursor cursor) {
    switch (cursor) {
        case CanvasCursor::Default:
            // The null cursor gives the window back its default one.
            SetCursor(wxNullCursor);
            break;
        case CanvasCursor::Hand:
            SetCursor(wxCursor(wxCURSOR_HAND));
            break;
        case CanvasCursor::Cross:
            SetCursor(wxCursor(wxCURSOR_CROSS));
            break;
        case CanvasCursor::SizeNWSE:
            SetCursor(wxCursor(wxCURSOR_SIZENWSE));
            break;
        case CanvasCursor::SizeNS:
            SetCursor(wxCursor(wxCURSOR_SIZENS));
            break;
        case CanvasCursor::SizeNESW:
            SetCursor(wxCursor(wxCURSOR_SIZENESW));
            break;
        case CanvasCursor::SizeWE:
            SetCursor(wxCursor(wxCURSOR_SIZEWE));
            break;
    }
}

wxSize CanvasPanel::ClientSize() const {
    return GetClientSize();
}

wxSize CanvasPanel::LabelTextExtent(const std::string& text, int pointSize) const {
    // A click tests every label; measuring each through the toolkit again
    // would cost more than the rest of the click.
    std::string key = std::to_string(pointSize);
    // The separator keeps size and text apart: without it, size 1 with "0A" and size 10 with "A"
    // would both give the key "10A".
    key += '\x1f';
    key += text;
    if (auto it = labelExtents_.find(key); it != labelExtents_.end()) return it->second;
    wxClientDC dc(const_cast<CanvasPanel*>(this));
    dc.SetFont(wxFont(wxFontInfo(pointSize).Family(wxFONTFAMILY_DEFAULT).Bold()));
    const wxSize extent = dc.GetTextExtent(wxString::FromUTF8(text));
    // Bounds the cache: it can reach 100001 entries, and the next new label empties it and starts
    // again at one.
    if (labelExtents_.size() > 100000) labelExtents_.clear();
    labelExtents_.emplace(std::move(key), extent);
    return extent;
}

void CanvasPanel::ShowMessage(const wxString& title, const wxString& text, BoxIcon icon, BoxParent parent) {
    wxWindow* owner = parent == BoxParent::MainWindow ? wxGetTopLevelParent(this) : this;
    wxMessageBox(text, title, wxOK | (icon == BoxIcon::Warning ? wxICON_WARNING : wxICON_INFORMATION), owner);
}

bool CanvasPanel::AskYesNo(const wxString& title, const wxString& text, bool noByDefault) {
    wxMessageDialog box(this, text, title, wxYES_NO | wxICON_QUESTION | (noByDefault ? wxNO_DEFAULT : 0));
    return box.ShowModal() == wxID_YES;
}

// Returns false and leaves answer untouched when the user cancels; an empty text confirmed with OK
// still returns true.
bool CanvasPanel::AskText(const wxString& caption, const wxString& message, const wxString& initial,
                          wxString& answer) {
    wxTextEntryDialog dialog(this, message, caption, initial, wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK) return false;
    answer = dialog.GetValue();
    return true;
}

int CanvasPanel::ChooseFromMenu(const std::vector<CanvasMenuItem>& items, const wxPoint& at) {
    wxMenu menu;
    for (const CanvasMenuItem& item : items) menu.Append(item.id, item.label);
    const int chosen = GetPopupMenuSelectionFromUser(menu, at);
    // The toolkit's "nothing chosen" id is translated to -1, so no item may use -1 as its own id.
    return chosen == wxID_NONE ? -1 : chosen;
}

void CanvasPanel::StartFlashTimer(int milliseconds) {
    // Created on first use and then reused. With the panel as owner, its ticks arrive in OnTimer;
    // starting it again while it runs restarts the wait.
    if (!flashTimer) flashTimer = new wxTimer(this);
    flashTimer->StartOnce(milliseconds);
}

void CanvasPanel::StopFlashTimer() {
    if (flashTimer) flashTimer->Stop();
}

void CanvasPanel::OnMotion(wxMouseEvent& event) {
    PointerRecord record = ToPointerRecord(event);
    // Mouse events carry Ctrl, Shift and Alt but not Space, so its state is asked for separately.
    record.spaceHeld = wxGetKeyState(WXK_SPACE);
    if (!CanvasEditor::OnMotion(record)) event.Skip();
}

// Without Skip the toolkit's default handling of a press, which includes giving the window focus,
// does not run; TakeFocus serves that need.
void CanvasPanel::OnLeftDown(wxMouseEvent& event) {
    CanvasEditor::OnLeftDown(ToPointerRecord(event));
}

void CanvasPanel::OnLeftDClick(wxMouseEvent& event) {
    if (!CanvasEditor::OnLeftDClick(ToPointerRecord(event))) event.Skip();
}

void CanvasPanel::OnLeftUp(wxMouseEvent& event) {
    if (!CanvasEditor::OnLeftUp(ToPointerRecord(event))) event.Skip();
}

void CanvasPanel::OnRightDown(wxMouseEvent& event) {
    CanvasEditor::OnRightDown(ToPointerRecord(event));
}

void CanvasPanel::OnRightUp(wxMouseEvent& event) {
    CanvasEditor::OnRightUp(ToPointerRecord(event));
    event.Skip();
}

void CanvasPanel::OnDeleteCommand(wxCommandEvent&) {
    OnDeleteKey();
}

void CanvasPanel::OnBackspaceCommand(wxCommandEvent&) {
    // Qualified because the panel's own OnKeyDown, which takes a toolkit event, hides the core's.
    CanvasEditor::OnKeyDown(KeyRecord{kKeyBackspace});
}

void CanvasPanel::OnCopyCommand(wxCommandEvent&) {
    OnCopyKey();
}

void CanvasPanel::OnPasteCommand(wxCommandEvent&) {
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    // The pointer's position is passed only when it lies over the canvas: in an 800 by 600 client
    // area (799, 599) counts, while (800, 10) gives no position.
    OnPasteKey(GetClientRect().Contains(pointer) ? std::optional<wxPoint>(pointer) : std::nullopt);
}

// Double-clicks are routed here too, so the second of two quick presses still counts as a press.
void CanvasPanel::OnMiddleDown(wxMouseEvent& event) {
    CanvasEditor::OnMiddleDown(ToPointerRecord(event));
}

void CanvasPanel::OnMiddleUp(wxMouseEvent& event) {
    CanvasEditor::OnMiddleUp(ToPointerRecord(event));
    event.Skip();
}

void CanvasPanel::OnMouseWheel(wxMouseEvent& event) {
    if (!CanvasEditor::OnMouseWheel(ToPointerRecord(event))) event.Skip();
}

void CanvasPanel::OnKeyDown(wxKeyEvent& event) {
    // A key the core declines is skipped, so the toolkit can go on to produce its character event.
    if (!CanvasEditor::OnKeyDown(KeyRecord{event.GetKeyCode()})) event.Skip();
}

// The capture is already gone at this point, so nothing is released here; the core is only told to
// react. The toolkit requires a window that captures the mouse to handle this event.
void CanvasPanel::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    OnPointerLost();
}

void CanvasPanel::OnTimer(wxTimerEvent&) {
    OnFlashTimer();
}

void CanvasPanel::SkipEvent(wxMouseEvent& event) {
    event.Skip();
}
