#include "canvas/CanvasPanel.h"

// Entry points into dialogs and track tools that are not built yet. Each does
// nothing (or answers no) until its work lands.

void CanvasEditor::BeginElevationPick(int) {}

void CanvasPanel::ShowShapePropertiesDialog(int32_t) {}

void CanvasPanel::ShowResizeSceneryDialog(int32_t) {}

void CanvasPanel::ShowSetGradeDialog(int32_t, int) {}

void CanvasPanel::FillElevationRun(int32_t, int, const ConnectorPose&, double, double) {}

int CanvasPanel::SolveAutofill() {
    return 0;
}

bool CanvasPanel::CanFillWithFlex() {
    return false;
}

void CanvasPanel::AutofillGap() {}

void CanvasPanel::FillWithFlex() {}

void CanvasPanel::EndGrade(int32_t) {}
