/*
 * Works out heights along sloping track and keeps grade runs going as pieces are joined. A piece
 * stores its height at connector 0, its grade and a reversed flag, and heights elsewhere are
 * derived from these. A run is anchored at one piece and connector; starting a run sets that
 * anchor, joining there hands it to the new piece, and ending looks for it along the track ahead.
 * Each change to a piece must therefore keep z, grade and rev consistent with one another.
 */
#include "tools/GradeRules.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <numbers>

#include "catalog/TrackCatalog.h"
#include "tools/ToolText.h"

namespace {

double SinDegrees(double deg) { return std::sin(deg * std::numbers::pi / 180.0); }

}  // namespace

double SlopeLength(const CatalogEntry& entry) {
    // A 30 degree curve of radius 360 advances 180 mm although its arc is 188.5 mm long. A curve
    // whose far end lies no more than 1 mm ahead falls back to its length.
    if (entry.radius > 0.0 && entry.connectors.size() >= 2 && entry.connectors[1].x > 1.0)
        return entry.connectors[1].x;
    return entry.length;
}

double HeightAtConnector(const Piece& piece, int connector) {
    if (connector == 0) return piece.z;
    const CatalogEntry* entry = GetTrackCatalog().Find(piece.article);
    if (!entry) return piece.z;
    // The grade is signed in the direction of the run, and a reversed piece has connector 0 at the
    // forward end. With z = 10, 2 degrees and 180 mm the far end is at 16.28, or at 3.72 when
    // reversed.
    const double s = piece.rev ? -1.0 : 1.0;
    return piece.z + s * SinDegrees(piece.grade) * SlopeLength(*entry);
}

bool ApplyGradeOnJoin(LayoutDocument& doc, Piece& joined, int32_t neighbourId, int neighbourConnector,
                      int ownConnector) {
    const Piece* neighbour = doc.FindPiece(neighbourId);
    if (!neighbour) return false;
    const CatalogEntry* neighbourEntry = GetTrackCatalog().Find(neighbour->article);
    if (!neighbourEntry || !(neighbourEntry->length > 0.0)) return false;

    const double h = HeightAtConnector(*neighbour, neighbourConnector);

    // Only the first run anchored at the neighbour is looked at, and only at its own connector.
    auto run = std::find_if(doc.gradeRuns.begin(), doc.gradeRuns.end(),
                            [&](const GradeRun& r) { return r.anchor == neighbourId; });
    const bool runApplies = run != doc.gradeRuns.end() && run->conn == neighbourConnector;

    const CatalogEntry* ownEntry = GetTrackCatalog().Find(joined.article);
    // A bridge that is not a ramp is laid level, so a run that reaches it ends there.
    const bool bridgeSpan = ownEntry && ownEntry->bridge && !ownEntry->ramp;
    if (bridgeSpan) {
        joined.z = h;
        joined.grade = 0.0;
        if (runApplies) doc.RemoveGradeRun(neighbourId);
    } else if (runApplies) {
        const double slope = ownEntry ? SlopeLength(*ownEntry) : 0.0;
        // Every connector but 0 sits at the far-end height, so a piece joined by
        // connector 2 or 3 faces back toward the run just as one joined by 1.
        if (ownConnector != 0) {
            // z belongs to connector 0, which is now the forward end. With h = 20, 2 degrees and
            // 180 mm it becomes 26.28, and HeightAtConnector leads back to 20 at the joint.
            joined.z = h + SinDegrees(run->deg) * slope;
            joined.rev = true;
        } else {
            joined.z = h;
            joined.rev = false;
        }
        joined.grade = run->deg;
        // The run moves to the end opposite the joint, so the next piece joined there continues
        // the slope.
        run->anchor = joined.id;
        run->conn = ownConnector != 0 ? 0 : 1;
        doc.SyncGradeState();
    } else {
        joined.z = h;
        joined.grade = 0.0;
    }
    return true;
}

// The arcsine, because the rise is a share of the slope length: 3.5 per cent is 2.01 degrees.
// Values beyond 100 have no angle and yield a value that is not a number.
double GradePercentToDegrees(double percent) { return std::asin(percent / 100.0) * 180.0 / std::numbers::pi; }

std::string GradeDegreesLabel(double percent) {
    return FormatToolText("= %.2f deg", GradePercentToDegrees(percent));
}

std::optional<std::string> GradeDegreesLabelForText(const std::string& text) {
    // Read with "." whatever the locale, as the spin control shows it.
    double p = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, p);
    // The whole text must be consumed, so "3%" gives no label. The negated range test also turns
    // away a parsed "nan".
    if (error != std::errc{} || stop != end || !(p > 0.0 && p <= 100.0)) return std::nullopt;
    return GradeDegreesLabel(p);
}

std::optional<std::string> StartGradeRun(LayoutDocument& doc, int32_t pieceId, int connector, double percent,
                                         bool up) {
    Piece* piece = doc.FindPiece(pieceId);
    if (!piece) return std::nullopt;
    const CatalogEntry* entry = GetTrackCatalog().Find(piece->article);
    if (!entry) return std::nullopt;

    const double a = GradePercentToDegrees(percent);
    const double deg = up ? a : -a;
    // Taken after both lookups have succeeded, so a failed call leaves no empty undo step.
    doc.PushUndo();
    doc.SetGradeRun(deg, pieceId, connector);
    piece = doc.FindPiece(pieceId);
    // The picked end is where the run continues; the other end keeps the old height.
    if (connector != 1) {
        // Raising connector 0 by the full rise leaves connector 1 at the old z: from z = 0, 3
        // degrees over 200 mm gives z = 10.47, and the far end works out at 0 again.
        piece->z += SinDegrees(deg) * SlopeLength(*entry);
        piece->rev = true;
    } else {
        piece->rev = false;
    }
    piece->grade = deg;
    doc.ClearSelection();
    piece->selected = true;
    return FormatToolText("Elevation: %s %.1f deg - new pieces will inherit the grade", up ? "UP" : "DOWN", a);
}

bool EndGradeRun(LayoutDocument& doc, int32_t pieceId) {
    Piece* p = doc.FindPiece(pieceId);
    if (!p) return false;
    doc.PushUndo();
    p = doc.FindPiece(pieceId);
    // Must precede the walk below, which derives the next heights from this piece and would
    // otherwise still add its slope.
    p->grade = 0.0;
    const int back = p->rev ? 1 : 0;
    const Joint backJoint = p->JointAt(back);
    if (backJoint.target != -1) {
        if (const Piece* q = doc.FindPiece(backJoint.target)) p->z = HeightAtConnector(*q, backJoint.tconn);
    }

    // Level the level pieces that follow, leaving each by its own forward connector.
    auto forward = [](const Piece& piece) { return piece.rev ? 0 : 1; };
    const Piece* r = p;
    // The step limit ends the walk on a closed loop of track.
    for (int step = 0; step < 200; ++step) {
        const int out = forward(*r);
        const Joint j = r->JointAt(out);
        if (j.target == -1) break;
        Piece* s = doc.FindPiece(j.target);
        if (!s || s->IsGraded()) break;
        // Each piece takes its height from the one just levelled, so the walk must go outward from
        // the start.
        s->z = HeightAtConnector(*r, out);
        r = s;
    }

    // The run to close is the first one anchored on the way forward.
    int32_t reached = pieceId;
    // The anchor moves on with each piece joined to the run, so it may lie several pieces ahead of
    // the one picked.
    for (int step = 0; step < 100; ++step) {
        const Piece* cur = doc.FindPiece(reached);
        if (!cur) break;
        const bool anchored = std::any_of(doc.gradeRuns.begin(), doc.gradeRuns.end(),
                                          [&](const GradeRun& run) { return run.anchor == reached; });
        if (anchored) break;
        const Joint j = cur->JointAt(forward(*cur));
        if (j.target == -1) break;
        reached = j.target;
    }
    doc.RemoveGradeRun(reached);
    return true;
}
