#pragma once

#include <vector>

#include "model/Point2d.h"

// Plain polygon tests used by the tunnel search and the Layout Wizard. Every
// polygon is closed: its first edge runs from the last vertex to vertex 0.

// Even-odd rule; a polygon without vertices contains nothing.
bool PointInPolygon(const Point2d& p, const std::vector<Point2d>& polygon);

// The smallest t in [0, 1] at which segment a->b meets an edge of the polygon,
// or -1 when it meets none. Edges parallel to the segment are ignored.
double SegmentPolygonCrossing(const Point2d& a, const Point2d& b, const std::vector<Point2d>& polygon);

// Distance from p to the polygon's boundary; an edge of (near) zero length counts
// as its first vertex. Infinity for a polygon without vertices.
double DistanceToPolygonBoundary(const Point2d& p, const std::vector<Point2d>& polygon);
