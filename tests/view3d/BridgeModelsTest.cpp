/*
 * Checks the generated meshes of truss and arch bridges, bridge decks and piers. Each test builds
 * a model into an empty mesh and examines vertex counts, bounds, normals and the centres of chosen
 * parts. Parts are found by their position in the vertex list, so the expectations depend on the
 * order in which the builders emit boxes and beams. Reordering parts breaks these tests even when
 * the shape stays the same.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MeshTestSupport.h"
#include "support/MeshCheck.h"
#include "view3d/BridgeModels.h"

using namespace mesh_test;

namespace {

// Six faces with four vertices each; faces share none, so each can have its own normal. PartCentre
// writes 24 directly and so relies on boxes and beams having the same count.
constexpr uint32_t kBoxVertices = 24;
constexpr uint32_t kBeamVertices = 24;

// Centre of the n-th beam (or box) of 24 vertices after `first` vertices.
Vec3 PartCentre(const Mesh& mesh, uint32_t first, uint32_t n) {
    // Each corner appears once in each of the three faces that meet there, so the plain average is
    // the centre of the part.
    Vec3 sum;
    for (uint32_t v = first + n * 24; v < first + (n + 1) * 24; ++v) sum = sum + mesh.Position(v);
    return (1.0f / 24) * sum;
}

TEST(BridgeModels, TrussHasSixPanelsAtAnyLength) {
    for (float L : {110.0f, 188.3f, 360.0f}) {
        SCOPED_TRACE(L);
        Mesh mesh;
        BuildTrussBridgeModel(mesh, L);
        ASSERT_TRUE(IsValidMesh(mesh));
        // Each side has 4 beams followed by 6 panels of 4 braces, which makes 28. With the one box
        // that gives 24 + 2 * 28 * 24 = 1368 vertices.
        EXPECT_EQ(mesh.VertexCount(), kBoxVertices + 2 * 28 * kBeamVertices);
        // The first 36 indices are the box: six faces of two triangles.
        EXPECT_TRUE(NormalsPointAwayFrom(mesh, {L / 2, 0, -2}, 0, 36));
        EXPECT_TRUE(NormalsPerpendicularToFaces(mesh));
        // Beams 4.. of the first side are the braces, four per panel.
        for (int k = 0; k < 6; ++k) {
            const Vec3 brace = PartCentre(mesh, kBoxVertices, 4 + 4 * static_cast<uint32_t>(k));
            // The first brace of panel k runs from the panel's start to its middle. For L = 360
            // and k = 0 that is 0 to 30, with its centre at 15.
            EXPECT_NEAR(brace.x, (k * L / 6 + (k + 0.5f) * L / 6) / 2, 1e-3f);
            EXPECT_NEAR(brace.y, -26, 1e-4f);
        }
        const Bounds3 b = MeshBounds(mesh);
        EXPECT_NEAR(b.max.z, 44.5f, 1e-4f);
        EXPECT_NEAR(b.min.z, -4, 1e-4f);
    }
}

TEST(BridgeModels, ArchRisesTheSameAtAnyLength) {
    for (float L : {110.0f, 360.0f}) {
        SCOPED_TRACE(L);
        Mesh mesh;
        BuildArchBridgeModel(mesh, L);
        ASSERT_TRUE(IsValidMesh(mesh));
        EXPECT_EQ(mesh.VertexCount(), kBoxVertices + 88 * kBeamVertices);
        EXPECT_TRUE(NormalsPerpendicularToFaces(mesh));
        // Beams 6..19 are the +27 rib; its middle beams meet at the crown (L/2, 99).
        const Vec3 a = PartCentre(mesh, kBoxVertices, 6 + 6);
        // The rib has 14 beams, so its seventh and eighth, 12 and 13 overall, lie on either side
        // of the crown and their centres average to L/2.
        const Vec3 b = PartCentre(mesh, kBoxVertices, 6 + 7);
        EXPECT_NEAR((a.x + b.x) / 2, L / 2, 1e-3f);
        EXPECT_NEAR(a.y, 27, 1e-4f);
        EXPECT_GT(a.z, 95.0f);
        const Bounds3 box = MeshBounds(mesh);
        EXPECT_NEAR(box.min.z, -18, 1e-3f);  // the end posts' feet
        EXPECT_NEAR(box.max.z, 99 + 4, 0.1f);
        // The last eight beams cross from +27 to -27.
        const Vec3 cross = PartCentre(mesh, kBoxVertices, 87);
        // Beam 87 is the last of 88. Running from +27 to -27, it has its centre at y = 0.
        EXPECT_NEAR(cross.y, 0, 1e-4f);
        EXPECT_NEAR(cross.x, L, 1e-3f);
    }
}

TEST(BridgeModels, DeckSegmentsAndPosts) {
    struct Case {
        double radius, angle;
        int segments;  // 0: straight deck
    };
    const Case cases[] = {{0, 0, 0}, {360, 30, 12}, {360, 15, 12}, {145, 45, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        CatalogEntry e = c.radius > 0 ? MakeCurveEntry(kMarklinC, "d", "d", c.radius, c.angle)
                                      : MakeStraightEntry(kMarklinC, "d", "d", 180);
        e.bridge = true;
        Mesh mesh;
        BuildBridgeDeckModel(mesh, e);
        ASSERT_TRUE(IsValidMesh(mesh));
        const uint32_t n = static_cast<uint32_t>(c.segments);
        const Rgb post{0.42f, 0.44f, 0.48f};
        // Posts have a colour of their own, and each is a box of six quads.
        const size_t posts = QuadsOfColour(mesh, post).size() / 6;
        if (c.segments == 0) {
            EXPECT_EQ(posts, 14u);
            EXPECT_EQ(mesh.VertexCount(), kBoxVertices + 14 * kBoxVertices + 24 * kBeamVertices);
            EXPECT_NEAR(MeshBounds(mesh).min.z, -3, 1e-5f);
        } else {
            // Posts stand in pairs at both ends of every segment, and neighbours share a pair: 12
            // segments have 13 borders and so 26 posts.
            EXPECT_EQ(posts, 2 * (n + 1));
            EXPECT_EQ(mesh.VertexCount(), 16 * n + 2 * (n + 1) * kBoxVertices + 4 * n * kBeamVertices);
            // The slab follows the curve out to connector 1.
            const Vec3 end = 0.5f * (mesh.Position(16 * (n - 1) + 1) + mesh.Position(16 * (n - 1) + 2));
            // The last segment starts at vertex 16 * (n - 1). The midpoint of its vertices 2 and 3
            // is the deck's centre at the far end.
            const Vec3 endCentre = 0.5f * (mesh.Position(16 * (n - 1) + 2) + mesh.Position(16 * (n - 1) + 3));
            EXPECT_NEAR(endCentre.x, e.connectors[1].x, 0.05);
            EXPECT_NEAR(endCentre.y, e.connectors[1].y, 0.05);
            (void)end;
        }
        // Boxes and beams are lit from outside.
        EXPECT_TRUE(NormalsPerpendicularToFaces(mesh, 0, kAllIndices, c.segments ? 2.0f : 0.01f));
    }
}

TEST(BridgeModels, PierHeightsFootprintAndNormals) {
    // A pier shorter than 2 mm is left out entirely; exactly 2 is built.
    for (const auto& [height, built] : {std::pair{1.9f, false}, std::pair{2.0f, true}}) {
        Mesh mesh;
        AddBridgePier(mesh, 0, 0, 10, 10 + height, 0);
        EXPECT_EQ(mesh.VertexCount(), built ? 18u * 4u + 16u * 3u : 0u) << height;
    }
    Mesh straight;
    AddBridgePier(straight, 0, 0, 0, 50, 0);
    ASSERT_TRUE(IsValidMesh(straight));
    const Bounds3 b = MeshBounds(straight);
    EXPECT_NEAR(b.min.x, -18, 1e-4f);
    EXPECT_NEAR(b.max.x, 18, 1e-4f);
    EXPECT_NEAR(b.max.y, 11, 1e-4f);

    Mesh turned;
    AddBridgePier(turned, 100, -40, 20, 80, 1.1f);
    ASSERT_TRUE(IsValidMesh(turned));
    EXPECT_TRUE(NormalsPointAwayFrom(turned, {100, -40, 50}));
    // The long side lies along the angle.
    const Vec3 tip = turned.Position(0);  // (7, -11) turned
    // The corner (7, -11) is rotated by 1.1 radians and then moved by (100, -40), which gives x of
    // about 112.98.
    EXPECT_NEAR(tip.x, 100 + 7 * std::cos(1.1f) + 11 * std::sin(1.1f), 1e-3f);
    // Edges 6..11 take the darker stone.
    EXPECT_TRUE(SameColour(turned.Colour(6 * 4), {0.50f, 0.46f, 0.42f}));
    // Edges 5 and 12 are the neighbours of the dark range, so both of its limits are checked. Each
    // edge takes four vertices.
    EXPECT_TRUE(SameColour(turned.Colour(5 * 4), {0.62f, 0.58f, 0.54f}));
    EXPECT_TRUE(SameColour(turned.Colour(12 * 4), {0.62f, 0.58f, 0.54f}));
}

}  // namespace
