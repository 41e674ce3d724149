#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"

// The connector pair chosen for a flex fill between the two selected pieces, and its run.
struct FlexPlan {
    ConnectorPose poseA;
    ConnectorPose poseB;
    int32_t connectorA = -1;
    int32_t connectorB = -1;
    double distance = 0.0;  // mm between the two connector points
    std::string flexArticle;
    double smallestRadius = 0.0;
    bool ok = false;
    std::string message;  // why the run does not fit
    std::vector<FlexSection> sections;
    double runLength = 0.0;  // the run's length, also when too long; 0 when none was found
};

// Evaluates every free pair of connectors of one flex-capable track system between
// the two selected pieces and keeps the best (a fitting run before a refused one,
// then the shorter run). False when no pair could be evaluated.
bool PlanFlexFill(const LayoutDocument& doc, FlexPlan& plan);

// What Fill with Flex Track would do with the current selection.
struct FlexFillCommand {
    enum Outcome { kNothing, kRefused, kReady };
    Outcome outcome = kNothing;
    std::string message;  // the refusal, for kRefused
    Piece piece;          // the flex piece to add, for kReady (its id is not yet given)
    int32_t pieceA = -1;
    int32_t pieceB = -1;
};

FlexFillCommand PrepareFlexFill(const LayoutDocument& doc);

// Adds a ready flex piece as one undo step, joins it both ways and makes it the
// only selected record. Returns its id.
int32_t ApplyFlexFill(LayoutDocument& doc, const FlexFillCommand& command);
