/*
 * Finds where track enters and leaves raised shapes and keeps the document's tunnels and portal
 * items accordingly. ComputeTunnelPortals picks the piece deepest inside a shape, then
 * FindTunnelEntry walks the track both ways from it until the centre line crosses the outline.
 * AddTunnelFromPlacement stores the result. Two routes lead there: RebuildAutomaticTunnels drops
 * and relays all automatic tunnels, while ApplyTunnelTool places or removes a manual one for the
 * selection. Piece indexes hold pointers into the piece list, so pieces must not be added or
 * removed while one is in use.
 */
#include "tools/Tunnels.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <unordered_set>

#include "model/PieceGeometry.h"
#include "model/Snapping.h"
#include "tools/PolygonGeometry.h"

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr int kMaxWalkPieces = 512;
constexpr double kFlexSampleStep = 12.0;

// Requiring two connectors lets the probe point and the walk use connectors 0 and 1 without
// further checks.
const CatalogEntry* TunnelEntry(const TrackCatalog& catalog, const Piece& piece) {
    const CatalogEntry* entry = catalog.Find(piece.article);
    return entry && entry->ConnectorCount() >= 2 ? entry : nullptr;
}

// The result lies above -180 and up to 180: 270 becomes -90, and -180 becomes 180.
double WrapHalfTurn(double a) {
    a = std::fmod(a, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

}  // namespace

bool IsRaisedShape(const Shape& shape) { return shape.vertices.size() >= 3 && shape.height > 0.0; }

// Height left between the piece and the top of the shape. With a base of 0, a shape 150 high and a
// piece at 50, the room is 100. Track more than 1 below the base, or with 1 or less to spare,
// counts as having none. A shape whose level is not found is measured from 0.
double TunnelHeadroom(const LayoutDocument& doc, const Piece& piece, const Shape& shape) {
    const Level* level = doc.FindLevel(shape.level);
    const double base = level ? level->height : 0.0;
    if (piece.z < base - 1.0) return 0.0;
    const double room = base + shape.height - piece.z;
    return room > 1.0 ? room : 0.0;
}

// The headroom a piece of this system needs before RebuildAutomaticTunnels covers it; systems not
// listed get the default. Manual tunnels do not use it and need only some headroom.
double TunnelClearance(int32_t trackSystem) {
    switch (trackSystem) {
        case kMarklinZ:
        case kRokuhanZ:
            return 63.5;
        case kMinitrixN:
        case kKatoN:
            return 90.0;
        case kMarklinGauge1:
            return 250.0;
        default:
            return 127.0;
    }
}

// The midpoint of the chord between connectors 0 and 1. On a curve it lies beside the track, which
// is why the walk later looks for the nearest centre line sample instead of expecting a match.
Point2d TunnelProbePoint(const Piece& piece, const CatalogEntry& entry) {
    const ConnectorPose a = piece.ConnectorWorldPose(entry, 0);
    const ConnectorPose b = piece.ConnectorWorldPose(entry, 1);
    return Point2d{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

PieceIndex IndexPiecesById(const std::vector<Piece>& pieces) {
    PieceIndex index;
    index.reserve(pieces.size());
    // If two pieces carry the same id, emplace keeps the first one.
    for (const Piece& piece : pieces) index.emplace(piece.id, &piece);
    return index;
}

void PieceCentreLine(const Piece& piece, const CatalogEntry& entry, int from, int to, std::vector<Point2d>& out) {
    if (!piece.flex.empty()) {
        std::vector<Point2d> path = piece.SampleFlexPath(kFlexSampleStep);
        const Pose pose = piece.GetPose();
        // A flex path is taken whole, starting at connector 0, so only entry by connector 1
        // reverses it; the exit connector has no influence here.
        if (from == 1) std::reverse(path.begin(), path.end());
        for (const Point2d& p : path) out.push_back(pose.LocalToWorld(p));
        return;
    }
    const ConnectorPose p0 = piece.ConnectorWorldPose(entry, from);
    const ConnectorPose p1 = piece.ConnectorWorldPose(entry, to);
    // Connector headings point out of the piece, so turning the entry heading round gives the
    // direction of travel. The signed difference to the exit heading is the angle the piece turns
    // through: entry 180 and exit 0 give d = 0 and g = 0, a straight.
    const double d = NormalizeAngle(p0.heading + 180.0);
    const double g = WrapHalfTurn(p1.heading - d);
    const double chord = std::hypot(p1.x - p0.x, p1.y - p0.y);
    // Nearly straight pieces are sampled along the chord, because the radius formula below would
    // divide by a sine close to zero.
    if (std::fabs(g) < 0.5 || chord < 1e-6) {
        for (int i = 0; i <= 10; ++i) {
            const double f = i / 10.0;
            out.push_back(Point2d{p0.x + f * (p1.x - p0.x), p0.y + f * (p1.y - p0.y)});
        }
        return;
    }
    // A chord is 2 * r * sin(turn / 2) long, so a quarter turn with a chord of 141.4 has a radius
    // of 100.
    const double radius = chord / (2.0 * std::sin(std::fabs(g) * kDegToRad / 2.0));
    const double nx = -std::sin(d * kDegToRad);
    const double ny = std::cos(d * kDegToRad);
    // The centre lies square to the direction of travel, on one side or the other. The side whose
    // distance to the exit also equals the radius is kept, so the result does not depend on the
    // sign of the turn.
    Point2d centre{p0.x + radius * nx, p0.y + radius * ny};
    const Point2d other{p0.x - radius * nx, p0.y - radius * ny};
    const double firstError = std::fabs(std::hypot(p1.x - centre.x, p1.y - centre.y) - radius);
    const double secondError = std::fabs(std::hypot(p1.x - other.x, p1.y - other.y) - radius);
    if (secondError < firstError) centre = other;
    const double a0 = std::atan2(p0.y - centre.y, p0.x - centre.x);
    // The raw difference can go the long way round: from 170 to -170 degrees it is -340, which the
    // loops below bring to +20.
    double sweep = std::atan2(p1.y - centre.y, p1.x - centre.x) - a0;
    while (sweep > std::numbers::pi) sweep -= 2.0 * std::numbers::pi;
    while (sweep < -std::numbers::pi) sweep += 2.0 * std::numbers::pi;
    for (int i = 0; i <= 10; ++i) {
        const double a = a0 + i * sweep / 10.0;
        out.push_back(Point2d{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}

// Tries three sources in falling order of trust: the joint stored on this piece, a joint stored
// only on the other piece, and finally a free connector lying close by. When it returns false,
// both outputs are -1.
bool NextPieceThroughJoint(const std::vector<Piece>& pieces, const PieceIndex& index, const Piece& piece,
                           int connector, int32_t& nextId, int32_t& nextConnector) {
    nextId = -1;
    nextConnector = -1;
    const Joint joint = piece.JointAt(connector);
    if (joint.target >= 0) {
        const auto it = index.find(joint.target);
        if (it != index.end()) {
            const Piece& target = *it->second;
            int back = -1;
            // The stored connector number is used at once if the target's joint there points back.
            // Otherwise any joint of the target that leads to this piece is taken, and the stored
            // number serves only as the last resort.
            if (target.JointAt(joint.tconn).target == piece.id) {
                back = joint.tconn;
            } else {
                for (size_t k = 0; k < target.joints.size(); ++k)
                    if (target.joints[k].target == piece.id) {
                        back = static_cast<int>(k);
                        break;
                    }
                if (back < 0 && joint.tconn >= 0) back = joint.tconn;
            }
            if (back >= 0) {
                nextId = target.id;
                nextConnector = back;
                return true;
            }
        }
    }
    for (const Piece& other : pieces) {
        if (other.id == piece.id) continue;
        for (size_t k = 0; k < other.joints.size(); ++k)
            if (other.joints[k].target == piece.id && other.joints[k].tconn == connector) {
                nextId = other.id;
                nextConnector = static_cast<int>(k);
                return true;
            }
    }
    const TrackCatalog& catalog = GetTrackCatalog();
    const CatalogEntry* entry = catalog.Find(piece.article);
    if (!entry || connector < 0 || connector >= entry->ConnectorCount()) return false;
    const ConnectorPose here = piece.ConnectorWorldPose(*entry, connector);
    // The limit doubles as the best distance so far, so the nearest connector closer than 6 wins
    // and the first found wins a tie. Pieces more than 40 apart in height are passed over, so
    // track crossing above or below is not taken for a continuation.
    double best = 6.0;
    std::vector<ConnectorPose> poses;
    for (const Piece& other : pieces) {
        if (other.id == piece.id || std::fabs(other.z - piece.z) > 40.0) continue;
        const CatalogEntry* otherEntry = catalog.Find(other.article);
        if (!otherEntry) continue;
        ConnectorWorldPosesInto(other, *otherEntry, poses);
        for (size_t k = 0; k < poses.size(); ++k) {
            // Connectors that already have a joint are taken, so only open ends can continue the
            // walk.
            if (other.JointAt(static_cast<int>(k)).target >= 0) continue;
            const double dist = std::hypot(poses[k].x - here.x, poses[k].y - here.y);
            if (dist >= best) continue;
            // Joined ends face each other, so their headings must be within 8 degrees of opposite.
            // This rejects parallel track that merely ends nearby.
            if (FoldedHeadingDifference(poses[k].heading, here.heading) < 172.0) continue;
            best = dist;
            nextId = other.id;
            nextConnector = static_cast<int>(k);
        }
    }
    return nextId >= 0;
}

// Follows the track from the given piece until its centre line crosses the shape's outline, and
// fills the portal there. It returns false when the track ends, a piece cannot be used or the walk
// comes back to a piece it has visited. Each call has its own visited set, but covered is shared
// by both directions.
bool FindTunnelEntry(TunnelSearch& search, int32_t pieceId, int enterConnector, TunnelPortal& portal) {
    std::unordered_set<int32_t> visited;
    std::vector<Point2d> line;
    for (int step = 0;; ++step) {
        if (step >= kMaxWalkPieces || visited.contains(pieceId)) return false;
        const auto it = search.index.find(pieceId);
        if (it == search.index.end()) return false;
        const Piece& piece = *it->second;
        const CatalogEntry* entry = TunnelEntry(search.catalog, piece);
        if (!entry) return false;
        visited.insert(pieceId);

        // Entry by 0 leaves by 1, and entry by any other connector leaves by 0, so a branch joins
        // the main line. On four-way crossings and double slips, flipping bit 0 stays on the same
        // track: 2 leads to 3.
        int exitConnector = enterConnector == 0 ? 1 : 0;
        if (entry->ConnectorCount() == 4 && (entry->kind == kCrossing || entry->kind == kDoubleSlip))
            exitConnector = enterConnector ^ 1;

        line.clear();
        PieceCentreLine(piece, *entry, enterConnector, exitConnector, line);
        // Recorded before the crossing test, so the piece that carries the portal is covered as
        // well.
        search.covered.insert(pieceId);

        size_t first = 0;
        // On the starting piece only the part ahead of the probe belongs to this direction; a
        // crossing behind it is left to the other walk. If sample 5 of 0 to 10 is nearest, the
        // test starts with segment 5 to 6.
        if (step == 0 && line.size() >= 2) {
            double nearest = -1.0;
            for (size_t i = 0; i < line.size(); ++i) {
                const double dist = std::hypot(line[i].x - search.probe.x, line[i].y - search.probe.y);
                if (nearest < 0.0 || dist < nearest) {
                    nearest = dist;
                    first = i;
                }
            }
            // The last sample has no segment after it, so one step back leaves one to test.
            if (first == line.size() - 1) first = line.size() - 2;
        }
        for (size_t i = first; i + 1 < line.size(); ++i) {
            const double t = SegmentPolygonCrossing(line[i], line[i + 1], search.shape->vertices);
            if (t < 0.0) continue;
            const double dx = line[i + 1].x - line[i].x;
            const double dy = line[i + 1].y - line[i].y;
            portal.x = line[i].x + t * dx;
            portal.y = line[i].y + t * dy;
            // The heading follows the walk, so the portals of a tunnel's two ends point away from
            // its inside.
            portal.heading = NormalizeAngle(std::atan2(dy, dx) / kDegToRad);
            portal.pieceId = pieceId;
            return true;
        }

        int32_t nextId = -1;
        int32_t nextConnector = -1;
        if (!NextPieceThroughJoint(search.doc.pieces, search.index, piece, exitConnector, nextId, nextConnector))
            return false;
        pieceId = nextId;
        enterConnector = nextConnector;
    }
}

PortalPlacement ComputeTunnelPortals(const LayoutDocument& doc, const std::vector<int32_t>& pieceIds) {
    return ComputeTunnelPortals(doc, pieceIds, IndexPiecesById(doc.pieces));
}

PortalPlacement ComputeTunnelPortals(const LayoutDocument& doc, const std::vector<int32_t>& pieceIds,
                                     const PieceIndex& index) {
    PortalPlacement result;
    if (pieceIds.empty()) {
        result.message = "Nothing selected.";
        return result;
    }
    const TrackCatalog& catalog = GetTrackCatalog();
    const Shape* bestShape = nullptr;
    const Piece* start = nullptr;
    Point2d startProbe;
    // Starts below any real distance, so a probe exactly on the outline still qualifies. The
    // greatest depth over all shapes and pieces wins, which starts the walks well away from the
    // edges; on a tie the first pair stays.
    double bestDepth = -1.0;
    for (const Shape& shape : doc.shapes) {
        if (!IsRaisedShape(shape)) continue;
        for (int32_t id : pieceIds) {
            const auto it = index.find(id);
            if (it == index.end()) continue;
            const Piece& piece = *it->second;
            const CatalogEntry* entry = TunnelEntry(catalog, piece);
            if (!entry || TunnelHeadroom(doc, piece, shape) <= 0.0) continue;
            const Point2d probe = TunnelProbePoint(piece, *entry);
            if (!PointInPolygon(probe, shape.vertices)) continue;
            const double depth = DistanceToPolygonBoundary(probe, shape.vertices);
            if (depth > bestDepth) {
                bestDepth = depth;
                bestShape = &shape;
                start = &piece;
                startProbe = probe;
            }
        }
    }
    if (!start) {
        result.message =
            "The selected track is not under a raised shape. Draw a polygon over it and give it a height, then try "
            "again.";
        return result;
    }
    result.shapeId = bestShape->id;
    TunnelSearch search{index, catalog, {}, startProbe, bestShape, doc};
    // Entering by connector 1 sends the walk out through 0, and the second call goes the other
    // way, so together they cover both directions.
    const bool foundA = FindTunnelEntry(search, start->id, 1, result.portalA);
    const bool foundB = FindTunnelEntry(search, start->id, 0, result.portalB);
    // With just one end found, it is moved into portalA, so portalA is filled in each successful
    // result and portalB counts only when twoEnds holds.
    if (foundA != foundB) {
        result.twoEnds = false;
        if (foundB) result.portalA = result.portalB;
    } else if (!foundA) {
        result.message = "Could not find where the track enters the raised shape. The shape may cover the whole track.";
        return result;
    } else if (std::hypot(result.portalA.x - result.portalB.x, result.portalA.y - result.portalB.y) < 1.0) {
        result.message =
            "Could not tell the two ends of this tunnel apart. Try selecting a piece nearer the middle of the hill.";
        return result;
    }
    result.coveredPieceIds.assign(search.covered.begin(), search.covered.end());
    result.ok = true;
    return result;
}

// Sorts the selection into three cases: wholly inside one tunnel, which gives existing; free of
// tunnels and connected, which gives the ids for a new one; anything else, which returns without
// setting usable.
TunnelQuery FindSelectedTunnel(const LayoutDocument& doc) {
    TunnelQuery query;
    std::vector<int32_t> selected;
    for (const Piece& piece : doc.pieces)
        if (piece.selected) selected.push_back(piece.id);
    if (selected.empty()) return query;

    auto covers = [](const Tunnel& tunnel, int32_t id) {
        return std::find(tunnel.covers.begin(), tunnel.covers.end(), id) != tunnel.covers.end();
    };
    for (const Tunnel& tunnel : doc.tunnels) {
        if (std::all_of(selected.begin(), selected.end(), [&](int32_t id) { return covers(tunnel, id); })) {
            query.usable = true;
            query.existing = true;
            query.tunnelId = tunnel.id;
            query.automatic = tunnel.auto_;
            return query;
        }
    }
    // No tunnel covers the whole selection at this point, so a single covered piece means it is
    // mixed or spans tunnels.
    for (const Tunnel& tunnel : doc.tunnels)
        for (int32_t id : selected)
            if (covers(tunnel, id)) return query;

    std::vector<int32_t> sorted = selected;
    std::sort(sorted.begin(), sorted.end());
    if (selected.size() > 1) {
        const std::unordered_set<int32_t> wanted(selected.begin(), selected.end());
        // Spreads from the first selected piece along stored joints, staying within the selection.
        // Reaching fewer pieces than were selected means there are gaps. The queue holds only ids
        // read from doc.pieces, so each lookup finds its piece.
        std::unordered_set<int32_t> reached{selected.front()};
        std::deque<int32_t> queue{selected.front()};
        while (!queue.empty()) {
            const Piece* piece = doc.FindPiece(queue.front());
            queue.pop_front();
            for (const Joint& joint : piece->joints)
                if (wanted.contains(joint.target) && reached.insert(joint.target).second)
                    queue.push_back(joint.target);
        }
        if (reached.size() != wanted.size()) return query;
    }
    query.usable = true;
    query.pieceIds = std::move(sorted);
    return query;
}

// Takes a fresh id from the document but leaves adding the item to the caller. The portal sits on
// the level of its piece, or on the active level if that piece is not found.
SceneryItem MakeTunnelPortal(LayoutDocument& doc, const TunnelPortal& portal) {
    SceneryItem item;
    item.id = doc.nextId++;
    item.item = kTunnelPortalItem;
    item.x = portal.x;
    item.y = portal.y;
    item.heading = portal.heading;
    const Piece* piece = doc.FindPiece(portal.pieceId);
    item.level = piece ? piece->level : doc.activeLevel;
    return item;
}

void AddTunnelFromPlacement(LayoutDocument& doc, const PortalPlacement& placement, bool automatic) {
    Tunnel tunnel;
    doc.sceneryItems.push_back(MakeTunnelPortal(doc, placement.portalA));
    tunnel.portalA = doc.sceneryItems.back().id;
    tunnel.anchorA = placement.portalA.pieceId;
    // For a single-ended tunnel, portalB and anchorB keep the defaults of Tunnel.
    if (placement.twoEnds) {
        doc.sceneryItems.push_back(MakeTunnelPortal(doc, placement.portalB));
        tunnel.portalB = doc.sceneryItems.back().id;
        tunnel.anchorB = placement.portalB.pieceId;
    }
    tunnel.id = doc.nextId++;
    tunnel.covers = placement.coveredPieceIds;
    tunnel.auto_ = automatic;
    doc.tunnels.push_back(std::move(tunnel));
}

// Manual tunnels are left alone, and the track they cover is not offered to automatic ones.
bool RebuildAutomaticTunnels(LayoutDocument& doc) {
    const size_t tunnelsBefore = doc.tunnels.size();
    std::unordered_set<int32_t> oldPortals;
    bool hadAutomatic = false;
    for (const Tunnel& tunnel : doc.tunnels) {
        if (!tunnel.auto_) continue;
        hadAutomatic = true;
        oldPortals.insert(tunnel.portalA);
        oldPortals.insert(tunnel.portalB);
    }
    if (hadAutomatic) {
        doc.sceneryItems.EraseIf([&](const SceneryItem& item) { return oldPortals.contains(item.id); });
        doc.tunnels.EraseIf([](const Tunnel& tunnel) { return tunnel.auto_; });
    }

    // Must follow the erasure above, or track from the dropped automatic tunnels would still count
    // as covered and get no new tunnel.
    std::unordered_set<int32_t> covered;
    for (const Tunnel& tunnel : doc.tunnels) covered.insert(tunnel.covers.begin(), tunnel.covers.end());

    const TrackCatalog& catalog = GetTrackCatalog();
    // The pass only appends scenery items and tunnels, so the index and the
    // probe points stay valid for the whole pass.
    const PieceIndex index = IndexPiecesById(doc.pieces);
    struct Candidate {
        const Piece* piece;
        double clearance;
        Point2d probe;
    };
    std::vector<Candidate> candidates;
    bool anyRaised = std::any_of(doc.shapes.begin(), doc.shapes.end(), IsRaisedShape);
    if (anyRaised) {
        candidates.reserve(doc.pieces.size());
        for (const Piece& piece : doc.pieces) {
            const CatalogEntry* entry = TunnelEntry(catalog, piece);
            if (entry) candidates.push_back({&piece, TunnelClearance(entry->system), TunnelProbePoint(piece, *entry)});
        }
    }
    std::vector<int32_t> one(1);
    for (size_t s = 0; s < doc.shapes.size(); ++s) {
        const Shape& shape = doc.shapes.Records()[s];
        if (!IsRaisedShape(shape)) continue;
        for (const Candidate& c : candidates) {
            // Each tunnel laid adds its pieces to covered, so the other pieces of the same stretch
            // do not lay it again.
            if (covered.contains(c.piece->id)) continue;
            if (c.clearance > TunnelHeadroom(doc, *c.piece, shape)) continue;
            if (!PointInPolygon(c.probe, shape.vertices)) continue;
            one[0] = c.piece->id;
            const PortalPlacement placement = ComputeTunnelPortals(doc, one, index);
            // Where shapes overlap, the placement may choose another one in which the piece lies
            // deeper. It is then skipped here and considered when the loop handles that shape.
            if (!placement.ok || placement.shapeId != shape.id) continue;
            AddTunnelFromPlacement(doc, placement, true);
            covered.insert(placement.coveredPieceIds.begin(), placement.coveredPieceIds.end());
        }
    }
    // Relaid tunnels get new ids even where nothing moved, so having had any automatic ones
    // already counts as a change.
    return hadAutomatic || doc.tunnels.size() != tunnelsBefore;
}

// Works as a toggle on the selection: a manual tunnel covering it is removed, free track gets a
// new tunnel, and an automatic tunnel is refused. An unusable selection returns the default
// result.
TunnelToolResult ApplyTunnelTool(LayoutDocument& doc) {
    // The undo step is taken only once the tool will change something: a
    // refusal leaves the document as it was, its redo steps included.
    TunnelToolResult result;
    const TunnelQuery query = FindSelectedTunnel(doc);
    if (!query.usable) return result;
    if (query.existing && query.automatic) {
        result.outcome = TunnelToolOutcome::kRefused;
        result.message = kTunnelAutomaticRefusal;
        return result;
    }
    if (query.existing) {
        const auto tunnel = std::find_if(doc.tunnels.begin(), doc.tunnels.end(),
                                         [&](const Tunnel& t) { return t.id == query.tunnelId; });
        if (tunnel == doc.tunnels.end()) return result;
        // The ids are copied because the iterator points into the list that is about to be
        // changed.
        const int32_t a = tunnel->portalA;
        const int32_t b = tunnel->portalB;
        const int32_t id = tunnel->id;
        doc.PushUndo();
        doc.sceneryItems.EraseIf([&](const SceneryItem& item) { return item.id == a || item.id == b; });
        doc.tunnels.EraseIf([&](const Tunnel& t) { return t.id == id; });
        result.outcome = TunnelToolOutcome::kRemoved;
        return result;
    }
    const PortalPlacement placement = ComputeTunnelPortals(doc, query.pieceIds);
    if (!placement.ok) {
        result.outcome = TunnelToolOutcome::kRefused;
        result.message = placement.message;
        return result;
    }
    doc.PushUndo();
    // Marked as manual, so RebuildAutomaticTunnels will keep it.
    AddTunnelFromPlacement(doc, placement, false);
    result.outcome = TunnelToolOutcome::kPlaced;
    return result;
}
