#include <gtest/gtest.h>

#include <string>

#include "SceneryModelTestSupport.h"
#include "view3d/SceneryModel.h"

namespace {

TEST(SceneryModelFactory, UnknownIdGetsTheSlabOfItsFootprint) {
    const Mesh mesh = BuildSceneryModel(MakeSceneryEntry("no_such_item", 40, 20));
    ASSERT_TRUE(IsValidMesh(mesh));
    EXPECT_EQ(mesh.VertexCount(), 20u);
    EXPECT_EQ(mesh.indices.size(), 30u);
    const Bounds3 b = MeshBounds(mesh);
    EXPECT_FLOAT_EQ(b.min.x, -20);
    EXPECT_FLOAT_EQ(b.max.x, 20);
    EXPECT_FLOAT_EQ(b.min.y, -10);
    EXPECT_FLOAT_EQ(b.max.y, 10);
    EXPECT_FLOAT_EQ(b.min.z, 0);
    EXPECT_FLOAT_EQ(b.max.z, 6);
    for (uint32_t v = 0; v < mesh.VertexCount(); ++v) EXPECT_TRUE(SameColour(mesh.Colour(v), {0.52f, 0.48f, 0.42f}));
}

// Ids are compared whole and case-sensitively; only the pier rule looks at a prefix.
TEST(SceneryModelFactory, DispatchMatchesWholeIdsExceptThePierPrefix) {
    struct Case {
        const char* id;
        uint32_t vertices;  // 20: the slab; 192: a pier of 24 side and 24 top quads
        float top;
    };
    const Case cases[] = {
        {"pier_unknown", 192, 6.0f},  // any other pier: the height of "pier_7252"
        {"pier_", 192, 6.0f},
        {"pier_7253", 192, 30.0f},
        {"row_house_big", 20, 6.0f},  // begins like the row house, but is not one
        {"row_houses", 20, 6.0f},
        {"Platform", 20, 6.0f},
        {"platform ", 20, 6.0f},
        {"xpier_7250", 20, 6.0f},
        {"", 20, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Mesh mesh = BuildSceneryModel(MakeSceneryEntry(c.id, 70, 34));
        ASSERT_TRUE(IsValidMesh(mesh));
        EXPECT_EQ(mesh.VertexCount(), c.vertices);
        EXPECT_FLOAT_EQ(MeshBounds(mesh).max.z, c.top);
    }
}

// A model depends on the entry's id, width and depth only: name, category and
// the 2D drawing do not change it, and building it again gives the same mesh.
TEST(SceneryModelFactory, ModelDependsOnIdAndSizeOnly) {
    const SceneryCatalogEntry catalogEntry = CatalogSceneryEntry("station_small");
    const Mesh fromCatalog = BuildSceneryModel(catalogEntry);
    const Mesh bare = BuildSceneryModel(MakeSceneryEntry("station_small", catalogEntry.width, catalogEntry.depth));
    EXPECT_EQ(fromCatalog.positions, bare.positions);
    EXPECT_EQ(fromCatalog.normals, bare.normals);
    EXPECT_EQ(fromCatalog.colours, bare.colours);
    EXPECT_EQ(fromCatalog.indices, bare.indices);
}

}  // namespace
