#include <gtest/gtest.h>

#include "SceneryModelTestSupport.h"
#include "view3d/SceneryModel.h"

namespace {

constexpr uint32_t kBox = 20;

// The Z entries are the H0 models scaled by the width ratio: the model frame is
// centred, so every position scales about the origin; the rest is equal.
TEST(SceneryBuildingModels, ZEntriesAreTheH0ModelsScaled) {
    const struct {
        const char* h0;
        const char* z;
    } pairs[] = {{"station_small", "station_small_z"},
                 {"station_large", "station_large_z"},
                 {"church_130490", "church_z_282775"},
                 {"row_house", "row_house_z"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.z);
        const SceneryCatalogEntry h0Entry = CatalogSceneryEntry(p.h0);
        const SceneryCatalogEntry zEntry = CatalogSceneryEntry(p.z);
        const Mesh h0 = BuildSceneryModel(h0Entry);
        const Mesh z = BuildSceneryModel(zEntry);
        ASSERT_EQ(z.positions.size(), h0.positions.size());
        EXPECT_EQ(z.indices, h0.indices);
        EXPECT_EQ(z.colours, h0.colours);
        EXPECT_EQ(z.normals, h0.normals);
        const auto ratio = static_cast<float>(zEntry.width / h0Entry.width);
        for (std::size_t i = 0; i < h0.positions.size(); ++i) {
            ASSERT_NEAR(z.positions[i], ratio * h0.positions[i], 1e-3f) << "float " << i;
        }
    }
}

TEST(SceneryBuildingModels, PartsStandWhereTheyBelong) {
    const Rgb render{0.70f, 0.66f, 0.58f};
    const Rgb stone{0.62f, 0.61f, 0.60f};
    const Rgb frame{0.74f, 0.71f, 0.64f};
    const Rgb pane{0.28f, 0.34f, 0.40f};
    const Rgb trim{0.80f, 0.77f, 0.69f};
    const BoxRow rows[] = {
        // the large station's first 20 vertices are its left wing
        {"station_large", 550, 185, 0, {0, 130, 70, 185, 0, 32}, render, {0.74f, 0.70f, 0.62f}},
        // the church cross, at s = 1 and at the Z entry's s = 110 / 240 (its top at 155.8)
        {"church_130490", 240, 129, 884, {167, 169, 82, 84, 325, 340}, stone, stone},
        {"church_z_282775", 110, 59.125, 884, {167 * 110.f / 240, 169 * 110.f / 240, 82 * 110.f / 240,
                                                 84 * 110.f / 240, 325 * 110.f / 240, 340 * 110.f / 240},
         stone, stone},
        {"church_130490", 240, 129, 904, {163, 173, 82, 84, 333, 335}, stone, stone},
        // a front window (wall y = 0, side -1): frame in the wall, pane in front of it
        {"row_house", 100, 80, 7 * kBox, {7.5f, 16.5f, 0, 1.2f, 12, 30}, frame, frame},
        {"row_house", 100, 80, 8 * kBox, {8.5f, 15.5f, -0.6f, 0, 13, 29}, pane, pane},
        {"row_house", 100, 80, 9 * kBox, {7, 17, 0, 1.6f, 11, 12.5f}, trim, trim},
        // a back window (wall y = 80, side +1): frame, pane and sill stand out
        {"row_house", 100, 80, 13 * kBox, {7.5f, 16.5f, 80, 81.2f, 12, 30}, frame, frame},
        {"row_house", 100, 80, 14 * kBox, {8.5f, 15.5f, 80.6f, 81.2f, 13, 29}, pane, pane},
        {"row_house", 100, 80, 15 * kBox, {7, 17, 80, 81.6f, 11, 12.5f}, trim, trim},
        // the last front/back window pair sits at a = 88; then the end walls
        {"row_house", 100, 80, (7 + 4 * 4 * 3 + 3) * kBox, {83.5f, 92.5f, 0, 1.2f, 32, 50}, frame, frame},
        {"row_house", 100, 80, (7 + 20 * 3 + 1) * kBox, {-0.6f, 0, 12.5f, 19.5f, 13, 29}, pane, pane},
        {"row_house", 100, 80, (7 + 31 * 3 + 1) * kBox, {100.6f, 101.2f, 60.5f, 67.5f, 33, 49}, pane, pane},
        // on the Z entry the same pane, scaled: from -0.6 s to 0
        {"row_house_z", 39.54545454545455, 31.636363636363637, 8 * kBox,
         {8.5f * 0.39545455f, 15.5f * 0.39545455f, -0.6f * 0.39545455f, 0, 13 * 0.39545455f, 29 * 0.39545455f}, pane,
         pane},
        // the small station's fourth upper front window reaches past the main block
        // (after 8 boxes, 3 gable roofs of 16 vertices, 2 chimneys and 3 windows of 3 boxes)
        {"station_small", 308, 140, 408,
         {212, 217, 18, 19, 28, 54}, {0.43f, 0.51f, 0.57f}, {0.43f, 0.51f, 0.57f}},
    };
    ExpectBoxRows(rows, std::size(rows), BuildSceneryModel);
}

TEST(SceneryBuildingModels, RoofsInTableOrder) {
    const Rgb roofRed{0.55f, 0.27f, 0.22f};
    const Rgb roofBrown{0.40f, 0.20f, 0.16f};
    // Large station: after the wing box comes its roof block (20 vertices):
    // four slopes from the eaves at 32 to a top inset by 0.2 x 115 = 23.
    const Mesh station = BuildSceneryModel(CatalogSceneryEntry("station_large"));
    ASSERT_TRUE(IsValidMesh(station));
    EXPECT_TRUE(HasItemBounds(VertexBounds(station, kBox, 20), {0, 130, 70, 185, 32, 50}, 550, 185));
    EXPECT_TRUE(HasItemBounds(VertexBounds(station, kBox + 16, 4), {23, 107, 93, 162, 50, 50}, 550, 185));
    EXPECT_TRUE(SameColour(station.Colour(kBox), roofRed));      // Ya slope
    EXPECT_TRUE(SameColour(station.Colour(kBox + 4), roofBrown));  // x1 slope
    EXPECT_TRUE(SameColour(station.Colour(kBox + 16), roofRed));   // flat top

    // Church nave roof (after plinth and nave): the slope toward the top edge
    // takes the light colour and leans toward +Y; the gables are dark.
    const Mesh church = BuildSceneryModel(CatalogSceneryEntry("church_130490"));
    const uint32_t roof = 2 * kBox;
    EXPECT_TRUE(SameColour(church.Colour(roof), {0.30f, 0.31f, 0.34f}));
    EXPECT_GT(church.Normal(roof).y, 0.0f);
    EXPECT_TRUE(SameColour(church.Colour(roof + 8), {0.22f, 0.23f, 0.26f}));
    EXPECT_TRUE(HasItemBounds(VertexBounds(church, roof, 16), {0, 140, 20, 100, 92, 154}, 240, 129));
}

}  // namespace
