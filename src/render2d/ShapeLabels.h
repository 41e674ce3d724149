#pragma once

#include <vector>

#include "model/Point2d.h"

// Even-odd test of a point against a polygon; points on an edge may fall either way.
bool PointInPolygon(const std::vector<Point2d>& vertices, const Point2d& point);

// Where a shape's name is written (mm): the area centroid when it lies inside
// the shape, else the middle of the widest horizontal span found on a set of
// scan lines, else the vertices' average. (0, 0) for no vertex; the average
// for one or two.
Point2d ShapeLabelAnchor(const std::vector<Point2d>& vertices);
