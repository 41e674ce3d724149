#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include "catalog/CatalogEntry.h"
#include "panels/IconGridLayout.h"
#include "panels/PaletteItem.h"
#include "render2d/PlanRenderer.h"
#include "render2d/ViewTransform.h"

class PalettePanel;

// How an entry is fitted into an 80 x 80 icon: connector 0 on the middle line,
// the piece running to the right, curves bending downward.
ViewTransform PaletteIconView(const CatalogEntry& entry);

// The Track page: category bars, helix rows and 80 x 80 piece icons in one to
// three columns. Each article's icon is rendered once, when an item of it is
// first drawn (most of the page starts out of sight), and kept: later paints
// and rebuilds of the page only copy it.
// While the grid is frozen, added items are laid out once, at the thaw.
// Double-clicks and drags go to the owning palette.
class TrackIconGrid : public wxScrolledWindow {
public:
    TrackIconGrid(wxWindow* parent, PalettePanel* owner);

    void AddHeader(const wxString& text);
    // Appends a piece item, even for an article the catalog lacks (a blank
    // icon); the palette only adds known articles. Its icon is the kept one,
    // or is rendered when the item is first drawn.
    void AddPiece(const std::string& article);
    void AddTextRow(const wxString& text, const std::string& key);
    // Removes every item; no selection and no hover.
    void Clear();

    // Item under a point in virtual pixels, or -1.
    int ItemAt(const wxPoint& virtualPoint) const;
    // Recomputes columns and tops, sets the virtual size and repaints.
    void Relayout();
    wxBitmap RenderIcon(const CatalogEntry* entry);
    // The kept icon of an article, rendered on its first use.
    const wxBitmap& IconOf(const std::string& article);
    // How many articles' icons have been rendered and kept so far.
    size_t KeptIconCount() const { return icons_.size(); }

    // Draws the items that reach into the rows bandTop to bandBottom (virtual
    // pixels) onto a context prepared for the scroll position; renders the
    // icons of those items that have none yet.
    void DrawItems(wxDC& dc, int bandTop, int bandBottom);

    const std::vector<PaletteItem>& Items() const { return items_; }
    const std::vector<int>& RowTops() const { return tops_; }
    IconGridMetrics Metrics() const;
    int Selected() const { return selected_; }
    int Hovered() const { return hovered_; }

protected:
    void DoThaw() override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);

    void AppendItem(PaletteItem item);
    wxPoint VirtualPoint(const wxMouseEvent& event) const;
    // Index of the item at the event unless it is a header; -1 otherwise.
    int SelectableItemAt(const wxMouseEvent& event) const;

    PalettePanel* owner_;
    std::vector<PaletteItem> items_;
    std::vector<int> tops_;
    int selected_ = -1;
    int hovered_ = -1;
    bool pressGuard_ = false;  // set by a double-click: no drag until the button is released
    PlanRenderer renderer_;
    std::unordered_map<std::string, wxBitmap> icons_;
};
