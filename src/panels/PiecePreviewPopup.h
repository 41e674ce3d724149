#pragma once

#include <wx/popupwin.h>

#include "catalog/CatalogEntry.h"
#include "render2d/PlanRenderer.h"
#include "render2d/ViewTransform.h"

// How an entry is fitted below the popup's title.
ViewTransform PiecePreviewView(const CatalogEntry& entry);

// A small popup that can show one catalog piece under its article number. The
// palette creates it with its controls and only ever hides it; the hover
// information is given by tool tips instead.
class PiecePreviewPopup : public wxPopupWindow {
public:
    // The parent is the palette's top-level window; losing the focus or being
    // deactivated there hides the popup.
    explicit PiecePreviewPopup(wxWindow* parent);

    void HidePreview();
    const CatalogEntry* Entry() const { return entry_; }

    // The popup's picture for its entry (only the background without one).
    void DrawPreview(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnActivate(wxActivateEvent& event);

    const CatalogEntry* entry_ = nullptr;
    PlanRenderer renderer_;

    wxDECLARE_EVENT_TABLE();
};
