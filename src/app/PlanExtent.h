#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"

// The rectangle, in millimetres, that a plan picture or a printed plan covers.
// Empty until a point is added.
struct PlanExtent {
    double minX = 1e18;
    double minY = 1e18;
    double maxX = -1e18;
    double maxY = -1e18;

    void Add(const Point2d& p);
    // The square of side 2 * half round the point.
    void AddSquare(const Point2d& centre, double half);
    bool IsEmpty() const { return minX > maxX || minY > maxY; }
};

// Where a piece reaches: its connectors in order, seven more points along a
// curve's arc, or a flex piece's path sampled every 40 mm; in layout millimetres.
std::vector<Point2d> PieceExtentPoints(const Piece& piece, const CatalogEntry& entry);

// Which records an extent takes in, and how.
struct PlanExtentScope {
    // Pieces, shapes and level outlines on the levels for which this is true;
    // every level when it is empty.
    std::function<bool(int32_t levelId)> levelShown;
    bool baseboard = true;
    bool measurements = false;
    // Everything as large as the plan draws it: pieces with the width of their
    // band, side boxes and ends, helix rings with their track, the texts of
    // labels, measurements and baseboard edges at the size the zoomed plan
    // gives them. Otherwise only the points the records lie on, with scenery
    // items and helices as squares.
    bool drawnSize = false;
};

// Pieces (in the catalog) and shapes of the shown levels, the outlines of the
// shown levels with three points or more, the baseboard, every scenery item
// (its footprint's diagonal as a square), labels, measurements when asked,
// and every helix (its outer radius).
PlanExtent ComputePlanExtent(const LayoutDocument& document, const PlanExtentScope& scope);
