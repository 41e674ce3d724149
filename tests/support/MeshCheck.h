#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>

#include "view3d/Mesh.h"

// Checks shared by every 3D test. Index ranges are [first, end) into
// mesh.indices, whole triangles; the defaults cover the whole mesh.
inline constexpr std::size_t kAllIndices = std::numeric_limits<std::size_t>::max();

// The mesh invariants: arrays in step, whole triangles, every index below the
// vertex count, finite numbers, no zero normal.
testing::AssertionResult IsValidMesh(const Mesh& mesh);
testing::AssertionResult IsValidMesh(const ShapeMesh& mesh);

struct Bounds3 {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
             std::numeric_limits<float>::lowest()};
    bool Contains(Vec3 p, float tolerance) const;
};

// Bounding box of the vertices used by the triangles of the range.
Bounds3 MeshBounds(const Mesh& mesh, std::size_t first = 0, std::size_t end = kAllIndices);

// Every vertex normal of a triangle in the range points away from a point inside
// the (convex) solid: dot(triangle centre - inside, normal) > 0. Triangles of no
// area are skipped.
testing::AssertionResult NormalsPointAwayFrom(const Mesh& mesh, Vec3 inside, std::size_t first = 0,
                                              std::size_t end = kAllIndices);

// Every triangle of the range with area is perpendicular to its vertices'
// normals within maxDegrees.
testing::AssertionResult NormalsPerpendicularToFaces(const Mesh& mesh, std::size_t first = 0,
                                                     std::size_t end = kAllIndices, float maxDegrees = 0.01f);
