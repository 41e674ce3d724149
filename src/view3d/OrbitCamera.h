#pragma once

#include <array>
#include <vector>

#include "view3d/Vec3.h"

struct SceneData;

// The interactive camera of the 3D window; the zoom distance and the scene
// centre come with the scene (each rebuild that finds something places them).
struct OrbitCamera {
    float pitch = 35.0f;  // degrees of tilt from looking straight down, kept within -89..89
    float yaw = 30.0f;    // degrees, never wrapped
    float panX = 0.0f;
    float panY = 0.0f;
};

// Left drag: orbit by half a degree per pixel.
void OrbitDrag(OrbitCamera& camera, float dx, float dy);
// Right drag: move along the ground, scaled by the zoom distance.
void PanDrag(OrbitCamera& camera, float distance, float dx, float dy);
// One wheel step: in when the rotation is above 0, else out; kept within 50..15000.
float WheelZoom(float distance, int rotation);
// 'R': the start angles and no pan; the distance stays.
void ResetOrbit(OrbitCamera& camera);

// The fixed three-quarter view of the off-screen picture, framed on the scene.
struct RenderFraming {
    float yaw = 30.0f;  // W, degrees
    float distance = 0.0f;  // Rc
    float halfDiagonal = 0.0f;
    float cx = 0.0f, cy = 0.0f;
    // Image-plane window at distance 1 (margins and aspect applied).
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    int width = 0, height = 0;
    float nearPlane = 1.0f, farPlane = 1.0f;
};

// Frames the scene's points (or its bounds box) for a picture of the width and
// requested height (below 1: follow the layout). Needs hasBounds.
RenderFraming FrameSceneForRender(const SceneData& scene, int width, int requestedHeight);

// Image-plane position (u, v) of a point under the framing's view.
std::array<double, 2> ProjectForRender(const RenderFraming& framing, Vec3 p);

// One tile of the picture: its place, how much of it is kept, and its frustum.
struct RenderTile {
    int row = 0, column = 0;      // N and Q: top-left pixel in the picture
    int keepRows = 0, keepColumns = 0;
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;  // at the near plane
};
std::vector<RenderTile> PlanRenderTiles(const RenderFraming& framing, int tileWidth, int tileHeight);
