/*
 * Raises track over a run in two stages. PlanElevationFill searches rows of catalog straights and
 * works out the grade without touching the document, and its status tells how far it got. The text
 * functions word the question, the choice and the result in the display unit, and
 * PlaceElevationFill then lays the chosen row as one undo step. Grades are signed degrees from
 * plan to placing.
 */
#include "tools/ElevationFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/TrackCatalog.h"
#include "tools/FillPlacing.h"
#include "tools/ToolText.h"

namespace {

// Degrees per radian: multiply to get degrees, divide to get back to radians.
constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr size_t kFillLimit = 64;
constexpr double kSteepGrade = 6.0;

}  // namespace

ElevationFillPlan PlanElevationFill(const LayoutDocument& doc, int32_t pieceId, double distance, double target) {
    ElevationFillPlan plan;
    if (!std::isfinite(distance) || !std::isfinite(target)) return plan;
    const Piece* piece = doc.FindPiece(pieceId);
    if (!piece) return plan;
    const CatalogEntry* entry = GetTrackCatalog().Find(piece->article);
    if (!entry) return plan;
    plan.startHeight = piece->z;

    StraightFillSearch search;
    search.candidates = StraightFillCandidates(entry->system);
    if (search.candidates.empty()) {
        plan.status = ElevationFillPlan::kNoCandidate;
        return plan;
    }
    search.distance = distance;
    search.limit = kFillLimit;
    const int maxCount = MaxStraightPieceCount(search);
    // Counts are tried in rising order, so rows with fewer pieces come first and are the ones kept
    // when the limit ends the search.
    for (int n = 1; n <= maxCount && search.fills.size() < kFillLimit; ++n) {
        search.pieceCount = n;
        FindStraightFills(search, 0, 0.0);
    }
    if (search.fills.empty()) {
        plan.status = ElevationFillPlan::kNoFill;
        return plan;
    }
    plan.fills = std::move(search.fills);
    // The distance is measured along the slope, hence the arcsine: a rise of 50 over 1000 gives
    // about 2.87 degrees, and a lower target gives a negative grade. The clamp keeps the ratio
    // within the range asin accepts, so a rise greater than the distance yields 90 degrees.
    plan.grade = std::asin(std::clamp((target - plan.startHeight) / distance, -1.0, 1.0)) * kDegrees;
    plan.status = ElevationFillPlan::kReady;
    return plan;
}

std::string NoStraightFillText(double distance) {
    return FormatToolText("No combination of catalog straights fills the %.0f mm distance within tolerance.",
                          distance);
}

// The sign is ignored, so descents count too; exactly 6 degrees is not yet steep.
bool IsSteepGrade(double grade) { return std::fabs(grade) > kSteepGrade; }

std::string SteepGradeQuestion(double target, int32_t units, double grade) {
    const DisplayUnit unit = DisplayUnitOf(units);
    return FormatToolText(
        "Reaching %.1f %s over this distance needs a grade of %.2f deg, which exceeds the 6 deg maximum normally "
        "recommended.\n\nContinue anyway?",
        target * unit.factor, unit.text, std::fabs(grade));
}

std::string ElevationChoiceHeader(double distance, double grade, double startHeight, double target,
                                  int32_t units) {
    const DisplayUnit unit = DisplayUnitOf(units);
    const double g = std::fabs(grade);
    // The percentage is the tangent of the angle, so 2.87 degrees reads as 5.0%. The grade is
    // shown without its sign because the two heights already tell the direction.
    return FormatToolText("Distance: %.0f mm    Grade: %.2f deg (%.1f%%)\nHeight: %.1f %s -> %.1f %s\n\nSelect fill:",
                          distance, g, std::tan(g / kDegrees) * 100.0, startHeight * unit.factor, unit.text,
                          target * unit.factor, unit.text);
}

std::string ElevatedStatusText(size_t pieces, double target, int32_t units, double grade) {
    const DisplayUnit unit = DisplayUnitOf(units);
    return FormatToolText("Elevated %d pieces to %.1f %s  (%.2f deg)", static_cast<int>(pieces),
                          target * unit.factor, unit.text, grade);
}

int PlaceElevationFill(LayoutDocument& doc, int32_t pieceId, int connector, const ConnectorPose& start,
                       const FillOption& fill, double grade) {
    const Piece* picked = doc.FindPiece(pieceId);
    // Everything is checked before PushUndo, so a refused fill leaves neither a change nor an
    // empty undo step.
    if (!picked || !std::isfinite(grade) || !FillArticlesUsable(fill)) return -1;
    // Copied out before the document changes, so that nothing below depends on the pointer still
    // being valid.
    const int32_t level = picked->level;
    const double height = picked->z;

    doc.PushUndo();
    LayFillChain(doc, fill, start, pieceId, connector, 0, level, height, grade);
    return static_cast<int>(fill.articles.size());
}
