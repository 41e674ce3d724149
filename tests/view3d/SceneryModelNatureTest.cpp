#include <gtest/gtest.h>

#include "SceneryModelTestSupport.h"
#include "view3d/SceneryModel.h"

namespace {

const Rgb kAsphalt{0.38f, 0.38f, 0.38f};
const Rgb kLine{0.9f, 0.9f, 0.9f};
const Rgb kTrunk{0.40f, 0.28f, 0.16f};
const Rgb kRed{0.85f, 0.18f, 0.18f};
const Rgb kGreen{0.30f, 0.78f, 0.32f};
const Rgb kUnlit{0.30f, 0.30f, 0.30f};
const Rgb kWhite{0.92f, 0.92f, 0.92f};
const Rgb kGrey{0.30f, 0.30f, 0.32f};

constexpr uint32_t kBox = 20;            // vertices of one box
constexpr uint32_t kSphere8 = 8 * 8 * 8;  // vertices of a sphere of 8 rings

TEST(SceneryNatureModels, BoxesStandWhereTheyBelong) {
    const BoxRow rows[] = {
        {"road_straight", 188, 60, 0, {0, 188, 0, 60, 0, 2}, kAsphalt, kAsphalt},
        {"crossing_2track", 120, 160, 2 * kBox, {0, 120, 104, 118, 2, 3}, {0.18f, 0.18f, 0.18f}, {0.18f, 0.18f, 0.18f}},
        // the eleventh bay line lies on the right edge of a lot 250 wide...
        {"parking_lot", 250, 120, 11 * kBox, {250, 251, 0, 120, 2, 2.5f}, kLine, kLine},
        // ...and past the edge of a narrower one
        {"parking_lot", 100, 50, 11 * kBox, {250, 251, 0, 50, 2, 2.5f}, kLine, kLine},
        {"ped_zone", 115, 57, 2 * kBox, {85, 105, 20, 25, 3, 7}, {0.58f, 0.42f, 0.24f}, {0.58f, 0.42f, 0.24f}},
        // tree-group trunks are whole millimetres, cut: 0.6 x 28 = 16.8 gives 16
        {"tree_group", 115, 80, 0, {20.5f, 23.5f, 38.5f, 41.5f, 0, 13}, kTrunk, kTrunk},
        {"tree_group", 115, 80, kBox + kSphere8, {56, 59, 34.5f, 37.5f, 0, 16}, kTrunk, kTrunk},
        {"tree_group", 115, 80, 2 * (kBox + kSphere8), {93.5f, 96.5f, 38.5f, 41.5f, 0, 10}, kTrunk, kTrunk},
        {"tree_lg_dec", 57, 57, 0, {26.5f, 30.5f, 26.5f, 30.5f, 0, 20}, kTrunk, kTrunk},
        // wheel axles stand out of the body: 2 each side for the car, 1 for the truck
        {"car", 50, 20, 2 * kBox, {4, 11, 2, 18, 0, 4}, {0.15f, 0.15f, 0.15f}, {0.20f, 0.20f, 0.20f}},
        {"car", 50, 20, 3 * kBox, {39, 46, 2, 18, 0, 4}, {0.15f, 0.15f, 0.15f}, {0.20f, 0.20f, 0.20f}},
        {"truck", 80, 25, 4 * kBox, {52, 59, 1, 24, 0, 5}, {0.15f, 0.15f, 0.15f}, {0.20f, 0.20f, 0.20f}},
        {"truck", 80, 25, kBox, {22, 80, 3, 22, 0, 13}, {0.62f, 0.62f, 0.62f}, {0.66f, 0.64f, 0.62f}},
    };
    ExpectBoxRows(rows, std::size(rows), BuildSceneryModel);
}

TEST(SceneryNatureModels, CrownsSitOverTheirTrunks) {
    // The large tree's second crown: 6 toward +X and 4 toward +Y of the centre.
    const Mesh large = BuildSceneryModel(CatalogSceneryEntry("tree_lg_dec"));
    const Bounds3 second = VertexBounds(large, kBox + 8 * 100, kSphere8);
    EXPECT_NEAR(0.5f * (second.min.x + second.max.x), 6, 1e-3);
    EXPECT_NEAR(0.5f * (second.min.y + second.max.y), 4, 1e-3);
    EXPECT_NEAR(second.min.z, 14, 1e-3);

    // Tree-group crowns at 0.65 of each tree's height, over the trunk.
    const Mesh group = BuildSceneryModel(CatalogSceneryEntry("tree_group"));
    const struct {
        float x, y, crown, centreZ;
    } crowns[] = {{-35.5f, 0, 14, 14.3f}, {0, 4, 18, 18.2f}, {37.5f, 0, 12, 11.7f}};
    for (uint32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Bounds3 c = VertexBounds(group, k * (kBox + kSphere8) + kBox, kSphere8);
        EXPECT_NEAR(0.5f * (c.min.x + c.max.x), crowns[k].x, 1e-3);
        EXPECT_NEAR(0.5f * (c.min.y + c.max.y), crowns[k].y, 1e-3);
        EXPECT_NEAR(c.max.z, crowns[k].centreZ + crowns[k].crown, 1e-3);
    }
}

// Lamps: the box order is base, mast, number plate, head, upper lamp, lower lamp.
TEST(SceneryNatureModels, ColourLightLampsFollowTheAspectInTheId) {
    const struct {
        const char* id;
        double size;
        Rgb upper, lower;
    } cases[] = {
        {"signal_color_stop", 20, kRed, kUnlit},
        {"signal_color_clear", 20, kUnlit, kGreen},
        {"signal_z_color_stop", 12, kRed, kUnlit},
        {"signal_z_color_clear", 12, kUnlit, kGreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Mesh mesh = BuildSceneryModel(CatalogSceneryEntry(c.id));
        ASSERT_EQ(mesh.VertexCount(), 6 * kBox);
        EXPECT_TRUE(SameColour(mesh.Colour(4 * kBox), c.upper));
        EXPECT_TRUE(SameColour(mesh.Colour(5 * kBox), c.lower));
        const float s = static_cast<float>(c.size) / 10;
        const float a = static_cast<float>(c.size) / 2;
        // Upper lamp at 68s, standing 0.3s out of the head's -X face.
        const float W = static_cast<float>(c.size);
        EXPECT_TRUE(HasItemBounds(VertexBounds(mesh, 4 * kBox, kBox),
                                  {a - 2.3f * s, a - 2 * s, a - 0.8f * s, a + 0.8f * s, 68 * s, 69.6f * s}, W, W));
        EXPECT_TRUE(HasItemBounds(VertexBounds(mesh, 3 * kBox, kBox),
                                  {a - 2 * s, a + 2 * s, a - 2.5f * s, a + 2.5f * s, 60 * s, 72 * s}, W, W));
    }
}

// Semaphores of a made-up width 10 (s = 1) and the catalog's own (s = 2 and 1.2).
// Boxes: base, nine mast segments, finial, then the arm.
TEST(SceneryNatureModels, SemaphoreMastAndArm) {
    for (double size : {10.0, 20.0, 12.0}) {
        SCOPED_TRACE(size);
        const auto W = static_cast<float>(size);
        const float s = W / 10, R = W / 2, x0 = R - 0.75f * s;
        const Mesh stop = BuildSceneryModel(MakeSceneryEntry("signal_semaphore_stop", size, size));
        ASSERT_TRUE(IsValidMesh(stop));
        ASSERT_EQ(stop.VertexCount(), 14 * kBox);
        for (uint32_t k = 0; k < 9; ++k) {
            EXPECT_TRUE(SameColour(stop.Colour((1 + k) * kBox), k % 2 == 0 ? kWhite : kRed)) << k;
        }
        EXPECT_NEAR(VertexBounds(stop, 9 * kBox, kBox).max.z, 72 * s, 1e-4);  // mast top
        EXPECT_TRUE(HasItemBounds(VertexBounds(stop, 10 * kBox, kBox),
                                  {R - 1.5f * s, R + 1.5f * s, R - 1.5f * s, R + 1.5f * s, 75 * s, 79 * s}, W, W));
        EXPECT_TRUE(SameColour(stop.Colour(10 * kBox), kGrey));
        EXPECT_TRUE(HasItemBounds(VertexBounds(stop, 11 * kBox, kBox),
                                  {x0, x0 + 1.5f * s, R + 2 * s, R + 18 * s, 75.5f * s, 78.5f * s}, W, W));
        EXPECT_TRUE(SameColour(stop.Colour(11 * kBox), kRed));
        EXPECT_TRUE(HasItemBounds(VertexBounds(stop, 12 * kBox, kBox),
                                  {x0 - 0.1f * s, x0 + 1.6f * s, R + 4 * s, R + 16 * s, 76.5f * s, 77.5f * s}, W, W));
        EXPECT_TRUE(HasItemBounds(VertexBounds(stop, 13 * kBox, kBox),
                                  {x0, x0 + 1.5f * s, R + 18 * s, R + 22 * s, 75 * s, 79 * s}, W, W));

        // Raised: six steps, each 0.7 q above the one before, then the end plate.
        const Mesh clear = BuildSceneryModel(MakeSceneryEntry("signal_z_semaphore_clear", size, size));
        ASSERT_EQ(clear.VertexCount(), 18 * kBox);
        const float q = 16 * s / 6;
        EXPECT_NEAR(VertexBounds(clear, 11 * kBox, kBox).min.z, 75.5f * s, 1e-4);
        EXPECT_NEAR(VertexBounds(clear, 16 * kBox, kBox).min.z, 75.5f * s + 3.5f * q, 1e-4);
        EXPECT_TRUE(HasItemBounds(VertexBounds(clear, 16 * kBox, kBox),
                                  {x0, x0 + 1.5f * s, R + 2 * s + 5 * q, R + 2 * s + 6.1f * q, 75.5f * s + 3.5f * q,
                                   78.5f * s + 3.5f * q},
                                  W, W));
        EXPECT_TRUE(HasItemBounds(VertexBounds(clear, 17 * kBox, kBox),
                                  {x0, x0 + 1.5f * s, R + 16 * s, R + 20 * s, 75 * s + 4.2f * q, 79 * s + 4.2f * q}, W,
                                  W));
        EXPECT_TRUE(SameColour(clear.Colour(17 * kBox), kWhite));
    }
}

}  // namespace
