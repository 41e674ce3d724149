/*
 * Turns a box in a thing's own frame into the upright pixel box that surely holds it, and tests
 * that against the picture; doubtful input gives everywhere, so nothing is skipped by mistake.
 */
#include "render2d/FrameBounds.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

PixelBox PixelReach(const FrameBounds& bounds, const Pose& pose, const ViewTransform& view, double pixelMargin) {
    if (bounds.empty) return PixelBox::Everywhere();
    const double h = pose.heading * kPi / 180.0;
    const double c = std::cos(h), s = std::sin(h);
    // The turned box's extent: each half-size projected on the plan axes.
    const double cx = (bounds.minX + bounds.maxX) / 2, cy = (bounds.minY + bounds.maxY) / 2;
    const double hx = (bounds.maxX - bounds.minX) / 2, hy = (bounds.maxY - bounds.minY) / 2;
    const double wx = pose.x + cx * c - cy * s, wy = pose.y + cx * s + cy * c;
    // Half-sizes 10 and 2 turned by 90 degrees give 2 across and 10 up; the absolute values keep
    // the extents positive at every angle.
    const double ex = std::abs(hx * c) + std::abs(hy * s), ey = std::abs(hx * s) + std::abs(hy * c);
    // A negative scale may mirror the centre but must not swap the box's minimum and maximum.
    const double k = std::abs(view.scale);
    const double px = wx * view.scale + view.offsetX, py = wy * view.scale + view.offsetY;
    const double rx = ex * k + pixelMargin, ry = ey * k + pixelMargin;
    const PixelBox box{px - rx, py - ry, px + rx, py + ry};
    // Written so that a NaN anywhere fails the test: unbounded.
    if (!(box.minX <= box.maxX && box.minY <= box.maxY)) return PixelBox::Everywhere();
    return box;
}

bool BoundsOnScreen(const FrameBounds& bounds, const Pose& pose, const ViewTransform& view, const wxSize& size,
                    double pixelMargin) {
    return PlanArea(size).Reaches(PixelReach(bounds, pose, view, pixelMargin));
}
