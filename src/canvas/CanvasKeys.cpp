/*
 * Works down a fixed order for each key: elevation pick, measure tool, polygon drawing, placement
 * ghost, then deletion and zoom, so that Escape ends the innermost thing in progress first. The
 * wheel turns a ghost, turns the selection with Ctrl held, or zooms. Turning the selection first
 * measures a box around all selected records and then rotates them about its centre as one group.
 * A handler returns true when it has used the event.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include <wx/defs.h>

#include "canvas/CanvasEditor.h"
#include "canvas/CanvasView.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "model/Pose.h"

// Keys, the wheel and the middle button.

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kWheelZoomStep = 1.15;
constexpr double kPieceTurnStep = 30.0;
constexpr double kFineTurnStep = 15.0;
constexpr double kWheelTurnStep = 15.0;
constexpr double kFineWheelTurnStep = 5.0;
// The menu's Zoom In and Zoom Out factors.
constexpr double kZoomInStep = 1.25;
// The inverse of the step above: 1.25 times 0.8 is 1, so one step in and one out cancel.
constexpr double kZoomOutStep = 0.8;

bool IsTurnKey(int code) {
    return code == 'R' || code == 'r';
}

// The equals sign counts too, since many keyboards have plus on that key with Shift.
bool IsZoomInKey(int code) {
    return code == '+' || code == '=' || code == WXK_NUMPAD_ADD || code == WXK_ADD;
}

bool IsZoomOutKey(int code) {
    return code == '-' || code == WXK_NUMPAD_SUBTRACT || code == WXK_SUBTRACT;
}

// Starts inside out, so the first Add sets all four sides. If nothing is added, the centre still
// works out as 0, 0.
struct Box {
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    void Add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
};

}  // namespace

bool CanvasEditor::OnKeyDown(const KeyRecord& event) {
    LayoutDocument& doc = Doc();
    const int code = event.code;
    const bool escape = code == kKeyEscape;
    // Either stage of the pick, the piece end or the run end, is given up here before Escape can
    // reach a tool or the selection.
    if (escape && elevationPick > 0) {
        elevationPick = 0;
        elevationMode = 0;
        window_.ShowCursor(CanvasCursor::Default);
        host_.SetStatusText("Elevation Wizard cancelled", 0);
        window_.RepaintPlan();
        return true;
    }
    if (escape && doc.tool == kToolMeasure) {
        // The started line is simply forgotten: a measurement enters the document at the second
        // press, so there is nothing to undo.
        measuring = false;
        doc.tool = kToolNone;
        host_.ReleaseTool(kMeasureToolId);
        window_.ShowCursor(CanvasCursor::Default);
        window_.RepaintPlan();
        return true;
    }
    if (doc.tool == kToolDrawShape || doc.tool == kToolDrawBaseboard) {
        // Takes back the last corner. This comes before the deletion code below, so Backspace does
        // not delete the selection while an outline is being drawn. Removing the last corner ends
        // the outline but keeps the tool active.
        if (code == kKeyBackspace && drawingPolygon) {
            if (!polygonPoints.empty()) polygonPoints.pop_back();
            if (polygonPoints.empty()) drawingPolygon = false;
            window_.RepaintOverlay();
            return true;
        }
        if ((code == kKeyEnter || code == kKeyPadEnter) && drawingPolygon && polygonPoints.size() >= 3) {
            FinishPolygon();
            return true;
        }
        if (escape) {
            // Kept because doc.tool is cleared before the branch that needs to know which tool
            // ended.
            const int32_t tool = doc.tool;
            ResetPolygon();
            doc.tool = kToolNone;
            if (tool == kToolDrawShape)
                host_.ReleaseTool(kPolygonToolId);
            else
                host_.SetStatusText("", 0);
            window_.ShowCursor(CanvasCursor::Default);
            window_.RepaintPlan();
            return true;
        }
    }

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
    } else if (escape) {
        // Clears the selection but does not return here, so the key is still reported as unused at
        // the end.
        doc.ClearSelection();
        host_.RefreshProperties();
        window_.RepaintPlan();
    }
    if (heading && escape) {
        window_.ReleasePointer();
        window_.RepaintOverlay();
        return true;
    }
    if (heading && IsTurnKey(code)) {
        *heading = NormalizeAngle(*heading + step);
        window_.RepaintOverlay();
        return true;
    }

    if (code == kKeyDelete || code == kKeyBackspace) {
        // A selected label or measurement is enough for a deletion, even when HasSelection says
        // no. With nothing selected the key is left to the caller.
        const bool labelOrMeasurement =
            std::any_of(doc.labels.begin(), doc.labels.end(), [](const Label& l) { return l.selected; }) ||
            std::any_of(doc.measurements.begin(), doc.measurements.end(),
                        [](const Measurement& m) { return m.selected; });
        if (!doc.HasSelection() && !labelOrMeasurement) return false;
        DeleteSelection();
        return true;
    }
    // Plain-character zoom keys reach the focused canvas before the menu's
    // accelerators, so the canvas keeps the promise of "Zoom In +" and "Zoom Out -".
    if (IsZoomInKey(code)) {
        ZoomAboutCentre(kZoomInStep);
        return true;
    }
    if (IsZoomOutKey(code)) {
        ZoomAboutCentre(kZoomOutStep);
        return true;
    }
    return false;
}

bool CanvasEditor::OnMouseWheel(const PointerRecord& event) {
    // A sideways swipe is neither a zoom nor a turn.
    if (event.wheelHorizontal) return false;
    LayoutDocument& doc = Doc();
    const int rotation = event.wheelRotation;
    // Shift gives the finer step. The sign follows the wheel, and a rotation of 0 counts as
    // positive here but zooms out below.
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
    } else if (event.ctrl && doc.HasSelection()) {
        TurnSelectionByWheel(rotation, event.shift);
        window_.RepaintMoving();
    } else {
        ViewTransform view = View();
        ZoomAboutPoint(view, rotation > 0 ? kWheelZoomStep : 1.0 / kWheelZoomStep, event.position);
        SetView(view);
    }
    return true;
}

// Each wheel event is one undo step. Positions and headings turn by the same angle, so the
// selected records keep their arrangement.
void CanvasEditor::TurnSelectionByWheel(int rotation, bool fine) {
    LayoutDocument& doc = Doc();
    const TrackCatalog& catalog = GetTrackCatalog();
    const SceneryCatalog& sceneryCatalog = GetSceneryCatalog();
    Box box;
    for (const Piece& piece : doc.pieces) {
        if (!piece.selected) continue;
        // The origin counts even when the article is not in the catalog, so such a piece still has
        // a say in the centre.
        box.Add(piece.x, piece.y);
        const CatalogEntry* entry = catalog.Find(piece.article);
        if (!entry) continue;
        for (int c = 0; c < entry->ConnectorCount(); ++c) {
            const ConnectorPose pose = piece.ConnectorWorldPose(*entry, c);
            box.Add(pose.x, pose.y);
        }
        const Pose pose = piece.GetPose();
        // The ends of a flex track do not show how far it bends, so points along its path are
        // added, moved from the piece's frame to the layout.
        if (!piece.flex.empty())
            for (const Point2d& q : piece.SampleFlexPath(40.0)) {
                const Point2d w = pose.LocalToWorld(q);
                box.Add(w.x, w.y);
            }
        if (entry->radius > 0.0 && entry->ConnectorCount() >= 2) {
            // How far the arc bulges from its chord: radius 360 and angle 30 give (1 - cos 15°) *
            // 360, about 12.3. The point is added at half length, on the -y side for a positive
            // angle, because the connectors alone would miss the bulge.
            const double sag = (1.0 - std::cos(entry->angle / 2.0 * kRadPerDeg)) * entry->radius;
            const Point2d w = pose.LocalToWorld(Point2d{entry->length / 2.0, entry->angle >= 0.0 ? -sag : sag});
            box.Add(w.x, w.y);
        }
    }
    for (const SceneryItem& item : doc.sceneryItems) {
        if (!item.selected) continue;
        if (const SceneryCatalogEntry* entry = sceneryCatalog.Find(item.item)) {
            // Half the scaled footprint, laid along the plan axes around the item's position. An
            // item unknown to the catalog counts as a single point.
            const double hw = item.scalex * entry->width / 2.0;
            const double hd = item.scaley * entry->depth / 2.0;
            box.Add(item.x - hw, item.y - hd);
            box.Add(item.x + hw, item.y + hd);
        } else {
            box.Add(item.x, item.y);
        }
    }
    for (const Shape& shape : doc.shapes)
        if (shape.selected)
            for (const Point2d& v : shape.vertices) box.Add(v.x, v.y);

    // Taken after measuring and before the first edit, so Undo brings back the unturned records.
    doc.PushUndo();
    const double g = (fine ? kFineWheelTurnStep : kWheelTurnStep) * (rotation < 0 ? -1.0 : 1.0);
    const Point2d centre{(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
    for (const Piece& record : doc.pieces) {
        if (!record.selected) continue;
        // The lists are walked read-only; a record is changed through Edit, and only when it is
        // selected.
        Piece& piece = doc.pieces.Edit(record);
        const Point2d q = TurnedAbout(Point2d{piece.x, piece.y}, centre, g);
        piece.x = q.x;
        piece.y = q.y;
        piece.heading = NormalizeAngle(piece.heading + g);
    }
    for (const SceneryItem& record : doc.sceneryItems) {
        if (!record.selected) continue;
        SceneryItem& item = doc.sceneryItems.Edit(record);
        const Point2d q = TurnedAbout(Point2d{item.x, item.y}, centre, g);
        item.x = q.x;
        item.y = q.y;
        item.heading = NormalizeAngle(item.heading + g);
    }
    // A shape's place is held in its vertices, so turning each of them turns the shape.
    for (const Shape& shape : doc.shapes)
        if (shape.selected)
            for (Point2d& v : doc.shapes.Edit(shape).vertices) v = TurnedAbout(v, centre, g);
    // Comes after all pieces have their new places, since the refit has to start from those.
    RefitFlexTracks(true);
    host_.MarkModified();
}

// Saves the pointer and the offsets together; the motion handler needs both to place the view.
// Capturing the pointer keeps the pan going outside the canvas.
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
    // The pan may already have ended by another way, and the pointer must not be released twice.
    if (panning) EndPan();
}

void CanvasEditor::OnFlashTimer() {
    rotateSnapped = false;
    window_.RepaintOverlay();
}
