/*
 * Answers what lies under a canvas pixel by passing the host's document to the free search
 * functions. Pieces, helices, scenery, measurements and shapes are searched in layout coordinates
 * after ScreenToWorld, while labels and resize handles are compared in pixels through the current
 * view. Nothing is cached, so each call sees the document as it stands.
 */
#include "canvas/CanvasHits.h"
#include "canvas/CanvasEditor.h"
#include "model/LayoutDocument.h"
#include "catalog/SceneryCatalog.h"

int32_t CanvasEditor::HitTestPiece(const wxPoint& p) const {
    return FindPieceAt(Doc(), ScreenToWorld(p));
}

int32_t CanvasEditor::HitTestHelix(const wxPoint& p) const {
    return FindHelixAt(Doc(), ScreenToWorld(p));
}

int32_t CanvasEditor::HitTestScenery(const wxPoint& p) const {
    return FindSceneryAt(Doc(), ScreenToWorld(p));
}

int32_t CanvasEditor::GetResizableItemId() const {
    return ResizableItemId(Doc());
}

Point2d CanvasEditor::GetResizeHandlePos(const SceneryItem& item, const SceneryCatalogEntry& entry, int handle) const {
    return ResizeHandlePos(item, entry, handle);
}

int CanvasEditor::HitTestResizeHandle(const wxPoint& p, int32_t itemId) const {
    const SceneryItem* item = Doc().FindSceneryItem(itemId);
    const SceneryCatalogEntry* entry = item ? GetSceneryCatalog().Find(item->item) : nullptr;
    // An entry exists only if the item was found, so this one test covers a deleted item and an
    // unknown catalog id; both give -1.
    return entry ? FindResizeHandleAt(*item, *entry, p, View()) : -1;
}

int32_t CanvasEditor::HitTestLabel(const wxPoint& p) const {
    if (Doc().labels.empty()) return -1;
    // Measured with the font the plan draws labels in, so the box fits the text.
    const int pointSize = LabelFontPointSize(zoom);
    return FindLabelAt(Doc(), p, View(), [this, pointSize](const std::string& text) {
        return window_.LabelTextExtent(text, pointSize);
    });
}

int32_t CanvasEditor::HitTestMeasurement(const wxPoint& p, int* part) const {
    return FindMeasurementAt(Doc(), ScreenToWorld(p), zoom, part);
}

int32_t CanvasEditor::HitTestShape(const wxPoint& p) const {
    return FindShapeAt(Doc(), ScreenToWorld(p), zoom);
}
