/*
 * Handles right clicks and turns things on the canvas, in fixed steps or freely with the mouse. A
 * right press turns a running ghost, turns the selection when Alt is held, or opens a menu for
 * what lies under the pointer. Free rotation runs from StartFreeRotation through repeated
 * FreeRotationStep calls to EndFreeRotation. The start records the centre and the original poses,
 * and each step computes from those originals instead of the last result, so rounding errors do
 * not build up and a snapped angle can be left again.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "canvas/CanvasEditor.h"
#include "catalog/SceneryCatalog.h"
#include "model/LayoutDocument.h"
#include "model/Pose.h"

// The right button with its menus, step rotation and the free rotation.

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr double kPieceStep = 30.0;
constexpr double kFineStep = 15.0;
// Degrees on either side of a right angle, limit excluded: 88.1 snaps to 90, while 88.0 does not.
constexpr double kRightAngleSnap = 2.0;
constexpr int kFlashMilliseconds = 400;

// The ids must stay distinct, since ShowPieceMenu tells the chosen item by its id alone.
constexpr int kMenuCopy = 5032;
constexpr int kMenuPaste = 5033;
constexpr int kMenuAutofill = 6001;
constexpr int kMenuEndGrade = 6002;
constexpr int kMenuFillWithFlex = 6003;

// Changes the position only; callers turn the heading themselves by the same angle.
void TurnPose(double& x, double& y, const Point2d& about, double degrees) {
    const Point2d p = TurnedAbout(Point2d{x, y}, about, degrees);
    x = p.x;
    y = p.y;
}

// Brings an angle into -180 to 180, both ends included: 270 becomes -90 and -350 becomes 10.
double FoldHalfTurn(double a) {
    while (a > 180.0) a -= 360.0;
    while (a < -180.0) a += 360.0;
    return a;
}

// This is the mean of the corner points, not the centre of the area, so extra vertices along one
// side pull it that way. An empty list gives the origin, which avoids dividing by zero.
Point2d VertexMean(const std::vector<Point2d>& vertices) {
    if (vertices.empty()) return Point2d{0.0, 0.0};
    double x = 0.0, y = 0.0;
    for (const Point2d& v : vertices) {
        x += v.x;
        y += v.y;
    }
    return Point2d{x / vertices.size(), y / vertices.size()};
}

}  // namespace

// The gap tools need exactly two selected pieces and End Grade exactly one. Copy is added
// unconditionally, so the menu is never empty.
std::vector<CanvasMenuItem> PieceMenuItems(size_t selectedPieces, bool clickedGraded, bool autofillSolves,
                                           bool flexFits) {
    std::vector<CanvasMenuItem> items;
    if (selectedPieces == 2) {
        if (autofillSolves) items.push_back({kMenuAutofill, "Autofill Gap..."});
        if (flexFits) items.push_back({kMenuFillWithFlex, "Fill with Flex Track"});
    }
    if (selectedPieces == 1 && clickedGraded) items.push_back({kMenuEndGrade, "End Grade"});
    items.push_back({kMenuCopy, "Copy"});
    return items;
}

// The order of the tests sets the priority: a running placement, then Alt, then hits on pieces,
// helixes, scenery and shapes, and last the empty canvas. Each case that applies returns, so a
// click has one meaning.
void CanvasEditor::OnRightDown(const PointerRecord& event) {
    LayoutDocument& doc = Doc();
    const wxPoint p = event.position;
    if (placingPiece) {
        ghostHeading = NormalizeAngle(ghostHeading + kPieceStep);
        // The snap target depends on the heading, so it has to be searched again after the turn.
        // The scenery and block ghosts below have no such target and just need a repaint.
        UpdateGhostPosition(p);
        window_.RepaintOverlay();
        return;
    }
    if (placingScenery) {
        sceneryGhostHeading = NormalizeAngle(sceneryGhostHeading + kFineStep);
        window_.RepaintOverlay();
        return;
    }
    if (placingBlock) {
        blockGhostHeading = NormalizeAngle(blockGhostHeading + kFineStep);
        window_.RepaintOverlay();
        return;
    }
    if (event.alt && doc.HasSelection()) {
        RotateSelection(true);
        return;
    }
    int32_t piece = HitTestPiece(p);
    // A hit on a helix is translated into one of its pieces, so that it gets the piece menu and
    // ShowPieceMenu can select the whole group.
    if (piece < 0) {
        if (const int32_t helixId = HitTestHelix(p); helixId >= 0)
            for (const Helix& helix : doc.helices)
                if (helix.id == helixId) piece = helix.bottomR1;
    }
    // ShowPieceMenu uses the piece without a null test, so the lookup must succeed here first.
    if (piece >= 0 && doc.FindPiece(piece)) {
        ShowPieceMenu(piece, p);
        return;
    }
    if (const int32_t itemId = HitTestScenery(p); itemId >= 0) {
        // An item that is already selected leaves the selection alone, so Copy can act on the
        // whole group. Otherwise it replaces the selection, or joins it when Shift is held.
        if (SceneryItem* item = doc.FindSceneryItem(itemId); item && !item->selected) {
            if (!event.shift) doc.ClearSelection();
            item->selected = true;
            host_.RefreshProperties();
        }
        window_.RepaintPlan();
        if (window_.ChooseFromMenu({{kMenuCopy, "Copy"}}, p) == kMenuCopy) OnCopy();
        return;
    }
    if (const int32_t shapeId = HitTestShape(p); shapeId >= 0) {
        SetSelection(doc.shapes, [&](const Shape& shape) { return shape.id == shapeId; });
        host_.RefreshProperties();
        window_.RepaintPlan();
        if (window_.ChooseFromMenu({{kMenuCopy, "Copy"}}, p) == kMenuCopy) OnCopyShape(shapeId);
        return;
    }
    // With something on the clipboard, a click on empty canvas offers Paste and keeps the
    // selection even if the menu is dismissed. The selection is dropped only when there is nothing
    // to paste and Shift is not held.
    if (!ClipboardEmpty()) {
        if (window_.ChooseFromMenu({{kMenuPaste, "Paste"}}, p) == kMenuPaste) OnPaste(p);
        return;
    }
    if (event.shift) return;
    doc.ClearSelection();
    EmptyClipboard();
    host_.RefreshProperties();
    window_.RepaintPlan();
}

void CanvasEditor::OnRightUp(const PointerRecord&) {
    window_.ReleasePointer();
}

// The id must belong to an existing piece. Clicking an unselected piece replaces the selection
// with it or its helix group; clicking a selected one keeps the selection, without which the
// two-piece tools could not be reached.
void CanvasEditor::ShowPieceMenu(int32_t pieceId, const wxPoint& p) {
    LayoutDocument& doc = Doc();
    Piece* piece = doc.FindPiece(pieceId);
    if (!piece->selected) {
        doc.ClearSelection();
        if (!doc.SelectHelixGroup(pieceId)) piece->selected = true;
        host_.RefreshProperties();
    }
    const size_t selected = std::as_const(doc).SelectedPieces().size();
    // The track tools are asked only when their items could be offered.
    const bool twoPieces = selected == 2;
    const std::vector<CanvasMenuItem> items =
        PieceMenuItems(selected, piece->IsGraded(), twoPieces && window_.SolveAutofill() > 0,
                       twoPieces && window_.CanFillWithFlex());
    // Requested before the menu opens, so the selection the menu acts on can be shown.
    window_.RepaintPlan();
    switch (window_.ChooseFromMenu(items, p)) {
        case kMenuAutofill:
            OnAutofillGap();
            break;
        case kMenuFillWithFlex:
            OnFillWithFlex();
            break;
        case kMenuEndGrade:
            OnEndGrade(pieceId);
            break;
        case kMenuCopy:
            OnCopy();
            break;
        default:
            break;
    }
}

// Pieces turn by 30 degrees, most scenery and shapes by 15, all about one pivot. The pivot is the
// helix centre, else the first selected piece, else the first scenery item, else the vertex mean
// of the first shape.
void CanvasEditor::RotateSelection(bool clockwise) {
    LayoutDocument& doc = Doc();
    const std::vector<Piece*> pieces = doc.SelectedPieces();
    const std::vector<SceneryItem*> items = doc.SelectedSceneryItems();
    const std::vector<Shape*> shapes = doc.SelectedShapes();
    if (pieces.empty() && items.empty() && shapes.empty()) return;
    const int32_t helixId = pieces.empty() ? -1 : pieces.front()->helix;
    // Helix mode requires that every selected piece belongs to the same helix and that nothing
    // else is selected. The helix then turns as a unit, and the lock check is skipped for it.
    const bool helixMode = helixId != -1 && items.empty() && shapes.empty() &&
                           std::all_of(pieces.begin(), pieces.end(), [&](const Piece* p) { return p->helix == helixId; });
    if (!helixMode && !CheckLocks("rotate", "rotated")) return;
    // Taken after the checks and before the first edit, so a refused rotation leaves no empty undo
    // step.
    doc.PushUndo();
    const double step = clockwise ? kPieceStep : -kPieceStep;
    Point2d pivot{0.0, 0.0};
    if (helixMode) {
        for (const Helix& record : doc.helices) {
            if (record.id != helixId) continue;
            Helix& helix = doc.helices.Edit(record);
            pivot = Point2d{helix.cx, helix.cy};
            helix.heading = NormalizeAngle(helix.heading + step);
        }
    } else if (!pieces.empty()) {
        // As the pivot is its own position, the first piece turns on the spot while the others
        // swing around it.
        pivot = Point2d{pieces.front()->x, pieces.front()->y};
    } else if (!items.empty()) {
        pivot = Point2d{items.front()->x, items.front()->y};
    } else {
        pivot = VertexMean(shapes.front()->vertices);
    }
    for (Piece* piece : pieces) {
        TurnPose(piece->x, piece->y, pivot, step);
        piece->heading = NormalizeAngle(piece->heading + step);
    }
    const SceneryCatalog& catalog = GetSceneryCatalog();
    for (SceneryItem* item : items) {
        const SceneryCatalogEntry* entry = catalog.Find(item->item);
        // Platforms and signals take the full step like track. Other items, and those the catalog
        // lacks, take half, so in a mixed selection they also swing half as far about the pivot.
        const bool whole = entry && (entry->category == kSceneryPlatforms || entry->category == kScenerySignals);
        const double itemStep = whole ? step : step / 2.0;
        TurnPose(item->x, item->y, pivot, itemStep);
        item->heading = NormalizeAngle(item->heading + itemStep);
    }
    // Shapes have no heading here; turning each vertex turns the outline.
    for (Shape* shape : shapes)
        for (Point2d& v : shape->vertices) v = TurnedAbout(v, pivot, step / 2.0);
    host_.MarkModified();
    window_.RepaintPlan();
}

// Measured in pixels, where y grows downwards, so the angle increases clockwise, matching the
// positive step of RotateSelection. Callers use only differences between two such angles.
double CanvasEditor::AngleAboutRotationCentre(const wxPoint& p) const {
    const wxPoint centre = View().ToPixel(Point2d{rotateCentreX, rotateCentreY});
    return std::atan2(p.y - centre.y, p.x - centre.x) * kDegPerRad;
}

// The undo snapshot is taken once here and not in the steps, so a whole drag is undone at once.
void CanvasEditor::StartFreeRotation(const wxPoint& p) {
    LayoutDocument& doc = Doc();
    const int32_t helixId = doc.SelectedHelixId();
    if (helixId == -1 && !CheckLocks("rotate", "rotated")) return;
    doc.PushUndo();
    rotating = true;
    rotatePress = p;
    rotateHelixId = helixId;
    const Helix* helix = nullptr;
    for (const Helix& h : doc.helices)
        if (h.id == helixId) helix = &h;
    if (helix) {
        rotateCentreX = helix->cx;
        rotateCentreY = helix->cy;
        rotateHelixHeading = helix->heading;
    } else {
        // Without a helix the centre is the mean over the selected objects. A shape counts as one
        // point however many vertices it has.
        double x = 0.0, y = 0.0;
        size_t n = 0;
        const auto add = [&](const Point2d& q) {
            x += q.x;
            y += q.y;
            ++n;
        };
        for (const Piece& piece : doc.pieces)
            if (piece.selected) add(Point2d{piece.x, piece.y});
        for (const SceneryItem& item : doc.sceneryItems)
            if (item.selected) add(Point2d{item.x, item.y});
        for (const Shape& shape : doc.shapes)
            if (shape.selected) add(VertexMean(shape.vertices));
        rotateCentreX = n ? x / n : 0.0;
        rotateCentreY = n ? y / n : 0.0;
    }
    // FreeRotationStep reads this list by index, pieces first and scenery after them, each in
    // document order. The piece count is kept to tell where the pieces end.
    RecordPoseOrigins(rotateOrigins);
    rotatePieceOrigins_ = static_cast<size_t>(
        std::count_if(doc.pieces.begin(), doc.pieces.end(), [](const Piece& piece) { return piece.selected; }));
    rotateShapeOrigins.clear();
    for (const Shape& shape : doc.shapes)
        if (shape.selected) rotateShapeOrigins.push_back(shape.vertices);
    rotateSnapped = false;
    rotateStartAngle = AngleAboutRotationCentre(p);
    rotateAngle = rotateOrigins.empty() ? 0.0 : NormalizeAngle(rotateOrigins.front().heading);
    window_.CapturePointer();
}

void CanvasEditor::FreeRotationStep(const wxPoint& p) {
    LayoutDocument& doc = Doc();
    const bool anySelected = doc.HasSelection();
    if (!anySelected) {
        rotating = false;
        return;
    }
    // The measured angle jumps where atan2 wraps. Going from 170 to -170 gives -340, which folds
    // to the real movement of 20.
    double a = FoldHalfTurn(AngleAboutRotationCentre(p) - rotateStartAngle);
    // The first recorded heading decides the snapping, and the other objects turn by the same
    // corrected angle.
    const double ref = rotateOrigins.empty() ? 0.0 : rotateOrigins.front().heading;
    double t = NormalizeAngle(ref + a);
    bool snapped = false;
    for (const double right : {0.0, 90.0, 180.0, 270.0, 360.0}) {
        if (std::fabs(t - right) >= kRightAngleSnap) continue;
        // Snapping corrects the turn itself, not just the angle shown. With ref 10 and a turn of
        // 79, t is 89 and becomes 90, so a is changed to 80. The entry 360 catches angles just
        // below a full turn, which are stored as 0.
        t = right == 360.0 ? 0.0 : right;
        a = FoldHalfTurn(t - ref);
        snapped = true;
        break;
    }
    rotateAngle = t;
    const Point2d centre{rotateCentreX, rotateCentreY};
    size_t i = 0;
    size_t selectedPieces = 0;
    for (const Piece& record : doc.pieces) {
        if (!record.selected) continue;
        Piece& piece = doc.pieces.Edit(record);
        ++selectedPieces;
        // Past the recorded pieces the list holds scenery, so a further piece must not take its
        // pose from there.
        if (i < rotatePieceOrigins_) {
            const PoseOrigin& origin = rotateOrigins[i];
            const Point2d q = TurnedAbout(Point2d{origin.x, origin.y}, centre, a);
            piece.x = q.x;
            piece.y = q.y;
            piece.heading = NormalizeAngle(origin.heading + a);
        }
        ++i;
    }
    // The helix record carries its own heading, which has to turn along with its pieces.
    if (rotateHelixId != -1)
        for (const Helix& helix : doc.helices)
            if (helix.id == rotateHelixId) doc.helices.Edit(helix).heading = NormalizeAngle(rotateHelixHeading + a);
    // Runs after the pieces have their new poses and is told false during the drag;
    // EndFreeRotation repeats it with true.
    RefitFlexTracks(false);
    size_t j = 0;
    for (const SceneryItem& record : doc.sceneryItems) {
        if (!record.selected) continue;
        SceneryItem& item = doc.sceneryItems.Edit(record);
        // Scenery origins follow those of the pieces: with three pieces selected, the first item
        // uses index 3.
        if (selectedPieces + j < rotateOrigins.size()) {
            const PoseOrigin& origin = rotateOrigins[selectedPieces + j];
            const Point2d q = TurnedAbout(Point2d{origin.x, origin.y}, centre, a);
            item.x = q.x;
            item.y = q.y;
            item.heading = NormalizeAngle(origin.heading + a);
        }
        ++j;
    }
    size_t k = 0;
    for (const Shape& record : doc.shapes) {
        if (!record.selected) continue;
        Shape& shape = doc.shapes.Edit(record);
        // A shape is turned only if its vertex count still matches the recorded outline, as the
        // vertices are paired by index.
        if (k < rotateShapeOrigins.size() && rotateShapeOrigins[k].size() == shape.vertices.size())
            for (size_t v = 0; v < shape.vertices.size(); ++v)
                shape.vertices[v] = TurnedAbout(rotateShapeOrigins[k][v], centre, a);
        ++k;
    }
    if (snapped) {
        // The flash starts on entering a snap, not on every mouse move within it. Leaving the snap
        // clears the flag, so the next one flashes again.
        if (!rotateSnapped) {
            rotateSnapped = true;
            window_.StartFlashTimer(kFlashMilliseconds);
        }
    } else {
        rotateSnapped = false;
        window_.StopFlashTimer();
    }
    host_.MarkModified();
    window_.RepaintMoving();
}

// Clears the drag state before the final refit of flex track and the full plan repaint, which
// replaces the lighter repaint used while moving.
void CanvasEditor::EndFreeRotation() {
    rotating = false;
    rotateSnapped = false;
    rotateHelixId = -1;
    window_.StopFlashTimer();
    RefitFlexTracks(true);
    host_.MarkModified();
    window_.RepaintPlan();
}
