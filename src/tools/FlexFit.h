#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"

// The flex track of a track system: its article and the tightest radius it bends to.
struct FlexTrackKind {
    const char* article;
    double smallestRadius;  // mm
};

// The flex track of a track system, or null when the system has none.
const FlexTrackKind* FindFlexTrack(int32_t system);

// The shape of one straight-or-two-arcs run.
struct TwoArcFit {
    bool ok = false;
    std::string message;
    std::vector<FlexSection> sections;
    double totalLength = 0.0;     // mm
    double smallestRadius = 0.0;  // mm; 1e18 for a straight
};

// Appends the section of a half-sweep theta (degrees, signed) over a chord (mm):
// nothing for a vanishing chord, a straight when theta has no turn, else an arc.
// The section's length is added to totalLength.
void AppendFlexSection(std::vector<FlexSection>& sections, double& totalLength, double theta, double chord);

// One way of splitting a turn between two tangent arcs with half-sweeps alpha and
// beta (degrees). `valid` is false for a split that cannot reach the end point.
struct ArcSplit {
    bool valid = false;
    double alpha = 0.0;
    double beta = 0.0;
    double c1 = 0.0;  // chord of the first arc, mm
    double c2 = 0.0;  // chord of the second arc, mm
    double score = -1.0;  // the smaller radius of the two arcs
};

// The split of the run from the origin at heading h0 to (dx, dy) arriving at
// heading h1 (degrees); distance is |(dx, dy)|.
ArcSplit EvaluateArcSplit(double alpha, double beta, double h0, double h1, double dx, double dy, double distance);

// The gentlest straight or pair of tangent arcs from p0 leaving at h0 to p1
// arriving at h1 (degrees), refused when tighter than smallestRadius.
TwoArcFit FitTwoArcs(const Point2d& p0, double h0, const Point2d& p1, double h1, double smallestRadius);

// The flex run between the outward poses of the two connectors it joins. True with
// the sections and their total length; false with the reason (and the length when
// the run was found but is longer than maxLength + 0.5 mm).
bool ComputeFlexRun(const ConnectorPose& a, const ConnectorPose& b, double smallestRadius, double maxLength,
                    std::vector<FlexSection>& sections, double& runLength, std::string& message);
