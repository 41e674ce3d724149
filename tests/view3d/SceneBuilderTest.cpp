/*
 * Builds small layouts into 3D scenes and checks the numbers that come out, from instances and
 * meshes to bounds and the points that frame the view. A test typically fills a LayoutDocument and
 * passes it to Build, which runs BuildScene and validates the meshes before returning the scene.
 * The plan's y axis points down and the 3D one up, so a plan y or heading appears with its sign
 * turned in the expected values. Several checks read vertices by index and depend on the order in
 * which the builder writes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "SceneTestSupport.h"
#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "support/MeshCheck.h"
#include "view3d/InstanceMatrix.h"
#include "view3d/SceneData.h"
#include "view3d/SceneParts.h"
#include "view3d/ScenePolygons.h"

using namespace scene_test;

namespace {

// 72 + 48 = 120 vertices for one pier. PierTops steps through the mesh by this amount, so it must
// equal what the builder writes per pier, or the tops are read from the wrong vertices.
constexpr uint32_t kPierVertices = 18 * 4 + 16 * 3;
constexpr uint32_t kPostVertices = 20;

double Sin(double degrees) { return std::sin(degrees * std::numbers::pi / 180); }

SceneData Build(const LayoutDocument& doc) {
    SceneData scene;
    BuildScene(doc, scene);
    EXPECT_TRUE(IsValidMesh(scene.pierMesh));
    EXPECT_TRUE(IsValidMesh(scene.baseboardMesh));
    EXPECT_TRUE(IsValidMesh(scene.tunnelMesh));
    EXPECT_TRUE(IsValidMesh(scene.opaqueShapes));
    EXPECT_TRUE(IsValidMesh(scene.translucentShapes));
    return scene;
}

// Tops of the piers in build order.
std::vector<float> PierTops(const Mesh& piers) {
    std::vector<float> tops;
    // Vertex 2 of each pier lies on its top. Helix posts share pierMesh but have kPostVertices
    // vertices each, so this walk suits layouts without helices.
    for (uint32_t v = 0; v < piers.VertexCount(); v += kPierVertices) tops.push_back(piers.Position(v + 2).z);
    return tops;
}

TEST(SceneBuilder, EmptyLayoutKeepsTheCamera) {
    LayoutDocument doc;
    SceneData scene;
    // Stands for the result of an earlier build, which must survive when there is nothing to show.
    // Build starts from a fresh scene, so this test calls BuildScene itself.
    scene.distance = 1234;
    scene.sceneCentreX = 7;
    BuildScene(doc, scene);
    EXPECT_FALSE(scene.hasBounds);
    EXPECT_EQ(scene.distance, 1234);
    EXPECT_EQ(scene.sceneCentreX, 7);
    EXPECT_EQ(scene.minX, 1e9f);
    EXPECT_EQ(scene.maxY, -1e9f);
    EXPECT_EQ(scene.topZ, 60);
    EXPECT_TRUE(scene.framePoints.empty());
    EXPECT_FALSE(scene.baseboardMesh.HasVertices());
}

TEST(SceneBuilder, PiecesShareModelsAndPlaceTheCamera) {
    LayoutDocument doc;
    doc.pieces = {MakePiece(1, "24188", 0, 0), MakePiece(2, "24188", 188.3, 0, 0, 12), MakePiece(3, "nope", 5000, 0),
                  MakePiece(4, "24977", 0, -500, 90)};
    Piece flex = MakePiece(5, "2205", 0, 300);
    flex.flex = {{false, 100, 0, 0}};
    doc.pieces.push_back(flex);
    const SceneData scene = Build(doc);
    // Piece 3 has an unknown article and leaves no instance, model or bounds, so index 2 below is
    // piece 4. The two 24188 pieces share one model, while the flex piece gets its own, keyed by
    // its id.
    ASSERT_EQ(scene.pieceInstances.size(), 4u);
    EXPECT_EQ(scene.pieceModels.size(), 3u);
    EXPECT_TRUE(scene.pieceModels.contains("flex#5"));
    EXPECT_EQ(scene.pieceInstances[1].z, 12);
    EXPECT_EQ(scene.pieceInstances[2].rotation, -90);
    EXPECT_EQ(scene.pieceInstances[2].y, 500);
    ASSERT_TRUE(scene.hasBounds);
    EXPECT_NEAR(scene.maxX, 376.6f, 1e-3f);
    EXPECT_NEAR(scene.minY, -300.0f, 1e-3f);
    EXPECT_NEAR(scene.maxY, 500.0f, 1e-3f);  // the bumper heads down the 3D y axis
    EXPECT_NEAR(scene.sceneCentreX, 188.3f, 1e-3f);
    // The larger extent sets the distance: y spans 500 - (-300) = 800 against 376.6 in x, giving
    // 1440.
    EXPECT_NEAR(scene.distance, 1.8f * 800.0f, 0.01f);
    EXPECT_EQ(scene.topZ, 72);
    for (const auto& [key, model] : scene.pieceModels) EXPECT_TRUE(IsValidMesh(model)) << key;
}

TEST(SceneBuilder, HiddenLevelsHideButStillRaiseTheTop) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1, 0), MakeLevel(2, 100, false)};
    Piece hidden = MakePiece(1, "74620", 0, 0, 0, 150);
    hidden.level = 2;
    Piece orphan = MakePiece(2, "24188", 0, 400);
    orphan.level = 9;  // no such level: shown, at deck height 0
    doc.pieces = {hidden, orphan};
    doc.shapes = {MakeShape(Square(0, 0, 50), 30, 255, 2)};
    const SceneData scene = Build(doc);
    ASSERT_EQ(scene.pieceInstances.size(), 1u);
    EXPECT_EQ(scene.pieceInstances[0].key, "24188");
    EXPECT_FALSE(scene.pierMesh.HasVertices());
    EXPECT_FALSE(scene.opaqueShapes.HasVertices());
    EXPECT_EQ(scene.framePoints.size(), 3u);
    // The hidden bridge at 150 still counts here, 150 + 60 = 210, though it has no instance, pier
    // or frame point. Its z is used as it stands, without adding the deck's 100.
    EXPECT_EQ(scene.topZ, 210);
}

TEST(SceneBuilder, PiersStandUnderBridgeEnds) {
    const double L = GetTrackCatalog().Find("74620")->length;
    LayoutDocument doc;
    // A single bridge piece gets two piers; two joined end to end share one.
    doc.pieces = {MakePiece(1, "74620", 0, 0, 0, 80)};
    EXPECT_EQ(PierTops(Build(doc).pierMesh).size(), 2u);
    Piece a = MakePiece(1, "74620", 0, 0, 0, 80), b = MakePiece(2, "74620", L, 0, 0, 80);
    Join(a, 1, b, 0);
    doc.pieces = {a, b};
    // Piers at 0, L and 2L: the two ends that meet at L share theirs.
    EXPECT_EQ(PierTops(Build(doc).pierMesh).size(), 3u);
    // Under a raised shape a pier stands on the shape's top; less than 2 mm short of the deck is none.
    doc.pieces = {MakePiece(1, "74620", 0, 0, 0, 80)};
    // The near end has 80 - 78.5 = 1.5 mm of room and gets no pier. The far end is over a shape of
    // alpha 1, which is ignored, so its pier runs from 0 to 80.
    doc.shapes = {MakeShape(Square(-20, -20, 40), 78.5, 255), MakeShape(Square(L - 20, -20, 40), 30, 1)};
    const SceneData onShape = Build(doc);
    EXPECT_EQ(PierTops(onShape.pierMesh), (std::vector<float>{80}));
    EXPECT_NEAR(MeshBounds(onShape.pierMesh).min.z, 0, 1e-6f);  // alpha 1 is no ground
}

TEST(SceneBuilder, PiersCloserThan2mmOnBothAxesAreOne) {
    // A second, unjoined bridge starts near the first one's far end (the 3D
    // origin, where four cells meet): within 2 mm on both axes it shares that
    // pier, from any side, else it gets its own.
    const double L = GetTrackCatalog().Find("74620")->length;
    struct Case {
        double dx, dy;  // plan offset of the second bridge's start
        size_t piers;
    };
    // Four bridge ends make 3 piers when two share and 4 otherwise. The axes are tested
    // separately, so (1.9, -1.9) shares although it is about 2.7 away in a straight line. The
    // limit itself is outside: the 2.0 in (-1.5, 2.0) is enough for a separate pier.
    for (const Case& c : {Case{-0.9, 0.9, 3}, Case{1.9, -1.9, 3}, Case{0.5, 0, 3}, Case{2.1, 0, 4}, Case{0, -2.5, 4},
                          Case{-1.5, 2.0, 4}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        LayoutDocument doc;
        doc.pieces = {MakePiece(1, "74620", -L, 0, 0, 80), MakePiece(2, "74620", c.dx, c.dy, 0, 80)};
        EXPECT_EQ(PierTops(Build(doc).pierMesh).size(), c.piers);
    }
}

TEST(PierSpots, AnyCoordinateHasACell) {
    PierSpots spots;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting a NaN or out-of-range float to an integer is undefined in C++, so these values
    // need handling before they can become a cell index. Distant values may then share a cell, and
    // Taken still has to compare the real coordinates.
    for (const float v : {1e30f, -1e30f, nan, std::numeric_limits<float>::infinity()}) spots.Add(v, 5);
    EXPECT_TRUE(spots.Taken(1e30f, 6));
    EXPECT_TRUE(spots.Taken(-1e30f, 4));
    EXPECT_FALSE(spots.Taken(-9.9e29f, 5));  // the same edge cell, far away
    EXPECT_FALSE(spots.Taken(nan, 5));       // NaN is never close to anything
    EXPECT_FALSE(spots.Taken(0, 5));
}

TEST(SceneBuilder, EndPierOfARampReachesTheFarEndHeight) {
    const CatalogEntry& ramp = *GetTrackCatalog().Find("74613");
    struct Case {
        const char* article;
        double grade;
        bool rev;
    };
    for (const Case& c : {Case{"74618", 3, false}, Case{"74618", 3, true}, Case{"74613", 4, false}}) {
        SCOPED_TRACE(c.article + std::string(c.rev ? " reversed" : ""));
        LayoutDocument doc;
        Piece p = MakePiece(1, c.article, 100, 50, 37, 60);
        p.grade = c.grade;
        p.rev = c.rev;
        doc.pieces = {p};
        const std::vector<float> tops = PierTops(Build(doc).pierMesh);
        ASSERT_EQ(tops.size(), 2u);
        EXPECT_FLOAT_EQ(tops[0], 60);
        // The piece is tilted as a rigid body, so its far end rises by the sine of the grade times
        // the connector's x in the piece's own frame, not by the length of the curve. For 74618 at
        // 3 degrees that is 180 * 0.0523 = 9.42: the top is at 69.42, or at 50.58 with rev.
        const double slope = std::string(c.article) == "74613" ? ramp.connectors[1].x : 180.0;
        EXPECT_NEAR(tops[1], 60 + (c.rev ? -1 : 1) * Sin(c.grade) * slope, 1e-3);
    }
}

TEST(SceneBuilder, InstanceMatrixPutsTheFarEndOnTheConnector) {
    const CatalogEntry& straight = *GetTrackCatalog().Find("24188");
    const CatalogEntry& curve = *GetTrackCatalog().Find("24130");
    for (const CatalogEntry* e : {&straight, &curve}) {
        for (double heading : {0.0, 37.0, 210.0}) {
            SCOPED_TRACE(e->article + " at " + std::to_string(heading));
            LayoutDocument doc;
            doc.pieces = {MakePiece(1, e->article, 120, -40, heading, 20)};
            const SceneData scene = Build(doc);
            const Matrix4 m = PieceInstanceMatrix(scene.pieceInstances[0]);
            const ConnectorPose far = doc.pieces[0].ConnectorWorldPose(*e, 1);
            const Vec3 model{static_cast<float>(e->connectors[1].x), static_cast<float>(e->connectors[1].y), 0};
            const Vec3 placed = Transform(m, model);
            EXPECT_NEAR(placed.x, far.x, 1e-3);
            EXPECT_NEAR(placed.y, -far.y, 1e-3);
            EXPECT_NEAR(placed.z, 20, 1e-4);
            // The model's own last frame lands there too: the drawn track meets its neighbour.
            const Vec3 origin = Transform(m, {0, 0, 0});
            EXPECT_NEAR(origin.x, 120, 1e-4);
            EXPECT_NEAR(origin.y, 40, 1e-4);
        }
    }
    for (bool rev : {false, true}) {
        // The turn of -37 must not affect the height: 188.3 * sin 4 is about 13.14, so the end
        // lies at 43.14, or at 16.86 with rev.
        PieceInstance graded{"24188", 0, 0, 30, -37, 4, rev};
        const Vec3 end = Transform(PieceInstanceMatrix(graded), {188.3f, 0, 0});
        EXPECT_NEAR(end.z, 30 + (rev ? -1 : 1) * Sin(4) * 188.3, 1e-3) << rev;
    }
}

TEST(SceneBuilder, HelixRingsChainDownwardWithPosts) {
    const HelixKit& kit = *FindHelixKit("proses_3_5_r1r2");
    LayoutDocument doc;
    doc.pieces = {MakePiece(7, kit.endArticle, 0, 0, 0, 10)};
    Helix helix;
    helix.id = 8;
    helix.cx = 500;
    helix.cy = 300;
    helix.heading = 25;
    helix.variant = kit.id;
    // Ties the bottom of the helix to piece 7, whose z of 10 is the height the rings start from.
    helix.bottomR1 = 7;
    doc.helices = {helix};
    const SceneData scene = Build(doc);
    // Piece 7 comes first, then the rings one after the other, so the second ring starts at index
    // 43.
    ASSERT_EQ(scene.pieceInstances.size(), 1u + 2 * 42);
    EXPECT_EQ(scene.pierMesh.VertexCount(), 13 * kPostVertices);
    EXPECT_NEAR(MeshBounds(scene.pierMesh).max.z, 10 + kit.rise, 1e-3);
    for (size_t ring = 0; ring < 2; ++ring) {
        const size_t first = 1 + ring * 42;
        const CatalogEntry& curve = *GetTrackCatalog().Find(scene.pieceInstances[first].key);
        const Vec3 end{static_cast<float>(curve.connectors[1].x), static_cast<float>(curve.connectors[1].y), 0};
        EXPECT_NEAR(scene.pieceInstances[first + 41].z, 10 + kit.rise, 1e-3);
        // Within a ring the instances run from the bottom up, while each curve is laid from its
        // upper end: its far connector must land on the origin of the curve before it. The end
        // point comes from the ring's first curve, so the ring is taken to use one article
        // throughout.
        for (size_t i = first + 1; i < first + 42; ++i) {
            const Vec3 tail = Transform(PieceInstanceMatrix(scene.pieceInstances[i]), end);
            const PieceInstance& lower = scene.pieceInstances[i - 1];
            EXPECT_LT(Length(tail - Vec3{lower.x, lower.y, lower.z}), 0.5f) << "ring " << ring << " curve " << i;
        }
    }
    // The rings frame the picture, 40 above each curve.
    EXPECT_EQ(scene.framePoints.size(), 3u + 84u);
    EXPECT_FLOAT_EQ(scene.framePoints.back().z, scene.pieceInstances.back().z + 40);
    // A hidden bottom level hides the helix.
    doc.levels = {MakeLevel(1, 0, false)};
    EXPECT_TRUE(Build(doc).pieceInstances.empty());
}

TEST(SceneBuilder, ShapeLayersAndWalls) {
    struct Case {
        double height;
        uint8_t alpha;
        size_t opaqueVertices, translucentVertices;
    };
    // Walls appear above a height of 0.5: a square then has 4 top vertices plus 4 walls of 4.
    // Alpha 0 and 1 draw nothing, 2 to 253 go to the translucent mesh, 254 and 255 to the opaque
    // one. The second shape has two points and adds nothing to either.
    const Case cases[] = {{0.5, 255, 4, 0}, {0.6, 255, 4 + 16, 0}, {10, 1, 0, 0}, {10, 0, 0, 0},
                          {10, 2, 0, 20},   {10, 253, 0, 20},      {10, 254, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " alpha " + std::to_string(c.alpha));
        LayoutDocument doc;
        doc.shapes = {MakeShape(Square(0, 0, 100), c.height, c.alpha), MakeShape({{0, 0}, {5, 5}}, 10)};
        const SceneData scene = Build(doc);
        EXPECT_EQ(scene.opaqueShapes.VertexCount(), c.opaqueVertices);
        EXPECT_EQ(scene.translucentShapes.VertexCount(), c.translucentVertices);
    }
    // Walls face outward for outlines of either turning sense (the plan's
    // y-down squares run clockwise in the 3D frame).
    for (bool reversed : {false, true}) {
        LayoutDocument doc;
        std::vector<Point2d> outline = {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 300}, {0, 300}};
        if (reversed) std::reverse(outline.begin(), outline.end());
        Level deck = MakeLevel(1, 40);
        doc.levels = {deck};
        doc.shapes = {MakeShape(outline, 25)};
        // Binding the reference to a member of the returned temporary keeps the whole scene alive
        // to the end of the loop body. That works because Build returns by value.
        const ShapeMesh& m = Build(doc).opaqueShapes;
        ASSERT_EQ(m.VertexCount(), 6u + 6u * 4u);
        // The six-cornered top is cut into 6 - 2 = 4 triangles, and each of the 6 walls takes two.
        EXPECT_EQ(m.indices.size(), 4u * 3u + 6u * 6u);
        for (uint32_t w = 6; w < m.VertexCount(); w += 4) {
            const Vec3 p0{m.positions[3 * w], m.positions[3 * w + 1], m.positions[3 * w + 2]};
            const Vec3 p1{m.positions[3 * w + 3], m.positions[3 * w + 4], 0};
            const Vec3 n{m.normals[3 * w], m.normals[3 * w + 1], m.normals[3 * w + 2]};
            EXPECT_FLOAT_EQ(p0.z, 40);
            // A point just outside the wall's midpoint lies outside the outline.
            const Vec3 probe = 0.5f * (p0 + p1) + 1.0f * n;
            std::vector<Point2d> plan(outline);
            EXPECT_FALSE(PointInPolygon(plan, probe.x, -probe.y)) << reversed << " wall at " << w;
        }
        // The top face comes first in the mesh, at deck 40 plus height 25.
        EXPECT_FLOAT_EQ(m.positions[2], 65);
    }
}

TEST(SceneBuilder, SceneryInstancesAndTheirFraming) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1, 0), MakeLevel(2, 120)};
    SceneryItem item;
    item.id = 3;
    item.item = "bridge_truss";
    item.x = 400;
    item.y = 200;
    item.heading = 90;
    item.scalex = 2;
    item.level = 2;
    SceneryItem unknown = item;
    unknown.item = "no_such_item";
    // The unknown item gets no instance but still adds its centre point to the framing.
    doc.sceneryItems = {item, unknown};
    const SceneData scene = Build(doc);
    ASSERT_EQ(scene.sceneryInstances.size(), 1u);
    const SceneryInstance& inst = scene.sceneryInstances[0];
    EXPECT_EQ(inst.z, 120);
    EXPECT_EQ(inst.rotation, -90);
    EXPECT_EQ(inst.scaleX, 2);
    ASSERT_TRUE(scene.sceneryModels.contains("bridge_truss"));
    // Truss bridges sit 4 lower; the 2 x 1 stretch runs along the item's own x,
    // which the turn of -90 degrees lays along -y.
    const Matrix4 m = SceneryInstanceMatrix(inst);
    const Vec3 tip = Transform(m, {10, 0, 0});
    EXPECT_NEAR(tip.x, 400, 1e-3);
    EXPECT_NEAR(tip.y, -200 - 20, 1e-3);
    EXPECT_NEAR(tip.z, 116, 1e-4);
    // Framing: centre at deck + 60 for both items, then the footprint's corners
    // at the deck and at the model's top for the one that has a model.
    ASSERT_EQ(scene.framePoints.size(), 1u + 8u + 1u);
    EXPECT_FLOAT_EQ(scene.framePoints[0].z, 180);
    const Mesh& model = scene.sceneryModels.at("bridge_truss");
    // Index 2 is a corner at the model's top. It is measured from the deck at 120; the 4 by which
    // the bridge is lowered is left out of the framing.
    EXPECT_FLOAT_EQ(scene.framePoints[2].z, 120 + MeshBounds(model).max.z);
    float spanY = 0;
    // The stretched length lies along y after the turn, so a corner must be more than 100 away
    // from the centre at -200.
    for (size_t i = 1; i < 9; ++i) spanY = std::max(spanY, std::fabs(scene.framePoints[i].y + 200));
    EXPECT_GT(spanY, 100.0f);
}

TEST(SceneBuilder, SceneryBoundsAreTheTurnedFootprint) {
    // Models stand centred on their item: the bounds hold the footprint as
    // drawn, turned and stretched, and centre on the item.
    const SceneryCatalogEntry& house = *GetSceneryCatalog().Find("row_house");
    struct Case {
        double heading, scalex, scaley;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{90, 2, 1}, Case{30, 1, 0.5}}) {
        SCOPED_TRACE(c.heading);
        LayoutDocument doc;
        SceneryItem item = MakeItem(1, "row_house", 500, 300);
        item.heading = c.heading;
        item.scalex = c.scalex;
        item.scaley = c.scaley;
        doc.sceneryItems = {item};
        const SceneData scene = Build(doc);
        ASSERT_TRUE(scene.hasBounds);
        const double w = house.width * c.scalex, d = house.depth * c.scaley;
        const double cs = std::fabs(std::cos(c.heading * std::numbers::pi / 180)), sn = std::fabs(Sin(c.heading));
        // Extents of a turned rectangle. At heading 90 with scalex 2, cs is 0 and sn is 1, so x
        // spans the depth and y twice the width.
        EXPECT_NEAR(scene.maxX - scene.minX, w * cs + d * sn, 1e-3);
        EXPECT_NEAR(scene.maxY - scene.minY, w * sn + d * cs, 1e-3);
        EXPECT_NEAR(scene.sceneCentreX, 500, 1e-3);
        EXPECT_NEAR(scene.sceneCentreY, -300, 1e-3);
    }
}

TEST(SceneBuilder, BaseboardIsTessellated) {
    LayoutDocument doc;
    doc.baseboard = {{0, 0}, {1000, 0}, {1000, 500}, {500, 200}, {0, 500}};
    const Mesh board = Build(doc).baseboardMesh;
    ASSERT_TRUE(IsValidMesh(board));
    // Five corners make three triangles. The corner at (500, 200) points inward, so a plain fan
    // from the first corner would spill over the notch.
    EXPECT_EQ(board.indices.size(), 9u);
    EXPECT_FLOAT_EQ(MeshBounds(board).min.z, -0.5f);
    EXPECT_FLOAT_EQ(MeshBounds(board).min.y, -500.0f);
    // A bow tie crosses itself: the tessellator adds the crossing and fills both halves.
    doc.baseboard = {{0, 0}, {400, 400}, {400, 0}, {0, 400}};
    const Mesh bowTie = Build(doc).baseboardMesh;
    ASSERT_TRUE(IsValidMesh(bowTie));
    // Two triangles that meet at the crossing, plan (200, 200), which is y -200 in 3D.
    EXPECT_EQ(bowTie.indices.size(), 6u);
    bool crossing = false;
    for (uint32_t v = 0; v < bowTie.VertexCount(); ++v)
        crossing |= Length(bowTie.Position(v) - Vec3{200, -200, -0.5f}) < 1e-3f;
    EXPECT_TRUE(crossing);
    doc.showBaseboard = false;
    EXPECT_FALSE(Build(doc).baseboardMesh.HasVertices());
    doc.showBaseboard = true;
    doc.baseboard.resize(2);
    EXPECT_FALSE(Build(doc).baseboardMesh.HasVertices());
}

TEST(SceneBuilder, TunnelTubesFollowTheirChain) {
    LayoutDocument doc;
    Piece a = MakePiece(1, "24188", 0, 0), b = MakePiece(2, "24188", 188.3, 0), c = MakePiece(3, "24188", 376.6, 0);
    Join(a, 1, b, 0);
    Join(b, 1, c, 0);
    doc.pieces = {a, b, c};
    Tunnel t;
    t.id = 9;
    t.covers = {2, 1};  // piece 2 has one covered neighbour, so the walk starts there
    doc.tunnels = {t};
    Mesh tube = Build(doc).tunnelMesh;
    ASSERT_TRUE(IsValidMesh(tube));
    // One ring of 15 vertices per path point: start anchor, piece 2, piece 1, end anchor.
    // Neighbouring rings are joined by 14 strips of two triangles, 3 * 14 * 6 = 252 indices in
    // all. Vertex 7 is the middle of a ring and so its crown.
    ASSERT_EQ(tube.VertexCount(), 15u * 4u);
    EXPECT_EQ(tube.indices.size(), 3u * 14u * 6u);
    // Piece 2's joint out to piece 3 and piece 1's open connector 0 end the tube.
    EXPECT_NEAR(tube.Position(7).x, 376.6, 1e-3);  // crown of the start ring
    EXPECT_NEAR(tube.Position(7).z, 90, 1e-3);
    EXPECT_NEAR(tube.Position(15 + 7).x, 188.3, 1e-3);
    EXPECT_NEAR(tube.Position(45 + 7).x, 0, 1e-3);
    EXPECT_NEAR(MeshBounds(tube).max.y, 60, 1e-3);  // 120 wide

    // Portals replace the ends; an automatic tunnel gets no tube.
    SceneryItem pa, pb;
    pa.id = 20;
    pa.item = pb.item = "tunnel_portal_single";
    pa.x = 390;
    pb.id = 21;
    pb.x = -10;
    doc.sceneryItems = {pa, pb};
    doc.tunnels[0].portalA = 20;
    doc.tunnels[0].portalB = 21;
    tube = Build(doc).tunnelMesh;
    EXPECT_NEAR(tube.Position(7).x, 390, 1e-3);  // A lies nearer the chain's first piece
    EXPECT_NEAR(tube.Position(45 + 7).x, -10, 1e-3);
    // The rings stay where they were when the portals trade places, so position decides which end
    // a portal takes, not the name A or B.
    std::swap(doc.sceneryItems[0].x, doc.sceneryItems[1].x);
    tube = Build(doc).tunnelMesh;
    EXPECT_NEAR(tube.Position(7).x, 390, 1e-3);  // now B does, and takes the start
    EXPECT_NEAR(tube.Position(45 + 7).x, -10, 1e-3);
    doc.tunnels[0].auto_ = true;
    EXPECT_FALSE(Build(doc).tunnelMesh.HasVertices());
}

TEST(SceneBuilder, TunnelLoopStartsAtItsFirstCoveredPiece) {
    LayoutDocument doc;
    Piece a = MakePiece(1, "24188", 0, 0), b = MakePiece(2, "24188", 100, 0), c = MakePiece(3, "24188", 200, 0);
    Join(a, 1, b, 0);
    Join(b, 1, c, 0);
    // The joints alone close the loop; the x values 0, 100 and 200 form no circle and serve to
    // tell the pieces apart in the tube.
    Join(c, 1, a, 0);
    doc.pieces = {a, b, c};
    Tunnel t;
    t.covers = {2, 3, 1};
    doc.tunnels = {t};
    const std::unordered_set<int32_t> covered{1, 2, 3};
    const TunnelPathPoint anchor = TunnelEndAnchor(b, covered);
    EXPECT_EQ(anchor.x, 100);  // every joint leads inside: its own position
    const Mesh tube = Build(doc).tunnelMesh;
    // A loop still gets an anchor ring at both ends, so three pieces give five rings.
    ASSERT_EQ(tube.VertexCount(), 15u * 5u);
    EXPECT_NEAR(tube.Position(15 + 7).x, 100, 1e-3);  // first chain piece: 2
    EXPECT_NEAR(tube.Position(30 + 7).x, 0, 1e-3);    // its first covered joint: 1
    EXPECT_NEAR(tube.Position(45 + 7).x, 200, 1e-3);  // then 3
}

}  // namespace
