#pragma once

#include <wx/gdicmn.h>

#include "model/Point2d.h"

// Whole pixels are kept within this distance of the origin. Anything farther lies
// off every window anyway, while the drawing back end keeps coordinates in 24 bits
// and an int holds no more than about 2e9: a far point would wrap or overflow and
// draw a stray line across the picture.
inline constexpr double kPixelLimit = 4'000'000.0;

// A pixel coordinate truncated toward zero, held within kPixelLimit. NaN, which
// has no place, goes to the far negative side, off the picture.
inline int ClampedPixel(double v) {
    if (!(v > -kPixelLimit)) return static_cast<int>(-kPixelLimit);
    if (v > kPixelLimit) return static_cast<int>(kPixelLimit);
    return static_cast<int>(v);
}

// How layout millimetres map to pixels: pixel = mm * scale + offset. The plan's
// y axis grows downward like the drawing context's, so nothing is mirrored.
struct ViewTransform {
    double scale = 1.0;    // pixels per millimetre
    double offsetX = 0.0;  // pixel x of the layout origin
    double offsetY = 0.0;  // pixel y of the layout origin

    // Whole pixels are truncated toward zero and held within kPixelLimit.
    int PixelX(double x) const { return ClampedPixel(x * scale + offsetX); }
    int PixelY(double y) const { return ClampedPixel(y * scale + offsetY); }
    wxPoint ToPixel(const Point2d& p) const { return wxPoint(PixelX(p.x), PixelY(p.y)); }
};
