/*
 * Tests the building blocks of the 3D models: quads, boxes, beams, cones, spheres and roofs. Each
 * test appends shapes to a mesh and checks counts, positions and colours, and above all that
 * normals point outward. Boxes and roofs are given in an item frame whose y grows opposite to the
 * model's Y, so many expected values change sign. Vertex and index numbers in the checks follow
 * the order in which the faces are added.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/MeshCheck.h"
#include "view3d/MeshPrimitives.h"

namespace {

const Rgb kGrey{0.5f, 0.5f, 0.5f};
const Rgb kRed{1.0f, 0.0f, 0.0f};

void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(MeshPrimitives, QuadAdderAppendsAfterWhatIsThere) {
    Mesh mesh;
    mesh.AddTriangleFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kGrey);
    const QuadAdder quad(mesh, kRed);
    // The triangle holds vertices 0 to 2, so the quad takes 3 to 6 and is split into triangles 3,
    // 4, 5 and 3, 5, 6. Indices that started again at 0 would point into the triangle.
    quad({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1});
    ASSERT_TRUE(IsValidMesh(mesh));
    EXPECT_EQ(mesh.VertexCount(), 7u);
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 3, 5, 6}));
    EXPECT_EQ(mesh.Colour(6).r, 1.0f);
    ExpectNear(mesh.Position(5), {1, 1, 1});
}

TEST(MeshPrimitives, BoxFacesIndicesAndItemFrame) {
    Mesh mesh;
    // A width and depth of 0 leave the origin at the item's corner, so y from 0 to 20 becomes Y
    // from 0 to -20.
    AddBox(mesh, 0, 0, 0, 10, 20, 5, kGrey, kRed, 0, 0);
    ASSERT_TRUE(IsValidMesh(mesh));
    // Five faces of four vertices: the box has no underside. The top comes first, as its colour
    // below shows.
    EXPECT_EQ(mesh.VertexCount(), 20u);
    ASSERT_EQ(mesh.indices.size(), 30u);
    EXPECT_EQ(std::vector<uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 12),
              (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    const Bounds3 b = MeshBounds(mesh);
    ExpectNear(b.min, {0, -20, 0});
    ExpectNear(b.max, {10, 0, 5});
    // The face at Y = -20 is the fourth; the top carries the top colour.
    ExpectNear(mesh.Normal(12), {0, -1, 0});
    EXPECT_FLOAT_EQ(mesh.Position(12).y, -20.0f);
    EXPECT_EQ(mesh.Colour(0).r, 1.0f);
    EXPECT_EQ(mesh.Colour(4).r, 0.5f);
    EXPECT_TRUE(NormalsPointAwayFrom(mesh, {5, -10, 2.5f}));
    EXPECT_TRUE(NormalsPerpendicularToFaces(mesh));

    // A model 40 wide and 30 deep centres the item frame on its footprint.
    Mesh centred;
    // Half the model size is subtracted before y is negated: x runs from 0 - 20 to 40 - 20, and Y
    // from -(30 - 15) to 15.
    AddBox(centred, 0, 0, 0, 40, 30, 1, kGrey, kGrey, 40, 30);
    ExpectNear(MeshBounds(centred).min, {-20, -15, 0});
    ExpectNear(MeshBounds(centred).max, {20, 15, 1});
}

struct BeamCase {
    const char* name;
    Vec3 p1, p2;
    Vec3 topNormal;  // normal of the third side face (up vector)
};

TEST(MeshPrimitives, BeamsOfEveryDirectionPointOut) {
    const BeamCase cases[] = {
        {"along x", {0, 0, 0}, {100, 0, 0}, {0, 0, 1}},
        {"vertical", {5, 5, 0}, {5, 5, 40}, {0, 1, 0}},
        {"slanted", {0, 0, 3}, {30, 20, 38}, {}},
        {"downward", {10, -4, 41}, {0, -4, 0}, {}},
    };
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        AddBeam(mesh, c.p1, c.p2, 2, kGrey);
        ASSERT_TRUE(IsValidMesh(mesh));
        EXPECT_EQ(mesh.VertexCount(), 24u);
        EXPECT_TRUE(NormalsPointAwayFrom(mesh, 0.5f * (c.p1 + c.p2)));
        EXPECT_TRUE(NormalsPerpendicularToFaces(mesh));
        // A zero vector marks the directions for which no particular up vector is expected. Vertex
        // 8 is the first of the third side face.
        if (Length(c.topNormal) > 0) ExpectNear(mesh.Normal(8), c.topNormal);
    }
    Mesh along;
    AddBeam(along, {0, 0, 0}, {100, 0, 0}, 2, kGrey);
    // The value 2 is half the thickness, so the beam reaches 2 to each side of its line. The ends
    // stop exactly at the two points.
    ExpectNear(MeshBounds(along).min, {0, -2, -2});
    ExpectNear(MeshBounds(along).max, {100, 2, 2});
    EXPECT_FLOAT_EQ(along.Position(8).z, 2.0f);
}

TEST(MeshPrimitives, BeamOfNoLengthIsAFlatSquare) {
    Mesh mesh;
    // Equal end points give no direction, so a fixed axis has to stand in; dividing by the zero
    // length would put invalid numbers into the normals.
    AddBeam(mesh, {1, 2, 3}, {1, 2, 3}, 2, kGrey);
    ASSERT_TRUE(IsValidMesh(mesh));
    // axis (0, 0, 1), side (-1, 0, 0), up (0, 1, 0)
    ExpectNear(mesh.Normal(4), {-1, 0, 0});
    ExpectNear(mesh.Normal(8), {0, 1, 0});
    ExpectNear(mesh.Normal(16), {0, 0, -1});
    for (uint32_t v = 0; v < mesh.VertexCount(); ++v) EXPECT_FLOAT_EQ(mesh.Position(v).z, 3.0f);
    // The square reaches 2 to each side of (1, 2), hence -1 to 3 and 0 to 4.
    ExpectNear(MeshBounds(mesh).min, {-1, 0, 3});
    ExpectNear(MeshBounds(mesh).max, {3, 4, 3});
}

TEST(MeshPrimitives, ConeAndSphereCountsAndOutwardNormals) {
    Mesh cone;
    AddCone(cone, 10, 20, 1, 5, 12, kGrey, 8);
    ASSERT_TRUE(IsValidMesh(cone));
    // Eight side triangles and eight base triangles, three vertices each. The base therefore
    // starts at vertex 24, and vertex 2 is the tip at z = 1 + 12.
    EXPECT_EQ(cone.VertexCount(), 48u);
    ExpectNear(cone.Position(2), {10, 20, 13});
    ExpectNear(cone.Normal(24), {0, 0, -1});
    EXPECT_TRUE(NormalsPointAwayFrom(cone, {10, 20, 4}));

    Mesh sphere;
    AddSphere(sphere, 1, 2, 3, 4, kGrey, 8);
    ASSERT_TRUE(IsValidMesh(sphere));
    // 128 quads: four vertices and six indices each give 512 and 768.
    EXPECT_EQ(sphere.VertexCount(), 512u);
    EXPECT_EQ(sphere.indices.size(), 768u);
    ExpectNear(sphere.Position(0), {1, 2, -1});
    // At the pole two corners of a quad coincide, so vertices 0 and 3 are the same point at z = 3
    // - 4.
    ExpectNear(sphere.Position(3), {1, 2, -1});
    EXPECT_TRUE(NormalsPointAwayFrom(sphere, {1, 2, 3}));
    for (uint32_t v = 0; v < sphere.VertexCount(); ++v)
        EXPECT_NEAR(Length(sphere.Position(v) - Vec3{1, 2, 3}), 4.0f, 1e-4f);

    // A count of zero or less must add nothing at all, neither vertices nor indices.
    for (int n : {0, -3}) {
        Mesh empty;
        AddCone(empty, 0, 0, 0, 1, 1, kGrey, n);
        AddSphere(empty, 0, 0, 0, 1, kGrey, n);
        EXPECT_FALSE(empty.HasVertices());
        EXPECT_TRUE(empty.indices.empty());
    }
}

TEST(MeshPrimitives, RoofBlockInsetsItsTop) {
    Mesh mesh;
    // The model is 100 by 80, so x starts at 20 - 50 = -30 and Ya is -(10 - 40) = 30. The top lies
    // at 30 + 12 = 42.
    RoofAdder(mesh, 100, 80).AddRoofBlock(20, 10, 60, 40, 30, 12, kRed, kGrey);
    ASSERT_TRUE(IsValidMesh(mesh));
    EXPECT_EQ(mesh.VertexCount(), 20u);
    // x0 = -30, x1 = 30, Ya = 30, Yb = -10; the top is inset by 8.
    const Bounds3 top = MeshBounds(mesh, 24, 30);
    ExpectNear(top.min, {-22, -2, 42});
    ExpectNear(top.max, {22, 22, 42});
    // The Ya side slopes toward smaller Y, so it leans toward +Y.
    ExpectNear(mesh.Normal(0), {0, 0.6f, 0.4f});
    // Roof normals are stored unnormalised: (0, -0.6, 0.4) has a length of about 0.72, so the raw
    // values are compared.
    ExpectNear(mesh.Normal(8), {0, -0.6f, 0.4f});
    EXPECT_EQ(mesh.Colour(4).r, 0.5f);
    EXPECT_EQ(mesh.Colour(16).r, 1.0f);
}

TEST(MeshPrimitives, RoofNormalsLeanOutOfTheirSlopes) {
    // For each roof and each sign of the depth, every slope normal leans away
    // from the roof's centre line (the sign rules of the gables follow Ya, Yb, Ym).
    for (float sy : {40.0f, -40.0f}) {
        SCOPED_TRACE(sy);
        Mesh mesh;
        const RoofAdder roofs(mesh, 100, 80);
        roofs.AddPyramidRoof(20, 20, 60, 40, 30, 12, kGrey);
        roofs.AddGableRoofY(20, 20, 60, 40, 30, 12, kRed, kGrey);
        // Only this roof takes the signed depth; the two above keep a depth of 40.
        roofs.AddGableRoofX(20, 20, 60, sy, 30, 12, kRed, kGrey);
        ASSERT_TRUE(IsValidMesh(mesh));
        EXPECT_EQ(mesh.VertexCount(), 48u);
        // Centres of the footprints at eave height.
        const float ym = -(20 + sy / 2 - 40);
        EXPECT_TRUE(NormalsPointAwayFrom(mesh, {0, 0, 30}, 0, 48));
        EXPECT_TRUE(NormalsPointAwayFrom(mesh, {0, ym, 30}, 48, 72));
        // Apex and ridges at the rise.
        ExpectNear(mesh.Position(2), {0, -(20 + 20 - 40), 42});
        EXPECT_FLOAT_EQ(mesh.Position(34).z, 42.0f);
        EXPECT_EQ(mesh.Colour(32).r, 1.0f);
        EXPECT_EQ(mesh.Colour(36).r, 0.5f);
    }
}

}  // namespace
