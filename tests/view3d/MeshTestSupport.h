#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "view3d/Mesh.h"

// Small helpers of the 3D mesh tests.
namespace mesh_test {

inline bool SameColour(Rgb a, Rgb b) {
    return std::fabs(a.r - b.r) < 1e-6f && std::fabs(a.g - b.g) < 1e-6f && std::fabs(a.b - b.b) < 1e-6f;
}

// First vertices of the quad faces of one colour (the mesh's faces start every 4 vertices).
inline std::vector<uint32_t> QuadsOfColour(const Mesh& mesh, Rgb colour) {
    std::vector<uint32_t> firsts;
    for (uint32_t v = 0; v + 3 < mesh.VertexCount(); v += 4)
        if (SameColour(mesh.Colour(v), colour)) firsts.push_back(v);
    return firsts;
}

inline Vec3 QuadCentre(const Mesh& mesh, uint32_t first) {
    return 0.25f * (mesh.Position(first) + mesh.Position(first + 1) + mesh.Position(first + 2) +
                    mesh.Position(first + 3));
}

// Every vertex as (position, normal, colour) with y negated, rounded and sorted:
// two meshes that mirror each other give equal lists.
inline std::vector<std::array<long, 9>> MirroredVertexSet(const Mesh& mesh, bool mirror) {
    const float sign = mirror ? -1.0f : 1.0f;
    const auto q = [](float v) { return std::lround(v * 1000.0f); };
    std::vector<std::array<long, 9>> set;
    for (uint32_t v = 0; v < mesh.VertexCount(); ++v) {
        const Vec3 p = mesh.Position(v), n = NormalisedOr(mesh.Normal(v), {0, 0, 1});
        const Rgb c = mesh.Colour(v);
        set.push_back({q(p.x), q(sign * p.y), q(p.z), q(n.x), q(sign * n.y), q(n.z), q(c.r), q(c.g), q(c.b)});
    }
    std::sort(set.begin(), set.end());
    return set;
}

inline const CatalogEntry& Entry(const char* article) {
    const CatalogEntry* e = GetTrackCatalog().Find(article);
    if (!e) ADD_FAILURE() << "no catalog entry " << article;
    static const CatalogEntry kNone;
    return e ? *e : kNone;
}

}  // namespace mesh_test
