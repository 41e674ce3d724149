#pragma once

#include <wx/dc.h>

#include "render2d/ViewTransform.h"

// The grid lines every `spacing` mm across the area from (0, 0) to size, and the
// origin cross. Nothing at all when the spacing is below 6 or above 400 pixels.
void DrawGrid(wxDC& dc, const ViewTransform& view, double spacing, const wxSize& size);
