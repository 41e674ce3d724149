#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "model/LayoutRecords.h"
#include "model/Point2d.h"

// Millimetres per display unit of a LengthUnit: 25.4, 10 or 1.
double UnitFactor(int32_t units);
// Ruler step in display units: the first of the unit's steps whose ticks lie
// at least 60 pixels apart at that zoom, else the largest.
double RulerStep(int32_t units, double zoom);
// One tick of a ruler: its layout position in mm and its whole pixel.
struct RulerTick {
    double mm = 0.0;
    int pixel = 0;
};
// The ticks of a ruler every stepMm millimetres whose pixels (mm * zoom + offset)
// lie before `extent`, from the first at or before pixel 0. Counted from the
// visible width, so a far offset, where adding a step no longer changes a
// position, cannot make the walk endless.
std::vector<RulerTick> RulerTicks(double offset, double zoom, double stepMm, int extent);

// Ruler label of a tick at mm.
wxString RulerLabel(int32_t units, double mm);

// Status text of the active grade runs, "[ELEV] 3.5% ...".
wxString GradeRunStatusText(const std::vector<GradeRun>& runs);
// Status text of the pointer position in the display unit.
wxString PointerPositionText(int32_t units, const Point2d& mm);
