// Roads and crossings, paved areas, trees and bushes, road vehicles, signals.

#include <initializer_list>

#include "view3d/SceneryModelForms.h"

namespace scenery_models {

namespace {

// Builds ground areas, trees, bushes, road vehicles and signals by appending simple solids to the
// mesh bound to the forms object. Boxes go through Box in the item frame, measured from the left
// and top edges, while spheres and cones go straight into the mesh in the model frame, centred on
// the footprint. A builder that mixes both has to keep the two frames in step. Ground areas and
// vehicles combine fixed lengths with W and D, whereas the signals take their lengths from W
// alone.
constexpr Rgb kAsphalt{0.38f, 0.38f, 0.38f};
constexpr Rgb kTrunkBrown{0.40f, 0.28f, 0.16f};
constexpr Rgb kLeafGreen{0.24f, 0.52f, 0.20f};
constexpr Rgb kDarkGreen{0.18f, 0.40f, 0.16f};
constexpr Rgb kWheelSide{0.15f, 0.15f, 0.15f};
constexpr Rgb kWheelTop{0.20f, 0.20f, 0.20f};

// A trunk box standing on the item point (x, y), its crown centred above it.
void Trunk(SceneryForms& f, float x, float y, float half, float height) {
    // Box takes a corner, so half is taken off x and y to centre the trunk on the given point.
    f.Box(x - half, y - half, 0, 2.0f * half, 2.0f * half, height, kTrunkBrown);
}

}  // namespace

void BuildRoad(SceneryForms& f, int trackBands) {
    f.Box(0, 0, 0, f.W(), f.D(), 2, kAsphalt);
    const Rgb band{0.18f, 0.18f, 0.18f};
    // The bands lie on the asphalt from z 2 to 3 at fixed distances from the top edge, y 24 to 38
    // and y 104 to 118, so a two-band road needs a depth of at least 118.
    if (trackBands >= 1) f.Box(0, 24, 2, f.W(), 14, 1, band);
    if (trackBands >= 2) f.Box(0, 104, 2, f.W(), 14, 1, band);
}

void BuildParkingLot(SceneryForms& f) {
    // The last line covers x 250 to 251, so the lot must be at least 251 wide to hold them all.
    f.Box(0, 0, 0, f.W(), f.D(), 2, kAsphalt);
    // Always eleven lines, every 25 from the left edge, whatever the width.
    for (int k = 0; k <= 10; ++k) f.Box(25.0f * static_cast<float>(k), 0, 2, 1, f.D(), 0.5f, Rgb{0.9f, 0.9f, 0.9f});
}

void BuildPedestrianZone(SceneryForms& f) {
    f.Box(0, 0, 0, f.W(), f.D(), 3, Rgb{0.76f, 0.72f, 0.66f});
    const Rgb bench{0.58f, 0.42f, 0.24f};
    f.Box(10, 20, 3, 20, 5, 4, bench);
    f.Box(85, 20, 3, 20, 5, 4, bench);
}

void BuildSmallTree(SceneryForms& f) {
    // W / 2, D / 2 in the item frame is the same point as 0, 0 in the model frame, so trunk and
    // crown share one axis.
    Trunk(f, f.W() / 2.0f, f.D() / 2.0f, 1.5f, 14);
    AddSphere(f.mesh(), 0, 0, 18, 13, kLeafGreen, 8);
}

void BuildLargeTree(SceneryForms& f) {
    Trunk(f, f.W() / 2.0f, f.D() / 2.0f, 2.0f, 20);
    AddSphere(f.mesh(), 0, 0, 26, 22, kLeafGreen, 10);
    AddSphere(f.mesh(), 6, 4, 28, 14, kDarkGreen, 8);
}

void BuildConifer(SceneryForms& f) {
    Trunk(f, f.W() / 2.0f, f.D() / 2.0f, 1.5f, 10);
    AddCone(f.mesh(), 0, 0, 8, 10, 16, kDarkGreen, 10);
    AddCone(f.mesh(), 0, 0, 18, 7, 14, Rgb{0.12f, 0.36f, 0.18f}, 10);
    AddCone(f.mesh(), 0, 0, 26, 4, 12, kLeafGreen, 10);
}

void BuildTreeGroup(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    struct GroupTree {
        float x, y, crown, height;
        Rgb colour;
    };
    const GroupTree trees[] = {
        {22.0f, D / 2.0f, 14, 22, kLeafGreen},
        {W / 2.0f, 0.45f * D, 18, 28, kDarkGreen},
        {W - 20.0f, D / 2.0f, 12, 18, kLeafGreen},
    };
    for (const GroupTree& t : trees) {
        // Whole millimetres, cut not rounded: 0.6 x 28 gives 16.
        const auto trunk = static_cast<float>(static_cast<int>(0.6f * t.height));
        Trunk(f, t.x, t.y, 1.5f, trunk);
        // The trunk went in by item coordinates, but the sphere needs model ones: x is shifted by
        // W / 2, and y is also negated because it grows downward in the item frame. With D = 100
        // the middle tree's y of 45 becomes +5.
        AddSphere(f.mesh(), t.x - W / 2.0f, -(t.y - D / 2.0f), 0.65f * t.height, t.crown, t.colour, 8);
    }
}

void BuildBush(SceneryForms& f) { AddSphere(f.mesh(), 0, 0, 4, 9, kLeafGreen, 7); }

void BuildCar(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    f.Box(0, 4, 0, W, D - 8.0f, 5, Rgb{0.78f, 0.20f, 0.16f});
    f.Box(10, 5, 5, W - 20.0f, D - 10.0f, 7, Rgb{0.65f, 0.16f, 0.12f});
    // Each wheel box runs right through the car from y 2 to D - 2. The body spans y 4 to D - 4, so
    // 2 shows on either side as a wheel.
    f.Box(4, 2, 0, 7, D - 4.0f, 4, kWheelSide, kWheelTop);
    f.Box(W - 11.0f, 2, 0, 7, D - 4.0f, 4, kWheelSide, kWheelTop);
}

void BuildTruck(SceneryForms& f) {
    const float W = f.W();
    const float D = f.D();
    f.Box(0, 3, 0, 22, D - 6.0f, 14, Rgb{0.32f, 0.40f, 0.55f});
    f.Box(22, 3, 0, W - 22.0f, D - 6.0f, 13, Rgb{0.62f, 0.62f, 0.62f}, Rgb{0.66f, 0.64f, 0.62f});
    for (float x : {3.0f, 32.0f, 52.0f}) f.Box(x, 1, 0, 7, D - 2.0f, 5, kWheelSide, kWheelTop);
}

// Signals are drawn at s = W / 10 around the mast at the item centre (a, R).

void BuildColourLightSignal(SceneryForms& f, bool clear) {
    const float s = f.W() / 10.0f;
    const float a = f.W() / 2.0f;
    const float R = f.D() / 2.0f;
    const Rgb unlit{0.30f, 0.30f, 0.30f};
    f.Box(a - 3 * s, R - 3 * s, 0, 6 * s, 6 * s, 1.5f * s, Rgb{0.70f, 0.70f, 0.70f});            // base plate
    f.Box(a - 0.8f * s, R - 0.8f * s, 0, 1.6f * s, 1.6f * s, 60 * s, Rgb{0.18f, 0.36f, 0.24f});  // mast
    f.Box(a - 2.3f * s, R - s, 28 * s, 1.5f * s, 2.5f * s, 3 * s, Rgb{0.92f, 0.92f, 0.92f});     // number plate
    f.Box(a - 2 * s, R - 2.5f * s, 60 * s, 4 * s, 5 * s, 12 * s, Rgb{0.18f, 0.20f, 0.24f});      // head
    // Both lamps are always built, on the head's -X face, and only their colours depend on the
    // state: red above when not clear, green below when clear.
    f.Box(a - 2.3f * s, R - 0.8f * s, 68 * s, 0.3f * s, 1.6f * s, 1.6f * s,
          clear ? unlit : Rgb{0.85f, 0.18f, 0.18f});  // upper lamp
    f.Box(a - 2.3f * s, R - 0.8f * s, 63 * s, 0.3f * s, 1.6f * s, 1.6f * s,
          clear ? Rgb{0.30f, 0.78f, 0.32f} : unlit);  // lower lamp
}

void BuildSemaphoreSignal(SceneryForms& f, bool clear) {
    const float s = f.W() / 10.0f;
    const float a = f.W() / 2.0f;
    const float R = f.D() / 2.0f;
    const Rgb grey{0.30f, 0.30f, 0.32f};
    const Rgb red{0.85f, 0.18f, 0.18f};
    const Rgb white{0.92f, 0.92f, 0.92f};
    f.Box(a - 3 * s, R - 3 * s, 0, 6 * s, 6 * s, s, grey);
    // The scale cancels out, so there are 9 segments at any width.
    const int segments = static_cast<int>(75.0f * s / (8.0f * s));
    for (int k = 0; k < segments; ++k) {
        f.Box(a - 0.8f * s, R - 0.8f * s, 8 * s * static_cast<float>(k), 1.6f * s, 1.6f * s, 8 * s,
              k % 2 == 0 ? white : red);
    }
    f.Box(a - 1.5f * s, R - 1.5f * s, 75 * s, 3 * s, 3 * s, 4 * s, grey);  // finial
    const float x0 = a - 0.75f * s;
    if (!clear) {
        f.Box(x0, R + 2 * s, 75.5f * s, 1.5f * s, 16 * s, 3 * s, red);              // arm
        // The stripe starts 0.1 s before the arm and is 0.2 s wider, so it stands proud on both
        // faces instead of coinciding with them.
        f.Box(x0 - 0.1f * s, R + 4 * s, 76.5f * s, 1.7f * s, 12 * s, s, white);     // stripe
        f.Box(x0, R + 18 * s, 75 * s, 1.5f * s, 4 * s, 4 * s, white);              // end plate
        return;
    }
    // Box cannot tilt, so the raised arm is a staircase of six boxes. Each moves on by q and up by
    // 0.7 q, and its length of 1.1 q overlaps the next.
    const float q = 16.0f * s / 6.0f;
    for (int k = 0; k <= 5; ++k) {
        const auto fk = static_cast<float>(k);
        f.Box(x0, R + 2 * s + fk * q, 75.5f * s + 0.7f * q * fk, 1.5f * s, 1.1f * q, 3 * s, red);
    }
    f.Box(x0, R + 16 * s, 75 * s + 4.2f * q, 1.5f * s, 4 * s, 4 * s, white);
}

}  // namespace scenery_models
