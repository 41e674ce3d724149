/*
 * Shows palette items as a scrolling grid of icon tiles, headers and text rows, and passes
 * placing, dragging and hovering on to the owning panel. Changes to the items or the window size
 * lead to Relayout; painting and hit testing then work from items_ and tops_ in unscrolled
 * coordinates. selected_ and hovered_ are indexes into items_, with -1 for none. Filling the grid
 * between Freeze and Thaw puts the layout off until the thaw. Icons are rendered when first
 * painted and kept by article, so a refilled list reuses them.
 */
#include "panels/TrackIconGrid.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "catalog/TrackCatalog.h"
#include "panels/PalettePanel.h"

namespace {

const wxColour kBackground(245, 245, 245);
const wxColour kHeaderFill(75, 85, 100);
const wxColour kHeaderText(220, 225, 235);
const wxColour kSelectedFill(200, 220, 255);
const wxColour kHoveredFill(225, 235, 250);
const wxColour kRowFill(250, 250, 252);
const wxColour kRowOutline(200, 200, 205);
const wxColour kItemText(40, 40, 40);
const wxColour kSelectedOutline(200, 30, 30);
const wxColour kHoveredOutline(150, 170, 200);
const wxColour kIconOutline(200, 200, 200);

constexpr double kPi = 3.14159265358979323846;

}  // namespace

ViewTransform PaletteIconView(const CatalogEntry& entry) {
    const double reference = entry.kind == kTurntable ? 600.0 : 218.75;
    double extent = 40.0;
    // (1 - cos angle) times radius is how far an arc swings sideways: radius 360 and 30 degrees
    // give about 48, and times 2.5 about 121. The extent does not go below 40.
    if (entry.radius > 0.0 && entry.angle != 0.0)
        extent = std::max((1.0 - std::cos(std::abs(entry.angle) * kPi / 180.0)) * entry.radius * 2.5, 40.0);
    if (entry.ConnectorCount() >= 3)
        extent = std::max(extent, 60.0);
    // The reference term caps the scale at about 0.24, or 0.087 for a turntable, so pieces of
    // ordinary size share one scale. With the 0.24 cap, the extent starts to shrink the drawing
    // above about 267.
    const double scale = std::clamp(std::min(64.0 / extent, 64.0 / reference * 0.82), 0.03, 4.0);
    // The second value is 40 less half the scaled length: length 200 at scale 0.24 gives 40 - 24 =
    // 16.
    return ViewTransform{scale, 40.0 - std::max(1.0, entry.length) * scale * 0.5, 40.0};
}

TrackIconGrid::TrackIconGrid(wxWindow* parent, PalettePanel* owner)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL), owner_(owner) {
    // wxAutoBufferedPaintDC in OnPaint needs this style, which leaves the background to the paint
    // handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The zero turns horizontal scrolling off. OnPaint multiplies by the same vertical step, so
    // the two must agree.
    SetScrollRate(0, kGridScrollStep);
    Bind(wxEVT_PAINT, &TrackIconGrid::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TrackIconGrid::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &TrackIconGrid::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &TrackIconGrid::OnLeftDClick, this);
    Bind(wxEVT_MOTION, &TrackIconGrid::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &TrackIconGrid::OnLeave, this);
    Bind(wxEVT_SIZE, &TrackIconGrid::OnSize, this);
}

void TrackIconGrid::AddHeader(const wxString& text) {
    PaletteItem item;
    item.header = true;
    item.label = text;
    AppendItem(std::move(item));
}

void TrackIconGrid::AddPiece(const std::string& article) {
    PaletteItem item;
    item.key = article;
    // Without a kept icon the item's bitmap stays invalid, which tells DrawItems to fetch one.
    if (const auto kept = icons_.find(article); kept != icons_.end())
        item.icon = kept->second;
    AppendItem(std::move(item));
}

void TrackIconGrid::AddTextRow(const wxString& text, const std::string& key) {
    PaletteItem item;
    item.textRow = true;
    item.secondLabel = text;
    item.key = key;
    AppendItem(std::move(item));
}

void TrackIconGrid::Clear() {
    items_.clear();
    // Both index the list just emptied; a stale value would make the mouse handlers read past its
    // end.
    selected_ = -1;
    hovered_ = -1;
    if (!IsFrozen())
        Relayout();
}

void TrackIconGrid::AppendItem(PaletteItem item) {
    items_.push_back(std::move(item));
    // While frozen, adding a row skips the layout, which would otherwise run over the whole list
    // for each row.
    if (!IsFrozen())
        Relayout();
}

// wxWidgets calls this when the outermost Freeze is undone, so a batch of changes is laid out
// once.
void TrackIconGrid::DoThaw() {
    wxScrolledWindow::DoThaw();
    Relayout();
}

IconGridMetrics TrackIconGrid::Metrics() const {
    return IconGridMetricsFor(GetClientSize().x);
}

int TrackIconGrid::ItemAt(const wxPoint& virtualPoint) const {
    return IconGridItemAt(items_, tops_, Metrics(), virtualPoint.x, virtualPoint.y);
}

void TrackIconGrid::Relayout() {
    const IconGridMetrics metrics = Metrics();
    const int height = LayoutIconGrid(items_, tops_, metrics);
    SetVirtualSize(metrics.width, height);
    Refresh();
}

wxBitmap TrackIconGrid::RenderIcon(const CatalogEntry* entry) {
    wxBitmap bitmap(kGridIconSize, kGridIconSize);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // An article the catalog does not know leaves a plain white tile.
    if (entry)
        renderer_.DrawTrackPiece(dc, StandInPiece(*entry), *entry, PaletteIconView(*entry), false, false, false);
    // A bitmap has to be released from its memory DC before it can be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

const wxBitmap& TrackIconGrid::IconOf(const std::string& article) {
    auto kept = icons_.find(article);
    if (kept == icons_.end())
        kept = icons_.emplace(article, RenderIcon(GetTrackCatalog().Find(article))).first;
    return kept->second;
}

void TrackIconGrid::DrawItems(wxDC& dc, int bandTop, int bandBottom) {
    const IconGridMetrics metrics = Metrics();
    const wxFont headerFont(wxFontInfo(9).Bold());
    const wxFont rowFont(wxFontInfo(9));
    const wxFont captionFont(wxFontInfo(8));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // While the grid is frozen items_ can be longer than tops_, so the loop stops at the shorter
    // one.
    for (size_t i = 0; i < items_.size() && i < tops_.size(); ++i) {
        PaletteItem& item = items_[i];
        const int top = tops_[i];
        const bool selected = static_cast<int>(i) == selected_;
        const bool hovered = static_cast<int>(i) == hovered_;
        // Selection wins over hovering when both apply to the same item.
        const wxColour& fill = selected ? kSelectedFill : hovered ? kHoveredFill : kRowFill;
        if (item.header) {
            if (top + kGridBarHeight < bandTop || top > bandBottom)
                continue;
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(kHeaderFill));
            dc.DrawRectangle(0, top, metrics.width, kGridBarHeight);
            dc.SetFont(headerFont);
            dc.SetTextForeground(kHeaderText);
            dc.DrawText("  " + item.label, 2, top + 4);
        } else if (item.textRow) {
            if (top + kGridBarHeight < bandTop || top > bandBottom)
                continue;
            dc.SetPen(wxPen(kRowOutline, 1));
            dc.SetBrush(wxBrush(fill));
            dc.DrawRectangle(0, top, metrics.width, kGridBarHeight);
            dc.SetFont(rowFont);
            dc.SetTextForeground(kItemText);
            dc.DrawText("  " + item.secondLabel, 4, top + 4);
        } else {
            if (top + 96 < bandTop || top > bandBottom)
                continue;
            const int x = metrics.IconLeft(item.column);
            dc.SetPen(selected ? wxPen(kSelectedOutline, 2) : wxPen(hovered ? kHoveredOutline : kIconOutline, 1));
            dc.SetBrush(wxBrush(selected || hovered ? fill : *wxWHITE));
            dc.DrawRectangle(x, top, kGridIconSize, kGridIconSize);
            // Tiles outside the band were skipped above, so an icon is not rendered until its tile
            // comes into view.
            if (!item.icon.IsOk())
                item.icon = IconOf(item.key);
            if (item.icon.IsOk())
                dc.DrawBitmap(item.icon, x, top, false);
            const wxString caption = wxString::FromUTF8(item.key);
            dc.SetFont(captionFont);
            dc.SetTextForeground(kItemText);
            // The measured width centres the caption; one wider than the tile sticks out equally
            // on both sides.
            const int width = dc.GetTextExtent(caption).x;
            dc.DrawText(caption, x + (kGridIconSize - width) / 2, top + kGridCaptionTop);
        }
    }
}

void TrackIconGrid::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Shifts the DC's origin by the scroll position, so the drawing code can use tops_ unchanged.
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(kBackground));
    dc.Clear();
    // The view start counts scroll steps, not pixels. The band includes its last row: a top of 100
    // and a client height of 400 give 100 to 499.
    const int bandTop = GetViewStart().y * kGridScrollStep;
    DrawItems(dc, bandTop, bandTop + GetClientSize().y - 1);
}

wxPoint TrackIconGrid::VirtualPoint(const wxMouseEvent& event) const {
    return CalcUnscrolledPosition(event.GetPosition());
}

int TrackIconGrid::SelectableItemAt(const wxMouseEvent& event) const {
    const int index = ItemAt(VirtualPoint(event));
    // Headers count as no item, so they cannot be selected, hovered or placed.
    return index >= 0 && !items_[static_cast<size_t>(index)].header ? index : -1;
}

void TrackIconGrid::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    const int index = SelectableItemAt(event);
    // A press on a header or on empty space keeps the earlier selection.
    if (index >= 0) {
        selected_ = index;
        if (owner_)
            owner_->HidePreview();
        Refresh();
    }
    event.Skip();
}

void TrackIconGrid::OnLeftDClick(wxMouseEvent& event) {
    const int index = SelectableItemAt(event);
    if (index < 0)
        return;
    selected_ = index;
    // The button is still down after a double click; the guard keeps a small movement from also
    // starting a drag of the item being placed.
    pressGuard_ = true;
    Refresh();
    if (owner_)
        owner_->PlaceItem(items_[static_cast<size_t>(index)].key);
}

void TrackIconGrid::OnMotion(wxMouseEvent& event) {
    const int index = SelectableItemAt(event);
    // Repaints when the hovered item changes, not on each mouse move.
    if (index != hovered_) {
        hovered_ = index;
        Refresh();
    }
    if (owner_) {
        owner_->UpdateHoverTip(hovered_ >= 0 ? items_[static_cast<size_t>(hovered_)].key : std::string(), this);
        // Drags the selected item, not the one under the pointer, because the pointer may have
        // moved over another tile since the press.
        if (event.LeftIsDown() && event.Dragging() && !pressGuard_ && selected_ >= 0 &&
            !items_[static_cast<size_t>(selected_)].header)
            owner_->DragItem(items_[static_cast<size_t>(selected_)].key);
    }
    // Also lifts the guard when the release did not reach this window and OnLeftUp did not run.
    if (!event.LeftIsDown())
        pressGuard_ = false;
    event.Skip();
}

void TrackIconGrid::OnLeftUp(wxMouseEvent& event) {
    pressGuard_ = false;
    event.Skip();
}

void TrackIconGrid::OnLeave(wxMouseEvent& event) {
    hovered_ = -1;
    // The empty key tells the panel that no item is hovered, as OnMotion does over a header or
    // empty space.
    if (owner_)
        owner_->UpdateHoverTip(std::string(), this);
    Refresh();
    event.Skip();
}

void TrackIconGrid::OnSize(wxSizeEvent& event) {
    // The metrics depend on the client width, so positions from the old size no longer hold.
    Relayout();
    event.Skip();
}
