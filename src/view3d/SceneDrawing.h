#pragma once

#include "view3d/SceneData.h"

// Draws the whole scene into the current GL context with the current matrices,
// in its fixed order: grid and axes (when asked), baseboard, scenery, piers and
// posts, opaque shapes, track, tunnels, then the translucent shapes without
// depth writes. Leaves lighting on, blending and polygon offset off, depth
// writes on, line width 1 and no client array enabled.
void DrawSceneMeshes(const SceneData& scene, bool withGrid);

// One scenery item under its instance matrix; nothing when its model is missing or empty.
void DrawSceneryInstance(const SceneData& scene, const SceneryInstance& instance);
