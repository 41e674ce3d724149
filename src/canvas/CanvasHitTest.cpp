#include <wx/dcclient.h>

#include "app/MainFrame.h"
#include "canvas/CanvasHits.h"
#include "canvas/CanvasPanel.h"
#include "catalog/SceneryCatalog.h"

int32_t CanvasPanel::HitTestPiece(const wxPoint& p) const {
    return FindPieceAt(Doc(), ScreenToWorld(p));
}

int32_t CanvasPanel::HitTestHelix(const wxPoint& p) const {
    return FindHelixAt(Doc(), ScreenToWorld(p));
}

int32_t CanvasPanel::HitTestScenery(const wxPoint& p) const {
    return FindSceneryAt(Doc(), ScreenToWorld(p));
}

int32_t CanvasPanel::GetResizableItemId() const {
    return ResizableItemId(Doc());
}

Point2d CanvasPanel::GetResizeHandlePos(const SceneryItem& item, const SceneryCatalogEntry& entry, int handle) const {
    return ResizeHandlePos(item, entry, handle);
}

int CanvasPanel::HitTestResizeHandle(const wxPoint& p, int32_t itemId) const {
    const SceneryItem* item = Doc().FindSceneryItem(itemId);
    const SceneryCatalogEntry* entry = item ? GetSceneryCatalog().Find(item->item) : nullptr;
    return entry ? FindResizeHandleAt(*item, *entry, p, View()) : -1;
}

int32_t CanvasPanel::HitTestLabel(const wxPoint& p) const {
    if (Doc().labels.empty()) return -1;
    // Measured with the font the plan draws labels in, so the box fits the text.
    wxClientDC dc(const_cast<CanvasPanel*>(this));
    dc.SetFont(wxFont(wxFontInfo(LabelFontPointSize(zoom)).Family(wxFONTFAMILY_DEFAULT).Bold()));
    return FindLabelAt(Doc(), p, View(), [&dc](const std::string& text) {
        return dc.GetTextExtent(wxString::FromUTF8(text));
    });
}

int32_t CanvasPanel::HitTestMeasurement(const wxPoint& p, int* part) const {
    return FindMeasurementAt(Doc(), ScreenToWorld(p), zoom, part);
}

int32_t CanvasPanel::HitTestShape(const wxPoint& p) const {
    return FindShapeAt(Doc(), ScreenToWorld(p), zoom);
}
