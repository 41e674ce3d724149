/*
 * Copies plan objects by value and pastes them as new objects around a point. CopySelection
 * replaces the pieces and items, OnCopyShape sets the one shape beside them, and Paste gives the
 * copies fresh ids, rebuilds the joints among them and leaves them as the selection. The clipboard
 * itself is not changed by pasting, so the same content can be pasted again.
 */
#include <optional>
#include <unordered_map>
#include <utility>

#include "canvas/CanvasEditor.h"
#include "model/LayoutDocument.h"

// The canvas's own clipboard of pieces, scenery items and one shape.

void CanvasEditor::CopySelection() {
    LayoutDocument& doc = Doc();
    const std::vector<const Piece*> pieces = std::as_const(doc).SelectedPieces();
    const std::vector<const SceneryItem*> items = std::as_const(doc).SelectedSceneryItems();
    // With no piece or item selected, the earlier content is kept.
    if (pieces.empty() && items.empty()) return;
    clipPieces.clear();
    for (const Piece* piece : pieces) clipPieces.push_back(*piece);
    clipScenery.clear();
    for (const SceneryItem* item : items) clipScenery.push_back(*item);
    clipHasShape = false;
}

void CanvasEditor::OnCopyShape(int32_t shapeId) {
    for (const Shape& shape : Doc().shapes) {
        if (shape.id != shapeId) continue;
        clipShape = shape;
        clipHasShape = true;
        return;
    }
}

void CanvasEditor::Paste(const wxPoint& p) {
    if (ClipboardEmpty()) return;
    LayoutDocument& doc = Doc();
    // Taken after the empty test, so a paste with nothing to insert leaves no undo step.
    doc.PushUndo();

    // The centre is the mean of all points, and a shape adds one point per vertex. With two pieces
    // at x 100 and 300 the centre is 200; pasted at 500, dx is 300 and the copies land at 400 and
    // 600, keeping their spacing.
    double sumX = 0.0, sumY = 0.0;
    size_t count = 0;
    const auto add = [&](double x, double y) {
        sumX += x;
        sumY += y;
        ++count;
    };
    for (const Piece& piece : clipPieces) add(piece.x, piece.y);
    for (const SceneryItem& item : clipScenery) add(item.x, item.y);
    if (clipHasShape)
        for (const Point2d& v : clipShape.vertices) add(v.x, v.y);
    const Point2d centre = count ? Point2d{sumX / count, sumY / count} : Point2d{0.0, 0.0};
    const Point2d at = ScreenToWorld(p);
    const double dx = at.x - centre.x;
    const double dy = at.y - centre.y;

    // The new ids are handed out before any piece is copied, because a joint may point to a piece
    // later in the list.
    std::unordered_map<int32_t, int32_t> newIds;
    std::vector<int32_t> ids;
    for (const Piece& piece : clipPieces) {
        ids.push_back(doc.nextId++);
        newIds[piece.id] = ids.back();
    }
    doc.ClearSelection();
    for (size_t i = 0; i < clipPieces.size(); ++i) {
        Piece copy = clipPieces[i];
        copy.id = ids[i];
        copy.x += dx;
        copy.y += dy;
        // A copy belongs to no helix: a helix is moved only with its own four
        // end pieces, so copies carrying its id would lock the original.
        copy.helix = -1;
        // A joint survives only if its partner was copied too. With nextId at 20, joined pieces 7
        // and 8 become 20 and 21 and point to each other, while a joint from 8 to an uncopied 9 is
        // reset.
        for (Joint& joint : copy.joints) {
            const auto found = newIds.find(joint.target);
            joint = found == newIds.end() ? Joint{} : Joint{found->second, joint.tconn};
        }
        copy.selected = true;
        doc.pieces.push_back(std::move(copy));
    }
    for (const SceneryItem& item : clipScenery) {
        SceneryItem copy = item;
        copy.id = doc.nextId++;
        copy.x += dx;
        copy.y += dy;
        copy.selected = true;
        doc.sceneryItems.push_back(std::move(copy));
    }
    if (clipHasShape) {
        Shape copy = clipShape;
        copy.id = doc.nextId++;
        for (Point2d& v : copy.vertices) v = Point2d{v.x + dx, v.y + dy};
        copy.selected = true;
        doc.shapes.push_back(std::move(copy));
    }
    host_.RefreshProperties();
    host_.MarkModified();
    window_.RepaintPlan();
}

void CanvasEditor::OnCopyKey() {
    // Has to run before OnCopyShape, since it clears clipHasShape when it copies something.
    CopySelection();
    // The context menu copies a shape by its own Copy; the key copies the
    // first selected one with the pieces and items.
    for (const Shape& shape : Doc().shapes)
        if (shape.selected) {
            OnCopyShape(shape.id);
            break;
        }
}

// Without a pointer position the paste goes to the middle of the visible canvas.
void CanvasEditor::OnPasteKey(const std::optional<wxPoint>& pointer) {
    const wxSize size = window_.ClientSize();
    Paste(pointer.value_or(wxPoint(size.x / 2, size.y / 2)));
}
