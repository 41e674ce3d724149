#include "render2d/PlanGrid.h"

#include <cmath>

#include "render2d/PlanColours.h"
#include "render2d/PlanPrimitives.h"

namespace {

// The first grid line at or left of pixel 0, less than one spacing before it.
// At a huge offset the product loses its precision and may land far outside
// that range: millions of lines to walk, or none drawn. The remainder brings it
// back (and leaves a value already in range as it is).
double FirstLine(double offset, double a) {
    const double first = std::fmod(std::floor(-offset / a) * a + offset, a);
    return first > 0.0 ? first - a : first;
}

}  // namespace

void DrawGrid(wxDC& dc, const ViewTransform& view, double spacing, const wxSize& size) {
    const double a = spacing * view.scale;
    // Also refuses a spacing that is not a number.
    if (!(a >= 6.0 && a <= 400.0)) return;
    dc.SetPen(SolidPen(GridLine, 1));
    for (double x = FirstLine(view.offsetX, a); x < size.x; x += a) {
        dc.DrawLine(static_cast<int>(x), 0, static_cast<int>(x), size.y);
    }
    for (double y = FirstLine(view.offsetY, a); y < size.y; y += a) {
        dc.DrawLine(0, static_cast<int>(y), size.x, static_cast<int>(y));
    }
    // An origin this far out is off every drawing area, and its pixel would not fit an int.
    constexpr double kFarOff = 1e8;
    if (!(std::abs(view.offsetX) < kFarOff && std::abs(view.offsetY) < kFarOff)) return;
    dc.SetPen(SolidPen(Rgb{180, 180, 220}, 2));
    const int ox = static_cast<int>(view.offsetX), oy = static_cast<int>(view.offsetY);
    dc.DrawLine(ox - 10, oy, ox + 10, oy);
    dc.DrawLine(ox, oy - 10, ox, oy + 10);
}
