#include "canvas/CanvasPanel.h"

// Entry points into dialogs that are not built yet. Each does nothing until
// its work lands. The track tools' entry points are in CanvasTrackTools.cpp.

void CanvasPanel::ShowShapePropertiesDialog(int32_t) {}

void CanvasPanel::ShowResizeSceneryDialog(int32_t) {}
