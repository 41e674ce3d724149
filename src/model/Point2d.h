#pragma once

// A point of the plan in millimetres (plan y grows downward).
struct Point2d {
    double x = 0.0;
    double y = 0.0;
};

inline bool operator==(const Point2d& a, const Point2d& b) { return a.x == b.x && a.y == b.y; }
