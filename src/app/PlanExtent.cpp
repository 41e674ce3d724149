#include "app/PlanExtent.h"

#include <algorithm>
#include <cmath>

#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/Pose.h"
#include "render2d/PieceFigure.h"
#include "render2d/TrackBands.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFlexSampleStep = 40.0;
constexpr double kUnknownSceneryHalfSide = 20.0;
constexpr double kUnknownHelixRadius = 500.0;
// The zoomed plan gives a label 11 points for each pixel per millimetre of its
// scale, and a point is drawn 96 / 72 pixels: 14.7 mm of layout for the font
// size at any zoom. A character is never wider than the font size and a line
// never taller than 1.3 times it. (At the smallest scales the font stops
// shrinking; the page's 4 % margins take what is left.)
constexpr double kLabelFontMm = 11.0 * 96.0 / 72.0;
constexpr double kLineHeights = 1.3;
// Baseboard edge lengths sit 12 mm outside the board, measurement lengths on
// their line's middle; their boxes reach this much farther.
constexpr double kBoardLabelReach = 12.0 + kLabelFontMm;
constexpr double kMeasurementLabelReach = kLabelFontMm;
// How far a piece's drawing reaches past its outline: half a pen (a pixel or
// two, a small fraction of a millimetre at a true scale; at the smallest
// fitted scales the page's 4 % margins take it), and with labels shown the
// connector dots on its ends, 2.5 mm across at any zoom and never under 3
// pixels.
constexpr double kPenReach = 0.5;
constexpr double kDotReach = 3.0;

// What a placed piece draws but its article number: the outlines of its body
// and side boxes with their pen, or, for a figure without a body of its own (a
// turntable), its box turned and moved by the pose. The box of a turned curve
// reaches far beyond its band; the outline points do not.
void AddPlacedFigure(PlanExtent& extent, const PieceFigure& figure, const Pose& pose, double reach) {
    if (figure.body.empty()) {
        const FrameBounds& box = figure.bounds;
        if (box.empty) return;
        for (const Point2d& corner : {Point2d{box.minX, box.minY}, Point2d{box.maxX, box.minY},
                                      Point2d{box.maxX, box.maxY}, Point2d{box.minX, box.maxY}})
            extent.Add(pose.LocalToWorld(corner));
        return;
    }
    for (const FigurePart& part : figure.body)
        for (const Point2d& p : part.points) extent.AddSquare(pose.LocalToWorld(p), reach);
    for (const Outline& box : figure.sideBoxes)
        for (const Point2d& p : box) extent.AddSquare(pose.LocalToWorld(p), reach);
}

void AddText(PlanExtent& extent, const std::string& utf8, const Point2d& topLeft) {
    size_t lines = 1, longest = 0, current = 0;
    for (const char c : utf8) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // one per character, not per byte
            longest = std::max(longest, ++current);
        }
    }
    extent.Add(topLeft);
    extent.Add(Point2d{topLeft.x + static_cast<double>(longest) * kLabelFontMm,
                       topLeft.y + static_cast<double>(lines) * kLineHeights * kLabelFontMm});
}

}  // namespace

void PlanExtent::Add(const Point2d& p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
}

void PlanExtent::AddSquare(const Point2d& centre, double half) {
    Add(Point2d{centre.x - half, centre.y - half});
    Add(Point2d{centre.x + half, centre.y + half});
}

std::vector<Point2d> PieceExtentPoints(const Piece& piece, const CatalogEntry& entry) {
    std::vector<Point2d> points;
    const Pose pose = piece.GetPose();
    if (!piece.flex.empty()) {
        for (const Point2d& p : piece.SampleFlexPath(kFlexSampleStep))
            points.push_back(pose.LocalToWorld(p));
        return points;
    }
    for (const ConnectorPose& c : ConnectorWorldPoses(piece, entry))
        points.push_back(Point2d{c.x, c.y});
    if (entry.kind == kCurve && entry.radius > 0.0) {
        const double sweep = entry.angle * kPi / 180.0;
        for (int i = 1; i <= 7; ++i) {
            const double t = i * sweep / 8.0;
            const double s = t >= 0.0 ? 1.0 : -1.0;
            points.push_back(pose.LocalToWorld(
                Point2d{entry.radius * std::sin(std::fabs(t)), s * entry.radius * (1.0 - std::cos(t))}));
        }
    }
    return points;
}

PlanExtent ComputePlanExtent(const LayoutDocument& document, const PlanExtentScope& scope) {
    const auto shown = [&scope](int32_t levelId) { return !scope.levelShown || scope.levelShown(levelId); };
    PlanExtent extent;
    const TrackCatalog& catalog = GetTrackCatalog();
    PieceFigureCache figures;
    const double reach = document.showLabels ? kDotReach : kPenReach;
    for (const Piece& piece : document.pieces) {
        if (!shown(piece.level)) continue;
        const CatalogEntry* entry = catalog.Find(piece.article);
        if (!entry) continue;
        if (!scope.drawnSize) {
            for (const Point2d& p : PieceExtentPoints(piece, *entry)) extent.Add(p);
        } else if (piece.flex.empty()) {
            AddPlacedFigure(extent, figures.Placed(*entry), piece.GetPose(), reach);
        } else {
            // The band along the sampled path.
            for (const Point2d& p : PieceExtentPoints(piece, *entry))
                extent.AddSquare(p, TrackHalfWidth(*entry) + reach);
        }
    }
    for (const Shape& shape : document.shapes) {
        if (!shown(shape.level)) continue;
        for (const Point2d& v : shape.vertices) extent.Add(v);
    }
    if (scope.baseboard) {
        for (const Point2d& p : document.baseboard) {
            if (scope.drawnSize && document.baseboard.size() >= 3)
                extent.AddSquare(p, kBoardLabelReach);
            else
                extent.Add(p);
        }
    }
    for (const Level& level : document.levels) {
        // The plan draws a deck only from three points.
        if (!shown(level.id) || (scope.drawnSize && level.outline.size() < 3)) continue;
        for (const Point2d& p : level.outline) extent.Add(p);
    }
    const SceneryCatalog& scenery = GetSceneryCatalog();
    for (const SceneryItem& item : document.sceneryItems) {
        const SceneryCatalogEntry* entry = scenery.Find(item.item);
        const double half = entry ? std::hypot(entry->width * item.scalex, entry->depth * item.scaley) / 2.0
                                  : kUnknownSceneryHalfSide;
        extent.AddSquare(Point2d{item.x, item.y}, half);
    }
    for (const Label& label : document.labels) {
        if (scope.drawnSize)
            AddText(extent, label.text, Point2d{label.x, label.y});
        else
            extent.Add(Point2d{label.x, label.y});
    }
    if (scope.measurements) {
        for (const Measurement& m : document.measurements) {
            extent.Add(Point2d{m.x1, m.y1});
            extent.Add(Point2d{m.x2, m.y2});
            extent.AddSquare(Point2d{(m.x1 + m.x2) / 2 + m.labelDx, (m.y1 + m.y2) / 2 + m.labelDy},
                             scope.drawnSize ? kMeasurementLabelReach : 0.0);
        }
    }
    for (const Helix& helix : document.helices) {
        const HelixKit* kit = FindHelixKit(helix.variant);
        if (!scope.drawnSize) {
            extent.AddSquare(Point2d{helix.cx, helix.cy}, kit ? kit->r2 : kUnknownHelixRadius);
            continue;
        }
        // The plan draws an unknown kit as the default one.
        if (!kit) kit = FindHelixKit(GetDefaultHelixKitId());
        if (!kit) continue;
        const CatalogEntry* outer = catalog.Find(kit->outerArticle);
        extent.AddSquare(Point2d{helix.cx, helix.cy},
                         kit->r2 + (outer ? TrackHalfWidth(*outer) : 0.0) + kPenReach);
    }
    return extent;
}
