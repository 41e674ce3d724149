#pragma once

#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"

// Upper bound on the points one arc section adds in Piece::SampleFlexPath. It
// keeps a step of 0, a negative or NaN step, or an absurd length / step ratio from
// dividing by zero or allocating without bound; 10,000 chords still give a
// 2 m arc 0.2 mm chords, finer than the plan shows at its largest zoom.
// A step that is not a positive number (0, negative, NaN) samples every arc with
// this many points; a NaN or non-positive arc length gives one point.
inline constexpr int kMaxFlexSamplesPerSection = 10000;

// ConnectorWorldPoses into a caller's buffer (cleared first), so that a search
// over many pieces can reuse one allocation. Same values, same order.
void ConnectorWorldPosesInto(const Piece& piece, const CatalogEntry& entry, std::vector<ConnectorPose>& out);
