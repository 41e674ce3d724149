/*
 * Checks the model of each catalog item against one table of face counts and bounding boxes. The
 * first test walks the table, looks each id up in the catalog, builds its mesh and compares the
 * two. The second walks the catalog and asks that each id be in the table, so neither can gain an
 * item alone. A new catalog entry therefore needs a table row and a new total in the second test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneryModelTestSupport.h"
#include "view3d/SceneryModel.h"

namespace {

// Worked out by hand from each model's parts at the catalog size: the number of
// faces (boxes 5, roofs 4 or 5, a sphere of N rings 2N², a cone of N sides 2N)
// and the model-frame bounding box.
struct ExpectedModel {
    // Used both for the catalog lookup and as the trace label, so it must match the catalog id
    // exactly.
    const char* id;
    // For example tree_sm_dec is a trunk box and a sphere of 8 rings: 5 + 2 x 64 = 133.
    std::size_t faces;
    // The origin is the centre of the footprint and Y is flipped from the item frame. Parts may
    // pass the footprint: the last line of the 250 wide parking lot ends at 251, so maxX is 251 -
    // 125 = 126.
    float minX, maxX, minY, maxY, minZ, maxZ;
};

const ExpectedModel kExpectedModels[] = {
    {"platform", 10, -115, 115, -30, 30, 0, 12.15f},
    {"platform_island", 35, -230, 230, -60, 60, 0, 43},
    {"station_small", 251, -154, 154, -71, 52.5f, 0, 100},
    {"station_small_z", 251, -60.9f, 60.9f, -28.077273f, 20.761364f, 0, 39.545455f},
    {"station_large", 417, -275, 275, -94, 76.5f, 0, 110},
    {"station_large_z", 417, -108.75f, 108.75f, -37.172727f, 30.252273f, 0, 43.5f},
    {"signal_box", 10, -30, 30, -25, 25, 0, 34},
    {"shed_1road", 10, -150, 150, -40, 40, 0, 46},
    {"shed_2road", 10, -150, 150, -80, 80, 0, 46},
    {"goods_shed", 10, -100, 100, -40, 40, 0, 35},
    {"warehouse", 25, -200, 200, -100, 100, 0, 56},
    {"signal_semaphore_stop", 70, -6, 6, -44, 6, 0, 158},
    {"signal_semaphore_clear", 90, -6, 6, -40, 6, 0, 180.4f},
    {"signal_color_stop", 30, -6, 6, -6, 6, 0, 144},
    {"signal_color_clear", 30, -6, 6, -6, 6, 0, 144},
    {"signal_z_semaphore_stop", 70, -3.6f, 3.6f, -26.4f, 3.6f, 0, 94.8f},
    {"signal_z_semaphore_clear", 90, -3.6f, 3.6f, -24, 3.6f, 0, 108.24f},
    {"signal_z_color_stop", 30, -3.6f, 3.6f, -3.6f, 3.6f, 0, 86.4f},
    {"signal_z_color_clear", 30, -3.6f, 3.6f, -3.6f, 3.6f, 0, 86.4f},
    {"bridge_truss_scenery", 342, -96.5f, 96.5f, -29.5f, 29.5f, -4, 44.5f},
    {"bridge_arch_scenery", 534, -185, 185, -32, 32, -18, 102.99234f},
    {"pier_7250", 48, -35, 35, -17, 17, 0, 2.5f},
    {"pier_7251", 48, -35, 35, -17, 17, 0, 3},
    {"pier_7252", 48, -35, 35, -17, 17, 0, 6},
    {"pier_7253", 48, -35, 35, -17, 17, 0, 30},
    {"crossing_1track", 10, -60, 60, -40, 40, 0, 3},
    {"crossing_2track", 15, -60, 60, -80, 80, 0, 3},
    {"road_straight", 5, -94, 94, -30, 30, 0, 2},
    {"74861", 34, -139, 139, -127.88f, 127.88f, -8, 4},
    {"72886", 66, -192.99018f, 192.99018f, -171.9f, 171.53727f, 0, 129},
    {"church_130490", 231, -121, 121, -64.5f, 58, 0, 340},
    {"church_z_282775", 231, -55.458333f, 55.458333f, -29.5625f, 26.583333f, 0, 155.83333f},
    {"row_house", 515, -51.5f, 51.6f, -41.6f, 41.5f, 0, 86},  // end and back sills stand 0.1 out of the cornice
    {"row_house_z", 515, -20.365909f, 20.405455f, -16.450909f, 16.411364f, 0, 34.009091f},
    {"water_tower", 20, -20, 20, -20, 20, 0, 55},
    {"coaling_tower", 15, -35, 35, -35, 35, 0, 56},
    {"tree_sm_dec", 133, -13, 13, -13, 13, 0, 31},
    {"tree_lg_dec", 333, -22, 22, -22, 22, 0, 48},
    {"tree_conifer", 65, -10, 10, -9.5105652f, 9.5105652f, 0, 38},
    {"tree_group", 399, -49.5f, 49.5f, -14, 22, -0.3f, 36.2f},
    {"bush", 98, -8.7743512f, 8.7743512f, -8.5543599f, 8.5543599f, -5, 13},
    {"car", 20, -25, 25, -8, 8, 0, 12},
    {"truck", 25, -40, 40, -11.5f, 11.5f, 0, 14},
    {"parking_lot", 60, -125, 126, -60, 60, 0, 2.5f},
    {"ped_zone", 15, -57.5f, 57.5f, -28.5f, 28.5f, 0, 7},
    {"bridge_truss", 85, -96, 96, -32, 32, 0, 37},
    {"viaduct_pier", 20, -20, 20, -30, 30, 0, 76},
    {"tunnel_portal_single", 80, -60, 20, -40, 40, 0, 77.840256f},
    {"retaining_wall", 35, -97, 97, -23, 15, 0, 56},
};

TEST(SceneryModelCatalog, EveryEntryHasItsOwnValidModel) {
    for (const ExpectedModel& expected : kExpectedModels) {
        SCOPED_TRACE(expected.id);
        const SceneryCatalogEntry entry = CatalogSceneryEntry(expected.id);
        const Mesh mesh = BuildSceneryModel(entry);
        // A failed ASSERT leaves the whole test, so later rows go unchecked; the EXPECT lines
        // below let the loop go on.
        ASSERT_TRUE(IsValidMesh(mesh));

        // An id without a builder gets a plain slab of its footprint. The face count alone would
        // not show this for road_straight, which is a single box of 5 faces like the slab.
        const Mesh slab = BuildSceneryModel(MakeSceneryEntry("no_such_item", entry.width, entry.depth));
        EXPECT_NE(mesh.positions, slab.positions) << "got the default slab";

        EXPECT_EQ(FaceCount(mesh), expected.faces);
        const Bounds3 b = MeshBounds(mesh);
        const float tol = 2e-3f;
        EXPECT_NEAR(b.min.x, expected.minX, tol);
        EXPECT_NEAR(b.max.x, expected.maxX, tol);
        EXPECT_NEAR(b.min.y, expected.minY, tol);
        EXPECT_NEAR(b.max.y, expected.maxY, tol);
        EXPECT_NEAR(b.min.z, expected.minZ, tol);
        EXPECT_NEAR(b.max.z, expected.maxZ, tol);

        // Compared exactly, without a tolerance: a second build must not depend on anything left
        // by the first.
        const Mesh again = BuildSceneryModel(entry);
        EXPECT_EQ(again.positions, mesh.positions);
        EXPECT_EQ(again.normals, mesh.normals);
        EXPECT_EQ(again.colours, mesh.colours);
        EXPECT_EQ(again.indices, mesh.indices);
    }
}

// The set drops repeated ids, so a size below the array's means a duplicate row. A row whose id
// the catalog lacks is caught by the lookup in the test above.
TEST(SceneryModelCatalog, ListCoversTheWholeCatalog) {
    std::set<std::string> listed;
    for (const ExpectedModel& expected : kExpectedModels) listed.insert(expected.id);
    EXPECT_EQ(listed.size(), std::size(kExpectedModels));
    EXPECT_EQ(GetSceneryCatalog().Size(), 49u);
    for (const SceneryCatalogEntry& entry : GetSceneryCatalog()) EXPECT_TRUE(listed.count(entry.id)) << entry.id;
}

}  // namespace
