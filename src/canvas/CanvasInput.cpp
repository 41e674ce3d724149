#include <wx/utils.h>

#include "app/MainFrame.h"
#include "canvas/CanvasPanel.h"
#include "canvas/CanvasRulers.h"
#include "canvas/CanvasView.h"

// The mouse and key handling of the view and the placement modes.

namespace {

constexpr double kWheelZoomStep = 1.15;
constexpr double kPieceTurnStep = 30.0;
constexpr double kFineTurnStep = 15.0;

bool IsTurnKey(int code) {
    return code == 'R' || code == 'r';
}

}  // namespace

void CanvasPanel::OnMotion(wxMouseEvent& event) {
    const wxPoint p = event.GetPosition();
    const Point2d at = ScreenToWorld(p);
    frame->SetStatusText(PointerPositionText(Doc().units, at), 2);

    const bool middleDown = event.MiddleIsDown() || wxGetMouseState().MiddleIsDown();
    if (!panning && middleDown && !event.LeftIsDown() && !event.RightIsDown()) {
        StartPan(p);
    } else if (panning && !middleDown && !event.LeftIsDown()) {
        EndPan();
    }
    if (panning && middleDown) {
        offsetX = panStartOffsetX + (p.x - panStart.x);
        offsetY = panStartOffsetY + (p.y - panStart.y);
        Refresh();
        return;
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
        event.Skip();
        return;
    }
    // Only the ghost moved: the drawn plan stays.
    RefreshOverlay();
}

void CanvasPanel::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    if (placingPiece) {
        DropPiece();
    } else if (placingScenery) {
        DropScenery();
    } else if (placingBlock) {
        const Point2d at = ScreenToWorld(event.GetPosition());
        blockGhostX = at.x;
        blockGhostY = at.y;
        DropBlock();
    } else if (placingHelix) {
        const Point2d at = ScreenToWorld(event.GetPosition());
        const std::string kit = ghostHelixKit;
        placingHelix = false;
        ghostHelixKit.clear();
        ReleaseMouseIfHeld();
        frame->InsertHelix(at.x, at.y, 0.0, kit);
        Refresh();
    }
}

void CanvasPanel::OnKeyDown(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    const bool escape = code == WXK_ESCAPE;
    double* heading = nullptr;  // the heading R turns
    double step = kFineTurnStep;
    if (placingPiece || placingHelix) {
        if (escape) {
            CancelPlacement();
            return;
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
    if (heading && escape) {
        ReleaseMouseIfHeld();
        RefreshOverlay();
    } else if (heading && IsTurnKey(code)) {
        *heading = NormalizeAngle(*heading + step);
        RefreshOverlay();
    } else {
        event.Skip();
    }
}

void CanvasPanel::OnMouseWheel(wxMouseEvent& event) {
    const int rotation = event.GetWheelRotation();
    const double step = (event.ShiftDown() ? kFineTurnStep : kPieceTurnStep) * (rotation < 0 ? -1.0 : 1.0);
    if (placingPiece) {
        ghostHeading = NormalizeAngle(ghostHeading + step);
        UpdateGhostPosition(event.GetPosition());
        RefreshOverlay();
    } else if (placingScenery) {
        sceneryGhostHeading = NormalizeAngle(sceneryGhostHeading + step);
        RefreshOverlay();
    } else if (placingBlock) {
        blockGhostHeading = NormalizeAngle(blockGhostHeading + step);
        RefreshOverlay();
    } else {
        ViewTransform view = View();
        ZoomAboutPoint(view, rotation > 0 ? kWheelZoomStep : 1.0 / kWheelZoomStep, event.GetPosition());
        SetView(view);
    }
}

void CanvasPanel::StartPan(const wxPoint& p) {
    panning = true;
    panStart = p;
    panStartOffsetX = offsetX;
    panStartOffsetY = offsetY;
    SetCursor(wxCursor(wxCURSOR_HAND));
    CaptureMouseOnce();
}

void CanvasPanel::EndPan() {
    panning = false;
    SetCursor(wxNullCursor);
    ReleaseMouseIfHeld();
}

void CanvasPanel::OnMiddleDown(wxMouseEvent& event) {
    StartPan(event.GetPosition());
}

void CanvasPanel::OnMiddleUp(wxMouseEvent& event) {
    if (panning) EndPan();
    event.Skip();
}
