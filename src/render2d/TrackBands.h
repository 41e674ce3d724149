#pragma once

#include <vector>

#include <wx/gdicmn.h>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "model/Point2d.h"
#include "model/Pose.h"
#include "render2d/ViewTransform.h"

// A polygon or polyline in millimetres, in a piece's own frame unless said otherwise.
using Outline = std::vector<Point2d>;

// Half the drawn band width of the entry's track system.
double TrackHalfWidth(const CatalogEntry& entry);
// Distance of each rail from the route's centre line.
double RailOffset(const CatalogEntry& entry);

// The band of a straight of that length from the origin along +x:
// (0, w), (0, -w), (L, -w), (L, w).
Outline StraightOutline(double length, double halfWidth);

// The signed sweep the band of a route draws: branch 1 is the main route, 2 the
// (first) diverging route of a turnout, 3 the second diverging route of a
// three-way turnout. A turnout's diverging band ends no farther along the piece
// than its straight leg.
double CurveBandSweep(const CatalogEntry& entry, int branch);

// The band of an arc of that radius and signed sweep from the origin along +x:
// the outer edge from the origin to the far end, then the inner edge back,
// 2N + 2 points with N = max(16, trunc(|sweep| / 1.5)). A radius below 1 mm
// gives the straight band of `length`.
Outline CurveOutline(double length, double radius, double sweep, double halfWidth);

// CurveOutline of the entry's route `branch`.
Outline CurveBandOutline(const CatalogEntry& entry, int branch);

// The straight band from a to b (corners a + w*n, b + w*n, b - w*n, a - w*n);
// empty when the two points are less than 1 mm apart.
Outline ConnectorBandOutline(const Point2d& a, const Point2d& b, double halfWidth);

// The outline moved by a pose given in the same frame (turned, then shifted).
Outline PlaceLocal(const Outline& outline, const Pose& pose);

// Piece-frame points through the piece pose and the view, as whole pixels.
std::vector<wxPoint> ToPixels(const Outline& outline, const Pose& pose, const ViewTransform& view);
// The same into a caller's buffer (cleared first), to reuse one allocation.
void ToPixelsInto(const Outline& outline, const Pose& pose, const ViewTransform& view, std::vector<wxPoint>& out);

// The straight band of the entry's length at the piece, in pixels (4 points).
std::vector<wxPoint> StraightBand(const Piece& piece, const CatalogEntry& entry, const ViewTransform& view);
// The band of route `branch` at the piece, in pixels.
std::vector<wxPoint> CurveBand(const Piece& piece, const CatalogEntry& entry, const ViewTransform& view, int branch);
