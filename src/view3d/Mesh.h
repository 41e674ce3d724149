#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view3d/CentreFrame.h"
#include "view3d/Vec3.h"

// A triangle mesh of flat-shaded faces: one position, normal and colour per
// vertex, three indices per triangle. Builders only append; faces never share
// vertices. Normals need not be unit length (the GL normalises them).
struct Mesh {
    std::vector<float> positions;  // x, y, z per vertex
    std::vector<float> normals;    // x, y, z per vertex
    std::vector<float> colours;    // r, g, b per vertex
    std::vector<uint32_t> indices;

    uint32_t VertexCount() const { return static_cast<uint32_t>(positions.size() / 3); }
    bool HasVertices() const { return !positions.empty(); }
    Vec3 Position(uint32_t v) const { return {positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]}; }
    Vec3 Normal(uint32_t v) const { return {normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]}; }
    Rgb Colour(uint32_t v) const { return {colours[3 * v], colours[3 * v + 1], colours[3 * v + 2]}; }

    void AddVertex(Vec3 p, Vec3 n, Rgb c);
    // Corners in order around the face; triangles 0-1-2 and 0-2-3.
    void AddQuadFace(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 n, Rgb c);
    void AddTriangleFace(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 n, Rgb c);
    // Appends the other mesh's faces after this one's.
    void Append(const Mesh& other);

    // Sweeps the track cross-section (roadbed, sleepers, two rails) along a
    // centre line; one sleeper counter runs over all its segments. Nothing for
    // fewer than two frames.
    void AddTrackAlongFrames(const std::vector<CentreFrame>& frames);
};

// The same arrays with four colour channels (r, g, b, a); the shape layers.
struct ShapeMesh {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> colours;  // r, g, b, a per vertex
    std::vector<uint32_t> indices;

    uint32_t VertexCount() const { return static_cast<uint32_t>(positions.size() / 3); }
    bool HasVertices() const { return !positions.empty(); }
    void AddVertex(Vec3 p, Vec3 n, float r, float g, float b, float a);
};

// One placed copy of a cached track model.
struct PieceInstance {
    std::string key;  // article number, or "flex#" + piece id
    float x = 0.0f;   // connector 0 in the 3D frame (y = - plan y)
    float y = 0.0f;
    float z = 0.0f;
    float rotation = 0.0f;  // degrees about z: - heading
    float tilt = 0.0f;      // grade, degrees
    bool reversed = false;  // falls from connector 0
};

// One placed copy of a cached scenery model.
struct SceneryInstance {
    std::string key;  // scenery catalog id
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;         // deck height of the item's level
    float rotation = 0.0f;  // degrees: - heading
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};
