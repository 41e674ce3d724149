#pragma once

// The 3D model of a scenery catalog item: built from the entry's id, width and
// depth alone, in the model frame (origin at the centre of the footprint on the
// ground, X along the width, Y toward the item's top edge, Z up). The scene
// builder places, turns and scales it per item.

#include "view3d/Mesh.h"

struct SceneryCatalogEntry;

// Never fails: an id without a model of its own gets a flat slab of the footprint.
Mesh BuildSceneryModel(const SceneryCatalogEntry& entry);
