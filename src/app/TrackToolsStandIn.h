#pragma once

#include <cstdint>

class LayoutDocument;
class wxWindow;

// Stand-ins until the wizards exist: they add nothing and no bridge is ever
// pending (MainFrame's PlaceBridge lives beside them).

// Runs the Layout Wizard; true when it added pieces.
bool RunLayoutWizard(wxWindow* parent, LayoutDocument& document, int32_t trackSystem);
// Runs the Bridge Wizard; true when a bridge waits to be placed.
bool RunBridgeWizard(wxWindow* parent, LayoutDocument& document, int32_t trackSystem);
