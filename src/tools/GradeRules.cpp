#include "tools/GradeRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/TrackCatalog.h"

namespace {

double SinDegrees(double deg) { return std::sin(deg * std::numbers::pi / 180.0); }

}  // namespace

double SlopeLength(const CatalogEntry& entry) {
    if (entry.radius > 0.0 && entry.connectors.size() >= 2 && entry.connectors[1].x > 1.0)
        return entry.connectors[1].x;
    return entry.length;
}

double HeightAtConnector(const Piece& piece, int connector) {
    if (connector == 0) return piece.z;
    const CatalogEntry* entry = GetTrackCatalog().Find(piece.article);
    if (!entry) return piece.z;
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
    const bool bridgeSpan = ownEntry && ownEntry->bridge && !ownEntry->ramp;
    if (bridgeSpan) {
        joined.z = h;
        joined.grade = 0.0;
        if (runApplies) doc.RemoveGradeRun(neighbourId);
    } else if (runApplies) {
        const double slope = ownEntry ? SlopeLength(*ownEntry) : 0.0;
        if (ownConnector == 1) {
            joined.z = h + SinDegrees(run->deg) * slope;
            joined.rev = true;
        } else {
            joined.z = h;
            joined.rev = false;
        }
        joined.grade = run->deg;
        run->anchor = joined.id;
        run->conn = ownConnector == 1 ? 0 : 1;
        doc.SyncGradeState();
    } else {
        joined.z = h;
        joined.grade = 0.0;
    }
    return true;
}
