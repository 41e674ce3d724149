#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/LayoutDocument.h"
#include "tools/StraightFills.h"

// One line of a fill choice list: "3 x 24130  (90.0 deg)" for an arc of one curve
// article, else the articles joined by " + " and the total in millimetres.
std::string FillLineText(const FillOption& fill, bool arcOfCurves);

// Whether every article of a fill is in the catalog with at least two connectors.
bool FillArticlesUsable(const FillOption& fill);

// Lays the pieces of a fill one after another from a connector pose, each laid by
// its `attach` connector (0 or 1) and continued from the other one, joined both
// ways to the previous piece (the first to previousId's previousConnector). Every
// piece takes the level and the grade; the first starts at startHeight and each
// next one where the previous one ended. Takes no undo snapshot. Returns the id of
// the last piece laid, -1 when none.
int32_t LayFillChain(LayoutDocument& doc, const FillOption& fill, const ConnectorPose& start, int32_t previousId,
                     int previousConnector, int attach, int32_t level, double startHeight, double grade);
