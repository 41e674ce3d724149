/*
 * Draws scenery items on the plan from their catalogue entry's list of primitives, and works out
 * how far an item can reach in pixels so that one outside the window can be skipped. Each
 * coordinate goes through the same mapping: scaled about the footprint's centre, placed by the
 * pose, then turned into pixels. The reach is measured once per entry in unscaled frame
 * millimetres and kept in the renderer; the item's factors, pose and zoom are applied on each
 * call. Any change to what is drawn must therefore be matched in the reach.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "catalog/SceneryCatalog.h"
#include "render2d/PlanColours.h"
#include "render2d/PlanPrimitives.h"
#include "render2d/PlanRenderer.h"

namespace {

// Frame millimetres of an item to whole pixels: stretched by the item's
// factors about the footprint's centre, turned and moved by the pose, mapped.
struct ItemMapping {
    // These are references, so a mapping must not outlive the entry, pose and view it was built
    // from; here it lives only for one drawing call.
    const SceneryCatalogEntry& entry;
    const Pose& pose;
    const ViewTransform& view;
    double sx;
    double sy;

    // The footprint's centre lands on the pose's origin for any factor: with width 100 and sx 2, u
    // = 0 gives -100, u = 50 gives 0 and u = 100 gives 100.
    wxPoint operator()(double u, double v) const {
        return view.ToPixel(
            pose.LocalToWorld({u * sx - entry.width * sx / 2, v * sy - entry.depth * sy / 2}));
    }
};

wxColour ToWx(const Rgba8& c) { return wxColour(c.r, c.g, c.b, c.a); }

// A selected item's fills are tinted toward blue; alpha is kept.
Rgba8 SelectedTint(const Rgba8& c) {
    const Rgb tinted = BlendColour(Rgb{c.r, c.g, c.b}, 100, 160, 220, 0.3);
    return Rgba8{tinted.r, tinted.g, tinted.b, c.a};
}

// Ellipse points by zoom: half the box's larger side in pixels, within 12 .. 64.
int EllipsePointCount(double w, double h, double scale) {
    const double n = std::max(w, h) * scale * 0.5;
    // The negated test also sends NaN to 12, so the cast below only sees values from 12 to 64. A
    // 40 x 20 mm ellipse at scale 2 gets 40 points.
    if (!(n >= 12.0)) return 12;
    return n > 64.0 ? 64 : static_cast<int>(n);
}

void DrawPolygon(wxDC& dc, const std::vector<wxPoint>& points) {
    if (points.empty()) return;
    dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
}

void DrawBox(wxDC& dc, const ItemMapping& map, double x, double y, double w, double h) {
    DrawPolygon(dc, {map(x, y), map(x + w, y), map(x + w, y + h), map(x, y + h)});
}

// Leaves its own pen and a transparent brush set in the dc, so a caller that draws afterwards has
// to set both again.
void DrawFootprint(wxDC& dc, const ItemMapping& map, const wxColour& colour) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_DOT));
    DrawBox(dc, map, 0.0, 0.0, map.entry.width, map.entry.depth);
}

void DrawPrimitiveText(wxDC& dc, const SceneryPrimitive& p, const ItemMapping& map, const Rgba8& fill,
                       PlanFonts& fonts) {
    // The letter height follows the zoom but not the item's stretch factors. It is held between 8
    // and 1000, and the upper limit is applied before the cast to keep the value in range.
    const double size = p.h * map.view.scale;
    dc.SetFont(fonts.Get(size >= 8.0 ? static_cast<int>(std::min(size, 1000.0)) : 8, true));
    dc.SetTextForeground(ToWx(fill));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString text = wxString::FromUTF8(p.text);
    const wxSize extent = fonts.TextExtent(dc, text);
    const wxCoord tw = extent.x, th = extent.y;
    // Only the anchor point is turned with the item; the text itself stays horizontal, centred on
    // that point.
    const wxPoint anchor = map(p.x, p.y);
    DrawPlainText(dc, text, anchor.x - tw / 2, anchor.y - th / 2);
}

}  // namespace

bool PlanRenderer::SceneryOnScreen(const SceneryCatalogEntry& entry, const SceneryItem& item,
                                   const ViewTransform& view, const wxSize& size) {
    return Shown(SceneryItemReach(entry, item, view), size);
}

PixelBox PlanRenderer::SceneryItemReach(const SceneryCatalogEntry& entry, const SceneryItem& item,
                                        const ViewTransform& view) {
    // The cache key is the entry's address, so an entry has to stay in place with unchanged
    // primitives as long as its reach is kept.
    auto it = sceneryReach_.find(&entry);
    if (it == sceneryReach_.end()) {
        SceneryReach reach;
        // Starting from the footprint's two corners keeps the whole footprint inside the reach,
        // even when the primitives cover less of it.
        reach.frame.Add({0.0, 0.0});
        reach.frame.Add({entry.width, entry.depth});
        for (const SceneryPrimitive& p : entry.primitives) {
            reach.lineWidth = std::max(reach.lineWidth, p.lineWidth);
            switch (p.kind) {
                case kPrimitivePolygon:
                    for (const Point2d& q : p.points) reach.frame.Add(q);
                    break;
                case kPrimitiveText:
                    reach.frame.Add({p.x, p.y});
                    // The length is counted in UTF-8 bytes, which is never less than the number of
                    // characters, so it errs toward a larger reach.
                    reach.textChars = std::max(reach.textChars, p.text.size());
                    reach.textSize = std::max(reach.textSize, p.h);
                    break;
                default:
                    // Boxes and ellipses span (x, y) .. (x + w, y + h); a line runs to (w, h).
                    reach.frame.Add({p.x, p.y});
                    reach.frame.Add(p.kind == kPrimitiveLine ? Point2d{p.w, p.h} : Point2d{p.x + p.w, p.y + p.h});
                    break;
            }
        }
        it = sceneryReach_.emplace(&entry, reach).first;
    }
    const SceneryReach& reach = it->second;
    const double sx = item.scalex, sy = item.scaley;
    FrameBounds local;
    // Scaling keeps the frame axis-aligned, so two opposite corners are enough; the turn by the
    // heading is left to PixelReach.
    local.Add({reach.frame.minX * sx - entry.width * sx / 2, reach.frame.minY * sy - entry.depth * sy / 2});
    local.Add({reach.frame.maxX * sx - entry.width * sx / 2, reach.frame.maxY * sy - entry.depth * sy / 2});
    // Uses the same minimum of 8 as the text drawing, because small text stops shrinking when
    // zoomed out and then reaches farther than its millimetres suggest.
    const double textPoints = std::max(8.0, reach.textSize * view.scale);
    // The selection's dotted footprint frame lies on the footprint.
    const double margin = reach.lineWidth + 4.0 + static_cast<double>(reach.textChars) * textPoints;
    return PixelReach(local, Pose{item.x, item.y, item.heading}, view, margin);
}

void PlanRenderer::DrawSceneryItem(wxDC& dc, const SceneryCatalogEntry& entry, const Pose& pose,
                                   const ViewTransform& view, bool selected, double sx, double sy) {
    const ItemMapping map{entry, pose, view, sx, sy};
    for (const SceneryPrimitive& p : entry.primitives) {
        // The tint keeps alpha, so a fully transparent fill still gets the transparent brush when
        // the item is selected.
        const Rgba8 fill = selected ? SelectedTint(p.fill) : p.fill;
        const Rgba8& line = p.line;
        dc.SetBrush(fill.a > 0 ? wxBrush(ToWx(fill), wxBRUSHSTYLE_SOLID) : *wxTRANSPARENT_BRUSH);
        dc.SetPen(line.a > 0 && p.lineWidth > 0 ? wxPen(ToWx(line), p.lineWidth, wxPENSTYLE_SOLID)
                                                 : *wxTRANSPARENT_PEN);
        switch (p.kind) {
            case kPrimitiveOutline:
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                DrawBox(dc, map, p.x, p.y, p.w, p.h);
                break;
            case kPrimitiveRect: DrawBox(dc, map, p.x, p.y, p.w, p.h); break;
            case kPrimitiveEllipse: {
                const int n = EllipsePointCount(p.w, p.h, view.scale);
                pixels_.clear();
                for (int i = 0; i < n; ++i) {
                    const double t = 2 * 3.14159265358979323846 * i / n;
                    // Computed as a polygon because wxDC::DrawEllipse only draws along the axes,
                    // while an item can be turned to any heading.
                    pixels_.push_back(
                        map(p.x + p.w / 2 + p.w / 2 * std::cos(t), p.y + p.h / 2 + p.h / 2 * std::sin(t)));
                }
                DrawPolygon(dc, pixels_);
                break;
            }
            case kPrimitivePolygon:
                pixels_.clear();
                for (const Point2d& q : p.points) pixels_.push_back(map(q.x, q.y));
                DrawPolygon(dc, pixels_);
                break;
            case kPrimitiveLine:
                // A line takes the fill colour when that is visible and the line colour otherwise,
                // so the selection tint shows only on lines with a fill. Its width is in pixels
                // and does not grow with the zoom.
                dc.SetPen(wxPen(ToWx(fill.a > 0 ? fill : line), p.lineWidth, wxPENSTYLE_SOLID));
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                dc.DrawLine(map(p.x, p.y), map(p.w, p.h));
                break;
            case kPrimitiveText: DrawPrimitiveText(dc, p, map, fill, fonts_); break;
            default: break;
        }
    }
    // Drawn after the primitives so that they cannot cover the frame.
    if (selected) DrawFootprint(dc, map, wxColour(40, 100, 200));
}

void PlanRenderer::DrawSceneryGhost(wxDC& dc, const SceneryCatalogEntry& entry, const Pose& pose,
                                    const ViewTransform& view) {
    DrawSceneryItem(dc, entry, pose, view, false, 1.0, 1.0);
    // The factors must equal those passed above, or the frame would not fit the drawn item.
    DrawFootprint(dc, ItemMapping{entry, pose, view, 1.0, 1.0}, wxColour(80, 150, 80));
}
