/*
 * Finds a point inside a shape where its name can be written. The area centroid is tried first and
 * kept if the even-odd test puts it inside; otherwise horizontal lines are cut through the polygon
 * and the middle of the widest inside span is taken. Vertex order may run either way, and the last
 * vertex joins the first.
 */
#include "render2d/ShapeLabels.h"

#include <algorithm>
#include <cmath>

namespace {

// Needs at least one vertex, since it divides by their number.
Point2d Average(const std::vector<Point2d>& vertices) {
    Point2d sum;
    for (const Point2d& v : vertices) {
        sum.x += v.x;
        sum.y += v.y;
    }
    const double n = static_cast<double>(vertices.size());
    return Point2d{sum.x / n, sum.y / n};
}

// The crossings of the horizontal line y0 with the polygon's edges, sorted.
std::vector<double> Crossings(const std::vector<Point2d>& vertices, double y0) {
    std::vector<double> xs;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Point2d& a = vertices[i];
        const Point2d& b = vertices[(i + 1) % n];
        // Each edge counts its lower end but not its upper one, so a line through a vertex does
        // not count it twice and the crossings come in pairs. Level edges never match, which keeps
        // the divisor from being zero.
        if ((a.y <= y0 && b.y > y0) || (b.y <= y0 && a.y > y0)) {
            xs.push_back(a.x + (b.x - a.x) * (y0 - a.y) / (b.y - a.y));
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Scan-line heights: midpoints between distinct vertex heights, then eight
// evenly spaced heights between the lowest and the highest.
std::vector<double> ScanHeights(const std::vector<Point2d>& vertices) {
    std::vector<double> ys;
    for (const Point2d& v : vertices) ys.push_back(v.y);
    std::sort(ys.begin(), ys.end());
    std::vector<double> distinct;
    for (double y : ys) {
        if (distinct.empty() || y - distinct.back() >= 1e-6) distinct.push_back(y);
    }
    std::vector<double> heights;
    // Midpoints avoid running along a level edge: vertex heights 0, 10 and 30 give 5 and 20,
    // followed by the even steps 3.33, 6.67 and so on to 26.67.
    for (size_t i = 1; i < distinct.size(); ++i) heights.push_back((distinct[i - 1] + distinct[i]) / 2);
    const double lo = ys.front(), hi = ys.back();
    for (int j = 1; j <= 8; ++j) heights.push_back(lo + j * (hi - lo) / 9);
    return heights;
}

}  // namespace

bool PointInPolygon(const std::vector<Point2d>& vertices, const Point2d& point) {
    bool inside = false;
    const size_t n = vertices.size();
    // j trails i by one and starts at the last vertex, so the closing edge is tested too. With no
    // vertices the loop does not run and the answer is false.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point2d& vi = vertices[i];
        const Point2d& vj = vertices[j];
        if ((vi.y > point.y) != (vj.y > point.y)) {
            const double x = vi.x + (vj.x - vi.x) * (point.y - vi.y) / (vj.y - vi.y);
            if (point.x < x) inside = !inside;
        }
    }
    return inside;
}

Point2d ShapeLabelAnchor(const std::vector<Point2d>& vertices) {
    if (vertices.empty()) return Point2d{};
    if (vertices.size() < 3) return Average(vertices);

    double area = 0.0, sx = 0.0, sy = 0.0;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Point2d& p = vertices[(i + n - 1) % n];
        const Point2d& q = vertices[i];
        const double c = p.x * q.y - q.x * p.y;
        // The sum is twice the signed area, hence the factor 3 instead of 6 below. For a 2 x 2
        // square at the origin, area is 8 and sx is 24, giving x = 24 / 24 = 1. The sign cancels
        // for either direction.
        area += c;
        sx += (q.x + p.x) * c;
        sy += (q.y + p.y) * c;
    }
    if (std::abs(area) > 1e-9) {
        const Point2d centroid{sx / (3 * area), sy / (3 * area)};
        if (PointInPolygon(vertices, centroid)) return centroid;
    }

    bool found = false;
    double bestWidth = 0.0;
    Point2d best;
    for (double y0 : ScanHeights(vertices)) {
        const std::vector<double> xs = Crossings(vertices, y0);
        // By the even-odd rule the inside lies between crossings 0 and 1, 2 and 3, and so on; the
        // gaps between pairs are outside.
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            const double width = xs[k + 1] - xs[k];
            if (!found || width > bestWidth) {
                found = true;
                bestWidth = width;
                best = Point2d{(xs[k] + xs[k + 1]) / 2, y0};
            }
        }
    }
    return found ? best : Average(vertices);
}
