#pragma once

#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"
#include "tools/StraightFills.h"

inline constexpr const char* kAutofillNoSolutionText =
    "No combination of catalog track fills the gap between these two pieces.\n\nAutofill can bridge a straight "
    "gap, or a gap spanned by a single arc (a corner, a semicircle, or the rest of a circle). Gaps needing an "
    "S-curve, or a mix of curves and straights, are not supported.";
inline constexpr const char* kAutofillInternalErrorText =
    "Internal error: a fill piece is missing or has too few connectors. Autofill aborted.";

// The gap between the two selected pieces and the catalog fills that close it.
struct AutofillResult {
    std::vector<FillOption> fills;  // at most 12, in the order offered
    ConnectorPose poseA;
    ConnectorPose poseB;
    double gap = 0.0;
    bool straight = false;      // straight mode, else an arc of identical curves
    bool mixedSystems = false;  // the two pieces belong to different track systems
};

// Whether the gap between two free connectors is filled with straights: the ends
// face each other within 10 degrees, B lies at most 5 mm off A's line and ahead of A.
bool IsStraightGap(const ConnectorPose& a, const ConnectorPose& b);

// The rows of straight candidates (longest first) that close a straight gap:
// piece counts searched upward until a pass ends with 16 fills or more, then
// fewer pieces first and the nearer total first; at most 12.
std::vector<FillOption> AutofillStraightFills(std::vector<const CatalogEntry*> candidates, double gap);

// Finds the nearest free connector pair of the two selected pieces and the fills
// of the gap between them: rows of straights when the ends face each other on one
// line with B ahead of A, else one arc tangent at A through B. True when a fill was found.
bool SolveAutofill(const LayoutDocument& doc, AutofillResult& result);

// The message of a selection of two track systems, given each piece's article and
// system name.
std::string AutofillMixedSystemsText(const std::string& articleA, const std::string& systemA,
                                     const std::string& articleB, const std::string& systemB);
// "Gap: %.1f mm. Select fill:"
std::string AutofillChoiceHeader(double gap);

enum class AutofillPlacing { kPlaced, kNothing, kInternalError };

// Lays the chosen fill from pose A, level at the first piece's height, and joins
// its last piece to the second piece, as one undo step. kNothing when the
// selection or the two ends no longer match the result.
AutofillPlacing PlaceAutofill(LayoutDocument& doc, const AutofillResult& result, const FillOption& fill);
