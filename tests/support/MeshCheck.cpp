/*
 * Verifies triangle meshes for the 3D tests and reports the first fault as a gtest failure whose
 * text holds the offending index or values. IsValidMesh tests the array layout through one
 * template shared by both mesh kinds, while the range functions walk mesh.indices and look
 * positions and normals up through them. Those do no bounds check of their own, so IsValidMesh
 * should pass on a mesh first. MeshBounds returns a box that Bounds3::Contains can then test
 * points against.
 */
#include "support/MeshCheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Goes from sizes to contents: the later loops index normals by position offsets and read three
// floats per vertex, so the length checks must come first. An empty mesh passes.
template <class M>
testing::AssertionResult CheckArrays(const M& mesh, std::size_t colourChannels) {
    const std::size_t n = mesh.positions.size() / 3;
    if (mesh.positions.size() % 3 != 0) return testing::AssertionFailure() << "positions not in threes";
    if (mesh.normals.size() != mesh.positions.size())
        return testing::AssertionFailure() << mesh.normals.size() << " normal floats for " << n << " vertices";
    if (mesh.colours.size() != n * colourChannels)
        return testing::AssertionFailure() << mesh.colours.size() << " colour floats for " << n << " vertices";
    if (mesh.indices.size() % 3 != 0) return testing::AssertionFailure() << mesh.indices.size() << " indices";
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        if (mesh.indices[i] >= n)
            return testing::AssertionFailure() << "index " << i << " is " << mesh.indices[i] << " of " << n;
    }
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        if (!std::isfinite(mesh.positions[i]) || !std::isfinite(mesh.normals[i]))
            return testing::AssertionFailure() << "vertex " << i / 3 << " is not finite";
    }
    for (float c : mesh.colours) {
        // Negating the range test also rejects NaN, for which both comparisons are false.
        if (!(c >= 0.0f && c <= 1.0f)) return testing::AssertionFailure() << "colour channel " << c;
    }
    for (std::size_t v = 0; v < n; ++v) {
        const Vec3 nv{mesh.normals[3 * v], mesh.normals[3 * v + 1], mesh.normals[3 * v + 2]};
        if (Length(nv) < 1e-6f) return testing::AssertionFailure() << "vertex " << v << " has a zero normal";
    }
    return testing::AssertionSuccess();
}

// Turns kAllIndices, or an end past the array, into the real index count.
std::size_t EndOf(const Mesh& mesh, std::size_t end) { return std::min(end, mesh.indices.size()); }

}  // namespace

testing::AssertionResult IsValidMesh(const Mesh& mesh) { return CheckArrays(mesh, 3); }
testing::AssertionResult IsValidMesh(const ShapeMesh& mesh) { return CheckArrays(mesh, 4); }

bool Bounds3::Contains(Vec3 p, float tolerance) const {
    return p.x >= min.x - tolerance && p.x <= max.x + tolerance && p.y >= min.y - tolerance &&
           p.y <= max.y + tolerance && p.z >= min.z - tolerance && p.z <= max.z + tolerance;
}

Bounds3 MeshBounds(const Mesh& mesh, std::size_t first, std::size_t end) {
    Bounds3 b;
    // An empty range leaves the box inverted, min at the largest float and max at the lowest, so
    // Contains then rejects ordinary points.
    for (std::size_t i = first; i < EndOf(mesh, end); ++i) {
        const Vec3 p = mesh.Position(mesh.indices[i]);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

testing::AssertionResult NormalsPointAwayFrom(const Mesh& mesh, Vec3 inside, std::size_t first, std::size_t end) {
    for (std::size_t t = first; t + 2 < EndOf(mesh, end); t += 3) {
        const uint32_t v[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const Vec3 a = mesh.Position(v[0]), b = mesh.Position(v[1]), c = mesh.Position(v[2]);
        // The length of the cross product is twice the area. Its direction is not used, so the
        // winding order has no effect on this check.
        if (Length(Cross(b - a, c - a)) < 1e-6f) continue;
        const Vec3 centre = (1.0f / 3.0f) * (a + b + c);
        for (uint32_t k : v) {
            const Vec3 n = mesh.Normal(k);
            const Vec3 out = centre - inside;
            // Scaling by both lengths makes 1e-5 a limit on the cosine, independent of the size of
            // the solid or of the normal. A zero normal compares 0 <= 0 and fails.
            if (Dot(out, n) <= 1e-5f * Length(out) * Length(n))
                return testing::AssertionFailure()
                       << "triangle at index " << t << " (centre " << centre.x << ", " << centre.y << ", "
                       << centre.z << ") has the inward normal (" << n.x << ", " << n.y << ", " << n.z << ")";
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult NormalsPerpendicularToFaces(const Mesh& mesh, std::size_t first, std::size_t end,
                                                     float maxDegrees) {
    // The default 0.01 degrees gives a limit of about 0.000175. An angle and its supplement have
    // the same sine, so a normal on the back of the face passes too; direction is what
    // NormalsPointAwayFrom tests.
    const float maxSine = std::sin(maxDegrees * std::numbers::pi_v<float> / 180.0f);
    for (std::size_t t = first; t + 2 < EndOf(mesh, end); t += 3) {
        const uint32_t v[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const Vec3 a = mesh.Position(v[0]), b = mesh.Position(v[1]), c = mesh.Position(v[2]);
        const Vec3 face = Cross(b - a, c - a);
        if (Length(face) < 1e-4f) continue;
        const Vec3 unitFace = NormalisedOr(face, {0, 0, 1});
        for (uint32_t k : v) {
            const Vec3 n = NormalisedOr(mesh.Normal(k), {0, 0, 0});
            if (Length(Cross(unitFace, n)) > maxSine)
                return testing::AssertionFailure() << "triangle at index " << t << " has the normal (" << n.x
                                                   << ", " << n.y << ", " << n.z << ") off its face ("
                                                   << unitFace.x << ", " << unitFace.y << ", " << unitFace.z << ")";
        }
    }
    return testing::AssertionSuccess();
}
