#pragma once

#include <vector>

#include <wx/string.h>

#include "model/LayoutRecords.h"

// How the window shows a layout just opened.

// True when a piece of the layout is Z-track: such layouts are shown at one
// pixel per millimetre instead of fitted. Articles the catalog lacks are skipped.
bool ShowsAtActualSize(const std::vector<Piece>& pieces);

// Status field 0 after opening: "[ELEV]", each run's signed grade as " %.1f deg"
// and "  (right-click piece to stop)"; "Ready" without grade runs.
wxString OpenedLayoutStatusText(const std::vector<GradeRun>& runs);
