/*
 * Appends vertices and faces to flat float arrays, with indices counted from the start of the
 * whole mesh. Each face method notes the vertex count first and then adds its corners, so its
 * indices point at its own new vertices.
 */
#include "view3d/Mesh.h"

void Mesh::AddVertex(Vec3 p, Vec3 n, Rgb c) {
    positions.insert(positions.end(), {p.x, p.y, p.z});
    normals.insert(normals.end(), {n.x, n.y, n.z});
    colours.insert(colours.end(), {c.r, c.g, c.b});
}

void Mesh::AddQuadFace(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 n, Rgb c) {
    const uint32_t b = VertexCount();
    AddVertex(p0, n, c);
    AddVertex(p1, n, c);
    AddVertex(p2, n, c);
    AddVertex(p3, n, c);
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void Mesh::AddTriangleFace(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 n, Rgb c) {
    const uint32_t b = VertexCount();
    AddVertex(p0, n, c);
    AddVertex(p1, n, c);
    AddVertex(p2, n, c);
    indices.insert(indices.end(), {b, b + 1, b + 2});
}

void Mesh::Append(const Mesh& other) {
    const uint32_t b = VertexCount();
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    colours.insert(colours.end(), other.colours.begin(), other.colours.end());
    indices.reserve(indices.size() + other.indices.size());
    // The other mesh counts its vertices from 0, so each index moves up by the vertices already
    // here: with 4 present, its index 2 becomes 6. The count must be read before the positions
    // grow.
    for (uint32_t i : other.indices) indices.push_back(b + i);
}

void ShapeMesh::AddVertex(Vec3 p, Vec3 n, float r, float g, float b, float a) {
    positions.insert(positions.end(), {p.x, p.y, p.z});
    normals.insert(normals.end(), {n.x, n.y, n.z});
    colours.insert(colours.end(), {r, g, b, a});
}
