#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"
#include "tools/StraightFills.h"

inline constexpr const char* kNoStraightsText = "No straight track pieces found in the catalog for this series.";
inline constexpr const char* kElevationInternalErrorText =
    "Internal error: a fill piece is missing or has too few connectors.";

// The rows of catalog straights that raise track from a picked end over a run
// distance to a target height, and the grade they climb at.
struct ElevationFillPlan {
    enum Status { kNothing, kNoCandidate, kNoFill, kReady };
    Status status = kNothing;
    std::vector<FillOption> fills;  // fewest pieces first, at most 64
    double startHeight = 0.0;       // the picked piece's z
    double grade = 0.0;             // signed degrees
};

// Nothing when the piece or its catalog entry is missing, or the distance or the
// target is not a finite number.
ElevationFillPlan PlanElevationFill(const LayoutDocument& doc, int32_t pieceId, double distance, double target);

// "No combination of catalog straights fills the %.0f mm distance within tolerance."
std::string NoStraightFillText(double distance);
// A grade steeper than the 6 degrees normally recommended is asked about first.
bool IsSteepGrade(double grade);
std::string SteepGradeQuestion(double target, int32_t units, double grade);
// The text above the list of fills.
std::string ElevationChoiceHeader(double distance, double grade, double startHeight, double target,
                                  int32_t units);
std::string ElevatedStatusText(size_t pieces, double target, int32_t units, double grade);

// Lays a fill from the picked end at the plan's grade, each piece starting where
// the previous one ended, joined in a chain, as one undo step. Returns the number
// of articles of the fill, or -1 (nothing changed) when an article is missing or
// has fewer than two connectors, or the piece is gone.
int PlaceElevationFill(LayoutDocument& doc, int32_t pieceId, int connector, const ConnectorPose& start,
                       const FillOption& fill, double grade);
