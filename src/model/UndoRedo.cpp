#include <limits>
#include <utility>

#include "model/LayoutDocument.h"

UndoSnapshot LayoutDocument::TakeSnapshot() const {
    UndoSnapshot snapshot;
    snapshot.pieces = pieces;
    snapshot.sceneryItems = sceneryItems;
    snapshot.labels = labels;
    snapshot.measurements = measurements;
    snapshot.shapes = shapes;
    snapshot.tunnels = tunnels;
    snapshot.helices = helices;
    snapshot.gradeRuns = gradeRuns;
    snapshot.currentRun = currentRun;
    return snapshot;
}

void LayoutDocument::PushUndo() {
    undoStack.push_back(TakeSnapshot());
    if (undoStack.size() > kMaxUndo) undoStack.pop_front();
    redoStack.clear();
}

void LayoutDocument::Undo() {
    if (undoStack.empty()) return;
    redoStack.push_back(TakeSnapshot());
    UndoSnapshot snapshot = std::move(undoStack.back());
    undoStack.pop_back();
    RestoreSnapshot(std::move(snapshot));
}

void LayoutDocument::Redo() {
    if (redoStack.empty()) return;
    undoStack.push_back(TakeSnapshot());
    if (undoStack.size() > kMaxUndo) undoStack.pop_front();
    UndoSnapshot snapshot = std::move(redoStack.back());
    redoStack.pop_back();
    RestoreSnapshot(std::move(snapshot));
}

void LayoutDocument::RestoreSnapshot(const UndoSnapshot& snapshot) { RestoreSnapshot(UndoSnapshot(snapshot)); }

void LayoutDocument::RestoreSnapshot(UndoSnapshot&& snapshot) {
    pieces = std::move(snapshot.pieces);
    sceneryItems = std::move(snapshot.sceneryItems);
    labels = std::move(snapshot.labels);
    measurements = std::move(snapshot.measurements);
    shapes = std::move(snapshot.shapes);
    tunnels = std::move(snapshot.tunnels);
    helices = std::move(snapshot.helices);
    currentRun = snapshot.currentRun;
    gradeRuns = std::move(snapshot.gradeRuns);
    // Undoing a Clear brings back records whose ids the reset counter would
    // hand out again; keep every new id above the restored ones.
    const int32_t largest = LargestRecordId();
    if (largest < std::numeric_limits<int32_t>::max() && nextId <= largest) nextId = largest + 1;
}
