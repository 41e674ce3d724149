// Joint snapping and the track-system check.

#include "model/Snapping.h"

#include <cmath>
#include <limits>

#include "model/PieceGeometry.h"

namespace {

// The temporary piece of FindSnapTarget and CheckTrackSystemsAtJoints: default
// fields at the pose, one open joint per catalog connector, and the flex
// sections of the flex piece when one is given.
Piece MakeGhost(const CatalogEntry& entry, const Pose& pose, const Piece* flexPiece) {
    Piece ghost;
    ghost.x = pose.x;
    ghost.y = pose.y;
    ghost.heading = pose.heading;
    ghost.joints.assign(entry.connectors.size(), Joint{});
    if (flexPiece) ghost.flex = flexPiece->flex;
    return ghost;
}

double Distance(const ConnectorPose& a, const ConnectorPose& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Written as "not within" so that NaN never qualifies.
bool TooFar(double d) { return !(d <= kSnapDistance); }
bool TooAligned(const ConnectorPose& a, const ConnectorPose& b) {
    return !(FoldedHeadingDifference(a.heading, b.heading) >= kSnapMinHeadingDifference);
}

// A circle holding every candidate connector: the search skips, before any
// trigonometry, the pieces whose connectors cannot come within the snap
// distance of it. Only pieces that could not yield a qualifying pair are
// skipped, so results are those of the full search.
struct CandidateReach {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
};

CandidateReach ReachOf(const Pose& pose, const std::vector<ConnectorPose>& candidates) {
    CandidateReach reach{pose.x, pose.y, 0.0};
    for (const ConnectorPose& c : candidates) {
        const double d = std::hypot(c.x - pose.x, c.y - pose.y);
        if (d > reach.r) reach.r = d;  // a NaN candidate never qualifies and is left out
    }
    return reach;
}

// True when no connector of the placed piece can lie within the snap distance of
// a candidate. A flex piece's connector 1 follows its path, so it is never skipped;
// non-finite values make the comparison fail and the piece is searched as usual.
bool OutOfReach(const Piece& piece, const CatalogEntry& entry, const CandidateReach& reach) {
    if (!piece.flex.empty()) return false;
    double r2 = 0.0;
    for (const ConnectorPose& c : entry.connectors) {
        const double q = c.x * c.x + c.y * c.y;
        if (q > r2) r2 = q;
    }
    const double pr = std::sqrt(r2);
    // Far more than the rounding of the rotations and distances (a few ulps).
    const double slack =
        1e-6 + 1e-9 * (std::fabs(piece.x) + std::fabs(piece.y) + std::fabs(reach.cx) + std::fabs(reach.cy) + pr + reach.r);
    const double limit = pr + reach.r + kSnapDistance + slack;
    const double dx = piece.x - reach.cx;
    const double dy = piece.y - reach.cy;
    return dx * dx + dy * dy > limit * limit;
}

// One search over any sequence of pieces: pieceAt(k) gives the k-th piece or null.
template <class PieceAt>
SnapTarget FindSnapTargetImpl(const CatalogEntry& entry, const Pose& pose, size_t count, PieceAt pieceAt,
                              const TrackCatalog& catalog, const Piece* flexPiece) {
    const Piece ghost = MakeGhost(entry, pose, flexPiece);
    const std::vector<ConnectorPose> candidates = ConnectorWorldPoses(ghost, entry);
    std::vector<int32_t> candidateSystems;
    candidateSystems.reserve(candidates.size());
    for (size_t j = 0; j < candidates.size(); ++j) candidateSystems.push_back(entry.ConnectorSystem(static_cast<int>(j)));

    const CandidateReach reach = ReachOf(pose, candidates);

    SnapTarget result;
    double best = std::numeric_limits<double>::max();
    std::vector<ConnectorPose> placed;  // reused for every piece
    for (size_t k = 0; k < count; ++k) {
        const Piece* piece = pieceAt(k);
        if (!piece) continue;
        const CatalogEntry* placedEntry = catalog.Find(piece->article);
        if (!placedEntry) continue;
        if (OutOfReach(*piece, *placedEntry, reach)) continue;
        ConnectorWorldPosesInto(*piece, *placedEntry, placed);
        for (size_t i = 0; i < placed.size(); ++i) {
            const ConnectorPose& pc = placed[i];
            if (!pc.free) continue;
            const int32_t placedSystem = placedEntry->ConnectorSystem(static_cast<int>(i));
            for (size_t j = 0; j < candidates.size(); ++j) {
                const ConnectorPose& cc = candidates[j];
                if (!cc.free) continue;
                if (candidateSystems[j] != placedSystem) continue;
                const double d = Distance(pc, cc);
                if (TooFar(d)) continue;
                if (TooAligned(pc, cc)) continue;
                if (!(d < best)) continue;  // a later pair wins only when strictly nearer
                best = d;
                const Pose snapped = PoseForConnector(entry, static_cast<int>(j), pc, flexPiece);
                result.found = true;
                result.targetPiece = piece->id;
                result.targetConnector = static_cast<int32_t>(i);
                result.ownConnector = static_cast<int32_t>(j);
                result.x = snapped.x;
                result.y = snapped.y;
                result.heading = snapped.heading;
                result.distance = d;
            }
        }
    }
    return result;
}

template <class PieceAt>
TrackSystemMismatch CheckTrackSystemsImpl(const CatalogEntry& entry, const Pose& pose, size_t count, PieceAt pieceAt,
                                          const TrackCatalog& catalog) {
    const Piece ghost = MakeGhost(entry, pose, nullptr);
    const std::vector<ConnectorPose> candidates = ConnectorWorldPoses(ghost, entry);
    const CandidateReach reach = ReachOf(pose, candidates);
    std::vector<ConnectorPose> placed;
    for (size_t k = 0; k < count; ++k) {
        const Piece* piece = pieceAt(k);
        if (!piece) continue;
        const CatalogEntry* placedEntry = catalog.Find(piece->article);
        if (!placedEntry) continue;
        if (OutOfReach(*piece, *placedEntry, reach)) continue;
        ConnectorWorldPosesInto(*piece, *placedEntry, placed);
        for (size_t b = 0; b < placed.size(); ++b) {
            const ConnectorPose& pc = placed[b];
            if (!pc.free) continue;
            for (size_t i = 0; i < candidates.size(); ++i) {
                const ConnectorPose& cc = candidates[i];
                if (TooFar(Distance(pc, cc))) continue;
                if (TooAligned(pc, cc)) continue;
                const int32_t newSystem = entry.ConnectorSystem(static_cast<int>(i));
                const int32_t otherSystem = placedEntry->ConnectorSystem(static_cast<int>(b));
                if (newSystem != otherSystem) return TrackSystemMismatch{true, newSystem, otherSystem};
            }
        }
    }
    return TrackSystemMismatch{};
}

}  // namespace

double FoldedHeadingDifference(double h1, double h2) {
    double g = std::fmod(std::fabs(h1 - h2), 360.0);
    if (g > 180.0) g = 360.0 - g;
    return g;
}

Pose PoseForConnector(const CatalogEntry& entry, int n, const ConnectorPose& target, const Piece* flexPiece) {
    if (n < 0 || n >= entry.ConnectorCount()) return Pose{};
    double u = 0.0, v = 0.0, c = 0.0;
    if (flexPiece && !flexPiece->flex.empty() && n == 1) {
        const Point2d e = flexPiece->FlexPathEnd(&c);
        u = e.x;
        v = e.y;
    } else {
        const ConnectorPose& cp = entry.connectors[static_cast<size_t>(n)];
        u = cp.x;
        v = cp.y;
        c = cp.heading;
    }
    Pose pose;
    pose.heading = NormalizeAngle(NormalizeAngle(target.heading + 180.0) - c);
    // The offset is rotated exactly as Pose::LocalToWorld rotates, so the piece's
    // connector n comes back onto the target.
    const Point2d offset = Pose{0.0, 0.0, pose.heading}.LocalToWorld(Point2d{u, v});
    pose.x = target.x - offset.x;
    pose.y = target.y - offset.y;
    return pose;
}

SnapTarget FindSnapTarget(const CatalogEntry& entry, const Pose& pose, const std::vector<Piece>& pieces,
                          const TrackCatalog& catalog, const Piece* flexPiece) {
    return FindSnapTargetImpl(
        entry, pose, pieces.size(), [&](size_t k) { return &pieces[k]; }, catalog, flexPiece);
}

SnapTarget FindSnapTarget(const CatalogEntry& entry, const Pose& pose, std::span<const Piece* const> pieces,
                          const TrackCatalog& catalog, const Piece* flexPiece) {
    return FindSnapTargetImpl(
        entry, pose, pieces.size(), [&](size_t k) { return pieces[k]; }, catalog, flexPiece);
}

TrackSystemMismatch CheckTrackSystemsAtJoints(const CatalogEntry& entry, const Pose& pose,
                                              const std::vector<Piece>& pieces, const TrackCatalog& catalog) {
    return CheckTrackSystemsImpl(entry, pose, pieces.size(), [&](size_t k) { return &pieces[k]; }, catalog);
}

TrackSystemMismatch CheckTrackSystemsAtJoints(const CatalogEntry& entry, const Pose& pose,
                                              std::span<const Piece* const> pieces, const TrackCatalog& catalog) {
    return CheckTrackSystemsImpl(entry, pose, pieces.size(), [&](size_t k) { return pieces[k]; }, catalog);
}
