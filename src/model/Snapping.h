#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutRecords.h"
#include "model/Pose.h"

// Joint snapping and the track-system check. Nothing here changes
// the document; every call recomputes from the pieces and catalog it is given.

// Snap limits: at most this far apart (inclusive) ...
inline constexpr double kSnapDistance = 25.0;
// ... and headings differing by at least this much, folded into 0..180.
inline constexpr double kSnapMinHeadingDifference = 20.0;

// Result of the snap search; the empty result when nothing was found.
struct SnapTarget {
    bool found = false;
    int32_t targetPiece = -1;      // id of the placed piece
    int32_t targetConnector = -1;  // connector on that piece
    int32_t ownConnector = -1;     // connector of the moving piece
    double x = 0.0;                // pose that puts the moving piece onto the target
    double y = 0.0;
    double heading = 0.0;
    double distance = 0.0;  // mm between the two connectors before snapping
};

struct TrackSystemMismatch {
    bool mismatch = false;
    int32_t newSystem = 0;    // system of the moving piece's connector
    int32_t otherSystem = 0;  // system of the placed piece's connector
};

// |h1 - h2| folded into 0..180: fmod by 360, then 360 - g above 180.
double FoldedHeadingDifference(double h1, double h2);

// The pose of a piece of `entry` whose connector n lies on `target` and faces it.
// With a flex piece that has sections and n == 1, its path end and total sweep
// stand in for connector 1. n out of range gives (0, 0, 0).
Pose PoseForConnector(const CatalogEntry& entry, int n, const ConnectorPose& target,
                      const Piece* flexPiece = nullptr);

// The nearest qualifying pair between the free connectors of `pieces` and the
// connectors of a piece of `entry` standing at `pose`. Ties keep the first pair:
// earlier piece, then lower placed connector, then lower own connector.
SnapTarget FindSnapTarget(const CatalogEntry& entry, const Pose& pose, const std::vector<Piece>& pieces,
                          const TrackCatalog& catalog, const Piece* flexPiece = nullptr);
// The same over a subset given by pointers (null pointers are skipped).
SnapTarget FindSnapTarget(const CatalogEntry& entry, const Pose& pose, std::span<const Piece* const> pieces,
                          const TrackCatalog& catalog, const Piece* flexPiece = nullptr);

// Whether a piece of `entry` at `pose` would meet, within the snap limits, a free
// connector of another track system; the first such pair decides.
TrackSystemMismatch CheckTrackSystemsAtJoints(const CatalogEntry& entry, const Pose& pose,
                                              const std::vector<Piece>& pieces, const TrackCatalog& catalog);
TrackSystemMismatch CheckTrackSystemsAtJoints(const CatalogEntry& entry, const Pose& pose,
                                              std::span<const Piece* const> pieces, const TrackCatalog& catalog);
