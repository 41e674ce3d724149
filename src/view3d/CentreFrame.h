#pragma once

#include "view3d/Vec3.h"

// One sample of a track centre line in the piece's plan frame (z is 0).
struct CentreFrame {
    Vec3 position;
    Vec3 tangent;  // unit; (0, 0, 1) for a vanishing direction
    Vec3 side;     // unit (-tangent.y, tangent.x, 0); (0, 0, 1) when that vanishes
};
