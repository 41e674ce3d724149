#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"

// One candidate fill: the articles in placing order and their total (summed length
// in mm for straights, summed sweep in degrees for an arc of curves).
struct FillOption {
    std::vector<std::string> articles;
    double total = 0.0;
    bool reversed = false;  // arc fills: each curve is laid by its connector 1
};

// Whether a catalog entry of the system may serve in a generated fill: no bridge
// or ramp, and no special-purpose piece by its name.
bool IsPlainFillPiece(const CatalogEntry& entry);

// The plain straights of a track system, longest first (equal lengths in catalog order).
std::vector<const CatalogEntry*> StraightFillCandidates(int32_t system);

// Depth-first search for rows of exactly pieceCount candidates whose lengths add up
// to the distance within the tolerance. Each multiset is produced once, its pieces
// in candidate order; the search stops at the limit.
struct StraightFillSearch {
    std::vector<const CatalogEntry*> candidates;
    double distance = 0.0;
    double tolerance = 1.5;
    int pieceCount = 1;
    size_t limit = 64;
    std::vector<FillOption> fills;
    std::vector<std::string> current;
};

void FindStraightFills(StraightFillSearch& search, size_t start, double lengthSoFar);

// The largest piece count worth searching: ceil(distance / shortest) + 2, within 1 to 32.
int MaxStraightPieceCount(const StraightFillSearch& search);
