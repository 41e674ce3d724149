/*
 * Finds combinations of plain straights that add up to a wanted length. StraightFillCandidates
 * supplies the pieces longest first, MaxStraightPieceCount bounds how many to try, and
 * FindStraightFills searches one piece count at a time, collecting results in the search record.
 */
#include "tools/StraightFills.h"

#include <algorithm>
#include <cmath>

#include "catalog/TrackCatalog.h"

namespace {

// Pieces whose names mark them as something other than plain track.
constexpr const char* kSpecialWords[] = {"Bridge",  "Ramp",    "Turntable", "Circuit", "Uncoupler",   "Feeder",
                                         "Isolat",  "Contact", "Adapter",   "Spoke",   "Compensation"};

}  // namespace

bool IsPlainFillPiece(const CatalogEntry& entry) {
    if (entry.bridge || entry.ramp) return false;
    // A case-sensitive substring test, so a stem such as "Isolat" covers several endings.
    for (const char* word : kSpecialWords)
        if (entry.name.find(word) != std::string::npos) return false;
    return true;
}

std::vector<const CatalogEntry*> StraightFillCandidates(int32_t system) {
    const TrackCatalog& catalog = GetTrackCatalog();
    std::vector<const CatalogEntry*> out;
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry* e = catalog.At(i);
        if (e->system == system && e->kind == kStraight && e->length > 0.0 && IsPlainFillPiece(*e)) out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CatalogEntry* a, const CatalogEntry* b) { return a->length > b->length; });
    return out;
}

// The first call needs an empty current, whose size serves as the depth. Recursing with i rather
// than i + 1 lets a piece repeat, while never going back before i avoids reordered duplicates.
void FindStraightFills(StraightFillSearch& search, size_t start, double lengthSoFar) {
    if (search.fills.size() >= search.limit) return;
    const int k = static_cast<int>(search.current.size());
    if (k == search.pieceCount) {
        if (std::fabs(lengthSoFar - search.distance) <= search.tolerance)
            search.fills.push_back(FillOption{search.current, lengthSoFar, false});
        return;
    }
    if (lengthSoFar > search.distance + search.tolerance) return;
    for (size_t i = start; i < search.candidates.size(); ++i) {
        // For distance 360, tolerance 1.5 and two places left, a 172 piece reaches only 344, below
        // 358.5, and is skipped.
        const double length = search.candidates[i]->length;
        // Even the remaining places all filled with this piece would fall short.
        if (search.distance - search.tolerance > (search.pieceCount - k) * length + lengthSoFar) continue;
        search.current.push_back(search.candidates[i]->article);
        FindStraightFills(search, i, lengthSoFar + length);
        search.current.pop_back();
        if (search.fills.size() >= search.limit) return;
    }
}

int MaxStraightPieceCount(const StraightFillSearch& search) {
    if (search.candidates.empty()) return 1;
    // Relies on the longest-first order. A distance of 500 with a shortest piece of 100 gives 5 +
    // 2 = 7.
    const double shortest = search.candidates.back()->length;
    const double n = std::ceil(search.distance / shortest) + 2.0;
    // Written as a negation so that NaN also ends up as 1.
    if (!(n >= 1.0)) return 1;
    return n > 32.0 ? 32 : static_cast<int>(n);
}
