#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "view3d/SceneData.h"

struct Piece;
struct Helix;

// One point of a tunnel's path: position (3D frame) and the unit side vector
// across the track in the ground plane.
struct TunnelPathPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float sx = 0.0f, sy = 0.0f;
};

// Where a tube ends at one end piece: the first connector that leaves the
// covered set (open, or joined outside), else the piece's own position.
TunnelPathPoint TunnelEndAnchor(const Piece& piece, const std::unordered_set<int32_t>& covered);

// The tubes of the manual tunnels, replacing tunnel.
void BuildTunnelMesh(const LayoutDocument& document, Mesh& tunnel);

// One helix as the scene places it: N curves per ring rising dz each from base.
struct HelixPlacement {
    float cx = 0.0f, cy = 0.0f;  // plan centre
    float heading = 0.0f;        // degrees
    int turns12 = 0;             // N: curves per ring
    float dz = 0.0f;
    float base = 0.0f;
};

// Appends the N curve instances of one ring and widens the bounds by their positions.
struct SceneBounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    bool found = false;
    void Add(float x, float y);
};
void AddHelixCurveInstances(const HelixPlacement& helix, float radius, const std::string& article, float grade,
                            SceneData& scene, SceneBounds& bounds);

// The spots where piers already stand, filed in a grid of cells so that the
// check for one closer than 2 mm (on both axes) looks at a few spots, not all.
class PierSpots {
public:
    bool Taken(float x, float y) const;
    void Add(float x, float y);

private:
    std::unordered_map<uint64_t, std::vector<std::pair<float, float>>> cells_;
};
