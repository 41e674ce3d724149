#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Point2d.h"

struct Mesh;
class LayoutDocument;

// Even-odd crossing rule; an empty polygon contains nothing.
bool PointInPolygon(const std::vector<Point2d>& polygon, double x, double y);

struct Point2f {
    float x = 0.0f;
    float y = 0.0f;
};

// Ear clipping in the outline's own orientation; an outline with no ear left
// falls back to a fan over all its points.
std::vector<std::array<uint32_t, 3>> TriangulatePolygon(const std::vector<Point2f>& points);

// Twice the signed area (shoelace sum); positive for a counter-clockwise outline.
double ShoelaceSum(const std::vector<Point2f>& points);

// The baseboard outline filled by the GLU tessellator, 0.5 below the floor;
// self-crossing outlines are filled too. Empty when the baseboard is hidden or
// has fewer than three points.
void BuildBaseboardMesh(const LayoutDocument& document, Mesh& baseboard);
