#pragma once

// Internal helper of the scenery drawings (Parts 1.111 and 1.112): appends
// primitives to an entry, multiplying every coordinate by a scale (never the
// colours or the line widths). A rect, ellipse or polygon given without an
// outline colour gets line width 0.

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "catalog/SceneryCatalog.h"
#include "model/Point2d.h"

namespace scenery_detail {

// A colour written as three numbers has alpha 255.
constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return PackRgba(r, g, b, 255); }
constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return PackRgba(r, g, b, a); }
constexpr uint32_t kNone = 0;

class SceneryPainter {
public:
    explicit SceneryPainter(SceneryCatalogEntry& entry, double scale = 1.0) : entry_(entry), s_(scale) {}

    void Rect(double x, double y, double w, double h, uint32_t fill, uint32_t line = kNone, int32_t width = 1) {
        entry_.primitives.push_back(
            MakeRectPrimitive(x * s_, y * s_, w * s_, h * s_, fill, line, line != kNone ? width : 0));
    }
    void Ellipse(double x, double y, double w, double h, uint32_t fill, uint32_t line = kNone, int32_t width = 1) {
        entry_.primitives.push_back(
            MakeEllipsePrimitive(x * s_, y * s_, w * s_, h * s_, fill, line, line != kNone ? width : 0));
    }
    void Frame(double x, double y, double w, double h, uint32_t line, int32_t width = 1) {
        entry_.primitives.push_back(MakeOutlinePrimitive(x * s_, y * s_, w * s_, h * s_, line, width));
    }
    void Line(double x1, double y1, double x2, double y2, uint32_t colour, int32_t width = 1) {
        entry_.primitives.push_back(MakeLinePrimitive(x1 * s_, y1 * s_, x2 * s_, y2 * s_, colour, width));
    }
    void Polygon(std::vector<Point2d> points, uint32_t fill, uint32_t line = kNone, int32_t width = 1) {
        for (Point2d& p : points) {
            p.x *= s_;
            p.y *= s_;
        }
        entry_.primitives.push_back(MakePolygonPrimitive(std::move(points), fill, line, line != kNone ? width : 0));
    }
    void Polygon(std::initializer_list<Point2d> points, uint32_t fill, uint32_t line = kNone, int32_t width = 1) {
        Polygon(std::vector<Point2d>(points), fill, line, width);
    }

private:
    SceneryCatalogEntry& entry_;
    double s_;
};

}  // namespace scenery_detail
