#include "render2d/PlanColours.h"

#include <algorithm>
#include <cmath>

namespace {

// The tiny bias keeps products such as 220 * 0.6 (131.99999999999997 in binary)
// on the whole number they stand for before truncation.
uint8_t BlendChannel(uint8_t c, uint8_t target, double t) {
    const double v = c * (1.0 - t) + target * t + 1e-9;
    return static_cast<uint8_t>(std::clamp(std::trunc(v), 0.0, 255.0));
}

uint8_t ShiftChannel(uint8_t c, int delta) { return static_cast<uint8_t>(std::clamp(c + delta, 0, 255)); }

}  // namespace

Rgb BlendColour(const Rgb& colour, uint8_t r, uint8_t g, uint8_t b, double t) {
    return Rgb{BlendChannel(colour.r, r, t), BlendChannel(colour.g, g, t), BlendChannel(colour.b, b, t)};
}

Rgb ShiftColour(const Rgb& colour, int dr, int dg, int db) {
    return Rgb{ShiftChannel(colour.r, dr), ShiftChannel(colour.g, dg), ShiftChannel(colour.b, db)};
}
