/*
 * Turns pointer and key records into panning, zooming and the moving, turning or dropping of a
 * placement ghost. The placing flags choose which ghost an event acts on; with none set, the wheel
 * zooms and a left press only takes the focus. A pan saves the pointer pixel and the view offsets
 * when it starts, and motion works from those saved values until the pan ends. Moving or turning a
 * ghost repaints the overlay, while inserting a helix repaints the plan.
 */
#include "canvas/CanvasEditor.h"
#include "canvas/CanvasRulers.h"
#include "canvas/CanvasView.h"
#include "model/LayoutDocument.h"

// The mouse and key handling of the view and the placement modes.

namespace {

constexpr double kWheelZoomStep = 1.15;
constexpr double kPieceTurnStep = 30.0;
constexpr double kFineTurnStep = 15.0;

bool IsTurnKey(int code) {
    return code == 'R' || code == 'r';
}

}  // namespace

// Returns false when neither a pan nor a placement used the motion, so the caller can go on with
// it.
bool CanvasEditor::OnMotion(const PointerRecord& event) {
    const wxPoint p = event.position;
    const Point2d at = ScreenToWorld(p);
    host_.SetStatusText(PointerPositionText(Doc().units, at), 2);

    // A pan also starts here when the middle button is already held, for instance after
    // OnPointerLost ended the pan while the button stayed down.
    if (!panning && event.middleDown && !event.leftDown && !event.rightDown) {
        StartPan(p);
    } else if (panning && !event.middleDown && !event.leftDown) {
        // The pan lasts while either the middle or the left button is held.
        EndPan();
    }
    if (panning && event.middleDown) {
        // The offset is worked out from the start of the pan, not added up per event: an offset of
        // 40, a press at x 100 and the pointer at 130 give 70.
        offsetX = panStartOffsetX + (p.x - panStart.x);
        offsetY = panStartOffsetY + (p.y - panStart.y);
        window_.RepaintPanned();
        return true;
    }

    if (placingPiece) {
        UpdateGhostPosition(p);
    } else if (placingScenery) {
        sceneryGhostX = at.x;
        sceneryGhostY = at.y;
    } else if (placingBlock) {
        blockGhostX = at.x;
        blockGhostY = at.y;
    } else if (placingHelix) {
        helixGhostX = at.x;
        helixGhostY = at.y;
    } else {
        return false;
    }
    // Only the ghost moved: the drawn plan stays.
    window_.RepaintOverlay();
    return true;
}

void CanvasEditor::OnLeftDown(const PointerRecord& event) {
    window_.TakeFocus();
    if (placingPiece) {
        DropPiece();
    } else if (placingScenery) {
        DropScenery();
    } else if (placingBlock) {
        const Point2d at = ScreenToWorld(event.position);
        blockGhostX = at.x;
        blockGhostY = at.y;
        DropBlock();
    } else if (placingHelix) {
        const Point2d at = ScreenToWorld(event.position);
        // The kit id is copied because the placement state is cleared before the host inserts the
        // helix.
        const std::string kit = ghostHelixKit;
        placingHelix = false;
        ghostHelixKit.clear();
        window_.ReleasePointer();
        host_.InsertHelix(at.x, at.y, 0.0, kit);
        window_.RepaintPlan();
    }
}

bool CanvasEditor::OnKeyDown(const KeyRecord& event) {
    const int code = event.code;
    const bool escape = code == kKeyEscape;
    // Stays null while a helix is placed, so R does nothing there and the key is reported as
    // unused.
    double* heading = nullptr;  // the heading R turns
    double step = kFineTurnStep;
    if (placingPiece || placingHelix) {
        if (escape) {
            CancelPlacement();
            return true;
        }
        if (placingPiece) {
            heading = &ghostHeading;
            step = kPieceTurnStep;
        }
    } else if (placingBlock) {
        if (escape) {
            placingBlock = false;
            blockPieces.clear();
            blockScenery.clear();
        }
        heading = &blockGhostHeading;
    } else if (placingScenery) {
        if (escape) placingScenery = false;
        heading = &sceneryGhostHeading;
    }
    // The placing flag is already cleared above; what is left is to give up the pointer and wipe
    // the ghost.
    if (heading && escape) {
        window_.ReleasePointer();
        window_.RepaintOverlay();
    } else if (heading && IsTurnKey(code)) {
        *heading = NormalizeAngle(*heading + step);
        window_.RepaintOverlay();
    } else {
        return false;
    }
    return true;
}

bool CanvasEditor::OnMouseWheel(const PointerRecord& event) {
    const int rotation = event.wheelRotation;
    const double step = (event.shift ? kFineTurnStep : kPieceTurnStep) * (rotation < 0 ? -1.0 : 1.0);
    if (placingPiece) {
        ghostHeading = NormalizeAngle(ghostHeading + step);
        UpdateGhostPosition(event.position);
        window_.RepaintOverlay();
    } else if (placingScenery) {
        sceneryGhostHeading = NormalizeAngle(sceneryGhostHeading + step);
        window_.RepaintOverlay();
    } else if (placingBlock) {
        blockGhostHeading = NormalizeAngle(blockGhostHeading + step);
        window_.RepaintOverlay();
    } else {
        ViewTransform view = View();
        // Dividing by the same factor lets one notch out undo one notch in.
        ZoomAboutPoint(view, rotation > 0 ? kWheelZoomStep : 1.0 / kWheelZoomStep, event.position);
        SetView(view);
    }
    return true;
}

void CanvasEditor::StartPan(const wxPoint& p) {
    panning = true;
    panStart = p;
    panStartOffsetX = offsetX;
    panStartOffsetY = offsetY;
    window_.ShowCursor(CanvasCursor::Hand);
    window_.CapturePointer();
}

void CanvasEditor::EndPan() {
    panning = false;
    window_.ShowCursor(CanvasCursor::Default);
    window_.ReleasePointer();
}

void CanvasEditor::OnMiddleDown(const PointerRecord& event) {
    StartPan(event.position);
}

void CanvasEditor::OnMiddleUp(const PointerRecord&) {
    if (panning) EndPan();
}

// The pointer is already gone, so this does not go through EndPan, which would release it again.
void CanvasEditor::OnPointerLost() {
    // A modal box took the pointer. A pan cannot go on without it; a placement
    // ghost still follows the pointer over the canvas and keeps its mode.
    if (panning || spacePanning) {
        panning = false;
        spacePanning = false;
        window_.ShowCursor(CanvasCursor::Default);
    }
}

void CanvasEditor::OnFlashTimer() {
    rotateSnapped = false;
    window_.RepaintOverlay();
}
