#pragma once

#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"

// Upper bound on the points Piece::SampleFlexPath adds for the arcs of one flex
// path, shared evenly by its arcs. A real flex piece is at most one flex length
// (about a metre): at the plan's 12 mm step it needs under a hundred points, so
// the bound only thins absurd arcs, which a file could otherwise make cost tens
// of thousands of points each to draw and hit-test. It also keeps a step of 0, a
// negative or NaN step, or an absurd length / step ratio from dividing by zero or
// allocating without bound: such a step samples every arc with its whole share,
// and a NaN or non-positive arc length gives one point.
inline constexpr int kMaxFlexSamplesPerPiece = 256;

// ConnectorWorldPoses into a caller's buffer (cleared first), so that a search
// over many pieces can reuse one allocation. Same values, same order.
void ConnectorWorldPosesInto(const Piece& piece, const CatalogEntry& entry, std::vector<ConnectorPose>& out);
