#pragma once

#include "view3d/Mesh.h"

// Solid primitives that append flat-shaded faces to a mesh. Normals point out
// of the solid; nothing is ever cleared or shared with faces already there.

// One quad face: the corners in the order given, each with the normal and colour.
void AddQuad(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Rgb colour, Vec3 normal);

// AddQuad with the mesh and colour fixed, for models that give many faces one colour.
class QuadAdder {
public:
    QuadAdder(Mesh& mesh, Rgb colour) : mesh_(mesh), colour_(colour) {}
    void operator()(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) const {
        AddQuad(mesh_, p0, p1, p2, p3, colour_, normal);
    }

private:
    Mesh& mesh_;
    Rgb colour_;
};

// A box without bottom, placed in the item frame (x from the left edge, y from
// the top edge growing downward, z up) of a model W wide and D deep.
void AddBox(Mesh& mesh, float x, float y, float z, float sx, float sy, float sz, Rgb sideColour,
            Rgb topColour, float W, float D);

// A square prism of side 2w around the segment p1-p2: four sides, then both ends.
void AddBeam(Mesh& mesh, Vec3 p1, Vec3 p2, float w, Rgb colour);

// A cone standing on its base centre: N side triangles, then N base triangles.
void AddCone(Mesh& mesh, float cx, float cy, float cz, float r, float h, Rgb colour, int sides);

// A sphere of N rings and 2N cells per ring, with radial normals.
void AddSphere(Mesh& mesh, float cx, float cy, float cz, float r, Rgb colour, int rings);

// The roofs of one model: they place in the item frame of that model's W and D.
// The slope normals are fixed leanings, giving two-tone roofs under one light.
class RoofAdder {
public:
    RoofAdder(Mesh& mesh, float W, float D) : mesh_(mesh), W_(W), D_(D) {}

    // Hipped roof cut flat at the top, inset by 0.2 min(sx, sy).
    void AddRoofBlock(float x, float y, float sx, float sy, float z, float rise, Rgb colour1,
                      Rgb colour2) const;
    void AddPyramidRoof(float x, float y, float sx, float sy, float z, float rise, Rgb colour) const;
    // Ridge along the item's y axis.
    void AddGableRoofY(float x, float y, float sx, float sy, float z, float rise, Rgb colour1,
                       Rgb colour2) const;
    // Ridge along the item's x axis.
    void AddGableRoofX(float x, float y, float sx, float sy, float z, float rise, Rgb colour1,
                       Rgb colour2) const;

private:
    Mesh& mesh_;
    float W_;
    float D_;
};
