// The railway's own structures: portal, platforms, sheds, towers, turntable,
// roundhouse, bridges, viaduct pier, retaining wall and bridge piers.

#include <cmath>
#include <numbers>
#include <string>

#include "view3d/BridgeModels.h"
#include "view3d/SceneryModelForms.h"

namespace scenery_models {

namespace {

// Builds the railway structures from the item's width and depth, each builder appending to the
// mesh held by the forms object. Most stack axis-aligned boxes in the item frame, where each
// layer's z must equal the summed heights below it, so changing one height means moving what rests
// on it. The turntable, the roundhouse and the round piers write quads directly in the model
// frame, with the origin at the footprint's centre and Y reversed. The track bridges come from the
// shared bridge models and are then moved into that frame.
constexpr Rgb kRoofBrown{0.40f, 0.22f, 0.14f};
constexpr Rgb kConcreteGrey{0.66f, 0.64f, 0.62f};
constexpr Rgb kSteelGrey{0.56f, 0.58f, 0.62f};
constexpr Rgb kEdgeYellow{0.86f, 0.78f, 0.38f};

// One of 24 equal steps round a circle: the angle in double precision, used as a float.
float StepAngle(int k) { return static_cast<float>(k * 2.0 * std::numbers::pi / 24.0); }

}  // namespace

// W runs along the track and D across it. With D = 100 the centre line is at 50, the arch radius
// is 32 and each pier is 18 thick and 75 high, leaving an opening of 64.
void BuildTunnelPortal(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    const float R = D / 2.0f;
    const float A = 0.32f * D;  // arch radius
    const float T = R - A;      // pier thickness
    const Rgb light{0.55f, 0.51f, 0.46f};
    const Rgb dark{0.40f, 0.37f, 0.33f};
    f.Box(0, 0, 0, W, T, 0.75f * D, light, dark);
    f.Box(0, D - T, 0, W, T, 0.75f * D, light, dark);
    // Axis-aligned stones round the arch centred at y = R, z = 0.55 D; each
    // overlaps its neighbours a little so the arch shows no gaps.
    const float pi = std::numbers::pi_v<float>;
    // The arc length of one of the 12 stones, 15 degrees each, plus 5 percent for the overlap. A
    // radius of 32 gives about 8.8.
    const float L = static_cast<float>(A * std::numbers::pi / 12.0) * 1.05f;
    for (int k = 0; k < 12; ++k) {
        const float theta = (static_cast<float>(k) + 0.5f) / 12.0f * pi;
        // Box wants a corner, so half a stone is taken off along the arch's direction: all of it
        // from y at the crown and nearly all of it from z near the ends. The extra 1 balances the
        // 2 added to the stone's width.
        const float y = std::cos(theta) * A + R - 0.5f * L * std::sin(theta) - 1.0f;
        const float z = std::sin(theta) * A + 0.55f * D - 0.5f * L * std::cos(theta);
        f.Box(0, y, z, W, L + 2.0f, 8.0f, k % 2 == 0 ? dark : light);
    }
    f.Box(0, R - 5.0f, 0.75f * D - 4.0f, W, 10, 6, Rgb{0.62f, 0.57f, 0.50f});
    // A nearly black block fills the opening. It stops at 0.75 W, so it is set back from the face
    // at x = W, and it reaches W beyond the left edge, outside the footprint. The 0.5 gaps keep
    // its sides off the pier faces, and 0.87 D is the arch centre height 0.55 D plus the radius
    // 0.32 D.
    f.Box(-W, T + 0.5f, 0, 1.75f * W, D - 2.0f * T - 1.0f, 0.87f * D, Rgb{0.045f, 0.04f, 0.035f});
}

namespace {

void PlatformBody(SceneryForms& f) {
    f.Box(0, 0, 0, f.W(), f.D(), 12, Rgb{0.55f, 0.53f, 0.50f}, Rgb{0.72f, 0.70f, 0.66f});
}

}  // namespace

void BuildPlatform(SceneryForms& f) {
    PlatformBody(f);
    // Starting 0.05 above the platform top at z 12 keeps the strip from sharing a plane with it,
    // which would make the two flicker.
    f.Box(0, f.D() - 8.0f, 12.05f, f.W(), 8, 0.1f, kEdgeYellow);
}

void BuildIslandPlatform(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    PlatformBody(f);
    f.Box(0, 0, 12.05f, W, 8, 0.1f, kEdgeYellow);
    f.Box(0, D - 8.0f, 12.05f, W, 8, 0.1f, kEdgeYellow);
    // The posts are centred on the quarter points and stand from z 12 to 40, where the roof
    // begins.
    for (float xk : {0.25f * W, 0.5f * W, 0.75f * W}) f.Box(xk - 1.5f, 0.3f * D, 12, 3, 0.4f * D, 28, kSteelGrey);
    f.Box(0.15f * W, 0.28f * D, 40, 0.7f * W, 0.44f * D, 3, kSteelGrey, Rgb{0.70f, 0.72f, 0.76f});
}

void BuildSignalBox(SceneryForms& f) {
    const Rgb roof{0.55f, 0.32f, 0.24f};
    f.Box(5, 0, 0, f.W() - 10.0f, f.D(), 18, Rgb{0.86f, 0.78f, 0.66f}, roof);
    // The upper storey uses the full width and so overhangs the lower one by 5 at each end.
    f.Box(0, 0, 18, f.W(), f.D(), 16, Rgb{0.76f, 0.74f, 0.70f}, roof);
}

void BuildEngineShed(SceneryForms& f) {
    f.Box(0, 0, 0, f.W(), f.D(), 38, kConcreteGrey);
    f.Box(0, 0, 38, f.W(), f.D(), 8, kRoofBrown);
}

void BuildGoodsShed(SceneryForms& f) {
    f.Box(0, 0, 0, f.W(), f.D(), 28, Rgb{0.58f, 0.42f, 0.24f});
    f.Box(0, 0, 28, f.W(), f.D(), 7, kRoofBrown);
}

void BuildWarehouse(SceneryForms& f) {
    const float W = f.W();
    f.Box(0, 0, 0, W, f.D(), 42, kConcreteGrey);
    for (int k = 0; k < 4; ++k) {
        // Each section starts where the last one ends; with W = 200 they begin at 0, 50, 100 and
        // 150.
        f.Box(static_cast<float>(k) * W / 4.0f, 0, 42, W / 4.0f, f.D(), 14, kRoofBrown, kSteelGrey);
    }
}

void BuildWaterTower(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    f.Box(5, 0.3f * D, 0, 5, 0.4f * D, 28, kRoofBrown);
    f.Box(W - 10.0f, 0.3f * D, 0, 5, 0.4f * D, 28, kRoofBrown);
    // The tank starts at z 25 while the legs reach 28, so the legs run 3 into it and no gap can
    // show.
    f.Box(5, 5, 25, W - 10.0f, D - 10.0f, 22, Rgb{0.32f, 0.40f, 0.55f}, Rgb{0.28f, 0.36f, 0.50f});
    f.Box(8, 8, 47, W - 16.0f, D - 16.0f, 8, kRoofBrown);
}

void BuildCoalingTower(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    // The fixed insets need W and D above 20, or the second tier would have no size left.
    f.Box(5, 5, 0, W - 10.0f, D - 10.0f, 28, kConcreteGrey);
    f.Box(10, 10, 28, W - 20.0f, D - 20.0f, 18, kSteelGrey);
    f.Box(0.3f * W, 0.3f * D, 46, 0.4f * W, 0.4f * D, 10, kSteelGrey);
}

// Only W is read, and it serves for both directions, so the footprint has to be square for the
// boxes to share the centre of the pit. W = 200 gives a pit radius of 92.
void BuildTurntable(SceneryForms& f) {
    const float W = f.W();
    const float a = W / 2.0f;
    const float r = 0.92f * a;
    const Rgb wall{0.66f, 0.64f, 0.62f};
    // The pit wall faces its centre; the pit has no floor of its own.
    for (int k = 0; k < 24; ++k) {
        const float a0 = StepAngle(k);
        const float a1 = StepAngle(k + 1);
        const float x0 = r * std::cos(a0), y0 = r * std::sin(a0);
        const float x1 = r * std::cos(a1), y1 = r * std::sin(a1);
        const float len = std::hypot(x1 - x0, y1 - y0);
        // The wall runs from z -8 up to the ground. The steps go anticlockwise, so turning the
        // edge direction a quarter turn left points the normal at the centre, and dividing by len
        // makes it a unit vector.
        AddQuad(f.mesh(), Vec3{x0, y0, -8}, Vec3{x1, y1, -8}, Vec3{x1, y1, 0}, Vec3{x0, y0, 0}, wall,
                Vec3{-(y1 - y0) / len, (x1 - x0) / len, 0});
    }
    f.Box(0, a - 4.0f, 0, W, 8, 3, kSteelGrey);
    f.Box(a - 6.0f, a - 6.0f, 0, 12, 12, 4, Rgb{0.30f, 0.38f, 0.55f});
}

namespace {

// One stall face: corners as (t across the stall, r along it, z).
struct StallFace {
    // The corners run round the outline and are passed to AddQuad in this order.
    float c[4][3];
    Rgb colour;
    // Given in model axes, where +Y points from the stall front toward the turntable, against
    // growing r.
    Vec3 normal;
};

constexpr Rgb kStallWall{0.62f, 0.30f, 0.30f};
// The wall colour times 0.78, written out; change both together.
constexpr Rgb kStallFloor{0.4836f, 0.234f, 0.234f};
constexpr Rgb kDoor{0.86f, 0.86f, 0.84f};

// Each stall's faces in order; the normals stay those of the unturned stall.
constexpr StallFace kStallFaces[] = {
    {{{50, 368, 0}, {-50, 368, 0}, {-50, 693, 0}, {50, 693, 0}}, kStallFloor, {0, 0, -1}},           // floor
    {{{50, 368, 92}, {-50, 368, 92}, {-50, 693, 92}, {50, 693, 92}}, kStallFloor, {0, 0, 1}},        // wall top
    {{{50, 368, 0}, {30, 368, 0}, {30, 368, 92}, {50, 368, 92}}, kStallWall, {0, 1, 0}},             // front right
    {{{-30, 368, 0}, {-50, 368, 0}, {-50, 368, 92}, {-30, 368, 92}}, kStallWall, {0, 1, 0}},         // front left
    {{{30, 368, 60}, {-30, 368, 60}, {-30, 368, 92}, {30, 368, 92}}, kStallWall, {0, 1, 0}},         // above door
    {{{30, 372, 0}, {-30, 372, 0}, {-30, 372, 60}, {30, 372, 60}}, kDoor, {0, 1, 0}},                // door
    {{{30, 368, 0}, {30, 372, 0}, {30, 372, 60}, {30, 368, 60}}, kStallWall, {-1, 0, 0}},            // right reveal
    {{{-30, 372, 0}, {-30, 368, 0}, {-30, 368, 60}, {-30, 372, 60}}, kStallWall, {1, 0, 0}},         // left reveal
    {{{30, 368, 60}, {-30, 368, 60}, {-30, 372, 60}, {30, 372, 60}}, kStallWall, {0, 0, -1}},        // door head
    {{{-50, 693, 0}, {50, 693, 0}, {50, 693, 92}, {-50, 693, 92}}, kStallWall, {0, -1, 0}},          // back wall
    {{{-50, 368, 0}, {-50, 693, 0}, {-50, 693, 92}, {-50, 368, 92}}, kStallWall, {-1, 0, 0}},        // side t = -50
    {{{50, 693, 0}, {50, 368, 0}, {50, 368, 92}, {50, 693, 92}}, kStallWall, {1, 0, 0}},             // side t = 50
    {{{50, 368, 115}, {-50, 368, 115}, {-50, 693, 115}, {50, 693, 115}}, kRoofBrown, {0, 0, 1}},     // roof top
    {{{50, 368, 92}, {-50, 368, 92}, {-50, 368, 115}, {50, 368, 115}}, kRoofBrown, {0, 1, 0}},       // roof front
    {{{-50, 693, 92}, {50, 693, 92}, {50, 693, 115}, {-50, 693, 115}}, kRoofBrown, {0, -1, 0}},      // roof back
    {{{-50, 368, 92}, {-50, 693, 92}, {-50, 693, 115}, {-50, 368, 115}}, kRoofBrown, {-1, 0, 0}},    // roof t = -50
    {{{50, 693, 92}, {50, 368, 92}, {50, 368, 115}, {50, 693, 115}}, kRoofBrown, {1, 0, 0}},         // roof t = 50
};

// The turntable centre lies this far in front of the item's top edge.
constexpr float kRoundhouseCentreOffset = 349.6f;

}  // namespace

// Sets three copies of the stall 12 degrees apart around the turntable centre, which lies outside
// the footprint. Walls and roofs are turned in the model frame, while the vents are boxes in the
// item frame, so their y is 618 cos(theta) less the centre offset, and less 22 to reach the
// corner.
void BuildRoundhouse(SceneryForms& f) {
    const float W = f.W();
    const float centreY = kRoundhouseCentreOffset + f.D() / 2.0f;
    for (float degrees : {-12.0f, 0.0f, 12.0f}) {
        const float theta = degrees * std::numbers::pi_v<float> / 180.0f;
        const float sn = std::sin(theta);
        const float cs = std::cos(theta);
        for (const StallFace& face : kStallFaces) {
            Vec3 p[4];
            for (int i = 0; i < 4; ++i) {
                const float t = face.c[i][0], r = face.c[i][1];
                // At angle 0 this is x = t and y = centreY - r, so the front at r = 368 lies 18.4
                // inside the top edge.
                p[i] = Vec3{r * sn + t * cs, centreY - r * cs + t * sn, face.c[i][2]};
            }
            AddQuad(f.mesh(), p[0], p[1], p[2], p[3], face.colour, face.normal);
        }
        // The smoke vent sits on the stall's axis but is not turned with it.
        f.Box(618.0f * sn + W / 2.0f - 14.0f, 618.0f * cs - kRoundhouseCentreOffset - 22.0f, 115, 28, 44, 14,
              kSteelGrey);
    }
}

void BuildSceneryBridge(SceneryForms& f, bool truss) {
    Mesh& mesh = f.mesh();
    // Remembers where the bridge's vertices begin, so that only those are moved and anything
    // already in the mesh stays put.
    const std::size_t first = mesh.positions.size();
    if (truss) {
        BuildTrussBridgeModel(mesh, f.W());
    } else {
        BuildArchBridgeModel(mesh, f.W());
    }
    // From the bridge's plan frame (x 0..length, y across as on the plan) into
    // the model frame: centred along its length and mirrored into 3D.
    const float half = f.W() / 2.0f;
    // Positions and normals are flat x, y, z triples that share an index. Shifting x leaves the
    // normals alone, but mirroring y must flip their y too, or the lighting would come from the
    // wrong side. With a length of 200, x runs from -100 to 100.
    for (std::size_t i = first; i < mesh.positions.size(); i += 3) {
        mesh.positions[i] -= half;
        mesh.positions[i + 1] = -mesh.positions[i + 1];
        mesh.normals[i + 1] = -mesh.normals[i + 1];
    }
}

void BuildTrussBridgeBoxes(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    const Rgb light{0.35f, 0.38f, 0.42f};
    const Rgb dark{0.30f, 0.33f, 0.37f};
    f.Box(0, 14, 0, W, D - 28.0f, 4, light);
    f.Box(0, 8, 0, W, 8, 5, light, dark);
    f.Box(0, D - 16.0f, 0, W, 8, 5, light, dark);
    f.Box(0, 8, 32, W, 6, 5, dark);
    f.Box(0, D - 14.0f, 32, W, 6, 5, dark);
    for (int k = 0; k <= 4; ++k) {
        // Taking off 2 centres each post on its quarter point, so the outermost ones stand 2 past
        // the ends: W = 200 gives -2, 48, 98, 148 and 198.
        const float x = static_cast<float>(k) * W / 4.0f - 2.0f;
        f.Box(x, 8, 0, 4, 6, 37, light, dark);
        f.Box(x, D - 14.0f, 0, 4, 6, 37, light, dark);
    }
    f.Box(0, 8, 0, 6, D - 16.0f, 37, dark);
    f.Box(W - 6.0f, 8, 0, 6, D - 16.0f, 37, dark);
}

void BuildViaductPier(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    const Rgb side{0.68f, 0.65f, 0.60f};
    const Rgb top{0.72f, 0.69f, 0.64f};
    f.Box(0, 0, 0, W, D, 8, side, top);
    f.Box(4, 8, 8, W - 8.0f, D - 16.0f, 50, side, top);
    f.Box(6, 10, 58, W - 12.0f, D - 20.0f, 8, top);
    f.Box(0, 4, 66, W, D - 8.0f, 10, side, top);
}

void BuildRetainingWall(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    f.Box(0, 0, 0, W, D, 50, Rgb{0.56f, 0.53f, 0.48f}, Rgb{0.50f, 0.47f, 0.43f});
    f.Box(0, 0, 50, W, D, 6, Rgb{0.50f, 0.47f, 0.43f}, Rgb{0.62f, 0.59f, 0.54f});
    for (int k = 0; k <= 4; ++k) {
        // The buttresses are 8 deeper than the wall and so project past the item's bottom edge.
        // They stop at 48, just under the coping at 50.
        f.Box(static_cast<float>(k) * W / 4.0f - 3.0f, 0, 0, 6, D + 8.0f, 48, Rgb{0.52f, 0.49f, 0.45f},
              Rgb{0.50f, 0.47f, 0.43f});
    }
}

namespace {

// The id must match exactly; a new pier of another height needs its own line here, or it silently
// becomes 6 high.
float PierHeight(const std::string& id) {
    if (id == "pier_7250") return 2.5f;
    if (id == "pier_7251") return 3.0f;
    if (id == "pier_7253") return 30.0f;
    return 6.0f;  // "pier_7252" and any other pier
}

}  // namespace

// An upright cylinder, elliptical when W and D differ, made of 24 wall facets and a top but no
// underside.
void BuildPier(SceneryForms& f, const std::string& id) {
    const float h = PierHeight(id);
    const float rx = f.W() / 2.0f;
    const float ry = f.D() / 2.0f;
    Mesh& mesh = f.mesh();
    for (int k = 0; k < 24; ++k) {
        const float a0 = StepAngle(k);
        const float a1 = StepAngle(k + 1);
        const float m = (a0 + a1) / 2.0f;
        const Vec3 b0{rx * std::cos(a0), ry * std::sin(a0), 0};
        const Vec3 b1{rx * std::cos(a1), ry * std::sin(a1), 0};
        const Vec3 t0{b0.x, b0.y, h};
        const Vec3 t1{b1.x, b1.y, h};
        // The middle angle gives each facet a single shade: the 12 facing +Y are darker, the other
        // 12 lighter.
        const Rgb colour = std::sin(m) > 0.0f ? Rgb{0.55f, 0.56f, 0.59f} : Rgb{0.66f, 0.67f, 0.69f};
        AddQuad(mesh, b0, b1, t1, t0, colour, Vec3{std::cos(m), std::sin(m), 0});
    }
    for (int k = 0; k < 24; ++k) {
        const float a0 = StepAngle(k);
        const float a1 = StepAngle(k + 1);
        const Vec3 t0{rx * std::cos(a0), ry * std::sin(a0), h};
        const Vec3 t1{rx * std::cos(a1), ry * std::sin(a1), h};
        // Repeating t1 folds the quad into a triangle, so the 24 pieces form a fan around the
        // centre of the top.
        AddQuad(mesh, Vec3{0, 0, h}, t0, t1, t1, Rgb{0.72f, 0.73f, 0.75f}, Vec3{0, 0, 1});
    }
}

}  // namespace scenery_models
