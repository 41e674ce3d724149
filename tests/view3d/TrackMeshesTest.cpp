/*
 * Checks track meshes by counting, measuring and locating their parts rather than against stored
 * models. The tests make centre-line frames or catalogue entries, turn them into a mesh, then pick
 * out quads by colour or by their place in the index list. The colours and the order in which the
 * builders append parts are therefore part of what is tested. The catalogue is read and not
 * changed, so the tests do not depend on each other's order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "MeshTestSupport.h"
#include "catalog/TrackCatalog.h"
#include "support/MeshCheck.h"
#include "view3d/BridgeModels.h"
#include "view3d/TrackMeshes.h"

using namespace mesh_test;

namespace {

// Parts are found in a mesh by the colour of their top quad, so these values must stay equal to
// what the track builder paints.
const Rgb kSleeperTop{0.38f, 0.27f, 0.16f};
const Rgb kRoadbedTop{0.76f, 0.74f, 0.70f};

// Keeps the mesh's own order, so callers can compare the result entry by entry. The x value is the
// distance along the track just for a straight from the origin toward +x.
std::vector<float> SleeperPositionsAlongX(const Mesh& mesh) {
    std::vector<float> xs;
    for (uint32_t v : QuadsOfColour(mesh, kSleeperTop)) xs.push_back(QuadCentre(mesh, v).x);
    return xs;
}

Mesh TrackOf(const std::vector<CentreFrame>& frames) {
    Mesh mesh;
    mesh.AddTrackAlongFrames(frames);
    return mesh;
}

// The model the scene caches for an article.
Mesh ArticleModel(const CatalogEntry& e) {
    // A bumper comes complete from its own builder; for other kinds the side box plates are
    // appended to the finished piece mesh.
    if (e.kind == kBumper) return BuildBumperMesh(e);
    Mesh mesh = BuildPieceMesh(e);
    AddSideBoxPlates(mesh, e);
    return mesh;
}

CatalogEntry MadeUpCurve(double radius, double angle, double side, bool bridge) {
    CatalogEntry e = MakeCurveEntry(kMarklinC, "test", "test", radius, angle);
    // A side of -1 moves the far connector across the x axis. Nothing else differs between the
    // twins, so the builder has to take the turning direction from the sign of this y.
    e.connectors[1].y *= side;
    e.bridge = bridge;
    return e;
}

TEST(TrackMeshes, StraightSegmentsAndSleepers) {
    struct Case {
        float length;
        int segments;
        std::vector<float> sleepers;
    };
    // Sleepers lie 13 mm apart, the first half a step in. At 180 mm the last is at 175.5, because
    // the next, 188.5, would be past the end; at 5 mm not even the first fits. The short rows
    // still get two segments.
    const Case cases[] = {
        {180, 9, {6.5f, 19.5f, 32.5f, 45.5f, 58.5f, 71.5f, 84.5f, 97.5f, 110.5f, 123.5f, 136.5f, 149.5f, 162.5f, 175.5f}},
        {30, 2, {6.5f, 19.5f}},
        // 2 segments of 19.5: the sleeper on their joint is laid once.
        {39, 2, {6.5f, 19.5f, 32.5f}},
        {5, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(StraightSegments(c.length), c.segments);
        const auto frames = StraightFrames(0, 0, c.length, 0, StraightSegments(c.length));
        ASSERT_EQ(frames.size(), static_cast<size_t>(c.segments) + 1);
        const Mesh mesh = TrackOf(frames);
        ASSERT_TRUE(IsValidMesh(mesh));
        const auto xs = SleeperPositionsAlongX(mesh);
        // A wrong count has to stop the test here, since the loop below indexes the expected list
        // up to xs.size().
        ASSERT_EQ(xs.size(), c.sleepers.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.sleepers[i], 1e-3f);
        EXPECT_EQ(QuadsOfColour(mesh, kRoadbedTop).size(), static_cast<size_t>(c.segments));
    }
}

TEST(TrackMeshes, CrossSectionDimensionsAndNormals) {
    const Mesh straight = TrackOf(StraightFrames(0, 0, 100, 0, 5));
    ASSERT_TRUE(IsValidMesh(straight));
    const Bounds3 b = MeshBounds(straight);
    // The section is 37.4 wide, centred on the line, stands on z = 0 and ends at the rail tops.
    EXPECT_NEAR(b.min.y, -18.7f, 1e-4f);
    EXPECT_NEAR(b.max.y, 18.7f, 1e-4f);
    EXPECT_NEAR(b.min.z, 0.0f, 1e-6f);
    EXPECT_NEAR(b.max.z, 6.7f, 1e-5f);
    EXPECT_TRUE(NormalsPerpendicularToFaces(straight));
    // Every side face of the roadbed, sleepers and rails faces away from the
    // part it bounds: check by solid, each a convex box of the cross-section.
    const Rgb railTop{0.74f, 0.74f, 0.78f};
    for (uint32_t v : QuadsOfColour(straight, railTop)) {
        const Vec3 c = QuadCentre(straight, v);
        // This rail's two side faces follow its top face.
        const size_t first = (v / 4) * 6;
        EXPECT_TRUE(NormalsPointAwayFrom(straight, {c.x, c.y, 5.4f}, first, first + 18));
    }
    for (uint32_t v : QuadsOfColour(straight, kSleeperTop)) {
        const Vec3 c = QuadCentre(straight, v);
        const size_t first = (v / 4) * 6;
        EXPECT_TRUE(NormalsPointAwayFrom(straight, {c.x, c.y, 3.1f}, first, first + 18));
    }
    // The first three quads bound the first roadbed segment, x 0 to 20. The inner point may still
    // lie at x = 50, because faces running along x have normals without an x part.
    EXPECT_TRUE(NormalsPointAwayFrom(straight, {50, 0, 1}, 0, 18));

    // Along an arc the faces follow the chords, within half a segment's turn.
    const auto arc = CurveFrames(360, 30, 1, 0, 12);
    const Mesh curved = TrackOf(arc);
    ASSERT_TRUE(IsValidMesh(curved));
    // 30 degrees in 12 segments turn 2.5 each, and half of that, 1.25, just fits the 1.3 allowed.
    EXPECT_TRUE(NormalsPerpendicularToFaces(curved, 0, kAllIndices, 1.3f));
}

TEST(TrackMeshes, FramesOfArcsAndCurves) {
    // One segment covers 2.5 degrees whatever the sign, with a minimum of 8: 7.5 degrees would
    // otherwise get 3.
    EXPECT_EQ(ArcSegments(30), 12);
    EXPECT_EQ(ArcSegments(7.5), 8);
    EXPECT_EQ(ArcSegments(-45), 18);
    EXPECT_EQ(ArcFrames(0, 0, 10, 0, 1, 1).size(), 3u);

    for (float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign);
        const auto frames = CurveFrames(360, 30, sign, 15, 12);
        ASSERT_EQ(frames.size(), 13u);
        EXPECT_NEAR(frames[0].position.x, 15, 1e-4f);
        EXPECT_NEAR(frames[0].position.y, 0, 1e-4f);
        EXPECT_NEAR(frames[0].tangent.x, 1, 1e-4f);
        const float a = std::numbers::pi_v<float> / 6;
        // For 360 and 30 degrees the end lies at x = 15 + 180 = 195 and y = 48.2, on the side
        // given by sign.
        EXPECT_NEAR(frames[12].position.x, 15 + 360 * std::sin(a), 1e-3f);
        EXPECT_NEAR(frames[12].position.y, sign * 360 * (1 - std::cos(a)), 1e-3f);
        EXPECT_NEAR(frames[12].tangent.y, sign * std::sin(a), 1e-4f);
        for (const CentreFrame& f : frames) {
            EXPECT_NEAR(Length(f.tangent), 1, 1e-5f);
            // The side vector is the tangent turned 90 degrees to the left, whichever way the
            // curve bends.
            EXPECT_NEAR(f.side.x, -f.tangent.y, 1e-6f);
            EXPECT_NEAR(f.side.y, f.tangent.x, 1e-6f);
        }
    }
    // A vanishing direction falls back to straight up.
    const CentreFrame still = MakeCentreFrame({1, 2, 0}, {0, 0, 0});
    EXPECT_EQ(still.tangent.z, 1.0f);
    EXPECT_EQ(still.side.z, 1.0f);
    // Zero segments are raised to one, hence two frames. With both ends in the same place the
    // straight heads along +x instead of up.
    EXPECT_EQ(StraightFrames(3, 3, 3, 3, 0).size(), 2u);
    EXPECT_EQ(StraightFrames(3, 3, 3, 3, 0)[0].tangent.x, 1.0f);
    // A single frame bounds no segment, so nothing is swept.
    EXPECT_TRUE(TrackOf({MakeCentreFrame({0, 0, 0}, {1, 0, 0})}).positions.empty());
}

TEST(TrackMeshes, FlexRestartsSleepersInEachSection) {
    Piece flex;
    // The arc's length has to agree with its radius and angle: 360 * pi / 6 is 188.5.
    flex.flex = {{false, 100, 0, 0}, {true, 360 * std::numbers::pi / 6, 360, -30}, {false, 30, 0, 0}};
    const Mesh mesh = BuildFlexMesh(flex);
    ASSERT_TRUE(IsValidMesh(mesh));
    const auto sleepers = QuadsOfColour(mesh, kSleeperTop);
    // 100 mm: 6.5 .. 97.5 (8); the arc's 12 chords, 188.3 long: 14; the last 30: 2.
    ASSERT_EQ(sleepers.size(), 8u + 14u + 2u);
    // Sleepers 0 to 7 belong to the first straight. Number 8 lies 6.5 past the joint; had the
    // spacing run on from 97.5, it would lie 10.5 past it.
    const Vec3 first = QuadCentre(mesh, sleepers[8]);
    EXPECT_NEAR(first.x, 100 + 360 * std::sin(6.5 / 360), 0.05);
    // At 6.5 along, the chord is 0.14 off the x axis and the true arc 0.06, so the tolerance has
    // to cover 0.08.
    EXPECT_NEAR(first.y, -360 * (1 - std::cos(6.5 / 360)), 0.1);  // on the first chord
    // The last section starts where the arc ends, heading -30 degrees.
    const Vec3 last = QuadCentre(mesh, sleepers[22]);
    const double ex = 100 + 360 * 0.5, ey = -360 * (1 - std::cos(std::numbers::pi / 6));
    EXPECT_NEAR(last.x, ex + 6.5 * std::cos(std::numbers::pi / 6), 0.05);
    EXPECT_NEAR(last.y, ey - 6.5 * 0.5, 0.05);
}

TEST(TrackMeshes, BumperScalesOnlyItsBufferStop) {
    struct Case {
        int32_t system;
        float scale;
    };
    for (const Case& c : {Case{kMarklinZ, 6}, Case{kMarklinC, 18.7f}}) {
        SCOPED_TRACE(c.system);
        const CatalogEntry e = MakeBumperEntry(c.system, "b", "b", 80);
        const Mesh mesh = BuildBumperMesh(e);
        ASSERT_TRUE(IsValidMesh(mesh));
        // The two-segment track comes first, the same cross-section everywhere.
        const Mesh track = TrackOf(StraightFrames(0, 0, 80, 0, 2));
        const size_t trackIndices = track.indices.size();
        const Bounds3 tb = MeshBounds(mesh, 0, trackIndices);
        // The track keeps its 37.4 in both systems, while the beam is 12.6 across at scale 6 and
        // 39.27 at 18.7.
        EXPECT_NEAR(tb.max.y - tb.min.y, 37.4f, 1e-3f);
        const Bounds3 stop = MeshBounds(mesh, trackIndices);
        // The beam spans 2.1 b across and the board tops out at 0.7 b; the boxes
        // stand in an item frame L wide, so the fill ends at L / 2.
        EXPECT_NEAR(stop.max.y - stop.min.y, 2.1f * c.scale, 1e-3f);
        EXPECT_NEAR(stop.max.z, 0.7f * c.scale, 1e-3f * c.scale);
        EXPECT_NEAR(stop.max.x, 40, 1e-3f);
        EXPECT_TRUE(NormalsPerpendicularToFaces(mesh, trackIndices));
    }
}

TEST(TrackMeshes, HelixPostsAndSideBoxOutlines) {
    // The limit itself counts: a post 2.0 high is built, one of 1.9 is not, nor one whose top is
    // below its foot. The 20 vertices are five faces of four.
    for (const auto& [height, built] : {std::pair{1.9f, false}, std::pair{2.0f, true}, std::pair{-5.0f, false}}) {
        Mesh mesh;
        AddHelixPost(mesh, 10, 20, 5, 5 + height, 0.3f);
        EXPECT_EQ(mesh.VertexCount(), built ? 20u : 0u) << height;
    }
    Mesh post;
    AddHelixPost(post, 10, 20, 5, 105, 0.3f);
    ASSERT_TRUE(IsValidMesh(post));
    // The reference point is the middle of the post, halfway between 5 and 105.
    EXPECT_TRUE(NormalsPointAwayFrom(post, {10, 20, 55}));
    EXPECT_TRUE(NormalsPerpendicularToFaces(post));

    // Outlines with an odd count or fewer than four points make nothing.
    Mesh plates;
    AddSideBoxOutlinePlates(plates, {{{0, 0}, {10, 0}, {10, 5}, {5, 8}, {0, 5}}, {{0, 0}, {1, 0}}});
    // The mesh is used again below, so it must still be empty for the count of five quads to
    // belong to the rectangle alone.
    EXPECT_FALSE(plates.HasVertices());
    AddSideBoxOutlinePlates(plates, {{{0, 20}, {30, 20}, {30, 30}, {0, 30}}});
    ASSERT_TRUE(IsValidMesh(plates));
    EXPECT_EQ(plates.VertexCount(), 4u * 5u);
    EXPECT_NEAR(MeshBounds(plates).max.z, 7, 1e-6f);
    EXPECT_TRUE(NormalsPerpendicularToFaces(plates));
}

TEST(TrackMeshes, EveryCatalogArticleGetsASoundModel) {
    const TrackCatalog& catalog = GetTrackCatalog();
    // With a nearly empty catalogue the loop would pass without having checked much.
    ASSERT_GT(catalog.Count(), 200);
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry& e = *catalog.At(i);
        SCOPED_TRACE(e.article);
        const Mesh mesh = ArticleModel(e);
        ASSERT_TRUE(mesh.HasVertices());
        ASSERT_TRUE(IsValidMesh(mesh));
        const Bounds3 b = MeshBounds(mesh);
        for (const ConnectorPose& c : e.connectors) {
            // Taking z from the mesh's own bottom leaves the decision to x and y, with 0.5 mm to
            // spare.
            EXPECT_TRUE(b.Contains({static_cast<float>(c.x), static_cast<float>(c.y), b.min.z}, 0.5f))
                << "connector " << c.index << " at " << c.x << ", " << c.y;
        }
        if (e.kind == kCurve) {
            const auto lines = PieceCentreLines(e);
            ASSERT_EQ(lines.size(), 1u);
            const Vec3 end = lines[0].back().position;
            EXPECT_NEAR(end.x, e.connectors[1].x, 0.05);
            EXPECT_NEAR(end.y, e.connectors[1].y, 0.05);
        }
    }
}

TEST(TrackMeshes, CurveTowardMinusYMirrorsItsTwin) {
    for (bool bridge : {false, true}) {
        SCOPED_TRACE(bridge);
        const Mesh plus = BuildPieceMesh(MadeUpCurve(437.5, 30, 1, bridge));
        const Mesh minus = BuildPieceMesh(MadeUpCurve(437.5, 30, -1, bridge));
        ASSERT_TRUE(IsValidMesh(minus));
        // Compared as sets, so the twins may list their vertices in a different order.
        EXPECT_EQ(MirroredVertexSet(minus, true), MirroredVertexSet(plus, false));
        // The centre line alone reaches 437.5 * (1 - cos 30) = 58.6 sideways, so this shows that
        // the curve really bends toward minus y.
        EXPECT_LT(MeshBounds(minus).min.y, -50.0f);
    }
}

TEST(TrackMeshes, GeometryKindsSweepTheirCentreLines) {
    struct Case {
        const char* article;
        size_t lines;
    };
    // Straight, curve, turnouts, curved turnouts, double slip, crossing, spacing turnout, bumper, turntable.
    const Case cases[] = {{"24188", 1}, {"24130", 1}, {"24611", 2}, {"24630", 3}, {"24671", 3},
                          {"24624", 4}, {"24740", 2}, {"2269", 3},  {"5112", 1},  {"74861", 0},
                          {"24977", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.article);
        const auto lines = PieceCentreLines(Entry(c.article));
        EXPECT_EQ(lines.size(), c.lines);
        for (const auto& line : lines) {
            EXPECT_EQ(line.front().position.z, 0.0f);
            // Three frames mean at least two segments. Articles expected to have no lines skip
            // this loop.
            EXPECT_GE(line.size(), 3u);
        }
    }
    // Kinds without a table row get a straight of at least 10 mm.
    CatalogEntry odd = MakeStraightEntry(kMarklinC, "odd", "odd", 4);
    odd.kind = 9;
    const auto lines = PieceCentreLines(odd);
    ASSERT_EQ(lines.size(), 1u);
    // The 4 mm length is raised to the 10 mm minimum.
    EXPECT_NEAR(lines[0].back().position.x, 10, 1e-5f);
    odd.kind = kDoubleSlip;  // radius 0
    // Without a radius there is no arc to lay, so the double slip falls back to the same short
    // straight.
    EXPECT_NEAR(PieceCentreLines(odd)[0].back().position.x, 10, 1e-5f);
}

TEST(TrackMeshes, ThreeWayTurnoutOfTheCurvedKindKeepsItsStraightRoad) {
    // 5214 is filed as a curved turnout but lies like the other three-way turnouts.
    const CatalogEntry& threeWay = Entry("5214");
    ASSERT_EQ(threeWay.kind, kCurvedTurnout);
    const auto lines = PieceCentreLines(threeWay);
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Line k - 1 ends at connector k; connector 0 has no line of its own here.
        const Vec3 end = lines[static_cast<size_t>(k - 1)].back().position;
        const ConnectorPose& c = threeWay.connectors[static_cast<size_t>(k)];
        EXPECT_LT(std::hypot(end.x - c.x, end.y - c.y), 0.1) << end.x << ", " << end.y;
    }
    // The catalogue entry is const, so a copy takes the other kind. Equal positions then show that
    // the kind makes no difference to this article.
    CatalogEntry asTurnout = threeWay;
    asTurnout.kind = kLeftTurnout;
    EXPECT_EQ(BuildPieceMesh(threeWay).positions, BuildPieceMesh(asTurnout).positions);
}

TEST(TrackMeshes, BridgeArticlesTakeTheirStructure) {
    struct Case {
        const char* article;
        char model;  // t truss, d deck, a arch
    };
    const Case cases[] = {{"74620", 't'}, {"89759", 't'}, {"7262M", 't'}, {"74618", 'd'}, {"8976", 'd'},
                          {"74636", 'a'}, {"8975", 'a'}, {"7263M", 'a'}, {"74623", 'd'}, {"8977", 'd'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.article);
        const CatalogEntry& e = Entry(c.article);
        Mesh expected;
        // The track goes in before the structure. Positions and indices are compared exactly, so a
        // builder that appended them the other way round would fail.
        for (const auto& line : PieceCentreLines(e)) expected.AddTrackAlongFrames(line);
        if (c.model == 't') BuildTrussBridgeModel(expected, static_cast<float>(e.length));
        if (c.model == 'a') BuildArchBridgeModel(expected, static_cast<float>(e.length));
        if (c.model == 'd') BuildBridgeDeckModel(expected, e);
        const Mesh actual = BuildPieceMesh(e);
        EXPECT_EQ(actual.positions, expected.positions);
        EXPECT_EQ(actual.indices, expected.indices);
    }
}

TEST(TrackMeshes, TurntableHasPitRimAndBridge) {
    const CatalogEntry& e = Entry("7286");
    const Mesh mesh = BuildPieceMesh(e);
    ASSERT_TRUE(IsValidMesh(mesh));
    // The floor is a fan of a centre and 48 edge points. Each of the 48 steps around adds two
    // quads, and the bridge box has six faces of four vertices: 457 in all.
    EXPECT_EQ(mesh.VertexCount(), 49u + 48u * 8u + 24u);
    EXPECT_EQ(mesh.indices.size(), 48u * 3u + 48u * 12u + 36u);
    const Bounds3 b = MeshBounds(mesh);
    // Half of 386 is 193, so the second term is zero and the rim lies at 193.
    const float rim = 193 + (386.0f / 2 - 193) / 2;
    EXPECT_NEAR(b.max.x, rim, 0.01f);
    EXPECT_NEAR(b.max.z, 12.5f, 1e-5f);
    // The pit wall faces the pit.
    const Vec3 wall = mesh.Position(49);
    EXPECT_LT(Dot(mesh.Normal(49), {wall.x, wall.y, 0}), 0.0f);
    // The bridge box closes on all six sides.
    EXPECT_TRUE(NormalsPointAwayFrom(mesh, {0, 0, 10.5f}, mesh.indices.size() - 36));
}

}  // namespace
