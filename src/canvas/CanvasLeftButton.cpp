/*
 * Decides what a left press or double-click means by testing candidates in a fixed order; the
 * first match takes the event. Placements, the Elevation Wizard and the drawing tools come before
 * anything lying under the pointer. The Grab and Press methods then settle the selection, store
 * where the drag began and capture the pointer, leaving the dragging itself to later motion. The
 * tools keep their progress between presses in the editor's state and clear it when they finish. A
 * double-click opens a dialog or extends the track at a free end.
 */
#include <charconv>
#include <cmath>
#include <deque>
#include <numbers>
#include <unordered_map>

#include "canvas/CanvasEditor.h"
#include "canvas/CanvasHits.h"
#include "canvas/DropRules.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "render2d/PlanRenderer.h"

// The left button: the press order, the tools it serves and the double-click.

namespace {

constexpr double kMinRunDistance = 10.0;
constexpr double kMinMeasurement = 1.0;
// In screen pixels; divided by the zoom before it is compared with layout distances.
constexpr double kCloseDistancePx = 10.0;

double Distance(const Point2d& a, double x, double y) {
    return std::hypot(a.x - x, a.y - y);
}

// The unit factor and word of the Elevation Wizard's height question.
double HeightUnitFactor(int32_t units) {
    // Factors from millimetres to the shown unit: 50 mm is 5 cm or about 1.97 in. An unknown unit
    // counts as millimetres, in the word below as well.
    if (units == kUnitCentimetres) return 0.1;
    if (units == kUnitInches) return 1.0 / 25.4;
    return 1.0;
}

const char* HeightUnitWord(int32_t units) {
    if (units == kUnitCentimetres) return "cm";
    if (units == kUnitInches) return "in";
    return "mm";
}

// True when another piece's joint points at connector c of piece id.
bool PointedAt(const LayoutDocument& doc, int32_t id, int c) {
    // A joint may be recorded on one side only, so looking at the piece's own joints is not enough
    // to call a connector free. This walks every piece of the layout.
    for (const Piece& piece : doc.pieces)
        for (const Joint& joint : piece.joints)
            if (joint.target == id && joint.tconn == c) return true;
    return false;
}

// Reaches direct neighbours only. The joints are copied so that the loop does not lean on the
// piece's own list while other records are fetched for a change.
void SelectJoinedPieces(LayoutDocument& doc, const Piece& piece) {
    const std::vector<Joint> joints = piece.joints;
    for (const Joint& joint : joints)
        if (joint.target >= 0)
            if (Piece* other = doc.FindPiece(joint.target)) other->selected = true;
}

}  // namespace

// Accepts one number with blanks around it and an optional leading plus, which from_chars would
// refuse. The decimal sign is a point whatever the locale: " +12.5 " reads as 12.5, while "12,5"
// and "12mm" fail because text is left over. On failure value is not touched.
bool ReadFiniteNumber(const wxString& text, double& value) {
    std::string s = text.utf8_string();
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const size_t last = s.find_last_not_of(" \t");
    s = s.substr(first, last - first + 1);
    const char* begin = s.data();
    if (*begin == '+') ++begin;
    double v = 0.0;
    const auto [end, error] = std::from_chars(begin, s.data() + s.size(), v);
    // A NaN or infinite height would be written into the layout file and make
    // it unreadable.
    if (error != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

void CanvasEditor::OnLeftDown(const PointerRecord& event) {
    window_.TakeFocus();
    LayoutDocument& doc = Doc();
    const wxPoint p = event.position;
    const Point2d at = ScreenToWorld(p);
    // A pending placement takes the press before any hit test, so dropping on top of a record does
    // not select that record.
    if (placingPiece) {
        DropPiece();
        return;
    }
    if (placingScenery) {
        DropScenery();
        return;
    }
    if (placingBlock) {
        blockGhostX = at.x;
        blockGhostY = at.y;
        DropBlock();
        return;
    }
    if (placingHelix) {
        // Copied before the placement state is cleared; the host gets the kit only after the mode
        // has ended and the pointer is released.
        const std::string kit = ghostHelixKit;
        placingHelix = false;
        ghostHelixKit.clear();
        window_.ReleasePointer();
        host_.InsertHelix(at.x, at.y, 0.0, kit);
        window_.RepaintPlan();
        return;
    }
    if (elevationPick == 1) {
        PressElevationEnd(p, at);
        return;
    }
    if (elevationPick == 2) {
        PressElevationRunEnd(at);
        return;
    }
    if (doc.tool == kToolMeasure) {
        PressMeasure(at);
        return;
    }
    if (doc.tool == kToolDrawShape || doc.tool == kToolDrawBaseboard) {
        PressPolygon(at);
        return;
    }
    // Grabbing a measurement or shape needs a press without modifiers; with one held, the press
    // goes on to the tests below.
    if (!event.ctrl && !event.shift && !event.alt) {
        int part = 0;
        if (const int32_t m = HitTestMeasurement(p, &part); m >= 0) {
            GrabMeasurement(m, part, at);
            return;
        }
        // A shape gives way to a piece or label at the same spot, so track laid on a shape can
        // still be picked.
        if (const int32_t s = HitTestShape(p); s >= 0 && HitTestPiece(p) < 0 && HitTestLabel(p) < 0) {
            GrabShape(s, at);
            return;
        }
    }
    if (!event.alt) {
        // Handles are tested before labels, pieces and scenery, as they lie on the item itself.
        // Alt is left out because it starts a free rotation.
        if (const int32_t item = GetResizableItemId(); item >= 0) {
            if (const int handle = HitTestResizeHandle(p, item); handle >= 0) {
                GrabResizeHandle(item, handle);
                return;
            }
        }
    }
    if (event.alt && doc.HasSelection()) {
        StartFreeRotation(p);
        return;
    }
    // Set by a double-click that added a piece. One press is swallowed, so it cannot change the
    // selection that the double-click left.
    if (skipNextLeftDown) {
        skipNextLeftDown = false;
        return;
    }
    if (const int32_t label = HitTestLabel(p); label >= 0) {
        GrabLabel(label, at);
        return;
    }
    // The press missed every label, so selected ones are let go. The flag is kept because the
    // branch for a missing piece would not repaint otherwise.
    bool labelsChanged = false;
    for (const Label& label : doc.labels) {
        if (!label.selected) continue;
        labelsChanged = true;
        doc.labels.Edit(label).selected = false;
    }
    int32_t piece = HitTestPiece(p);
    bool named = piece >= 0;
    if (!named) {
        // A helix has no press handling of its own: it is selected through its bottomR1 piece.
        // named stays true even if that piece cannot be found.
        if (const int32_t helixId = HitTestHelix(p); helixId >= 0) {
            named = true;
            for (const Helix& helix : doc.helices)
                if (helix.id == helixId) piece = helix.bottomR1;
        }
    }
    if (named) {
        // A ring whose end piece is gone, or a piece the layout no longer
        // holds, is no empty space: the press must not clear the selection
        // and the clipboard.
        if (piece >= 0 && doc.FindPiece(piece))
            PressPiece(piece, event);
        else if (labelsChanged)
            window_.RepaintPlan();
        return;
    }
    // An outline can be dragged with Shift alone, and only where no label, piece or helix was hit.
    if (event.shift && !event.ctrl) {
        if (const int32_t levelId = HitTestLevelOutline(p); levelId >= 0) {
            GrabLevelOutline(levelId, at);
            return;
        }
    }
    if (const int32_t item = HitTestScenery(p); item >= 0) {
        PressScenery(item, event);
        return;
    }
    PressEmpty(event);
}

// First stage of the wizard: picks a piece and its free end. A refused press returns before
// elevationPick changes, so the user can simply click again.
void CanvasEditor::PressElevationEnd(const wxPoint& p, const Point2d& at) {
    LayoutDocument& doc = Doc();
    const int32_t id = HitTestPiece(p);
    Piece* piece = id >= 0 ? doc.FindPiece(id) : nullptr;
    if (!piece) {
        host_.SetStatusText("Elevation Wizard: no piece under cursor - try again", 0);
        return;
    }
    const CatalogEntry* entry = GetTrackCatalog().Find(piece->article);
    if (!entry || entry->connectors.empty()) return;
    const int count = entry->ConnectorCount();
    // The joint list may be shorter than the connector count; filling it up makes the lookups
    // below valid.
    piece->joints.resize(static_cast<size_t>(count), Joint{});
    const bool free0 = piece->joints[0].target < 0;
    // Only connectors 0 and 1 can be the end of a run; on a piece with more, the others are not
    // considered.
    const bool free1 = count >= 2 && piece->joints[1].target < 0;
    if (!free0 && !free1) {
        window_.ShowMessage("Elevation Wizard",
                            "This piece has no free connectors.\n\nPick a piece at the end of a track run that "
                            "has an open connection.",
                            BoxIcon::Information);
        return;
    }
    int end = 0;
    if (count >= 2) {
        const ConnectorPose c0 = piece->ConnectorWorldPose(*entry, 0);
        const ConnectorPose c1 = piece->ConnectorWorldPose(*entry, 1);
        // The nearer connector wins, and a tie goes to connector 0.
        if (Distance(at, c1.x, c1.y) < Distance(at, c0.x, c0.y)) end = 1;
    }
    // A taken end is refused instead of switching to the other one, so the grade does not start
    // where the user did not point.
    if (!(end == 0 ? free0 : free1)) {
        window_.ShowMessage("Elevation Wizard",
                            "That end of the piece is already connected.\n\nThe grade extends from a FREE end - "
                            "click the open connector dot,\nor pick the piece at the other end of the run.",
                            BoxIcon::Information);
        return;
    }
    doc.ClearSelection();
    piece->selected = true;
    host_.RefreshProperties();
    // The pick ends before a dialog opens. Mode 1 needs nothing more than the piece and its end;
    // any other mode goes on to a second press for the run's length.
    elevationPick = 0;
    window_.ShowCursor(CanvasCursor::Default);
    if (elevationMode == 1) {
        window_.ShowSetGradeDialog(id, end);
        window_.RepaintPlan();
        return;
    }
    elevationPieceId = id;
    elevationEnd = end;
    // The pose of the free end is kept, as the second press measures its distance from here.
    elevationStart = piece->ConnectorWorldPose(*entry, end);
    elevationPick = 2;
    window_.ShowCursor(CanvasCursor::Cross);
    host_.SetStatusText("Elevation Wizard: click where the elevated run should end", 0);
    window_.RepaintPlan();
}

void CanvasEditor::PressElevationRunEnd(const Point2d& at) {
    const double h = elevationStart.heading * std::numbers::pi / 180.0;
    // The click is projected onto the track direction, so a sideways miss does not count: from 0,
    // 0 with heading 0, a click at (300, 80) gives 300. A click behind the end gives a negative
    // distance and is refused below, with the pick still waiting.
    const double d = (at.x - elevationStart.x) * std::cos(h) + (at.y - elevationStart.y) * std::sin(h);
    if (d < kMinRunDistance) {
        host_.SetStatusText("Elevation Wizard: click further along the track direction", 0);
        return;
    }
    elevationPick = 0;
    window_.ShowCursor(CanvasCursor::Default);
    // Looked up again by id, since the piece may have gone between the two presses; then the
    // wizard ends without a question.
    const Piece* piece = Doc().FindPiece(elevationPieceId);
    if (!piece) return;
    const int32_t units = Doc().units;
    // Converts both ways. In centimetres a piece at 20 mm shows as 2.0 and 7.0 is offered, 50 mm
    // higher; the answer 7 is divided by 0.1 to give 70 mm again.
    const double f = HeightUnitFactor(units);
    const wxString message = wxString::Format(
        "Run distance: %.0f mm\nStarting height: %.1f %s\n\nWhat height should the far end reach?", d, piece->z * f,
        HeightUnitWord(units));
    wxString answer;
    if (!window_.AskText("Elevation Wizard - Target Height", message, wxString::Format("%.1f", (piece->z + 50.0) * f),
                         answer)) {
        host_.SetStatusText("Elevation Wizard cancelled", 0);
        window_.RepaintPlan();
        return;
    }
    double value = 0.0;
    if (!ReadFiniteNumber(answer, value)) {
        window_.ShowMessage("Elevation Wizard", "That is not a number.", BoxIcon::Warning);
        return;
    }
    window_.FillElevationRun(elevationPieceId, elevationEnd, elevationStart, d, value / f);
}

// The first press stores the start and returns; the second one makes the record and ends the tool.
void CanvasEditor::PressMeasure(const Point2d& at) {
    LayoutDocument& doc = Doc();
    if (!measuring) {
        measuring = true;
        measureStartX = measureEndX = at.x;
        measureStartY = measureEndY = at.y;
        window_.RepaintOverlay();
        return;
    }
    doc.PushUndo();
    Measurement m;
    m.id = doc.nextId++;
    m.x1 = measureStartX;
    m.y1 = measureStartY;
    m.x2 = at.x;
    m.y2 = at.y;
    // Two presses on nearly the same spot leave no measurement, but the tool ends all the same.
    if (std::hypot(m.x2 - m.x1, m.y2 - m.y1) >= kMinMeasurement) doc.measurements.push_back(m);
    measuring = false;
    doc.tool = kToolNone;
    host_.ReleaseTool(kMeasureToolId);
    window_.ShowCursor(CanvasCursor::Default);
    host_.MarkModified();
    window_.RepaintPlan();
}

void CanvasEditor::PressPolygon(const Point2d& at) {
    // A press near the first corner closes the outline and adds no corner. The tolerance is fixed
    // on the screen: at zoom 0.5, 10 pixels are 20 layout units. The lower limit keeps a zoom of 0
    // from dividing by zero.
    if (drawingPolygon && polygonPoints.size() >= 3 &&
        Distance(polygonPoints.front(), at.x, at.y) <= kCloseDistancePx / std::max(zoom, 0.0001)) {
        FinishPolygon();
        return;
    }
    if (!drawingPolygon) {
        drawingPolygon = true;
        polygonPoints.clear();
    }
    polygonPoints.push_back(at);
    polygonCursorX = at.x;
    polygonCursorY = at.y;
    window_.RepaintOverlay();
}

// Reached from the closing press and from Enter; both check for at least three points first, as
// this method does not.
void CanvasEditor::FinishPolygon() {
    LayoutDocument& doc = Doc();
    // Kept because doc.tool is cleared before the tool's button or status text is reset.
    const int32_t tool = doc.tool;
    if (tool == kToolDrawBaseboard) {
        // The baseboard is no part of an undo step: a step here would restore
        // nothing, so the first Undo after drawing would seem to do nothing.
        doc.baseboard = polygonPoints;
        doc.lastShapeKind = kShapeFreeForm;
    } else {
        doc.PushUndo();
        Shape shape;
        shape.id = doc.nextId++;
        shape.vertices = polygonPoints;
        shape.level = PlacementLevelId(doc);
        doc.shapes.push_back(std::move(shape));
    }
    ResetPolygon();
    doc.tool = kToolNone;
    if (tool == kToolDrawBaseboard)
        host_.SetStatusText("", 0);
    else
        host_.ReleaseTool(kPolygonToolId);
    window_.ShowCursor(CanvasCursor::Default);
    host_.MarkModified();
    window_.RepaintPlan();
}

// Drops the outline but leaves doc.tool alone, so a caller that ends the tool must clear it too.
void CanvasEditor::ResetPolygon() {
    drawingPolygon = false;
    polygonPoints.clear();
    polygonNearStart = false;
}

void CanvasEditor::GrabMeasurement(int32_t id, int part, const Point2d& at) {
    LayoutDocument& doc = Doc();
    doc.ClearSelection();
    for (const Measurement& found : doc.measurements) {
        if (found.id != id) continue;
        Measurement& m = doc.measurements.Edit(found);
        m.selected = true;
        doc.PushUndo();
        // The part from the hit test, 1 for the line and 2 for the length text, is kept so that
        // the drag knows what it moves.
        draggingMeasurement = part;
        dragMeasurementId = id;
        measureDragStartX = at.x;
        measureDragStartY = at.y;
        // Both ends and the text offset as they were at the press, so the drag can start from
        // fixed values. An id that is not found starts no drag.
        const double origin[6] = {m.x1, m.y1, m.x2, m.y2, m.labelDx, m.labelDy};
        std::copy(std::begin(origin), std::end(origin), measurementOrigin);
        window_.CapturePointer();
        break;
    }
    window_.RepaintPlan();
}

void CanvasEditor::GrabShape(int32_t id, const Point2d& at) {
    LayoutDocument& doc = Doc();
    doc.ClearSelection();
    for (const Shape& found : doc.shapes) {
        if (found.id != id) continue;
        Shape& shape = doc.shapes.Edit(found);
        shape.selected = true;
        doc.PushUndo();
        draggingShape = true;
        dragShapeId = id;
        shapeDragStartX = at.x;
        shapeDragStartY = at.y;
        shapeOrigin = shape.vertices;
        window_.CapturePointer();
        break;
    }
    host_.RefreshProperties();
    window_.RepaintPlan();
}

void CanvasEditor::GrabResizeHandle(int32_t itemId, int handle) {
    LayoutDocument& doc = Doc();
    const SceneryItem* item = doc.FindSceneryItem(itemId);
    const SceneryCatalogEntry* entry = item ? GetSceneryCatalog().Find(item->item) : nullptr;
    // Covers both a missing item and one whose catalog entry is unknown; no undo step is taken
    // then.
    if (!entry) return;
    doc.PushUndo();
    resizingScenery = true;
    resizeItemId = itemId;
    resizeHandle = handle;
    resizeStartScaleX = item->scalex;
    resizeStartScaleY = item->scaley;
    resizeStartX = item->x;
    resizeStartY = item->y;
    resizeStartHeading = item->heading;
    // The handle opposite the grabbed one: corner 0 gives corner 4, edge 7 gives edge 3. It is
    // worked out now, while the item still has its old size.
    const Point2d anchor = ResizeHandlePos(*item, *entry, (handle + 4) % 8);
    resizeAnchorX = anchor.x;
    resizeAnchorY = anchor.y;
    window_.CapturePointer();
}

void CanvasEditor::GrabLabel(int32_t id, const Point2d& at) {
    LayoutDocument& doc = Doc();
    for (const Label& label : doc.labels) {
        // Makes this the one selected label. Only labels whose state differs are edited; the
        // selection of other records is not touched.
        if (label.selected != (label.id == id)) doc.labels.Edit(label).selected = label.id == id;
        if (label.id != id) continue;
        draggingLabel = true;
        dragLabelId = id;
        // The gap between pointer and label position: a label at x 100 pressed at 104 keeps 4, so
        // it need not jump to the pointer.
        labelGrabDX = at.x - label.x;
        labelGrabDY = at.y - label.y;
    }
    window_.CapturePointer();
    host_.RefreshProperties();
    window_.RepaintPlan();
}

void CanvasEditor::GrabLevelOutline(int32_t levelId, const Point2d& at) {
    LayoutDocument& doc = Doc();
    const Level* level = doc.FindLevel(levelId);
    if (!level) return;
    doc.PushUndo();
    draggingLevelOutline = true;
    dragLevelId = levelId;
    levelDragStartX = at.x;
    levelDragStartY = at.y;
    levelOutlineOrigin = level->outline;
    window_.CapturePointer();
}

// The caller must have checked that the piece exists. A plain press selects it alone or with its
// group, Ctrl toggles it, and Shift selects the path to it.
void CanvasEditor::PressPiece(int32_t id, const PointerRecord& event) {
    LayoutDocument& doc = Doc();
    Piece* piece = doc.FindPiece(id);
    bool changed = true;
    if (!event.ctrl && !event.shift) {
        if (piece->selected) {
            // A plain press on a selected piece keeps the whole selection, so that several pieces
            // can be dragged together.
            changed = false;
        } else {
            doc.ClearSelection();
            if (!doc.SelectHelixGroup(id)) {
                piece->selected = true;
                // A turntable takes the pieces joined to it into the selection.
                if (piece->article == kTurntableArticle) SelectJoinedPieces(doc, *piece);
            }
        }
    } else if (event.ctrl && !event.shift) {
        piece->selected = !piece->selected;
    } else {
        SelectPath(id);
    }
    if (changed) {
        doc.ExpandHelixSelection();
        host_.RefreshProperties();
    }
    if (const CatalogEntry* entry = GetTrackCatalog().Find(piece->article); entry && entry->ConnectorCount() >= 2)
        piece->joints.resize(entry->connectors.size(), Joint{});
    // Must follow the selection changes, since it records the starting places of what is to be
    // moved.
    RecordMoveOrigins(ScreenToWorld(event.position));
    // A press on a piece is not yet a move, unlike one on scenery, which sets movingSelection at
    // once. The pressed pixel is kept for telling the two apart.
    movePending = true;
    movingSelection = false;
    pressPoint = event.position;
    window_.CapturePointer();
    window_.TakeFocus();
    window_.RepaintPlan();
}

void CanvasEditor::SelectPath(int32_t pressedId) {
    LayoutDocument& doc = Doc();
    Piece* pressed = doc.FindPiece(pressedId);
    const Piece* anchor = nullptr;
    // With several pieces selected, the last one in list order becomes the start of the path.
    for (const Piece& piece : doc.pieces)
        if (piece.selected) anchor = &piece;
    // With no other piece to start from, Shift works as a plain toggle.
    if (!anchor || anchor->id == pressedId) {
        pressed->selected = !pressed->selected;
        return;
    }
    // Breadth first over the joints, stopping at the pressed piece. Pieces are
    // found through one index: a path can run through the whole layout.
    std::unordered_map<int32_t, const Piece*> byId;
    byId.reserve(doc.pieces.size());
    for (const Piece& piece : doc.pieces) byId.emplace(piece.id, &piece);
    const auto find = [&](int32_t id) -> const Piece* {
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    };
    // Serves as the set of visited pieces and as the way back; -1 marks the start. For joints
    // 5-8-12 from 5 it holds 5: -1, 8: 5 and 12: 8. Breadth first makes this a path with the
    // fewest joints.
    std::unordered_map<int32_t, int32_t> parent{{anchor->id, -1}};
    std::deque<int32_t> queue{anchor->id};
    bool reached = false;
    while (!queue.empty() && !reached) {
        const Piece* from = find(queue.front());
        queue.pop_front();
        // A joint can name a piece that the layout no longer holds; the search passes over it.
        if (!from) continue;
        for (const Joint& joint : from->joints) {
            if (joint.target < 0 || parent.contains(joint.target)) continue;
            parent.emplace(joint.target, from->id);
            if (joint.target == pressedId) {
                reached = true;
                break;
            }
            queue.push_back(joint.target);
        }
    }
    // The two pieces are not connected, so only the pressed one changes.
    if (!reached) {
        pressed->selected = !pressed->selected;
        return;
    }
    // Follows the parents back from the pressed piece, in the example 12, 8, 5, and stops at -1.
    // Pieces already selected are left unedited.
    for (int32_t id = pressedId; id >= 0; id = parent[id])
        if (const Piece* piece = find(id); piece && !piece->selected) doc.pieces.Edit(*piece).selected = true;
}

void CanvasEditor::PressScenery(int32_t id, const PointerRecord& event) {
    LayoutDocument& doc = Doc();
    SceneryItem* item = doc.FindSceneryItem(id);
    if (!item) return;
    // Shift toggles the item. A plain press on a selected item keeps the selection, so a group can
    // be dragged by any of its items.
    if (event.shift) {
        item->selected = !item->selected;
    } else if (!item->selected) {
        doc.ClearSelection();
        item->selected = true;
    }
    host_.RefreshProperties();
    RecordMoveOrigins(ScreenToWorld(event.position));
    movePending = false;
    movingSelection = true;
    window_.CapturePointer();
    window_.RepaintPlan();
}

void CanvasEditor::PressEmpty(const PointerRecord& event) {
    const wxPoint p = event.position;
    // A pending bridge takes the press and leaves selection and clipboard as they are. Ctrl skips
    // this, as it starts a pan.
    if (!event.ctrl && host_.PlaceBridge(p)) return;
    Doc().ClearSelection();
    EmptyClipboard();
    host_.RefreshProperties();
    if (event.ctrl) {
        // A pan with the left button uses the same start values as the middle one. The pressed
        // pixel also becomes the place for the next label.
        panning = true;
        panStart = p;
        panStartOffsetX = offsetX;
        panStartOffsetY = offsetY;
        host_.SetPendingLabelPosition(p.x, p.y);
    } else {
        rubberBanding = true;
        // The band starts with no size, both corners on the pressed pixel.
        bandStart = bandEnd = p;
    }
    window_.CapturePointer();
    window_.TakeFocus();
    window_.RepaintPlan();
}

void CanvasEditor::EmptyClipboard() {
    clipPieces.clear();
    clipScenery.clear();
    clipHasShape = false;
}

// Returns false when the double-click was not used. A shape is taken only where no piece or label
// lies, then scenery, and a piece comes last.
bool CanvasEditor::OnLeftDClick(const PointerRecord& event) {
    if (event.alt) return false;
    LayoutDocument& doc = Doc();
    const wxPoint p = event.position;
    const int32_t pieceUnder = HitTestPiece(p);
    if (const int32_t shape = HitTestShape(p); shape >= 0 && pieceUnder < 0 && HitTestLabel(p) < 0) {
        window_.ShowShapePropertiesDialog(shape);
        return true;
    }
    if (const int32_t item = HitTestScenery(p); item >= 0) {
        window_.ShowResizeSceneryDialog(item);
        return true;
    }
    Piece* piece = pieceUnder >= 0 ? doc.FindPiece(pieceUnder) : nullptr;
    // Pieces that belong to a helix are not extended.
    if (!piece || piece->helix != -1) return false;
    const CatalogEntry* entry = GetTrackCatalog().Find(piece->article);
    if (!entry || entry->connectors.empty()) return false;
    const int count = entry->ConnectorCount();
    piece->joints.resize(entry->connectors.size(), Joint{});
    int end = -1;
    // Connector 1 is tried before connector 0. An end is free only if neither its own joint nor a
    // joint of any piece claims it.
    if (count >= 2 && piece->joints[1].target < 0 && !PointedAt(doc, piece->id, 1))
        end = 1;
    else if (piece->joints[0].target < 0 && !PointedAt(doc, piece->id, 0))
        end = 0;
    // With no free end nothing is added, yet the double-click counts as used.
    if (end < 0) return true;
    // The new piece's connector that meets the free end: end 1 is met by 0, and end 0 by 1, so the
    // track runs on in the same direction. A piece with a single connector uses 0.
    const int m = (end == 0 && count >= 2) ? 1 : 0;
    Piece added = StandInPiece(*entry, PoseForConnector(*entry, m, piece->ConnectorWorldPose(*entry, end)));
    added.level = piece->level;
    added.z = piece->z;
    // Copied before AddPiece, because adding a record may move the others; piece is not used after
    // this.
    const int32_t clickedId = piece->id;
    const int32_t n = doc.AddPiece(std::move(added));
    // If the join fails, the new piece stays in the layout, but the selection does not change and
    // no grade is passed on.
    if (JoinNewPiece(n, m, clickedId, end)) {
        doc.ClearSelection();
        Piece* fresh = doc.FindPiece(n);
        fresh->selected = true;
        InheritGradeOnJoin(*fresh, clickedId, end, m);
    }
    skipNextLeftDown = true;
    host_.RefreshProperties();
    host_.MarkModified();
    ShowPieceCount();
    window_.RepaintPlan();
    return true;
}
