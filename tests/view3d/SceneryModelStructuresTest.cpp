#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SceneryModelTestSupport.h"
#include "view3d/SceneryModel.h"

namespace {

const Rgb kRoofBrown{0.40f, 0.22f, 0.14f};
const Rgb kSteelGrey{0.56f, 0.58f, 0.62f};
const Rgb kYellow{0.86f, 0.78f, 0.38f};
const Rgb kStoneLight{0.55f, 0.51f, 0.46f};
const Rgb kStoneDark{0.40f, 0.37f, 0.33f};

// Boxes by their place in each model, at the catalog sizes.
TEST(SceneryStructureModels, BoxesStandWhereTheyBelong) {
    const BoxRow rows[] = {
        // both sheds: the same two boxes to their own depth, ending at 46
        {"shed_1road", 300, 80, 20, {0, 300, 0, 80, 38, 46}, kRoofBrown, kRoofBrown},
        {"shed_2road", 300, 160, 20, {0, 300, 0, 160, 38, 46}, kRoofBrown, kRoofBrown},
        // the signal box cabin overhangs its base by 5 on both sides
        {"signal_box", 60, 50, 0, {5, 55, 0, 50, 0, 18}, {0.86f, 0.78f, 0.66f}, {0.55f, 0.32f, 0.24f}},
        {"signal_box", 60, 50, 20, {0, 60, 0, 50, 18, 34}, {0.76f, 0.74f, 0.70f}, {0.55f, 0.32f, 0.24f}},
        {"platform", 230, 60, 20, {0, 230, 52, 60, 12.05f, 12.15f}, kYellow, kYellow},
        {"platform_island", 460, 120, 40, {0, 460, 112, 120, 12.05f, 12.15f}, kYellow, kYellow},
        {"platform_island", 460, 120, 60, {113.5f, 116.5f, 36, 84, 12, 40}, kSteelGrey, kSteelGrey},
        {"platform_island", 460, 120, 100, {343.5f, 346.5f, 36, 84, 12, 40}, kSteelGrey, kSteelGrey},
        {"platform_island", 460, 120, 120, {69, 391, 33.6f, 86.4f, 40, 43}, kSteelGrey, {0.70f, 0.72f, 0.76f}},
        {"warehouse", 400, 200, 80, {300, 400, 0, 200, 42, 56}, kRoofBrown, kSteelGrey},
        {"water_tower", 50, 50, 40, {5, 45, 5, 45, 25, 47}, {0.32f, 0.40f, 0.55f}, {0.28f, 0.36f, 0.50f}},
        {"coaling_tower", 80, 80, 40, {24, 56, 24, 56, 46, 56}, kSteelGrey, kSteelGrey},
        // the portal's stones alternate from dark at the y = D springing to light at y = 0
        {"tunnel_portal_single", 40, 80, 40, {0, 40, 63.921721f, 72.958889f, 43.852989f, 51.852989f}, kStoneDark,
         kStoneDark},
        {"tunnel_portal_single", 40, 80, 60, {0, 40, 61.304812f, 70.34198f, 50.545948f, 58.545948f}, kStoneLight,
         kStoneLight},
        {"tunnel_portal_single", 40, 80, 260, {0, 40, 13.159744f, 22.196912f, 50.829952f, 58.829952f}, kStoneLight,
         kStoneLight},
        {"tunnel_portal_single", 40, 80, 280, {0, 40, 35, 45, 56, 62}, {0.62f, 0.57f, 0.50f}, {0.62f, 0.57f, 0.50f}},
        {"tunnel_portal_single", 40, 80, 300, {-40, 30, 14.9f, 65.1f, 0, 69.6f}, {0.045f, 0.04f, 0.035f},
         {0.045f, 0.04f, 0.035f}},
        // the truss bridge's posts go in pairs, near then far
        {"bridge_truss", 188, 80, 100, {-2, 2, 8, 14, 0, 37}, {0.35f, 0.38f, 0.42f}, {0.30f, 0.33f, 0.37f}},
        {"bridge_truss", 188, 80, 120, {-2, 2, 66, 72, 0, 37}, {0.35f, 0.38f, 0.42f}, {0.30f, 0.33f, 0.37f}},
        {"bridge_truss", 188, 80, 280, {186, 190, 66, 72, 0, 37}, {0.35f, 0.38f, 0.42f}, {0.30f, 0.33f, 0.37f}},
        {"bridge_truss", 188, 80, 320, {182, 188, 8, 72, 0, 37}, {0.30f, 0.33f, 0.37f}, {0.30f, 0.33f, 0.37f}},
        {"viaduct_pier", 40, 60, 40, {6, 34, 10, 50, 58, 66}, {0.72f, 0.69f, 0.64f}, {0.72f, 0.69f, 0.64f}},
        {"viaduct_pier", 40, 60, 60, {0, 40, 4, 56, 66, 76}, {0.68f, 0.65f, 0.60f}, {0.72f, 0.69f, 0.64f}},
        // the last pilaster reaches 8 beyond the far face
        {"retaining_wall", 188, 30, 120, {185, 191, 0, 38, 0, 48}, {0.52f, 0.49f, 0.45f}, {0.50f, 0.47f, 0.43f}},
    };
    ExpectBoxRows(rows, std::size(rows), BuildSceneryModel);
}

TEST(SceneryStructureModels, TurntablePitFacesItsCentre) {
    const Mesh mesh = BuildSceneryModel(CatalogSceneryEntry("74861"));
    ASSERT_TRUE(IsValidMesh(mesh));
    EXPECT_EQ(mesh.VertexCount(), 136u);
    const Bounds3 pit = VertexBounds(mesh, 0, 96);
    EXPECT_NEAR(pit.max.x, 0.92f * 139, 1e-3);
    EXPECT_FLOAT_EQ(pit.min.z, -8);
    EXPECT_FLOAT_EQ(pit.max.z, 0);
    for (uint32_t q = 0; q < 24; ++q) {
        const uint32_t v = 4 * q;
        const Vec3 centre = 0.25f * (mesh.Position(v) + mesh.Position(v + 1) + mesh.Position(v + 2) +
                                     mesh.Position(v + 3));
        const Vec3 n = mesh.Normal(v);
        EXPECT_NEAR(Length(n), 1.0f, 1e-5) << q;
        EXPECT_NEAR(n.z, 0.0f, 1e-6) << q;
        EXPECT_LT(Dot(n, Vec3{centre.x, centre.y, 0}), -0.99f * Length(Vec3{centre.x, centre.y, 0})) << q;
    }
    EXPECT_TRUE(HasItemBounds(VertexBounds(mesh, 96, 20), {0, 278, 135, 143, 0, 3}, 278, 278));
    EXPECT_TRUE(HasItemBounds(VertexBounds(mesh, 116, 20), {133, 145, 133, 145, 0, 4}, 278, 278));
}

TEST(SceneryStructureModels, RoundhouseStallsTurnButKeepTheirNormals) {
    const Mesh mesh = BuildSceneryModel(CatalogSceneryEntry("72886"));
    ASSERT_TRUE(IsValidMesh(mesh));
    ASSERT_EQ(mesh.VertexCount(), 264u);
    const float centreY = 349.6f + 343.0f / 2;  // turntable centre, beyond the top edge
    const uint32_t stall = 88;                  // 17 quads and the vent's 20 vertices each
    const uint32_t door = 5 * 4;

    // The middle stall: its door at r = 372 faces +Y, toward the turntable.
    const Bounds3 middleDoor = VertexBounds(mesh, stall + door, 4);
    EXPECT_NEAR(middleDoor.min.y, centreY - 372, 1e-3);
    EXPECT_NEAR(middleDoor.max.y, centreY - 372, 1e-3);
    EXPECT_NEAR(middleDoor.min.x, -30, 1e-3);
    EXPECT_NEAR(middleDoor.max.z, 60, 1e-3);
    EXPECT_TRUE(SameColour(mesh.Colour(stall + door), {0.86f, 0.86f, 0.84f}));

    // The first stall at -12 degrees: turned corners, unturned normals.
    const float theta = -12.0f * std::numbers::pi_v<float> / 180.0f;
    const Vec3 floor0 = mesh.Position(0);  // (t, r) = (50, 368)
    EXPECT_NEAR(floor0.x, 368 * std::sin(theta) + 50 * std::cos(theta), 1e-3);
    EXPECT_NEAR(floor0.y, centreY - 368 * std::cos(theta) + 50 * std::sin(theta), 1e-3);
    for (uint32_t s = 0; s < 3; ++s) {
        const Vec3 n = mesh.Normal(s * stall + door);
        EXPECT_EQ(n.x, 0.0f);
        EXPECT_EQ(n.y, 1.0f);
    }

    // Each vent sits on its stall's axis at r = 618, on the roof, and is not turned.
    EXPECT_TRUE(HasItemBounds(VertexBounds(mesh, stall + 68, 20), {179, 207, 246.4f, 290.4f, 115, 129}, 386, 343));
    const Bounds3 firstVent = VertexBounds(mesh, 68, 20);
    EXPECT_NEAR(firstVent.max.x - firstVent.min.x, 28, 1e-3);
    EXPECT_NEAR(0.5f * (firstVent.min.x + firstVent.max.x), 618 * std::sin(theta), 1e-3);
    EXPECT_NEAR(0.5f * (firstVent.min.y + firstVent.max.y), centreY - 618 * std::cos(theta), 1e-3);
}

TEST(SceneryStructureModels, PiersAreEllipticCylindersOfTheirHeight) {
    const struct {
        const char* id;
        float height;
    } cases[] = {{"pier_7250", 2.5f}, {"pier_7251", 3}, {"pier_7252", 6}, {"pier_7253", 30}, {"pier_other", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Mesh mesh = BuildSceneryModel(MakeSceneryEntry(c.id, 70, 34));
        ASSERT_TRUE(IsValidMesh(mesh));
        ASSERT_EQ(mesh.VertexCount(), 192u);  // 24 side quads, then 24 top quads
        EXPECT_FLOAT_EQ(MeshBounds(mesh).max.z, c.height);
        EXPECT_TRUE(NormalsPointAwayFrom(mesh, {0, 0, c.height / 2}, 0, 24 * 6));
        for (uint32_t q = 0; q < 24; ++q) {
            const Vec3 n = mesh.Normal(4 * q);
            const Rgb expected = n.y > 0 ? Rgb{0.55f, 0.56f, 0.59f} : Rgb{0.66f, 0.67f, 0.69f};
            EXPECT_TRUE(SameColour(mesh.Colour(4 * q), expected)) << "side " << q;
            const uint32_t top = 96 + 4 * q;
            EXPECT_EQ(mesh.Normal(top).z, 1.0f);
            EXPECT_FLOAT_EQ(mesh.Position(top).x, 0.0f);
            EXPECT_FLOAT_EQ(VertexBounds(mesh, top, 4).min.z, c.height);
        }
        const Bounds3 b = MeshBounds(mesh);
        EXPECT_NEAR(b.max.x, 35, 1e-3);
        EXPECT_NEAR(b.min.y, -17, 1e-3);
    }
}

// The track bridges centred along their length and mirrored into the model
// frame: mirrored normals still point out of the deck slab (its first six faces).
TEST(SceneryStructureModels, SceneryBridgesKeepOutwardNormals) {
    for (const char* id : {"bridge_truss_scenery", "bridge_arch_scenery"}) {
        SCOPED_TRACE(id);
        const Mesh mesh = BuildSceneryModel(CatalogSceneryEntry(id));
        ASSERT_TRUE(IsValidMesh(mesh));
        EXPECT_TRUE(NormalsPointAwayFrom(mesh, {0, 0, -2}, 0, 36));
        const Bounds3 slab = MeshBounds(mesh, 0, 36);
        EXPECT_FLOAT_EQ(slab.min.x, -slab.max.x);
        EXPECT_FLOAT_EQ(slab.min.y, -slab.max.y);
    }
}

}  // namespace
