#pragma once

#include <wx/dc.h>

#include "tools/BridgeProfiles.h"

// The Bridge Wizard's side elevation of a plan in a client area of the given
// size: ramps, piers, spans, dimensions and the clearance.
void DrawBridgeElevation(wxDC& dc, const wxSize& size, const BridgeKit& kit, const BridgePlan& plan, int32_t unit);
// A horizontal dimension from x1 to x2 at y with arrow heads and the text over it.
void DrawDimensionArrow(wxDC& dc, int x1, int x2, int y, const wxString& text);
