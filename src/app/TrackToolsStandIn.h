#pragma once

#include <cstdint>

class LayoutDocument;
class wxWindow;

// Stand-in until the Bridge Wizard exists: no bridge is ever pending
// (MainFrame's PlaceBridge lives beside it).

// Runs the Bridge Wizard; true when a bridge waits to be placed.
bool RunBridgeWizard(wxWindow* parent, LayoutDocument& document, int32_t trackSystem);
