#pragma once

#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/Point2d.h"

// The grey boxes beside turnout drives, circuit and uncoupler tracks, in the
// entry's piece frame: four points each, 22 for the curved boxes of a three-way
// turnout. Empty for every article without side boxes. halfWidth is the
// half-width of the caller's track band.
std::vector<std::vector<Point2d>> BuildSideBoxes(const CatalogEntry& entry, double halfWidth);
