/*
 * Three independent tests share one edge loop: prev starts at the last vertex and trails i, so the
 * closing edge is visited first. For a polygon without vertices the loop body does not run and the
 * starting value is returned.
 */
#include "tools/PolygonGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool PointInPolygon(const Point2d& p, const std::vector<Point2d>& polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, prev = n - 1; i < n; prev = i++) {
        const Point2d& a = polygon[prev];
        const Point2d& b = polygon[i];
        // An end exactly at p.y counts as below, so a vertex shared by a rising pair of edges is
        // counted once. Horizontal edges are skipped here too, which keeps the division below from
        // dividing by zero.
        if ((b.y > p.y) == (a.y > p.y)) continue;
        const double edgeX = (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x;
        if (p.x < edgeX) inside = !inside;
    }
    return inside;
}

double SegmentPolygonCrossing(const Point2d& a, const Point2d& b, const std::vector<Point2d>& polygon) {
    double best = -1.0;
    const size_t n = polygon.size();
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    for (size_t i = 0, prev = n - 1; i < n; prev = i++) {
        const Point2d& c = polygon[prev];
        const double ex = polygon[i].x - c.x;
        const double ey = polygon[i].y - c.y;
        const double cross = dx * ey - dy * ex;
        if (std::fabs(cross) < 1e-12) continue;
        const double wx = c.x - a.x;
        const double wy = c.y - a.y;
        // Solves a + t * d = c + s * e. For a (0,0) to b (10,0) and an edge from (4,-1) to (4,1),
        // cross is 20, t is 0.4 and s is 0.5.
        const double t = (wx * ey - wy * ex) / cross;
        const double s = (wx * dy - wy * dx) / cross;
        if (t < 0.0 || t > 1.0 || s < 0.0 || s > 1.0) continue;
        if (best < 0.0 || t < best) best = t;
    }
    return best;
}

double DistanceToPolygonBoundary(const Point2d& p, const std::vector<Point2d>& polygon) {
    double best = std::numeric_limits<double>::infinity();
    const size_t n = polygon.size();
    for (size_t i = 0, prev = n - 1; i < n; prev = i++) {
        const Point2d& a = polygon[prev];
        const double ex = polygon[i].x - a.x;
        const double ey = polygon[i].y - a.y;
        const double len2 = ex * ex + ey * ey;
        double t = 0.0;
        if (len2 > 1e-12) t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / len2, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey)));
    }
    return best;
}
