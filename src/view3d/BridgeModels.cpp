/*
 * Appends bridge and pier meshes made of boxes, beams and flat faces. The spans start at x = 0 and
 * keep the deck's top at z = 0, with trusses, ribs and railings repeated along both long edges.
 * Panels are fractions of the length, so a longer bridge gets wider panels and not more of them.
 * The catalog radius picks the straight or the curved deck, and both share the post and railing
 * helpers. Piers are placed in the caller's coordinates instead.
 */
#include "view3d/BridgeModels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "view3d/MeshPrimitives.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Rgb kSteelDark{0.38f, 0.40f, 0.44f};
const Rgb kSteelMid{0.55f, 0.58f, 0.62f};
const Rgb kSteelLight{0.70f, 0.72f, 0.76f};
const Rgb kTrussTop{0.68f, 0.70f, 0.74f};
const Rgb kDeckConcrete{0.50f, 0.52f, 0.55f};
const Rgb kRailingPost{0.42f, 0.44f, 0.48f};
const Rgb kRailing{0.58f, 0.60f, 0.64f};
const Rgb kPierLight{0.62f, 0.58f, 0.54f};
const Rgb kPierDark{0.50f, 0.46f, 0.42f};
const Rgb kPierTop{0.68f, 0.65f, 0.62f};

// An axis-aligned box of six faces with outward normals.
void AddClosedBox(Mesh& mesh, Vec3 lo, Vec3 hi, Rgb colour) {
    // Each face lists its corners counter-clockwise as seen from outside, so winding and normal
    // agree. This holds only while lo is below hi on every axis.
    const QuadAdder quad(mesh, colour);
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {0, 0, -1});
    quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1});
    quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0});
    quad({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {0, 1, 0});
    quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0});
    quad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {-1, 0, 0});
}

// Posts stand on the deck top and end at 8, the height of the upper rail's axis.
void AddPost(Mesh& mesh, float x, float y) { AddClosedBox(mesh, {x - 1.5f, y - 1.5f, 0}, {x + 1.5f, y + 1.5f, 8}, kRailingPost); }

// The z of both ends is ignored, so callers may pass plain deck edge points.
void AddRailings(Mesh& mesh, Vec3 a, Vec3 b) {
    AddBeam(mesh, {a.x, a.y, 8}, {b.x, b.y, 8}, 1.05f, kRailing);
    AddBeam(mesh, {a.x, a.y, 4}, {b.x, b.y, 4}, 1.05f, kRailing);
}

void BuildStraightDeck(Mesh& mesh, float L) {
    AddClosedBox(mesh, {0, -26, -3}, {L, 26, 0}, kDeckConcrete);
    for (float y : {-26.0f, 26.0f}) {
        // Seven posts bound six rail sections: with L = 120 they stand at 0, 20, 40 and so on up
        // to 120.
        for (int k = 0; k <= 6; ++k) AddPost(mesh, static_cast<float>(k) * L / 6, y);
        for (int k = 0; k < 6; ++k)
            AddRailings(mesh, {static_cast<float>(k) * L / 6, y, 0}, {static_cast<float>(k + 1) * L / 6, y, 0});
    }
}

// Samples the centre line, offsets each sample by 26 to both sides, then joins neighbouring
// samples into slab sections.
void BuildCurvedDeck(Mesh& mesh, const CatalogEntry& entry) {
    const float R = static_cast<float>(entry.radius);
    const double A = std::fabs(entry.angle);
    // Steps are about 2.5 degrees, but never fewer than 12: 45 degrees gives 18 steps, 15 degrees
    // gives 12 steps of 1.25.
    const int n = std::max(12, static_cast<int>(A / 2.5));
    // Bends the deck to the side on which connector 1 lies; without a second connector it bends
    // towards positive y.
    const float s = entry.ConnectorCount() >= 2 && entry.connectors[1].y < 0 ? -1.0f : 1.0f;
    std::vector<Vec3> c(static_cast<size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const float phi = static_cast<float>(k * A / n * std::numbers::pi / 180.0);
        // The arc leaves the origin along x and turns about (0, s * R), so a 90 degree curve ends
        // at (R, s * R).
        c[static_cast<size_t>(k)] = {R * std::sin(phi), s * R * (1 - std::cos(phi)), 0};
    }
    std::vector<Vec3> w(c.size()), e(c.size()), f(c.size());
    for (size_t k = 0; k < c.size(); ++k) {
        // The last sample has no successor and reuses the direction of the section before it.
        // Neighbouring sections share their edge points, so no gap opens between them.
        const Vec3 d = k + 1 < c.size() ? NormalisedOr(c[k + 1] - c[k], {1, 0, 0}) : NormalisedOr(c[k] - c[k - 1], {1, 0, 0});
        w[k] = {-d.y, d.x, 0};
        e[k] = c[k] - 26.0f * w[k];
        f[k] = c[k] + 26.0f * w[k];
    }
    const QuadAdder quad(mesh, kDeckConcrete);
    const auto at = [](Vec3 p, float z) { return Vec3{p.x, p.y, z}; };
    for (size_t k = 0; k + 1 < c.size(); ++k) {
        quad(at(e[k], 0), at(f[k], 0), at(f[k + 1], 0), at(e[k + 1], 0), {0, 0, 1});
        quad(at(e[k], -3), at(e[k + 1], -3), at(f[k + 1], -3), at(f[k], -3), {0, 0, -1});
        quad(at(e[k], -3), at(e[k], 0), at(e[k + 1], 0), at(e[k + 1], -3), -w[k]);
        quad(at(f[k], -3), at(f[k + 1], -3), at(f[k + 1], 0), at(f[k], 0), w[k]);
    }
    for (const std::vector<Vec3>* side : {&e, &f}) {
        for (const Vec3& p : *side) AddPost(mesh, p.x, p.y);
        for (size_t k = 0; k + 1 < side->size(); ++k) AddRailings(mesh, (*side)[k], (*side)[k + 1]);
    }
}

}  // namespace

void BuildTrussBridgeModel(Mesh& mesh, float L) {
    AddClosedBox(mesh, {0, -26, -4}, {L, 26, 0}, kSteelDark);
    for (float y : {-26.0f, 26.0f}) {
        AddBeam(mesh, {0, y, 41}, {L, y, 41}, 3.5f, kTrussTop);
        AddBeam(mesh, {0, y, 0}, {L, y, 0}, 3.5f, kSteelMid);
        AddBeam(mesh, {0, y, 0}, {0, y, 41}, 2.5f, kSteelDark);
        AddBeam(mesh, {L, y, 0}, {L, y, 41}, 2.5f, kSteelDark);
        for (int k = 0; k < 6; ++k) {
            const float x0 = static_cast<float>(k) * L / 6;
            const float x1 = static_cast<float>(k + 1) * L / 6;
            // The panel's centre, halfway up the 41 high side. Four half diagonals meet here as an
            // X, their outer ends 3 inside the chords; with L = 240 the first panel crosses at x =
            // 20.
            const Vec3 m{(x0 + x1) / 2, y, 20.5f};
            AddBeam(mesh, {x0, y, 3}, m, 1.8f, kSteelDark);
            AddBeam(mesh, {x1, y, 3}, m, 1.8f, kSteelDark);
            AddBeam(mesh, m, {x0, y, 38}, 1.8f, kSteelDark);
            AddBeam(mesh, m, {x1, y, 38}, 1.8f, kSteelDark);
        }
    }
}

void BuildArchBridgeModel(Mesh& mesh, float L) {
    AddClosedBox(mesh, {0, -24, -4}, {L, 24, 0}, kSteelDark);
    const float sides[2] = {27.0f, -27.0f};
    for (float y : sides) AddBeam(mesh, {0, y, -8}, {L, y, -8}, 5, kSteelMid);
    for (float y : sides) {
        AddBeam(mesh, {0, y, -18}, {0, y, 0}, 5, kSteelDark);
        AddBeam(mesh, {L, y, -18}, {L, y, 0}, 5, kSteelDark);
    }
    // Equal angle steps trace half an ellipse from (0, 0) to (L, 0), with point 7 as the crown at
    // 99.
    const auto rib = [&](int i, float y) {
        const float t = static_cast<float>(i) * kPi / 14;
        return Vec3{L / 2 * (1 - std::cos(t)), y, 99 * std::sin(t)};
    };
    for (float y : sides)
        for (int i = 0; i < 14; ++i) AddBeam(mesh, rib(i, y), rib(i + 1, y), 4, kSteelLight);
    // Uses the rib's curve with 8 steps, so each hanger ends 4 below the arch at its own x: the
    // middle one runs from 2 to 95.
    const auto hangerX = [&](int k) { return L / 2 * (1 - std::cos(static_cast<float>(k) * kPi / 8)); };
    for (float y : sides)
        for (int k = 1; k <= 7; ++k)
            AddBeam(mesh, {hangerX(k), y, 2}, {hangerX(k), y, 99 * std::sin(static_cast<float>(k) * kPi / 8) - 4},
                    1.8f, kSteelDark);
    for (float y : sides) {
        for (int j = 0; j < 8; ++j) {
            // The half step puts the apex between two hangers in angle, at half the arch's height
            // there.
            const float t = (static_cast<float>(j) + 0.5f) * kPi / 8;
            const Vec3 apex{L / 2 * (1 - std::cos(t)), y, 49.5f * std::sin(t)};
            // Seven hangers bound eight bays, so the outermost struts stand on the deck's ends.
            const float xa = j == 0 ? 0 : hangerX(j);
            const float xb = j + 1 == 8 ? L : hangerX(j + 1);
            AddBeam(mesh, {xa, y, 4}, apex, 1.5f, kSteelDark);
            AddBeam(mesh, {xb, y, 4}, apex, 1.5f, kSteelDark);
        }
    }
    // Cross braces join every second rib point. The crown, point 7, is skipped, and the first and
    // last braces lie at deck level.
    for (int i = 0; i <= 14; i += 2) {
        const Vec3 p = rib(i, 27);
        AddBeam(mesh, p, {p.x, -27, p.z}, 2.5f, kSteelDark);
    }
}

void BuildBridgeDeckModel(Mesh& mesh, const CatalogEntry& entry) {
    if (entry.radius <= 0) {
        BuildStraightDeck(mesh, static_cast<float>(entry.length));
    } else {
        BuildCurvedDeck(mesh, entry);
    }
}

void AddBridgePier(Mesh& mesh, float x, float y, float bottom, float top, float angle) {
    // Also catches a top below the bottom.
    if (top - bottom < 2) return;
    constexpr int kPoints = 18;
    Vec3 local[kPoints];
    // Two half circles of radius 11 around x = 7 and x = -7, nine points each. The edges from 8 to
    // 9 and from 17 to 0 form the straight sides.
    for (int i = 0; i < 9; ++i) {
        const float a = (-90.0f + 22.5f * static_cast<float>(i)) * kPi / 180;
        local[i] = {7 + 11 * std::cos(a), 11 * std::sin(a), 0};
        const float b = (90.0f + 22.5f * static_cast<float>(i)) * kPi / 180;
        local[9 + i] = {-7 + 11 * std::cos(b), 11 * std::sin(b), 0};
    }
    const float c = std::cos(angle), s = std::sin(angle);
    // Rotates without moving, so it serves outline points and normals alike.
    const auto turn = [&](Vec3 p) { return Vec3{p.x * c - p.y * s, p.x * s + p.y * c, 0}; };
    Vec3 world[kPoints];
    for (int i = 0; i < kPoints; ++i) world[i] = Vec3{x, y, 0} + turn(local[i]);
    const auto at = [](Vec3 p, float z) { return Vec3{p.x, p.y, z}; };
    for (int i = 0; i < kPoints; ++i) {
        const int j = (i + 1) % kPoints;
        const Vec3 mid = 0.5f * (local[i] + local[j]);
        const Vec3 n = turn(NormalisedOr(mid, {1, 0, 0}));
        // Integer division gives three bands of six faces: light, dark, light.
        const Rgb colour = (3 * i / kPoints) % 2 == 1 ? kPierDark : kPierLight;
        mesh.AddQuadFace(at(world[i], bottom), at(world[j], bottom), at(world[j], top), at(world[i], top), n, colour);
    }
    // The outline is convex, so a fan from point 0 covers it with 16 triangles.
    for (int j = 1; j <= 16; ++j) mesh.AddTriangleFace(at(world[0], top), at(world[j], top), at(world[j + 1], top), {0, 0, 1}, kPierTop);
}
