#pragma once

#include <cstdint>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"
#include "tools/AppendCursor.h"

// The engine of the Layout Wizard: a corner path inset from a rectilinear
// table outline, the curves and straights of a track system, and the laying of
// a closed, joined loop with an optional passing station and bridge. Nothing
// here takes an undo snapshot or marks the layout modified.

struct PathCorner {
    double x = 0.0, y = 0.0;
    int32_t kind = 1;  // +1 convex, -1 concave (the inside corner of an L or U)
};

struct CurveChoice {
    const CatalogEntry* entry = nullptr;
    double radius = 0.0;
    double angle = 0.0;  // degrees, positive
    int32_t piecesPerQuarter = 0;
};

struct StraightChoice {
    const CatalogEntry* entry = nullptr;
    double length = 0.0;
};

struct StationKit {
    const CatalogEntry* rightTurnout = nullptr;
    const CatalogEntry* leftTurnout = nullptr;
    const CatalogEntry* counterCurve = nullptr;
    const CatalogEntry* extraStraight = nullptr;  // Z only
    double turnoutLength = 0.0;
    double divergeLength = 0.0;  // along the main line until the siding runs parallel
    double trackSpacing = 0.0;   // the siding's lateral offset
    double compensation = 0.0;   // 2 x diverge - 2 x turnout length
};

struct StationPlan {
    bool enabled = false;
    int32_t sidings = 1;
    int64_t edge = 0;  // path edge from corner i to corner i + 1
    StationKit kit;
};

// A straight stretch of a station track, from its start to its end.
struct StationSegment {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// The loop's bridge: ramps of graded plain straights around catalog spans.
// Not the Bridge Wizard's kit, whose ramps follow pier profiles.
struct LoopBridgeKit {
    const CatalogEntry* shortPiece = nullptr;
    const CatalogEntry* rampStraight = nullptr;
    const CatalogEntry* truss = nullptr;
    const CatalogEntry* arch = nullptr;
    double rampLength = 0.0;  // 4 ramp straights + the short piece
};

struct LoopBridgePlan {
    bool enabled = false;
    int64_t edge = 0;
    std::vector<const CatalogEntry*> spans;  // laying order
    LoopBridgeKit kit;
    double grade = 3.0;  // degrees
};

bool InsetCornerPath(const std::vector<Point2d>& outline, double inset, std::vector<PathCorner>& corners);
bool CornerSpacingFits(const std::vector<PathCorner>& corners, double convexRadius, double concaveRadius,
                       double shortestStraight);
std::vector<CurveChoice> BuildCurveSet(int32_t trackSystem);
std::vector<StraightChoice> BuildStraightSet(int32_t trackSystem);
// Straights whose lengths add up to the run: the fewest pieces at the smallest
// tolerance (0.25, 1, then maxTolerance), else greedily longest first.
std::vector<const CatalogEntry*> FillStraightRun(const std::vector<StraightChoice>& straights, double run,
                                                 double maxTolerance);
// +1 when the curve laid on connector 0 turns toward +y, else -1.
int CurveTurnSign(const CurveChoice& curve);
// Appends a piece whose connector c meets the cursor, joined to the cursor's
// piece; the cursor moves to the piece's other connector (c with bit 0 flipped).
int32_t AppendAtCursor(LayoutDocument& doc, const CatalogEntry& entry, AppendCursor& cursor, int32_t level, int c);
// Lays a closed loop round the corners; false, with nothing laid, when an edge
// is too short for its two curves. `mismatch` keeps the largest closing gap.
bool LayLoop(LayoutDocument& doc, const std::vector<PathCorner>& corners, const CurveChoice& convex,
             const CurveChoice& concave, const std::vector<StraightChoice>& straights, int32_t level,
             double& mismatch, const StationPlan* station = nullptr, std::vector<StationSegment>* segments = nullptr,
             const LoopBridgePlan* bridge = nullptr);
double LayStation(LayoutDocument& doc, AppendCursor& cursor, const std::vector<StraightChoice>& straights,
                  const StationKit& kit, double length, int32_t sidings, int32_t level,
                  std::vector<StationSegment>& segments);
int32_t LayBridge(LayoutDocument& doc, AppendCursor& cursor, const LoopBridgePlan& plan, int32_t level);
bool BuildStationKit(int32_t trackSystem, StationKit& kit);
bool BuildBridgeKit(int32_t trackSystem, LoopBridgeKit& kit);
