/*
 * Searches a layout's pieces for Z-track through the catalog and builds the opening status text
 * from its grade runs.
 */
#include "app/OpenedLayout.h"

#include <algorithm>

#include "catalog/TrackCatalog.h"

bool ShowsAtActualSize(const std::vector<Piece>& pieces) {
    const TrackCatalog& catalog = GetTrackCatalog();
    return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& piece) {
        const CatalogEntry* entry = catalog.Find(piece.article);
        return entry && entry->system == kMarklinZ;
    });
}

wxString OpenedLayoutStatusText(const std::vector<GradeRun>& runs) {
    if (runs.empty())
        return "Ready";
    wxString text = "[ELEV]";
    // Runs of 2 and -1.5 give "[ELEV] 2.0 deg -1.5 deg" before the closing hint.
    for (const GradeRun& run : runs)
        text += wxString::Format(" %.1f deg", run.deg);
    return text + "  (right-click piece to stop)";
}
