/*
 * Builders that fill in the few fields a scene test cares about and leave the rest at their
 * defaults.
 */
#pragma once

#include <string>
#include <vector>

#include "canvas/TestRecords.h"
#include "model/LayoutDocument.h"

// Small documents for the scene tests.
namespace scene_test {

inline Piece MakePiece(int32_t id, const std::string& article, double x, double y, double heading = 0.0,
                       double z = 0.0) {
    Piece p = MakeTrack(id, article, x, y, heading);
    p.z = z;
    return p;
}

// Links both ways, since each piece keeps its own joint list: Join(a, 1, b, 0) sets a.joints[1] to
// {b.id, 0} and b.joints[0] to {a.id, 1}. Indices count from zero, so the lists must first hold ca
// + 1 and cb + 1 entries.
inline void Join(Piece& a, int ca, Piece& b, int cb) {
    a.EnsureJointCount(ca + 1);
    b.EnsureJointCount(cb + 1);
    a.joints[static_cast<size_t>(ca)] = {b.id, cb};
    b.joints[static_cast<size_t>(cb)] = {a.id, ca};
}

inline Shape MakeShape(std::vector<Point2d> vertices, double height, uint8_t alpha = 255, int32_t level = 1) {
    Shape s;
    s.vertices = std::move(vertices);
    s.height = height;
    s.a = alpha;
    s.level = level;
    return s;
}

inline std::vector<Point2d> Square(double x, double y, double size) {
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

}  // namespace scene_test
