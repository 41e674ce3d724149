/*
 * Builds the outlines of track bands in millimetres and turns them into pixel polygons. Straight
 * and curved outlines start at the piece's origin and run along +x, with a positive sweep bending
 * toward +y; the entry supplies length, radius, angle and width. The pixel functions then apply
 * the piece's pose and the view in one pass.
 */
#include "render2d/TrackBands.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

double TrackHalfWidth(const CatalogEntry& entry) {
    switch (entry.system) {
        case kMarklinZ: return 6.0;
        case kMarklinGauge1: return 31.5;
        default: return 18.7;
    }
}

double RailOffset(const CatalogEntry& entry) {
    switch (entry.system) {
        case kMarklinZ: return 3.25;
        case kMarklinGauge1: return 22.5;
        default: return 8.25;
    }
}

Outline StraightOutline(double length, double halfWidth) {
    return {{0.0, halfWidth}, {0.0, -halfWidth}, {length, -halfWidth}, {length, halfWidth}};
}

double CurveBandSweep(const CatalogEntry& entry, int branch) {
    double a = entry.angle;
    // The second diverging route of a three-way turnout always bends to the negative side,
    // whatever the sign of the entry's angle.
    if (entry.ConnectorCount() >= 4 && branch == 3) a = -std::abs(a);
    bool limit = false;
    if (entry.kind == kRightTurnout && branch == 2) {
        a = std::abs(a);
        limit = true;
    } else if (entry.kind == kLeftTurnout && branch == 2) {
        limit = true;
    }
    const double r = entry.radius;
    const double len = entry.length;
    if (limit && r > 1.0 && len > 0.0) {
        // An arc has advanced r * sin(a) along the piece after angle a, so this is the angle where
        // it reaches len. With len 100 and r 200 the limit is 30 degrees, and a sweep of -45
        // becomes -30. The min keeps asin in its domain when the leg is longer than the radius.
        const double m = Degrees(std::asin(std::min(1.0, len / r)));
        a = a > 0.0 ? std::min(a, m) : std::max(a, -m);
    }
    return a;
}

Outline CurveOutline(double length, double radius, double sweep, double halfWidth) {
    if (radius < 1.0) return StraightOutline(length, halfWidth);
    const double s = sweep >= 0.0 ? 1.0 : -1.0;
    // The arc's centre is (0, s * radius), and this is the direction from there back to the
    // origin. For radius 100 and a positive sweep, the centre is (0, 100) and -90 degrees leads to
    // (0, 0).
    const double start = s > 0.0 ? -90.0 : 90.0;
    // A sweep of 90 degrees gives 60 segments and 122 points; anything under 25.5 degrees stays at
    // 16 segments.
    const int n = std::max(16, static_cast<int>(std::abs(sweep) / 1.5));
    Outline out;
    out.reserve(2 * static_cast<size_t>(n) + 2);
    auto edge = [&](double rr, int j) {
        const double phi = Radians(start + sweep * j / n);
        out.push_back({std::cos(phi) * rr, std::sin(phi) * rr + s * radius});
    };
    for (int j = 0; j <= n; ++j) edge(radius + halfWidth, j);
    // Running back along the inner edge makes the points one closed ring; in the same direction as
    // the outer edge, the band would cross itself.
    for (int j = n; j >= 0; --j) edge(radius - halfWidth, j);
    return out;
}

Outline CurveBandOutline(const CatalogEntry& entry, int branch) {
    return CurveOutline(entry.length, entry.radius, CurveBandSweep(entry, branch), TrackHalfWidth(entry));
}

Outline ConnectorBandOutline(const Point2d& a, const Point2d& b, double halfWidth) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Checked before the division by len; the negated form also returns empty for NaN.
    if (!(len >= 1.0)) return {};
    // The direction turned a quarter toward +y from +x: from (0, 0) to (10, 0) with half-width 5,
    // it is (0, 5).
    const double nx = -dy / len * halfWidth;
    const double ny = dx / len * halfWidth;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

Outline PlaceLocal(const Outline& outline, const Pose& pose) {
    Outline out;
    out.reserve(outline.size());
    for (const Point2d& p : outline) out.push_back(pose.LocalToWorld(p));
    return out;
}

void ToPixelsInto(const Outline& outline, const Pose& pose, const ViewTransform& view, std::vector<wxPoint>& out) {
    out.clear();
    // One rotation for all points; the same arithmetic as Pose::LocalToWorld.
    const double h = Radians(pose.heading);
    const double c = std::cos(h);
    const double s = std::sin(h);
    for (const Point2d& p : outline) {
        out.push_back(view.ToPixel(Point2d{pose.x + (p.x * c - p.y * s), pose.y + (p.x * s + p.y * c)}));
    }
}

std::vector<wxPoint> ToPixels(const Outline& outline, const Pose& pose, const ViewTransform& view) {
    std::vector<wxPoint> out;
    out.reserve(outline.size());
    ToPixelsInto(outline, pose, view, out);
    return out;
}

std::vector<wxPoint> StraightBand(const Piece& piece, const CatalogEntry& entry, const ViewTransform& view) {
    return ToPixels(StraightOutline(entry.length, TrackHalfWidth(entry)), piece.GetPose(), view);
}

std::vector<wxPoint> CurveBand(const Piece& piece, const CatalogEntry& entry, const ViewTransform& view, int branch) {
    return ToPixels(CurveBandOutline(entry, branch), piece.GetPose(), view);
}
