/*
 * Turns dialog input into plan geometry and back, with millimetres as the stored unit and the
 * display unit used for numbers shown or typed. Row specs give InitialDimensions its opening
 * values, and sizes in the same W1, H1, W2, H2 order feed BuildBaseboardOutline. Vertex text makes
 * the round trip through VertexListText and ParseVertexList. Apart from AddRectangleShape, which
 * changes the document it is given, the functions keep no state and only compute results.
 */
#include "canvas/ShapeDialogRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "model/LayoutDocument.h"
#include "model/RecordLimits.h"

double MmToDisplayUnit(double mm, int32_t unit) {
    switch (unit) {
        case kUnitCentimetres: return mm / 10.0;
        case kUnitInches: return mm / 25.4;
        default: return mm;
    }
}

double DisplayUnitToMm(double value, int32_t unit) {
    switch (unit) {
        case kUnitCentimetres: return value * 10.0;
        case kUnitInches: return value * 25.4;
        default: return value;
    }
}

const char* UnitShortName(int32_t unit) {
    switch (unit) {
        case kUnitCentimetres: return "cm";
        case kUnitInches: return "in";
        default: return "mm";
    }
}

// The kind is used directly as the table index, so the entries must stay in the order rectangle,
// L, U, T. The table is static, which keeps the returned pointer valid after the call.
const BaseboardKindSpec* ParametricKindSpec(int32_t kind) {
    static const BaseboardKindSpec kSpecs[] = {
        {"Simple rectangular baseboard:",
         {{"Width (left to right):", 2400}, {"Depth (top to bottom):", 1200}}},
        {"L-Shape: full rectangle minus bottom-right corner.\nW1/H1 = full size,  W2/H2 = cutout (bottom-right).",
         {{"Full width  W1:", 2400}, {"Full depth  H1:", 2400}, {"Cutout width  W2:", 1200},
          {"Cutout depth  H2:", 1200}}},
        {"U-Shape: rectangle with notch cut from bottom centre.\nW/H = outer size,  W2/H2 = notch (centred on bottom).",
         {{"Outer width  W:", 3600}, {"Outer depth  H:", 2400}, {"Notch width  W2:", 1200},
          {"Notch depth  H2:", 1200}}},
        {"T-Shape: wide top bar plus narrower stem below.\nW/H1 = top bar,  W2/H2 = stem (centred).",
         {{"Top width  W:", 3600}, {"Top depth  H1:", 1200}, {"Stem width  W2:", 1200},
          {"Stem depth  H2:", 1200}}},
    };
    if (kind < kShapeRectangle || kind > kShapeT) return nullptr;
    return &kSpecs[kind];
}

std::vector<int> InitialDimensions(const LayoutDocument* document, int32_t kind, int32_t unit) {
    const BaseboardKindSpec* spec = ParametricKindSpec(kind);
    if (!spec) return {};
    // Remembered sizes count only for the kind they were saved with; a null document or another
    // kind falls back to the defaults.
    const bool remembered = document && document->lastShapeKind == kind;
    const double rememberedMm[] = {remembered ? document->lastShapeW1 : 0.0, remembered ? document->lastShapeH1 : 0.0,
                                   remembered ? document->lastShapeW2 : 0.0, remembered ? document->lastShapeH2 : 0.0};
    std::vector<int> values;
    for (size_t row = 0; row < spec->rows.size(); ++row) {
        const double mm = remembered ? rememberedMm[row] : spec->rows[row].defaultMm;
        // std::round takes halves away from zero; the spin controls hold whole units.
        const double shown = std::round(MmToDisplayUnit(mm, unit));
        // Converting a double outside the int range is undefined, so the value is clamped to 2e9
        // either way first, and a non-finite one becomes 0. As a normal case, a 2400 mm default in
        // inches is 94.49 and opens as 94.
        values.push_back(std::isfinite(shown) ? static_cast<int>(std::clamp(shown, -2e9, 2e9)) : 0);
    }
    return values;
}

std::vector<Point2d> BuildBaseboardOutline(int32_t kind, const std::array<double, 4>& mm) {
    const double w = mm[0], h = mm[1], w2 = mm[2], h2 = mm[3];
    switch (kind) {
        case kShapeRectangle: return {{0, 0}, {w, 0}, {w, h}, {0, h}};
        case kShapeL: {
            // The inner corner is measured from the left. With w = 2400 and w2 = 1200, x is 1200;
            // a cut-out of 3000 is held to 2399, which leaves x = 1.
            const double x = w - std::min(w - 1, w2);
            const double y = h - std::min(h - 1, h2);
            return {{0, 0}, {w, 0}, {w, y}, {x, y}, {x, h}, {0, h}};
        }
        case kShapeU: {
            // The notch is centred: w = 3600 and w2 = 1200 give l = 1200 and r = 2400. A notch of
            // 4000 is held to 3598, so 1 mm of board stays on each side.
            const double n = std::min(w - 2, w2);
            const double r = (w + n) / 2, l = (w - n) / 2;
            const double d = h - std::min(h - 1, h2);
            return {{0, 0}, {w, 0}, {w, h}, {r, h}, {r, d}, {l, d}, {l, h}, {0, h}};
        }
        case kShapeT: {
            // The stem may be as wide as the bar. Then l = 0 and r = w, and the points where stem
            // and bar meet coincide with the bar's lower corners.
            const double s = std::min(w, w2);
            const double r = (w + s) / 2, l = (w - s) / 2;
            const double b = h + std::max(1.0, h2);
            return {{0, 0}, {w, 0}, {w, h}, {r, h}, {r, b}, {l, b}, {l, h}, {0, h}};
        }
        default: return {};
    }
}

namespace {

// A decimal number as strtod reads it (leading white space, trailing text
// ignored), but only a finite one.
bool ReadFiniteNumber(const std::string& text, double& value) {
    size_t begin = text.find_first_not_of(" \t\r\n\v\f");
    if (begin == std::string::npos) return false;
    // std::from_chars accepts neither leading white space nor a plus sign, so both are stepped
    // over by hand. It also ignores the locale, so the decimal mark is a point.
    if (text[begin] == '+') ++begin;
    const char* first = text.data() + begin;
    const std::from_chars_result result = std::from_chars(first, text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr != first && std::isfinite(value);
}

}  // namespace

std::vector<Point2d> ParseVertexList(const std::string& text, int32_t unit) {
    std::vector<Point2d> vertices;
    size_t start = 0;
    // The <= lets a last line without a newline be read. Text that ends in a newline gives one
    // more, empty line, which is skipped below.
    while (start <= text.size() && vertices.size() < kMaxOutlineVertices) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        std::erase(line, ' ');
        // The first comma splits the pair, and ReadFiniteNumber ignores what trails a number:
        // "1,5,3" gives x = 1 and y = 5. A carriage return at the line's end drops out the same
        // way.
        const size_t comma = line.find(',');
        if (line.empty() || comma == std::string::npos) continue;
        double x = 0.0, y = 0.0;
        if (!ReadFiniteNumber(line.substr(0, comma), x) || !ReadFiniteNumber(line.substr(comma + 1), y)) continue;
        const Point2d mm{DisplayUnitToMm(x, unit), DisplayUnitToMm(y, unit)};
        // A finite entry can still overflow in the conversion, as 1e308 inches does when
        // multiplied by 25.4.
        if (!std::isfinite(mm.x) || !std::isfinite(mm.y)) continue;
        vertices.push_back(mm);
    }
    return vertices;
}

std::string VertexListText(const std::vector<Point2d>& outline, int32_t unit) {
    char buffer[128];
    std::string text;
    if (!outline.empty()) {
        for (const Point2d& p : outline) {
            std::snprintf(buffer, sizeof buffer, "%.2f,%.2f\n", MmToDisplayUnit(p.x, unit), MmToDisplayUnit(p.y, unit));
            text += buffer;
        }
        return text;
    }
    // The depth is half the width, and both are printed without decimals: in inches the lines use
    // 94 and 47.
    const double w = MmToDisplayUnit(2400.0, unit);
    std::snprintf(buffer, sizeof buffer, "0,0\n%.0f,0\n%.0f,%.0f\n0,%.0f\n", w, w, w / 2, w / 2);
    return buffer;
}

RectangleUnitSpec RectangleUnit(int32_t unit) {
    switch (unit) {
        case kUnitCentimetres: return {0.1, 1.0, 1, "cm"};
        case kUnitInches: return {1.0 / 25.4, 0.5, 2, "in"};
        default: return {1.0, 10.0, 0, "mm"};
    }
}

int32_t HighestVisibleLevel(const LayoutDocument& document) {
    // The start value lies far below ordinary heights, so a visible level under zero can still
    // win. With heights 0, 300 and 300 the second level is chosen, as the third is not strictly
    // higher.
    double best = -1'000'000'000.0;
    int32_t level = document.activeLevel;
    for (const Level& l : document.levels) {
        if (!l.visible || !(l.height > best)) continue;
        best = l.height;
        level = l.id;
    }
    return level;
}

int32_t AddRectangleShape(LayoutDocument& document, const Point2d& centre, double widthMm, double depthMm) {
    // The undo step is taken before the shape is appended, so undoing removes the shape.
    document.PushUndo();
    Shape shape;
    shape.id = document.nextId++;
    const double hw = widthMm / 2, hd = depthMm / 2;
    shape.vertices = {{centre.x - hw, centre.y - hd},
                      {centre.x + hw, centre.y - hd},
                      {centre.x + hw, centre.y + hd},
                      {centre.x - hw, centre.y + hd}};
    shape.level = HighestVisibleLevel(document);
    document.shapes.push_back(shape);
    return shape.id;
}
