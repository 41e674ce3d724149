#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Point2d.h"

class LayoutDocument;

// The plain rules behind the Layout Baseboard and Rectangle dialogs: display-unit
// conversions, the baseboard kinds with their rows and outlines, the vertex-list
// text, and the rectangle shape the Rectangle command adds.

// A millimetre value in the display unit (LengthUnit: 0 mm, 1 cm, 2 in) and back.
double MmToDisplayUnit(double mm, int32_t unit);
double DisplayUnitToMm(double value, int32_t unit);
// "mm", "cm" or "in".
const char* UnitShortName(int32_t unit);

// The kinds of the Layout Baseboard choice, in order (index = BaseboardShapeKind).
inline constexpr std::array<const char*, 7> kBaseboardKindNames{
    "Rectangle", "L-Shape", "U-Shape", "T-Shape", "Custom polygon (vertices)", "Free-form (draw on canvas)",
    "Clear (no baseboard)"};

// The size rows of a parametric kind (0 to 3): its help text and, per row, the
// label and the default in mm. The rows stand for W1, H1, W2, H2 in this order.
struct DimensionRowSpec {
    const char* label;
    double defaultMm;
};
struct BaseboardKindSpec {
    const char* help;
    std::vector<DimensionRowSpec> rows;
};
// Null for the kinds without size rows (4 to 6) and for any other value.
const BaseboardKindSpec* ParametricKindSpec(int32_t kind);

// The sizes a kind's rows open with, in whole display units (halves away from
// zero): the document's remembered sizes when it remembers that kind, else the
// kind's defaults. Empty for kinds without rows.
std::vector<int> InitialDimensions(const LayoutDocument* document, int32_t kind, int32_t unit);

// The outline of a parametric kind in mm from its sizes in mm (W1, H1, W2, H2;
// a rectangle reads only the first two), y growing downward. The clamps keep
// 1 mm of board beside an L cut-out, 2 mm beside a U notch and 1 mm of T stem.
// Empty for the other kinds.
std::vector<Point2d> BuildBaseboardOutline(int32_t kind, const std::array<double, 4>& sizesMm);

// Vertices typed one "x,y" pair per line in the display unit, in mm. Blanks are
// removed; a line without a comma, or whose either part is not a finite number,
// is skipped (a non-finite vertex would make the layout unsaveable). Lines past
// the most vertices an outline may hold are ignored.
std::vector<Point2d> ParseVertexList(const std::string& text, int32_t unit);
// The text the vertex list opens with: the outline's points ("%.2f,%.2f" lines)
// in the display unit, or the default 2400 x 1200 mm rectangle.
std::string VertexListText(const std::vector<Point2d>& outline, int32_t unit);

// The Rectangle dialog's spin controls per unit: factor from mm, step (also the
// minimum), decimal digits and unit text.
struct RectangleUnitSpec {
    double factor;
    double step;
    int digits;
    const char* text;
};
RectangleUnitSpec RectangleUnit(int32_t unit);

// The level a new shape goes on: the visible level with the greatest deck height
// (a later one only when strictly higher), or the active level when none is visible.
int32_t HighestVisibleLevel(const LayoutDocument& document);

// Adds the Rectangle command's shape, one undo step: centred on `centre`, the
// given width and depth in mm, default colours, outline and edge lengths on, on
// the highest visible level. Returns its id.
int32_t AddRectangleShape(LayoutDocument& document, const Point2d& centre, double widthMm, double depthMm);
