#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "view3d/Mesh.h"

class LayoutDocument;

// Everything the 3D view draws, rebuilt as a whole from the document: model
// caches with their placed copies, the single meshes, the bounds that place the
// camera and the points that frame the off-screen picture (3D frame: x = plan
// x, y = - plan y, z = height above the floor, mm).
struct SceneData {
    std::unordered_map<std::string, Mesh> pieceModels;
    std::vector<PieceInstance> pieceInstances;
    Mesh pierMesh;
    Mesh baseboardMesh;
    Mesh tunnelMesh;
    ShapeMesh translucentShapes;
    ShapeMesh opaqueShapes;
    std::unordered_map<std::string, Mesh> sceneryModels;
    std::vector<SceneryInstance> sceneryInstances;

    // Camera placement from the last build that found something to show.
    float distance = 800.0f;
    float sceneCentreX = 0.0f;
    float sceneCentreY = 0.0f;

    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    float topZ = 0.0f;  // highest height in the layout plus 60
    bool hasBounds = false;
    std::vector<Vec3> framePoints;
};

// Rebuilds every member of the scene from the document (read only); keeps the
// distance and centre when nothing is found. Records it cannot use are skipped.
void BuildScene(const LayoutDocument& document, SceneData& scene);
