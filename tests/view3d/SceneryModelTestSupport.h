#pragma once

// Helpers of the scenery model tests: entries, vertex ranges and face counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "catalog/SceneryCatalog.h"
#include "support/MeshCheck.h"
#include "view3d/Mesh.h"

inline SceneryCatalogEntry MakeSceneryEntry(const std::string& id, double width, double depth) {
    SceneryCatalogEntry e;
    e.id = id;
    e.width = width;
    e.depth = depth;
    return e;
}

// The built-in entry of the id; the test fails when the catalog lacks it.
inline SceneryCatalogEntry CatalogSceneryEntry(const std::string& id) {
    const SceneryCatalogEntry* e = GetSceneryCatalog().Find(id);
    EXPECT_NE(e, nullptr) << id;
    return e ? *e : SceneryCatalogEntry{};
}

// Bounds of the vertices first .. first + count - 1.
inline Bounds3 VertexBounds(const Mesh& mesh, uint32_t first, uint32_t count) {
    Bounds3 b;
    for (uint32_t v = first; v < first + count && v < mesh.VertexCount(); ++v) {
        const Vec3 p = mesh.Position(v);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

// Faces of a mesh of quads (4 vertices, 2 triangles) and triangles (3 and 1).
inline std::size_t FaceCount(const Mesh& mesh) {
    const std::size_t triangles = mesh.indices.size() / 3;
    const std::size_t quads = (3 * triangles - mesh.VertexCount()) / 2;
    return triangles - quads;
}

// A box in item-frame numbers (x from the left edge, y from the top edge
// downward) as the model-frame bounds it must have.
struct ItemBox {
    float x0, x1, y0, y1, z0, z1;
};

inline testing::AssertionResult HasItemBounds(const Bounds3& b, const ItemBox& e, float W, float D,
                                              float tol = 1e-3f) {
    const float X0 = e.x0 - W / 2, X1 = e.x1 - W / 2;
    const float Y0 = -(e.y1 - D / 2), Y1 = -(e.y0 - D / 2);
    if (std::abs(b.min.x - X0) > tol || std::abs(b.max.x - X1) > tol || std::abs(b.min.y - Y0) > tol ||
        std::abs(b.max.y - Y1) > tol || std::abs(b.min.z - e.z0) > tol || std::abs(b.max.z - e.z1) > tol) {
        return testing::AssertionFailure() << "bounds X " << b.min.x << ".." << b.max.x << " Y " << b.min.y << ".."
                                           << b.max.y << " Z " << b.min.z << ".." << b.max.z << ", expected X "
                                           << X0 << ".." << X1 << " Y " << Y0 << ".." << Y1 << " Z " << e.z0
                                           << ".." << e.z1;
    }
    return testing::AssertionSuccess();
}

inline bool SameColour(Rgb a, Rgb b, float tol = 1e-6f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// One box of a model, told by the index of its first vertex (a box is 20
// vertices, top face first), checked against item-frame bounds and colours.
struct BoxRow {
    const char* id;
    double width, depth;
    uint32_t firstVertex;
    ItemBox box;
    Rgb side, top;
};

inline void ExpectBoxRows(const BoxRow* rows, std::size_t count, Mesh (*build)(const SceneryCatalogEntry&)) {
    for (std::size_t i = 0; i < count; ++i) {
        const BoxRow& r = rows[i];
        SCOPED_TRACE(std::string(r.id) + " box at vertex " + std::to_string(r.firstVertex));
        const Mesh mesh = build(MakeSceneryEntry(r.id, r.width, r.depth));
        ASSERT_LE(r.firstVertex + 20, mesh.VertexCount());
        EXPECT_TRUE(HasItemBounds(VertexBounds(mesh, r.firstVertex, 20), r.box, static_cast<float>(r.width),
                                  static_cast<float>(r.depth)));
        EXPECT_TRUE(SameColour(mesh.Colour(r.firstVertex), r.top, 1e-5f)) << "top colour";
        EXPECT_TRUE(SameColour(mesh.Colour(r.firstVertex + 4), r.side, 1e-5f)) << "side colour";
    }
}
