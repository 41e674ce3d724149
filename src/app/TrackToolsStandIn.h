#pragma once

#include <cstdint>

class LayoutDocument;
class wxWindow;

// Stand-ins until the track tools exist: the wizards add nothing, no bridge
// is ever pending, helices are not inserted and no automatic tunnels are made
// (MainFrame's PlaceBridge, InsertHelix and RebuildAutoTunnels live beside them).

// Runs the Layout Wizard; true when it added pieces.
bool RunLayoutWizard(wxWindow* parent, LayoutDocument& document, int32_t trackSystem);
// Runs the Bridge Wizard; true when a bridge waits to be placed.
bool RunBridgeWizard(wxWindow* parent, LayoutDocument& document, int32_t trackSystem);
