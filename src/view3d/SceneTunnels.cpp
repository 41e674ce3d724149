/*
 * Builds the arched tubes of tunnels that are not automatic. For each one, the covered pieces are
 * put in order by walking their joints, turned into centre points with side vectors, and extended
 * at both ends to the portals or to the outer connectors. A half ring is then placed at each path
 * point and neighbouring rings are joined with triangles. All tubes go into one mesh, so indices
 * count from the vertices already there.
 */
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "view3d/SceneParts.h"

namespace {

TunnelPathPoint PointOfPiece(const Piece& p) {
    const double h = p.heading * std::numbers::pi / 180.0;
    // The minus on y turns plan coordinates into the 3D frame, and the side vector is the heading
    // turned square in that frame: heading 0 gives (0, -1), heading 90 gives (-1, 0).
    return {static_cast<float>(p.x), static_cast<float>(-p.y), static_cast<float>(p.z),
            static_cast<float>(-std::sin(h)), static_cast<float>(-std::cos(h))};
}

float Dist2(float ax, float ay, float bx, float by) { return (ax - bx) * (ax - bx) + (ay - by) * (ay - by); }

// The covered pieces in path order, walked from the first end of the chain.
std::vector<const Piece*> TunnelChain(const Tunnel& tunnel, const std::unordered_set<int32_t>& covered,
                                      const std::unordered_map<int32_t, const Piece*>& pieces) {
    // A tunnel may list an id that no piece has; that gives null.
    const auto find = [&](int32_t id) -> const Piece* {
        const auto it = pieces.find(id);
        return it == pieces.end() ? nullptr : it->second;
    };
    int32_t start = -1;
    for (int32_t id : tunnel.covers) {
        const Piece* p = find(id);
        if (!p) continue;
        int inside = 0;
        for (const Joint& j : p->joints)
            if (j.target != -1 && covered.contains(j.target)) ++inside;
        // Fewer than two joints into the covered set marks an end of the chain. If 8 is joined to
        // 7 and 9 and the list reads 8, 7, 9, then 8 has two and is passed over, and the walk
        // starts at 7.
        if (inside < 2) {
            start = id;
            break;
        }
    }
    // A closed ring has no end, so it starts at the first listed id. The list must not be empty,
    // which BuildTunnelMesh checks before calling.
    if (start == -1) start = tunnel.covers.front();
    std::vector<const Piece*> chain;
    std::unordered_set<int32_t> visited;
    for (int32_t id = start; id != -1;) {
        const Piece* p = find(id);
        if (!p) break;
        chain.push_back(p);
        visited.insert(id);
        int32_t next = -1;
        for (const Joint& j : p->joints) {
            // The visited set stops the walk from turning back or circling a ring. At a fork the
            // first unvisited joint wins, and pieces on the other branch stay out of the chain.
            if (covered.contains(j.target) && !visited.contains(j.target)) {
                next = j.target;
                break;
            }
        }
        id = next;
    }
    return chain;
}

// Sweeps an arch 120 wide and 90 high along the path, open at the bottom. Five path points give 75
// vertices and 4 * 14 * 2 = 112 triangles.
void AddTube(Mesh& mesh, const std::vector<TunnelPathPoint>& path) {
    constexpr int kRing = 15;
    const uint32_t first = mesh.VertexCount();
    for (const TunnelPathPoint& p : path) {
        for (int f = 0; f < kRing; ++f) {
            // Dividing by kRing - 1 makes the last vertex land on pi, so both feet stand at track
            // height and vertex 7 is the crown.
            const float a = static_cast<float>(f) / (kRing - 1) * std::numbers::pi_v<float>;
            const float c = std::cos(a), s = std::sin(a);
            mesh.AddVertex({p.x + c * p.sx * 60, p.y + c * p.sy * 60, p.z + s * 90}, {c * p.sx, c * p.sy, s},
                           {0.55f - 0.15f * s, 0.46f + 0.09f * s, 0.36f - 0.04f * s});
        }
    }
    for (uint32_t k = 0; k + 1 < path.size(); ++k) {
        // A and B are the first vertices of two neighbouring rings. With first at 0, the first
        // quad is (0, 15, 16) and (0, 16, 1).
        const uint32_t A = first + k * kRing, B = A + kRing;
        for (uint32_t i = 0; i + 1 < kRing; ++i)
            mesh.indices.insert(mesh.indices.end(), {A + i, B + i, B + i + 1, A + i, B + i + 1, A + i + 1});
    }
}

}  // namespace

TunnelPathPoint TunnelEndAnchor(const Piece& piece, const std::unordered_set<int32_t>& covered) {
    TunnelPathPoint point = PointOfPiece(piece);
    for (size_t k = 0; k < piece.joints.size(); ++k) {
        const Joint& j = piece.joints[k];
        // The joint's index doubles as the connector's index, so both lists must keep the same
        // order. Height and side vector stay those of the piece.
        if (j.target != -1 && covered.contains(j.target)) continue;
        if (const CatalogEntry* entry = GetTrackCatalog().Find(piece.article)) {
            const ConnectorPose pose = piece.ConnectorWorldPose(*entry, static_cast<int>(k));
            point.x = static_cast<float>(pose.x);
            point.y = static_cast<float>(-pose.y);
        }
        // The search ends at the first outer joint even if the catalogue lacks the article; the
        // piece's own position then stands.
        break;
    }
    return point;
}

void BuildTunnelMesh(const LayoutDocument& doc, Mesh& tunnel) {
    tunnel = Mesh();
    if (doc.tunnels.empty()) return;
    // These maps point into the document, so they are good only while it stays unchanged. If an id
    // occurs twice, the first one counts.
    std::unordered_map<int32_t, const Piece*> pieces;
    for (const Piece& p : doc.pieces) pieces.emplace(p.id, &p);
    std::unordered_map<int32_t, const SceneryItem*> items;
    for (const SceneryItem& s : doc.sceneryItems) items.emplace(s.id, &s);

    for (const Tunnel& t : doc.tunnels) {
        if (t.auto_ || t.covers.empty()) continue;
        const std::unordered_set<int32_t> covered(t.covers.begin(), t.covers.end());
        const std::vector<const Piece*> chain = TunnelChain(t, covered, pieces);
        if (chain.empty()) continue;
        const Piece& first = *chain.front();
        const Piece& last = *chain.back();
        TunnelPathPoint start = PointOfPiece(first);
        TunnelPathPoint end = PointOfPiece(last);
        const auto a = items.find(t.portalA);
        const auto b = items.find(t.portalB);
        if (a != items.end() && b != items.end()) {
            const float ax = static_cast<float>(a->second->x), ay = static_cast<float>(-a->second->y);
            const float bx = static_cast<float>(b->second->x), by = static_cast<float>(-b->second->y);
            // The portals may be stored in either order, so both pairings are compared by summed
            // squared distance, a tie leaving A at the start. With ends at x 0 and 500, A at 510
            // and B at -10, swapping gives 200 against 520200, so B becomes the start.
            const bool aAtStart = Dist2(ax, ay, end.x, end.y) + Dist2(bx, by, start.x, start.y) >=
                                  Dist2(ax, ay, start.x, start.y) + Dist2(bx, by, end.x, end.y);
            start.x = aAtStart ? ax : bx;
            start.y = aAtStart ? ay : by;
            end.x = aAtStart ? bx : ax;
            end.y = aAtStart ? by : ay;
        } else {
            // Reached unless both portals are found; a single portal is not used.
            start = TunnelEndAnchor(first, covered);
            end = TunnelEndAnchor(last, covered);
        }
        std::vector<TunnelPathPoint> path;
        path.reserve(chain.size() + 2);
        path.push_back(start);
        for (const Piece* p : chain) path.push_back(PointOfPiece(*p));
        path.push_back(end);
        AddTube(tunnel, path);
    }
}
