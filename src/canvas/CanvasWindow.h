#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "model/LayoutRecords.h"

// What the editing core asks of the window it runs in: boxes, text entry,
// the pointer capture, cursors, focus and repaints. CanvasPanel implements it
// with the toolkit; tests script it.

enum class CanvasCursor { Default, Hand, Cross, SizeNWSE, SizeNS, SizeNESW, SizeWE };

enum class BoxIcon { Information, Warning };

// Whose child a box is: most boxes belong to the canvas, the track-system
// refusal to the main window.
enum class BoxParent { Canvas, MainWindow };

// One entry of a context menu.
struct CanvasMenuItem {
    int id = 0;
    wxString label;
};

class CanvasWindow {
public:
    virtual ~CanvasWindow() = default;

    // A repaint after the layout or the view may have changed: the plan is
    // drawn again where it differs from the kept picture.
    virtual void RepaintPlan() = 0;
    // A repaint of what is drawn over the kept plan only (ghosts, band, feedback).
    virtual void RepaintOverlay() = 0;
    // A repaint after the view only moved: the kept plan is shifted.
    virtual void RepaintPanned() = 0;
    // A repaint during a drag of the selection: only the selection (and flex
    // track joined to it) changed since the drag's first frame.
    virtual void RepaintMoving() = 0;

    // Captures the pointer unless already held; releases it when held.
    virtual void CapturePointer() = 0;
    virtual void ReleasePointer() = 0;
    virtual bool HoldsPointer() const = 0;
    virtual void TakeFocus() = 0;
    virtual void ShowCursor(CanvasCursor cursor) = 0;
    virtual wxSize ClientSize() const = 0;
    // Size in pixels of a text in the bold label font of that point size.
    virtual wxSize LabelTextExtent(const std::string& text, int pointSize) const = 0;

    // Modal boxes. AskYesNo is true for Yes; AskText true for OK with the text.
    virtual void ShowMessage(const wxString& title, const wxString& text, BoxIcon icon,
                             BoxParent parent = BoxParent::Canvas) = 0;
    virtual bool AskYesNo(const wxString& title, const wxString& text, bool noByDefault) = 0;
    virtual bool AskText(const wxString& caption, const wxString& message, const wxString& initial,
                         wxString& answer) = 0;
    // Shows a context menu at a canvas pixel; the chosen id, or -1 when closed.
    virtual int ChooseFromMenu(const std::vector<CanvasMenuItem>& items, const wxPoint& at) = 0;

    // The one-shot timer that ends the highlight of a snapped rotation.
    virtual void StartFlashTimer(int milliseconds) = 0;
    virtual void StopFlashTimer() = 0;

    // Dialogs and track tools the canvas hands a pick or a double-click to.
    virtual void ShowShapePropertiesDialog(int32_t shapeId) = 0;
    virtual void ShowResizeSceneryDialog(int32_t itemId) = 0;
    virtual void ShowSetGradeDialog(int32_t pieceId, int end) = 0;
    virtual void FillElevationRun(int32_t pieceId, int end, const ConnectorPose& start, double distance,
                                  double targetHeight) = 0;
    // The number of ways Autofill Gap can close the gap between the two
    // selected pieces (0: not offered).
    virtual int SolveAutofill() = 0;
    virtual bool CanFillWithFlex() = 0;
    virtual void AutofillGap() = 0;
    virtual void FillWithFlex() = 0;
    virtual void EndGrade(int32_t pieceId) = 0;
};
