#pragma once

#include <cstdint>

#include <wx/string.h>

// A length in millimetres as the plan writes it in the display unit (a
// LengthUnit): "%.1f cm", two decimals and the inch sign, or "%.0f mm" for
// millimetres and any unknown unit.
wxString LengthText(double mm, int32_t units);
