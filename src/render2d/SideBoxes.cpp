#include "render2d/SideBoxes.h"

#include <cmath>
#include <string_view>

namespace {

constexpr double kPi = 3.14159265358979323846;

using Box = std::vector<Point2d>;

// A rectangle from x0 to x1 along the piece, 1 mm off the band and 12 mm deep,
// on the + side (side > 0) or the - side.
Box StraightBox(double x0, double x1, double g, int side) {
    if (side > 0) return {{x0, g + 1}, {x1, g + 1}, {x1, g + 13}, {x0, g + 13}};
    return {{x0, -g - 13}, {x1, -g - 13}, {x1, -g - 1}, {x0, -g - 1}};
}

// A box of length len centred on (cx, cy) along direction theta (radians),
// between the normal offsets d1 and d2.
Box TurnedBox(double cx, double cy, double theta, double len, double d1, double d2) {
    const double ux = std::cos(theta), uy = std::sin(theta);
    const double nx = -uy, ny = ux;
    const double h = len / 2;
    return {{cx - h * ux + d1 * nx, cy - h * uy + d1 * ny},
            {cx + h * ux + d1 * nx, cy + h * uy + d1 * ny},
            {cx + h * ux + d2 * nx, cy + h * uy + d2 * ny},
            {cx - h * ux + d2 * nx, cy - h * uy + d2 * ny}};
}

// The box that follows a three-way turnout's diverging curve on side s from 2 %
// to 82 % of its angle, on the inner side of that track.
Box CurvedBox(double radius, double angleDeg, double g, int s) {
    const double alpha = std::abs(angleDeg) * kPi / 180.0;
    const double ro = radius - g - 1;
    const double ri = radius - g - 13;
    Box box;
    box.reserve(22);
    auto point = [&](double r, int i) {
        const double beta = s * alpha * (0.02 + 0.08 * i) - s * kPi / 2;
        box.push_back({r * std::cos(beta), r * std::sin(beta) + s * radius});
    };
    for (int i = 0; i <= 10; ++i) point(ro, i);
    for (int i = 10; i >= 0; --i) point(ri, i);
    return box;
}

}  // namespace

std::vector<std::vector<Point2d>> BuildSideBoxes(const CatalogEntry& entry, double halfWidth) {
    const std::string_view article = entry.article;
    const double len = entry.length;
    const double g = halfWidth;
    if (article == "2262") return {StraightBox(0.05 * len, 0.55 * len, g, +1)};
    if (article == "2263") return {StraightBox(0.05 * len, 0.55 * len, g, -1)};
    if (article == "2260") {
        double theta = 0.0;
        if (entry.ConnectorCount() >= 4) {
            const ConnectorPose& c0 = entry.connectors[0];
            const ConnectorPose& c2 = entry.connectors[2];
            theta = std::atan2(c2.y - c0.y, c2.x - c0.x) + kPi / 2;
        }
        return {TurnedBox(len / 2, 0.0, theta, len / 2, -(g + 13), -(g + 1))};
    }
    if (article == "2270") return {CurvedBox(entry.radius, entry.angle, g, +1), CurvedBox(entry.radius, entry.angle, g, -1)};
    if (article == "2268") return {StraightBox(5, 89.45, g, +1)};
    if (article == "2269") return {StraightBox(5, 89.45, g, -1)};
    if (article == "2229" || article == "2239") {
        const double r = entry.radius;
        const double sigma = entry.angle >= 0 ? 1.0 : -1.0;
        const double phi = std::abs(entry.angle) / 2 * kPi / 180.0;
        return {TurnedBox(r * std::sin(phi), sigma * r * (1 - std::cos(phi)), sigma * phi, 0.8 * 2 * r * std::sin(phi),
                          sigma * (g + 1), sigma * (g + 13))};
    }
    if (article == "2299") return {StraightBox(0.1 * len, 0.9 * len, g, -1)};
    if (article == "2297") {
        return {StraightBox(0.1 * len, 0.9 * len, g, -1),
                {{0.2 * len, -0.35 * g}, {0.8 * len, -0.35 * g}, {0.8 * len, 0.35 * g}, {0.2 * len, 0.35 * g}}};
    }
    return {};
}
