/*
 * Turns pointer motion and release into panning, drags, ghosts and band selection. OnMotion walks
 * down a ladder of mode flags and the first branch that returns takes the event, so the order of
 * the tests decides which mode wins. Most drags work from values stored at their start rather than
 * from the last step, so rounding errors do not add up. A release and a lost pointer both end in
 * EndPointerGrab, which clears the flags; they differ only in how a rubber band ends.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas/CanvasEditor.h"
#include "canvas/CanvasHits.h"
#include "canvas/CanvasRulers.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"

// The motion and release orders: pointer feedback, the drags, panning and
// the rubber band.

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr int kCtrlPanDeadZone = 3;
constexpr int kBandMinSize = 4;
constexpr double kMinResizeSize = 5.0;
// Measured on screen in pixels, so closing a polygon takes the same hand accuracy at every zoom.
constexpr double kCloseDistancePx = 10.0;

// Signs of resize handles 0..7 in the item's own frame.
constexpr int kHandleSignX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
// Read together with the X table: handle 0 is (-1, -1), handle 3 is (1, 0) and handle 4 is (1, 1).
// Even numbers are corners, odd numbers are edge middles, and ResizeStep relies on this.
constexpr int kHandleSignY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

// Opposite handles share a cursor, hence the remainder: 1 and 5 both give SizeNS, 3 and 7 both
// give SizeWE.
CanvasCursor HandleCursor(int handle) {
    switch (handle % 4) {
        case 0:
            return CanvasCursor::SizeNWSE;
        case 1:
            return CanvasCursor::SizeNS;
        case 2:
            return CanvasCursor::SizeNESW;
        default:
            return CanvasCursor::SizeWE;
    }
}

// Distances come in as millimetres: 1234 gives "123.4 cm", "48.58 in" or, for other units, "1234
// mm".
wxString DistanceText(int32_t units, double d) {
    if (units == kUnitCentimetres) return wxString::Format("Distance: %.1f cm", d / 10.0);
    if (units == kUnitInches) return wxString::Format("Distance: %.2f in", d / 25.4);
    return wxString::Format("Distance: %.0f mm", d);
}

}  // namespace

int32_t CanvasEditor::HitTestLevelOutline(const wxPoint& p) const {
    return FindLevelOutlineAt(Doc(), ScreenToWorld(p), zoom);
}

// Returns true when a mode used the motion and false when nothing did. The position text is
// updated first, so it stays current in every mode.
bool CanvasEditor::OnMotion(const PointerRecord& event) {
    LayoutDocument& doc = Doc();
    const wxPoint p = event.position;
    const Point2d at = ScreenToWorld(p);
    host_.SetStatusText(PointerPositionText(doc.units, at), 2);

    // The middle button is read from the state of the motion itself, so a pan starts or ends even
    // without a press or release event. The left button is tested before ending because a pan can
    // also be held with it.
    if (!panning && event.middleDown && !event.leftDown && !event.rightDown) {
        StartPan(p);
    } else if (panning && !event.middleDown && !event.leftDown) {
        EndPan();
    }
    if (panning && event.middleDown) {
        // The offset is the one at the start plus the whole travel, not a sum of small steps.
        offsetX = panStartOffsetX + (p.x - panStart.x);
        offsetY = panStartOffsetY + (p.y - panStart.y);
        window_.RepaintPanned();
        return true;
    }
    if (elevationPick == 2) {
        elevationCursorX = at.x;
        elevationCursorY = at.y;
        // Projects the pointer onto the direction of the start heading, so sideways movement does
        // not count and a point behind the start gives 0. With heading 0 and the start at (100,
        // 50), a pointer at (400, 90) reads 300, and one at x 40 reads 0.
        const double h = elevationStart.heading * kRadPerDeg;
        const double d = std::max(
            0.0, (at.x - elevationStart.x) * std::cos(h) + (at.y - elevationStart.y) * std::sin(h));
        host_.SetStatusText(DistanceText(doc.units, d) + "  -  click to set end point", 0);
        window_.RepaintOverlay();
        return true;
    }
    if (doc.tool == kToolMeasure) {
        window_.ShowCursor(CanvasCursor::Cross);
        if (measuring) {
            measureEndX = at.x;
            measureEndY = at.y;
            window_.RepaintOverlay();
        }
        return true;
    }
    if (doc.tool == kToolDrawShape || doc.tool == kToolDrawBaseboard) {
        window_.ShowCursor(CanvasCursor::Cross);
        if (drawingPolygon) {
            polygonCursorX = at.x;
            polygonCursorY = at.y;
            // Three points are needed before the outline can close. Dividing by zoom turns pixels
            // into plan units: at zoom 0.5 the 10 pixels become 20 units. The lower limit keeps a
            // zoom of 0 from dividing by zero.
            polygonNearStart =
                polygonPoints.size() >= 3 && std::hypot(at.x - polygonPoints.front().x,
                                                        at.y - polygonPoints.front().y) <=
                                                 kCloseDistancePx / std::max(zoom, 0.0001);
            window_.RepaintOverlay();
        }
        return true;
    }
    if (draggingShape && event.leftDown) {
        for (const Shape& found : doc.shapes) {
            // The vertex count must still match the stored start positions, as the loop below
            // indexes both lists together.
            if (found.id != dragShapeId || found.vertices.size() != shapeOrigin.size()) continue;
            Shape& shape = doc.shapes.Edit(found);
            for (size_t i = 0; i < shapeOrigin.size(); ++i)
                shape.vertices[i] = Point2d{shapeOrigin[i].x + at.x - shapeDragStartX,
                                            shapeOrigin[i].y + at.y - shapeDragStartY};
            host_.MarkModified();
            window_.RepaintMoving();
        }
        return true;
    }
    if (draggingMeasurement != 0 && event.leftDown) {
        for (const Measurement& found : doc.measurements) {
            if (found.id != dragMeasurementId) continue;
            Measurement& m = doc.measurements.Edit(found);
            const double dx = at.x - measureDragStartX;
            const double dy = at.y - measureDragStartY;
            // The stored values are in the order x1, y1, x2, y2; both ends get the same shift, so
            // the measured length does not change.
            m.x1 = measurementOrigin[0] + dx;
            m.y1 = measurementOrigin[1] + dy;
            m.x2 = measurementOrigin[2] + dx;
            m.y2 = measurementOrigin[3] + dy;
        }
        host_.MarkModified();
        window_.RepaintPlan();
        return true;
    }
    if (!resizingScenery) {
        // With no button down and no other mode active, this only shows which handle is under the
        // pointer; the function then goes on to the later branches.
        if (!panning && !rotating && !placingPiece && !placingScenery && !event.leftDown) {
            if (const int32_t item = GetResizableItemId(); item >= 0) {
                const int handle = HitTestResizeHandle(p, item);
                window_.ShowCursor(handle >= 0 ? HandleCursor(handle) : CanvasCursor::Default);
            }
        }
    } else {
        const SceneryItem* item = doc.FindSceneryItem(resizeItemId);
        const SceneryCatalogEntry* entry = item ? GetSceneryCatalog().Find(item->item) : nullptr;
        // The resize ends here if the button is up, the item is gone or its catalog size is not
        // positive. The size test also protects ResizeStep, which divides by width and depth.
        if (event.leftDown && entry && entry->width > 0.0 && entry->depth > 0.0) {
            ResizeStep(at);
            host_.MarkModified();
            window_.RepaintPlan();
        } else {
            resizingScenery = false;
            window_.ReleasePointer();
        }
        return true;
    }
    if (draggingLevelOutline && event.leftDown) {
        if (Level* level = doc.FindLevel(dragLevelId); level && level->outline.size() == levelOutlineOrigin.size()) {
            for (size_t i = 0; i < levelOutlineOrigin.size(); ++i)
                level->outline[i] = Point2d{levelOutlineOrigin[i].x + at.x - levelDragStartX,
                                            levelOutlineOrigin[i].y + at.y - levelDragStartY};
        }
        host_.MarkModified();
        window_.RepaintPlan();
        return true;
    }
    // A middle-button pan has returned above, so this one is held with the left button. Up to 3
    // pixels on both axes is taken as an unsteady click: a travel of (3, 2) does nothing, and (4,
    // 0) moves the view by the full 4.
    if (panning) {
        const int dx = p.x - panStart.x;
        const int dy = p.y - panStart.y;
        if (std::abs(dx) <= kCtrlPanDeadZone && std::abs(dy) <= kCtrlPanDeadZone) return true;
        window_.ShowCursor(CanvasCursor::Hand);
        offsetX = panStartOffsetX + dx;
        offsetY = panStartOffsetY + dy;
        window_.RepaintPanned();
        return true;
    }
    if (event.leftDown && event.spaceHeld && !movingSelection && !placingPiece) {
        // Space may be pressed after the button, so the start values are taken at the first motion
        // that sees both. The band is dropped, or the release would select with it.
        if (!spacePanning) {
            spacePanning = true;
            panStart = p;
            panStartOffsetX = offsetX;
            panStartOffsetY = offsetY;
            rubberBanding = false;
            window_.ShowCursor(CanvasCursor::Hand);
        }
        offsetX = panStartOffsetX + (p.x - panStart.x);
        offsetY = panStartOffsetY + (p.y - panStart.y);
        window_.RepaintPanned();
        return true;
    }
    if (spacePanning && !event.leftDown) {
        spacePanning = false;
        window_.ShowCursor(CanvasCursor::Default);
    }
    if (draggingLabel && event.leftDown) {
        for (const Label& found : doc.labels) {
            if (found.id != dragLabelId) continue;
            Label& label = doc.labels.Edit(found);
            // Subtracting the grab offset keeps the label under the same spot of the pointer
            // instead of jumping to it.
            label.x = at.x - labelGrabDX;
            label.y = at.y - labelGrabDY;
        }
        window_.RepaintPlan();
        return true;
    }
    if (movePending && event.leftDown) {
        const int dx = p.x - pressPoint.x;
        const int dy = p.y - pressPoint.y;
        // The move starts at a travel of about 5 pixels: (4, 3) gives 25 and starts it, (4, 2)
        // gives 20 and does not. If StartMoveFromPiece refuses, the motion ends here.
        if (dx * dx + dy * dy > 24 && !StartMoveFromPiece()) return true;
    }
    if (rotating && event.leftDown) {
        FreeRotationStep(p);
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
    }
    if (IsPlacing()) {
        // Only the ghost moved: the drawn plan stays.
        window_.RepaintOverlay();
        return true;
    }
    if (movingSelection && event.leftDown) {
        MoveStep(at);
        return true;
    }
    if (movingSelection) {
        // The release went elsewhere: a Yes to the graded question clicked
        // with the mouse takes it. The move ends where it was, as the release
        // would have ended it, instead of holding the pointer with nothing
        // following it.
        window_.ReleasePointer();
        DropSelection();
        return true;
    }
    if (rubberBanding && event.leftDown) {
        bandEnd = p;
        window_.RepaintOverlay();
        return true;
    }
    return false;
}

// Resizes the item with the anchor held still. The pointer is turned into the item's own frame,
// its distance from the anchor gives the new size, and the centre is set half that size away. At
// heading 0 with the anchor at (0, 0), handle 4 pulled to (200, 100) on a 100 by 50 entry gives
// scales of 2 and 2 and a centre at (100, 50).
void CanvasEditor::ResizeStep(const Point2d& at) {
    SceneryItem* item = Doc().FindSceneryItem(resizeItemId);
    const SceneryCatalogEntry* entry = item ? GetSceneryCatalog().Find(item->item) : nullptr;
    if (!entry || resizeHandle < 0 || resizeHandle > 7) return;
    const double theta = resizeStartHeading * kRadPerDeg;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double vx = at.x - resizeAnchorX;
    const double vy = at.y - resizeAnchorY;
    // Rotates by the negative heading, so u runs along the item's width and w along its depth.
    const double u = vx * c + vy * s;
    const double w = -vx * s + vy * c;
    // The absolute value keeps the size positive when the pointer crosses the anchor, and the
    // minimum keeps the item from shrinking to nothing.
    double width = std::max(std::fabs(u), kMinResizeSize);
    double depth = std::max(std::fabs(w), kMinResizeSize);
    const bool corner = resizeHandle % 2 == 0;
    const bool changesWidth = corner || resizeHandle == 3 || resizeHandle == 7;
    const bool changesDepth = corner || resizeHandle == 1 || resizeHandle == 5;
    if (changesWidth)
        item->scalex = width / entry->width;
    else
        width = resizeStartScaleX * entry->width;
    if (changesDepth)
        item->scaley = depth / entry->depth;
    else
        depth = resizeStartScaleY * entry->depth;
    const double lx = kHandleSignX[resizeHandle] * width / 2.0;
    const double ly = kHandleSignY[resizeHandle] * depth / 2.0;
    // Turns the half-size offset back into plan directions before adding it to the anchor. For an
    // edge handle one sign is 0, so the centre moves along a single axis of the item.
    item->x = resizeAnchorX + lx * c - ly * s;
    item->y = resizeAnchorY + lx * s + ly * c;
}

bool CanvasEditor::OnLeftUp(const PointerRecord&) {
    return EndPointerGrab(false);
}

void CanvasEditor::OnPointerLost() {
    // A modal box or another window took the pointer: whatever the press
    // started ends here as its release would end it (a band selects nothing),
    // so no stale drag waits for the next release. A placement ghost is no
    // grab: it still follows the pointer over the canvas and keeps its mode.
    EndPointerGrab(true);
}

// Ends whatever the press began. The first active drag found is closed and returns true; pans and
// moved selections are finished too but give false. The flag lost matters only to the rubber band,
// which is then dropped without selecting.
bool CanvasEditor::EndPointerGrab(bool lost) {
    window_.ReleasePointer();
    if (draggingShape) {
        draggingShape = false;
        dragShapeId = -1;
        shapeOrigin.clear();
        host_.MarkModified();
        window_.RepaintPlan();
        return true;
    }
    if (draggingMeasurement != 0) {
        draggingMeasurement = 0;
        dragMeasurementId = -1;
        host_.MarkModified();
        window_.RepaintPlan();
        return true;
    }
    if (draggingLevelOutline) {
        draggingLevelOutline = false;
        dragLevelId = -1;
        levelOutlineOrigin.clear();
        host_.MarkModified();
        window_.RepaintPlan();
        return true;
    }
    if (resizingScenery) {
        resizingScenery = false;
        resizeItemId = -1;
        resizeHandle = -1;
        host_.MarkModified();
        window_.RepaintPlan();
        return true;
    }
    if (rotating) {
        EndFreeRotation();
        return true;
    }
    // A press that never travelled far enough to become a move ends here, leaving the piece where
    // it was.
    movePending = false;
    if (draggingLabel) {
        draggingLabel = false;
        dragLabelId = -1;
        host_.MarkModified();
        window_.RepaintPlan();
        return true;
    }
    if (panning) {
        panning = false;
        window_.ShowCursor(CanvasCursor::Default);
    }
    if (spacePanning) {
        spacePanning = false;
        window_.ShowCursor(CanvasCursor::Default);
    }
    if (rubberBanding) {
        if (lost) {
            rubberBanding = false;
            window_.RepaintOverlay();
            return true;
        }
        SelectInBand();
        window_.TakeFocus();
        window_.RepaintPlan();
        return true;
    }
    if (movingSelection) {
        DropSelection();
        return false;
    }
    return false;
}

void CanvasEditor::SelectInBand() {
    rubberBanding = false;
    const int left = std::min(bandStart.x, bandEnd.x);
    const int right = std::max(bandStart.x, bandEnd.x);
    const int top = std::min(bandStart.y, bandEnd.y);
    const int bottom = std::max(bandStart.y, bandEnd.y);
    // A band of at most 4 pixels in both directions counts as a click and selects nothing, while
    // one of 3 by 40 is still used.
    if (right - left <= kBandMinSize && bottom - top <= kBandMinSize) return;
    LayoutDocument& doc = Doc();
    const ViewTransform view = View();
    const TrackCatalog& catalog = GetTrackCatalog();
    std::vector<std::vector<Point2d>> lines;
    for (const Piece& piece : doc.pieces) {
        // Pieces already selected are skipped and none are deselected, so the band adds to the
        // selection. Hidden levels are left alone.
        if (piece.selected || !IsLevelVisible(doc, piece.level)) continue;
        const CatalogEntry* entry = catalog.Find(piece.article);
        if (!entry) continue;
        // The buffer is shared between pieces to save allocations and is cleared so that only this
        // piece's lines are tested.
        lines.clear();
        piece.OutlinePolylines(*entry, lines);
        const auto meets = [&](const std::vector<Point2d>& line) {
            // Touching is enough: one outline segment that meets the band selects the piece, even
            // if the rest lies outside.
            for (size_t i = 0; i + 1 < line.size(); ++i)
                if (SegmentIntersectsRect(view.ToPixel(line[i]), view.ToPixel(line[i + 1]), left, top, right, bottom))
                    return true;
            return false;
        };
        if (std::any_of(lines.begin(), lines.end(), meets)) doc.pieces.Edit(piece).selected = true;
    }
    for (const SceneryItem& item : doc.sceneryItems) {
        if (item.selected || !IsLevelVisible(doc, item.level)) continue;
        // Scenery is judged by its position point alone, so an item whose edge reaches into the
        // band is not selected.
        const wxPoint at = view.ToPixel(Point2d{item.x, item.y});
        if (at.x >= left && at.x <= right && at.y >= top && at.y <= bottom) doc.sceneryItems.Edit(item).selected = true;
    }
    // Runs after both loops, once the band's own hits are all marked.
    doc.ExpandHelixSelection();
    EmptyClipboard();
    host_.RefreshProperties();
}
