#pragma once

#include <wx/gdicmn.h>

#include "model/Point2d.h"

// How layout millimetres map to pixels: pixel = mm * scale + offset. The plan's
// y axis grows downward like the drawing context's, so nothing is mirrored.
struct ViewTransform {
    double scale = 1.0;    // pixels per millimetre
    double offsetX = 0.0;  // pixel x of the layout origin
    double offsetY = 0.0;  // pixel y of the layout origin

    // Whole pixels are truncated toward zero.
    int PixelX(double x) const { return static_cast<int>(x * scale + offsetX); }
    int PixelY(double y) const { return static_cast<int>(y * scale + offsetY); }
    wxPoint ToPixel(const Point2d& p) const { return wxPoint(PixelX(p.x), PixelY(p.y)); }
};
