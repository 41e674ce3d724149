#pragma once

#include <array>

#include "view3d/Mesh.h"

// Column-major 4 x 4 matrices (as the GL takes them) that place a cached model.
using Matrix4 = std::array<float, 16>;

// Translate to connector 0, turn about z, tilt about y (falling from connector 0
// when reversed), mirror the plan-frame model into the 3D frame.
Matrix4 PieceInstanceMatrix(const PieceInstance& instance);
// Translate (truss bridges sit 4 lower, everything else 1), turn, stretch.
Matrix4 SceneryInstanceMatrix(const SceneryInstance& instance);
// m applied to a point.
Vec3 Transform(const Matrix4& m, Vec3 p);
