#pragma once

#include "catalog/CatalogEntry.h"
#include "view3d/Mesh.h"

// Bridge structures in the piece's own frame (x along the piece from connector
// 0, y across as in the catalog, z = 0 at the underside of the track), and the
// stadium piers that the scene stands under raised track. All only append.

// Six truss panels whatever the length; 41 high.
void BuildTrussBridgeModel(Mesh& mesh, float length);
// An arch rising 99 above the deck whatever the length.
void BuildArchBridgeModel(Mesh& mesh, float length);
// A slab with railings; straight when the radius is 0 or less, else following the curve.
void BuildBridgeDeckModel(Mesh& mesh, const CatalogEntry& entry);
// One pier 36 x 22 centred at (x, y) of the 3D frame, its long side along angle
// (radians); nothing when it would be lower than 2.
void AddBridgePier(Mesh& mesh, float x, float y, float bottom, float top, float angle);
