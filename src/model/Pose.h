#pragma once

#include "model/Point2d.h"

// Position (mm) and heading (degrees) of a placement.
struct Pose {
    double x = 0.0;
    double y = 0.0;
    double heading = 0.0;

    // Rotates p by the heading, then moves it by the position.
    Point2d LocalToWorld(const Point2d& p) const;
};

// p turned about a centre by degrees (positive turns +x toward +y).
Point2d TurnedAbout(const Point2d& p, const Point2d& centre, double degrees);

// Brings an angle into [0, 360) (exactly as repeated +-360 would); a non-finite
// angle gives NaN at once.
double NormalizeAngle(double a);
