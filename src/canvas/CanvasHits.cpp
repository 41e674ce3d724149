/*
 * Finds the record under a point by walking the document's lists and measuring distances, and
 * gives its id or -1. Pieces, helices and scenery are ranked by deck height, so a higher level
 * covers a lower one; measurements, shapes and labels give the first hit from the back of their
 * list. Labels, resize handles and the rectangle test work in pixels, the other searches in layout
 * coordinates. A distance of kHitMiss stands for no hit.
 */
#include "canvas/CanvasHits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// Far below ordinary deck heights, so the first hit counts as higher and is taken.
constexpr double kNoDeck = -1e9;
// Deck heights no further apart than this count as one deck, which absorbs rounding in the
// doubles.
constexpr double kSameDeck = 0.001;
constexpr double kHelixRingTolerance = 25.0;
constexpr double kSceneryMargin = 3.0;
// Squared pixels: a handle is hit within 6 pixels, compared without a square root.
constexpr int kHandleRadiusSq = 36;

// q relative to a pose, in the pose's own frame.
Point2d ToLocal(const Point2d& q, double x, double y, double heading) {
    const double dx = q.x - x;
    const double dy = q.y - y;
    const double c = std::cos(heading * kRadPerDeg);
    const double s = std::sin(heading * kRadPerDeg);
    // Turns the offset back by the heading. With heading 90, a point 10 along +y from the pose
    // becomes (10, 0), straight ahead of it.
    return Point2d{dx * c + dy * s, -dx * s + dy * c};
}

// Treats the line as open: its last point is not joined to its first. An empty line is a miss, a
// single point is measured directly.
double PolylineDistance(const Point2d& p, const std::vector<Point2d>& line) {
    if (line.empty()) return kHitMiss;
    if (line.size() == 1) return std::hypot(p.x - line[0].x, p.y - line[0].y);
    double best = kHitMiss;
    for (size_t i = 0; i + 1 < line.size(); ++i) best = std::min(best, SegmentDistance(p, line[i], line[i + 1], 1e-12));
    return best;
}

// Follows a ray from q towards +x and flips at each edge it crosses, so an odd number of crossings
// means inside.
bool InsideEvenOdd(const Point2d& q, const std::vector<Point2d>& poly) {
    bool inside = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point2d& a = poly[i];
        const Point2d& b = poly[(i + 1) % poly.size()];
        // Skips edges that do not cross q's height. Horizontal ones are among them, so the
        // division below never has a zero divisor, and a vertex shared by two edges is not counted
        // twice as the ray passes it.
        if ((a.y > q.y) == (b.y > q.y)) continue;
        const double xc = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (xc > q.x) inside = !inside;
    }
    return inside;
}

// An unknown variant falls back to the default kit; the result can still be null, which the caller
// checks.
const HelixKit* KitOrDefault(const std::string& variant) {
    if (const HelixKit* kit = FindHelixKit(variant)) return kit;
    return FindHelixKit(GetDefaultHelixKitId());
}

// The level is read from the first piece that belongs to the helix, or is 1 when no piece does.
int32_t HelixLevel(const LayoutDocument& doc, int32_t helixId) {
    for (const Piece& piece : doc.pieces)
        if (piece.helix == helixId) return piece.level;
    return 1;
}

}  // namespace

bool IsLevelVisible(const LayoutDocument& doc, int32_t levelId) {
    const Level* level = doc.FindLevel(levelId);
    // An id without a level record counts as visible, so its records can still be picked.
    return !level || level->visible;
}

double DeckHeight(const LayoutDocument& doc, int32_t levelId) {
    const Level* level = doc.FindLevel(levelId);
    return level ? level->height : 0.0;
}

double SegmentDistance(const Point2d& p, const Point2d& a, const Point2d& b, double minLengthSq) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double lengthSq = vx * vx + vy * vy;
    double t = 0.0;
    // Clamping keeps the nearest point on the segment: from (0,0) to (10,0), the point (13,4)
    // gives 1.3, cut to 1, and so a distance of 5. A segment shorter than the limit keeps t at 0
    // and is measured as the point a.
    if (lengthSq >= minLengthSq) t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / lengthSq, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

double ArcDistance(const Point2d& p, double x0, double radius, double sweep) {
    // The arc leaves (x0, 0) along +x, with its centre straight to one side, chosen by the sign of
    // the sweep. Radius 100 and sweep 30 give the centre (x0, 100) and angles from -90 to -60;
    // sweep -30 gives (x0, -100) and 90 to 60.
    const double c = sweep >= 0.0 ? radius : -radius;
    const double a0 = std::atan2(-c, 0.0) * kDegPerRad;
    const double a1 = a0 + sweep;
    const double lo = std::min(a0, a1);
    const double hi = std::max(a0, a1);
    double t = std::atan2(p.y - c, p.x - x0) * kDegPerRad;
    while (t < lo - 180.0) t += 360.0;
    while (t > hi + 180.0) t -= 360.0;
    // Inside the sweep the distance to the circle counts; outside it, the distance to the nearer
    // end of the arc.
    if (t >= lo && t <= hi) return std::fabs(std::hypot(p.x - x0, p.y - c) - radius);
    auto endDistance = [&](double a) {
        return std::hypot(p.x - (x0 + radius * std::cos(a * kRadPerDeg)), p.y - (c + radius * std::sin(a * kRadPerDeg)));
    };
    return std::min(endDistance(a0), endDistance(a1));
}

double PieceHitDistance(const Piece& piece, const Point2d& q) {
    const CatalogEntry* entry = GetTrackCatalog().Find(piece.article);
    if (!entry) return kHitMiss;
    const Point2d local = ToLocal(q, piece.x, piece.y, piece.heading);
    // In layout units, so independent of the zoom: 12 for kMarklinZ, 25 for the other systems.
    const double tolerance = (entry->system == kMarklinZ ? 7.0 : 20.0) + 5.0;
    const Point2d origin{0.0, 0.0};
    const Point2d end{entry->length, 0.0};
    double d = kHitMiss;
    // Tested before the kind, because a piece with a flex path follows that path and not its
    // catalog shape.
    if (!piece.flex.empty()) {
        d = PolylineDistance(local, piece.SampleFlexPath(12.0));
    } else if (entry->kind == kTurntable) {
        // The whole deck picks, whatever the track tolerance.
        d = std::hypot(q.x - piece.x, q.y - piece.y);
        // Returns here to bypass the tolerance below: a length of 200 is hit up to 110 from the
        // centre.
        return d <= entry->length / 2.0 + 10.0 ? d : kHitMiss;
    } else if (entry->kind == kCurvedTurnoutSpacing) {
        // Two equal arcs, one starting at the origin and one at the far end of the straight, plus
        // the straight itself.
        d = std::min({ArcDistance(local, 0.0, entry->radius, entry->angle),
                      ArcDistance(local, entry->length, entry->radius, entry->angle),
                      SegmentDistance(local, origin, end, 1e-12)});
    } else if (entry->kind == kCurve && entry->radius > 0.0) {
        d = ArcDistance(local, 0.0, entry->radius, entry->angle);
    } else {
        d = SegmentDistance(local, origin, end, 1e-12);
    }
    return d <= tolerance ? d : kHitMiss;
}

// Height beats nearness: a piece on a deck at 80 wins over one at 0 even when the lower one is
// closer. On the same deck the nearer piece wins, and on a tie the later in the list, since the
// walk runs backwards and replaces only on a smaller distance.
int32_t FindPieceAt(const LayoutDocument& doc, const Point2d& q) {
    double bestDeck = kNoDeck;
    double bestDistance = kHitMiss;
    int32_t result = -1;
    for (auto it = doc.pieces.rbegin(); it != doc.pieces.rend(); ++it) {
        if (!IsLevelVisible(doc, it->level)) continue;
        const double d = PieceHitDistance(*it, q);
        if (d >= kHitMiss) continue;
        const double deck = DeckHeight(doc, it->level);
        const bool higher = deck > bestDeck + kSameDeck;
        const bool nearerOnSameDeck = std::fabs(deck - bestDeck) <= kSameDeck && d < bestDistance;
        if (higher || nearerOnSameDeck) {
            bestDeck = deck;
            bestDistance = d;
            result = it->id;
        }
    }
    return result;
}

int32_t FindHelixAt(const LayoutDocument& doc, const Point2d& q) {
    double bestDeck = kNoDeck;
    int32_t result = -1;
    for (const Helix& helix : doc.helices) {
        const HelixKit* kit = KitOrDefault(helix.variant);
        if (!kit) continue;
        const int32_t level = HelixLevel(doc, helix.id);
        if (!IsLevelVisible(doc, level)) continue;
        const double r = std::hypot(q.x - helix.cx, q.y - helix.cy);
        // Only the bands around the two radii count, so a point well inside the rings does not
        // pick the helix.
        const bool onRing = std::fabs(r - kit->r1) <= kHelixRingTolerance || std::fabs(r - kit->r2) <= kHelixRingTolerance;
        const double deck = DeckHeight(doc, level);
        // Walks forwards and replaces only for a higher deck, so among helices on one deck the
        // first in the list wins.
        if (onRing && deck > bestDeck + kSameDeck) {
            bestDeck = deck;
            result = helix.id;
        }
    }
    return result;
}

int32_t FindSceneryAt(const LayoutDocument& doc, const Point2d& q) {
    const SceneryCatalog& catalog = GetSceneryCatalog();
    double bestDeck = kNoDeck;
    int32_t result = -1;
    for (auto it = doc.sceneryItems.rbegin(); it != doc.sceneryItems.rend(); ++it) {
        if (!IsLevelVisible(doc, it->level)) continue;
        const SceneryCatalogEntry* entry = catalog.Find(it->item);
        if (!entry) continue;
        const Point2d local = ToLocal(q, it->x, it->y, it->heading);
        // The scale stretches the half sizes but not the margin: width 100 at scale 2 is hit up to
        // 103 from the centre.
        const bool inside = std::fabs(local.x) <= it->scalex * entry->width / 2.0 + kSceneryMargin &&
                            std::fabs(local.y) <= it->scaley * entry->depth / 2.0 + kSceneryMargin;
        const double deck = DeckHeight(doc, it->level);
        // With the backward walk, the later of two overlapping items on one deck is kept.
        if (inside && deck > bestDeck + kSameDeck) {
            bestDeck = deck;
            result = it->id;
        }
    }
    return result;
}

int32_t FindMeasurementAt(const LayoutDocument& doc, const Point2d& q, double zoom, int* part) {
    // The floor avoids dividing by zero. Dividing by the zoom keeps hit sizes constant on screen:
    // 8 pixels at zoom 0.4 are 20 layout units.
    const double z = std::max(zoom, 0.0001);
    for (auto it = doc.measurements.rbegin(); it != doc.measurements.rend(); ++it) {
        const double labelX = (it->x1 + it->x2) / 2.0 + it->labelDx;
        const double labelY = (it->y1 + it->y2) / 2.0 + it->labelDy;
        int hitPart = 0;
        // The text is tried before the line, so it wins where the two overlap.
        if (std::fabs(q.x - labelX) <= 32.0 / z && std::fabs(q.y - labelY) <= 9.0 / z)
            hitPart = 2;
        else if (SegmentDistance(q, Point2d{it->x1, it->y1}, Point2d{it->x2, it->y2}, 1e-9) <= 8.0 / z)
            hitPart = 1;
        if (hitPart != 0) {
            if (part) *part = hitPart;
            return it->id;
        }
    }
    if (part) *part = 0;
    return -1;
}

int32_t FindShapeAt(const LayoutDocument& doc, const Point2d& q, double zoom) {
    const double tolerance = 8.0 / std::max(zoom, 0.0001);
    for (auto it = doc.shapes.rbegin(); it != doc.shapes.rend(); ++it) {
        const std::vector<Point2d>& v = it->vertices;
        // Fewer than three vertices enclose no area, so such a shape cannot be picked.
        if (v.size() < 3 || !IsLevelVisible(doc, it->level)) continue;
        if (InsideEvenOdd(q, v)) return it->id;
        for (size_t i = 0; i < v.size(); ++i)
            if (SegmentDistance(q, v[i], v[(i + 1) % v.size()], 1e-9) <= tolerance) return it->id;
    }
    return -1;
}

int LabelFontPointSize(double zoom) {
    // Cut to whole points and never below 8: zoom 2 gives 22, while zoom 0.4 would give 4 and is
    // raised to 8.
    return std::max(8, static_cast<int>(zoom * 11.0));
}

int32_t FindLabelAt(const LayoutDocument& doc, const wxPoint& p, const ViewTransform& view,
                    const std::function<wxSize(const std::string&)>& extent) {
    for (auto it = doc.labels.rbegin(); it != doc.labels.rend(); ++it) {
        const wxSize size = extent(it->text);
        // The minimum box keeps a label with empty or tiny text clickable.
        const int w = std::max(size.GetWidth(), 10);
        const int h = std::max(size.GetHeight(), 10);
        const wxPoint at = view.ToPixel(Point2d{it->x, it->y});
        if (p.x >= at.x - 3 && p.x <= at.x + w + 3 && p.y >= at.y - 3 && p.y <= at.y + h + 3) return it->id;
    }
    return -1;
}

int32_t ResizableItemId(const LayoutDocument& doc) {
    const SceneryItem* only = nullptr;
    for (const SceneryItem& item : doc.sceneryItems) {
        if (!item.selected) continue;
        // A second selected item rules out resizing, as does a selected piece or label below.
        if (only) return -1;
        only = &item;
    }
    if (!only) return -1;
    const auto selected = [](const auto& record) { return record.selected; };
    if (std::any_of(doc.pieces.begin(), doc.pieces.end(), selected) ||
        std::any_of(doc.labels.begin(), doc.labels.end(), selected))
        return -1;
    const SceneryCatalogEntry* entry = GetSceneryCatalog().Find(only->item);
    return entry && entry->category == kSceneryPlatforms ? only->id : -1;
}

Point2d ResizeHandlePos(const SceneryItem& item, const SceneryCatalogEntry& entry, int handle) {
    // Handles run round the rectangle from the (-1, -1) corner: even numbers are corners, odd ones
    // edge middles, and the opposite of a handle is 4 further on.
    static constexpr int kFx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    static constexpr int kFy[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    // Wraps any number into 0 to 7, negatives included: -1 becomes 7.
    const int i = ((handle % 8) + 8) % 8;
    const double hw = item.scalex * entry.width / 2.0;
    const double hd = item.scaley * entry.depth / 2.0;
    return Pose{item.x, item.y, item.heading}.LocalToWorld(Point2d{kFx[i] * hw, kFy[i] * hd});
}

int FindResizeHandleAt(const SceneryItem& item, const SceneryCatalogEntry& entry, const wxPoint& p,
                       const ViewTransform& view) {
    for (int i = 0; i < 8; ++i) {
        const wxPoint h = view.ToPixel(ResizeHandlePos(item, entry, i));
        const int dx = h.x - p.x;
        const int dy = h.y - p.y;
        // Where the handles of a small item overlap, the lowest number wins.
        if (dx * dx + dy * dy <= kHandleRadiusSq) return i;
    }
    return -1;
}

// Clips the segment against the rectangle one side at a time, using a bit code for the sides each
// end lies beyond. Expects left <= right and top <= bottom; touching the border counts as meeting
// it.
bool SegmentIntersectsRect(const wxPoint& a, const wxPoint& b, int left, int top, int right, int bottom) {
    enum : int { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
    auto code = [&](const wxPoint& p) {
        int c = 0;
        if (p.x < left) c |= kLeft;
        else if (p.x > right) c |= kRight;
        if (p.y < top) c |= kTop;
        else if (p.y > bottom) c |= kBottom;
        return c;
    };
    wxPoint p0 = a;
    wxPoint p1 = b;
    int c0 = code(p0);
    int c1 = code(p1);
    // Each pass puts one end on a boundary; truncation to whole pixels cannot
    // need more than a few, the bound only keeps degenerate input from spinning.
    for (int pass = 0; pass < 8; ++pass) {
        if ((c0 | c1) == 0) return true;
        // Both ends lie beyond the same side, so no part of the segment can reach the rectangle.
        if ((c0 & c1) != 0) return false;
        const int out = c0 != 0 ? c0 : c1;
        const double dx = p1.x - p0.x;
        const double dy = p1.y - p0.y;
        double x = 0.0;
        double y = 0.0;
        // The other end is not beyond this side, or the test above would have returned, so dy
        // here, and dx in the left and right branches, is not zero.
        if (out & kBottom) {
            y = bottom;
            x = p0.x + dx * (bottom - p0.y) / dy;
        } else if (out & kTop) {
            y = top;
            x = p0.x + dx * (top - p0.y) / dy;
        } else if (out & kRight) {
            x = right;
            y = p0.y + dy * (right - p0.x) / dx;
        } else {
            x = left;
            y = p0.y + dy * (left - p0.x) / dx;
        }
        const wxPoint moved(static_cast<int>(x), static_cast<int>(y));
        if (out == c0) {
            p0 = moved;
            c0 = code(p0);
        } else {
            p1 = moved;
            c1 = code(p1);
        }
    }
    return false;
}

int32_t FindLevelOutlineAt(const LayoutDocument& doc, const Point2d& q, double zoom) {
    const double tolerance = 8.0 / std::max(zoom, 0.0001);
    std::vector<const Level*> levels;
    for (const Level& level : doc.levels) levels.push_back(&level);
    // Highest deck first, so its outline wins where several run together; levels of equal height
    // keep their document order. Sorting pointers leaves the document's own order alone.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level* a, const Level* b) { return a->height > b->height; });
    for (const Level* level : levels) {
        const std::vector<Point2d>& outline = level->outline;
        // Only the edge of an outline is tested, closing from the last point to the first; a point
        // in its interior is no hit.
        if (!level->visible || outline.size() < 3) continue;
        for (size_t i = 0; i < outline.size(); ++i)
            if (SegmentDistance(q, outline[i], outline[(i + 1) % outline.size()], 1e-9) <= tolerance) return level->id;
    }
    return -1;
}
