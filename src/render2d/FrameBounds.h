#pragma once

#include <algorithm>

#include <wx/gdicmn.h>

#include "model/Point2d.h"
#include "model/Pose.h"
#include "render2d/PlanArea.h"
#include "render2d/ViewTransform.h"

// An axis-parallel box in millimetres around everything one thing draws, in its
// own frame. The plan uses it to skip what lies wholly outside the picture.
struct FrameBounds {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool empty = true;

    void Add(const Point2d& p) {
        if (empty) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            empty = false;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The square around a circle, which still holds the circle however the frame is turned.
    void AddCircle(const Point2d& centre, double radius) {
        Add({centre.x - radius, centre.y - radius});
        Add({centre.x + radius, centre.y + radius});
    }
    // Grown by `margin` on every side; nothing happens to an empty box.
    void Inflate(double margin) {
        if (empty) return;
        minX -= margin;
        minY -= margin;
        maxX += margin;
        maxY += margin;
    }
};

// The pixels the box reaches, placed by the pose and mapped by the view, grown
// by pixelMargin on every side; everywhere for an empty box or a position that
// is not a number.
PixelBox PixelReach(const FrameBounds& bounds, const Pose& pose, const ViewTransform& view, double pixelMargin);

// Whether the box, placed by the pose and mapped by the view, reaches into the
// area from (0, 0) to size grown by pixelMargin on every side. An empty box and
// a box whose position is not a number count as visible: when in doubt, draw.
bool BoundsOnScreen(const FrameBounds& bounds, const Pose& pose, const ViewTransform& view, const wxSize& size,
                    double pixelMargin);
