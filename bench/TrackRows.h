#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "model/LayoutRecords.h"
#include "model/Snapping.h"

// One piece of a generated row: the article, the connector placed on the row's open
// end, and the connector the row continues from.
struct TrackStep {
    const char* article;
    int on;
    int next;
};

// A row pattern of ten C-Track pieces (straights, R1 and R2 S-bends, turnouts)
// that keeps the row roughly straight.
inline constexpr TrackStep kMixedRowPattern[] = {{"24188", 0, 1}, {"24130", 0, 1}, {"24130", 1, 0}, {"24172", 0, 1},
                                                 {"24611", 0, 1}, {"24188", 0, 1}, {"24230", 0, 1}, {"24230", 1, 0},
                                                 {"24094", 0, 1}, {"24612", 0, 1}};

// Appends rows of pieces joined end to end on both sides, each row starting at
// (0, r * rowSpacing) facing +x and repeating the pattern. `adjust` may change each
// new piece (row r, index k in the row) before it is stored.
template <typename Adjust>
void AppendTrackRows(std::vector<Piece>& pieces, int32_t& nextId, std::span<const TrackStep> pattern, int rows,
                     int perRow, double rowSpacing, Adjust adjust) {
    const TrackCatalog& catalog = GetTrackCatalog();
    for (int r = 0; r < rows; ++r) {
        ConnectorPose end(0.0, r * rowSpacing, 0.0, 1);
        for (int k = 0; k < perRow; ++k) {
            const TrackStep& step = pattern[static_cast<size_t>(k) % pattern.size()];
            const CatalogEntry& entry = *catalog.Find(step.article);
            const Pose pose = PoseForConnector(entry, step.on, end);
            Piece piece;
            piece.id = nextId++;
            piece.article = entry.article;
            piece.x = pose.x;
            piece.y = pose.y;
            piece.heading = pose.heading;
            piece.joints.assign(entry.connectors.size(), Joint{});
            if (k > 0) {
                Piece& prev = pieces.back();
                prev.joints[static_cast<size_t>(end.index)] = Joint{piece.id, step.on};
                piece.joints[static_cast<size_t>(step.on)] = Joint{prev.id, end.index};
            }
            adjust(piece, r, k);
            end = piece.ConnectorWorldPose(entry, step.next);
            pieces.push_back(std::move(piece));
        }
    }
}
