/*
 * Works out the canvas rulers and the text of their labels and of the status bar. RulerStep
 * chooses a step in display units for the zoom; multiplied by UnitFactor it becomes the millimetre
 * step RulerTicks expects, and RulerLabel turns each tick's millimetres back into the unit.
 * Unknown units are treated as millimetres.
 */
#include "canvas/CanvasRulers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/LayoutDocument.h"
#include "render2d/ViewTransform.h"

namespace {

constexpr double kMinTickSpacing = 60.0;

// The steps must rise, because RulerStep takes the first that is large enough.
const std::vector<double>& RulerSteps(int32_t units) {
    static const std::vector<double> inches{0.25, 0.5, 1, 2, 3, 6, 12, 24, 48, 96, 192};
    static const std::vector<double> centimetres{0.5, 1, 2, 5, 10, 20, 50, 100, 200};
    static const std::vector<double> millimetres{1, 2, 5, 10, 20, 50, 100, 200, 500};
    switch (units) {
        case kUnitInches: return inches;
        case kUnitCentimetres: return centimetres;
        default: return millimetres;
    }
}

}  // namespace

double UnitFactor(int32_t units) {
    switch (units) {
        case kUnitInches: return 25.4;
        case kUnitCentimetres: return 10.0;
        default: return 1.0;
    }
}

double RulerStep(int32_t units, double zoom) {
    // In inches at zoom 1 this is 60 / 25.4, about 2.36, so the step becomes 3.
    const double wanted = kMinTickSpacing / (UnitFactor(units) * zoom);
    const std::vector<double>& steps = RulerSteps(units);
    for (double step : steps)
        if (step >= wanted) return step;
    return steps.back();
}

std::vector<RulerTick> RulerTicks(double offset, double zoom, double stepMm, int extent) {
    std::vector<RulerTick> ticks;
    const double spacing = stepMm * zoom;
    // Written as a negation so that a NaN spacing is rejected too.
    if (!(spacing > 0.0) || !std::isfinite(offset) || extent <= 0) return ticks;
    // With offset 130 and spacing 50 this is floor(-2.6) = -3, a tick at pixel -20, so the ruler
    // is covered from its start.
    const double first = std::floor(-offset / spacing);
    // Ticks at least a pixel apart: the walk never outgrows the ruler.
    const double count = std::min(std::ceil(extent / spacing) + 1.0, static_cast<double>(extent) + 1.0);
    for (double i = 0.0; i < count; i += 1.0) {
        const double mm = (first + i) * stepMm;
        const double pixel = mm * zoom + offset;
        if (!(pixel < extent)) break;
        ticks.push_back(RulerTick{mm, ClampedPixel(pixel)});
    }
    return ticks;
}

wxString RulerLabel(int32_t units, double mm) {
    const double v = mm / UnitFactor(units);
    if (units != kUnitInches) return wxString::Format("%.0f", v);
    // Inches are rounded to the nearest half, with a decimal only where needed: 38.1 mm reads 1.5
    // and 50.8 mm reads 2.
    const double r = std::round(v * 2.0) / 2.0;
    return wxString::Format(r == std::floor(r) ? "%.0f\"" : "%.1f\"", r);
}

// The sine gives the rise per length of track, so 2 degrees shows as 3.5%.
wxString GradeRunStatusText(const std::vector<GradeRun>& runs) {
    wxString text = "[ELEV]";
    for (const GradeRun& run : runs)
        text += wxString::Format(" %.1f%%", 100.0 * std::sin(run.deg * std::numbers::pi / 180.0));
    return text + "  (right-click piece to stop)";
}

wxString PointerPositionText(int32_t units, const Point2d& mm) {
    switch (units) {
        case kUnitCentimetres: return wxString::Format("%.1f cm,  %.1f cm", mm.x / 10.0, mm.y / 10.0);
        case kUnitInches: return wxString::Format("%.2f in,  %.2f in", mm.x / 25.4, mm.y / 25.4);
        default: return wxString::Format("%.0f mm,  %.0f mm", mm.x, mm.y);
    }
}
