/*
 * Maps layout millimetres to canvas pixels as pixel = mm * scale + offset, and picks the scale and
 * offsets for zooming and fitting. The free functions work on what they are passed and keep no
 * state. The CanvasEditor methods that change the view build a ViewTransform, partly with those
 * functions, and hand it to SetView, which bounds it, stores it and asks for a repaint.
 */
#include "canvas/CanvasView.h"

#include <algorithm>
#include <cmath>

#include "canvas/CanvasEditor.h"
#include "catalog/HelixKit.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"

namespace {

constexpr double kHelixFallbackRadius = 500.0;
constexpr double kFlexFitStep = 40.0;

struct Box {
    double minX = 1e9, minY = 1e9;
    double maxX = -1e9, maxY = -1e9;
    bool grown = false;

    void Add(double x, double y) {
        x = std::clamp(x, -kMaxFitExtent, kMaxFitExtent);
        y = std::clamp(y, -kMaxFitExtent, kMaxFitExtent);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        grown = true;
    }
    void Add(const Point2d& p) { Add(p.x, p.y); }
};

bool LayoutIsEmpty(const LayoutDocument& doc) {
    if (!doc.pieces.empty() || !doc.sceneryItems.empty() || !doc.shapes.empty() || !doc.helices.empty())
        return false;
    for (const Level& level : doc.levels)
        if (level.outline.size() >= 3) return false;
    return doc.baseboard.size() < 3;
}

Box LayoutBox(const LayoutDocument& doc) {
    Box box;
    const TrackCatalog& catalog = GetTrackCatalog();
    for (const Piece& piece : doc.pieces) {
        const CatalogEntry* entry = catalog.Find(piece.article);
        // An article the catalog lacks has no length to place the far end by; if nothing else adds
        // a point, grown stays false and FitView returns nothing.
        if (!entry) continue;
        const Pose pose = piece.GetPose();
        if (piece.flex.empty()) {
            box.Add(piece.x, piece.y);
            box.Add(pose.LocalToWorld(Point2d{entry->length, 0.0}));
        } else {
            for (const Point2d& p : piece.SampleFlexPath(kFlexFitStep)) box.Add(pose.LocalToWorld(p));
        }
    }
    for (const SceneryItem& item : doc.sceneryItems) box.Add(item.x, item.y);
    for (const Level& level : doc.levels)
        for (const Point2d& p : level.outline) box.Add(p);
    for (const Point2d& p : doc.baseboard) box.Add(p);
    for (const Shape& shape : doc.shapes)
        for (const Point2d& p : shape.vertices) box.Add(p);
    for (const Helix& helix : doc.helices) {
        const HelixKit* kit = FindHelixKit(helix.variant);
        const double r = kit ? kit->r2 : kHelixFallbackRadius;
        box.Add(helix.cx - r, helix.cy - r);
        box.Add(helix.cx + r, helix.cy + r);
    }
    return box;
}

}  // namespace

ViewTransform BoundedView(const ViewTransform& view) {
    auto bounded = [](double value, double low, double high, double fallback) {
        // std::clamp lets NaN through, so it is caught first; an infinite value is clamped to a
        // limit.
        return std::isnan(value) ? fallback : std::clamp(value, low, high);
    };
    return ViewTransform{bounded(view.scale, kMinFitZoom, kMaxZoom, kDefaultView.scale),
                         bounded(view.offsetX, -kMaxViewOffset, kMaxViewOffset, kDefaultView.offsetX),
                         bounded(view.offsetY, -kMaxViewOffset, kMaxViewOffset, kDefaultView.offsetY)};
}

double ClampedZoom(double z0, double factor) {
    double z1 = std::clamp(z0 * factor, kMinZoom, kMaxZoom);
    // From a fitted zoom of 0.1, a factor of 0.8 gives 0.08, which the clamp lifts to 0.3; this
    // line brings it back to 0.1, so zooming out does not zoom in.
    if (factor < 1.0) z1 = std::min(z1, z0);
    if (factor > 1.0) z1 = std::max(z1, z0);
    return z1;
}

void ZoomAboutPoint(ViewTransform& view, double factor, const wxPoint& p) {
    const double z0 = view.scale;
    const double z1 = ClampedZoom(z0, factor);
    // Solves p = world * z1 + offset for the offset. With p.x 260, offset 60 and zoom 0.4 the
    // point is 500 mm; at zoom 0.8 the offset becomes 260 - 400 = -140.
    view.offsetX = p.x - (p.x - view.offsetX) / z0 * z1;
    view.offsetY = p.y - (p.y - view.offsetY) / z0 * z1;
    view.scale = z1;
}

std::optional<ViewTransform> FitView(const LayoutDocument& document, const wxSize& client) {
    if (LayoutIsEmpty(document)) return std::nullopt;
    const Box box = LayoutBox(document);
    // Only pieces the catalog does not know: nothing to centre on.
    if (!box.grown) return std::nullopt;
    const double w = client.GetWidth();
    const double h = client.GetHeight();
    // At least 1 mm, so a layout of a single point does not divide by zero.
    const double sx = std::max(box.maxX - box.minX, 1.0);
    const double sy = std::max(box.maxY - box.minY, 1.0);
    const double inner = 2.0 * kFitMargin;
    double zoom = std::min((w - inner) / sx, (h - inner) / sy);
    // A window smaller than its two margins gives a negative zoom, which the lower bound lifts to
    // kMinFitZoom.
    zoom = std::max(std::min(zoom, kMaxZoom), kMinFitZoom);
    ViewTransform view;
    view.scale = zoom;
    // Centres the box in the space between the margins. For a box of 2000 x 1000 mm starting at
    // 0,0 in a 1000 x 800 window the zoom is 0.42, offsetX is 80 and offsetY is 110 + 80 = 190.
    view.offsetX = (w - inner - zoom * sx) / 2.0 + kFitMargin - zoom * box.minX;
    view.offsetY = (h - inner - zoom * sy) / 2.0 + kFitMargin - zoom * box.minY;
    return view;
}

// The canvas's own view operations.

Point2d CanvasEditor::ScreenToWorld(const wxPoint& p) const {
    return Point2d{(p.x - offsetX) / zoom, (p.y - offsetY) / zoom};
}

void CanvasEditor::SetView(const ViewTransform& view) {
    const ViewTransform bounded = BoundedView(view);
    zoom = bounded.scale;
    offsetX = bounded.offsetX;
    offsetY = bounded.offsetY;
    window_.RepaintPlan();
}

void CanvasEditor::ResetView() {
    SetView(kDefaultView);
}

void CanvasEditor::SetActualSizeView() {
    SetView(kActualSizeView);
}

void CanvasEditor::ZoomAboutCentre(double factor) {
    const wxSize size = window_.ClientSize();
    ViewTransform view = View();
    ZoomAboutPoint(view, factor, wxPoint(size.GetWidth() / 2, size.GetHeight() / 2));
    SetView(view);
}

void CanvasEditor::ZoomToFit() {
    // An empty layout has no fit and falls back to the default view.
    SetView(FitView(Doc(), window_.ClientSize()).value_or(kDefaultView));
}

void CanvasEditor::SetShowGrid(bool show) {
    Doc().showGrid = show;
    window_.RepaintPlan();
}
