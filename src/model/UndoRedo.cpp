#include <algorithm>
#include <limits>
#include <utility>

#include "model/LayoutDocument.h"

UndoSnapshot LayoutDocument::TakeSnapshot() const {
    UndoSnapshot snapshot;
    snapshot.pieces = SharedRecords<Piece>::Share(pieces, undoBase.pieces);
    snapshot.sceneryItems = SharedRecords<SceneryItem>::Share(sceneryItems, undoBase.sceneryItems);
    snapshot.labels = SharedRecords<Label>::Share(labels, undoBase.labels);
    snapshot.measurements = SharedRecords<Measurement>::Share(measurements, undoBase.measurements);
    snapshot.shapes = SharedRecords<Shape>::Share(shapes, undoBase.shapes);
    snapshot.tunnels = SharedRecords<Tunnel>::Share(tunnels, undoBase.tunnels);
    snapshot.helices = SharedRecords<Helix>::Share(helices, undoBase.helices);
    snapshot.gradeRuns = gradeRuns;
    snapshot.currentRun = currentRun;
    return snapshot;
}

void LayoutDocument::PushUndo() {
    undoStack.push_back(TakeSnapshot());
    if (undoStack.size() > kMaxUndo) undoStack.pop_front();
    redoStack.clear();
    undoBase = undoStack.back();
}

void LayoutDocument::Undo() {
    lastUndoChange = UndoChange{};
    if (undoStack.empty()) return;
    redoStack.push_back(TakeSnapshot());
    UndoSnapshot snapshot = std::move(undoStack.back());
    undoStack.pop_back();
    RestoreSnapshot(snapshot, redoStack.back());
    undoBase = std::move(snapshot);
}

void LayoutDocument::Redo() {
    lastUndoChange = UndoChange{};
    if (redoStack.empty()) return;
    undoStack.push_back(TakeSnapshot());
    if (undoStack.size() > kMaxUndo) undoStack.pop_front();
    UndoSnapshot snapshot = std::move(redoStack.back());
    redoStack.pop_back();
    RestoreSnapshot(snapshot, undoStack.back());
    undoBase = std::move(snapshot);
}

void LayoutDocument::ClearUndoHistory() {
    undoStack.clear();
    redoStack.clear();
    undoBase = UndoSnapshot{};
    lastUndoChange = UndoChange{};
}

void LayoutDocument::RestoreSnapshot(const UndoSnapshot& snapshot) { RestoreSnapshot(snapshot, TakeSnapshot()); }

void LayoutDocument::RestoreSnapshot(const UndoSnapshot& snapshot, const UndoSnapshot& current) {
    UndoChange change;
    snapshot.pieces.RestoreInto(pieces, current.pieces, change.ids);
    snapshot.sceneryItems.RestoreInto(sceneryItems, current.sceneryItems, change.ids);
    snapshot.labels.RestoreInto(labels, current.labels, change.ids);
    snapshot.measurements.RestoreInto(measurements, current.measurements, change.ids);
    snapshot.shapes.RestoreInto(shapes, current.shapes, change.ids);
    snapshot.tunnels.RestoreInto(tunnels, current.tunnels, change.ids);
    snapshot.helices.RestoreInto(helices, current.helices, change.ids);
    std::sort(change.ids.begin(), change.ids.end());
    change.ids.erase(std::unique(change.ids.begin(), change.ids.end()), change.ids.end());
    change.gradeRuns = !SameRecords(gradeRuns, snapshot.gradeRuns) || !SameRecord(currentRun, snapshot.currentRun);
    lastUndoChange = std::move(change);

    currentRun = snapshot.currentRun;
    gradeRuns = snapshot.gradeRuns;
    // Undoing a Clear brings back records whose ids the reset counter would
    // hand out again; keep every new id above the restored ones.
    const int32_t largest = LargestRecordId();
    if (largest < std::numeric_limits<int32_t>::max() && nextId <= largest) nextId = largest + 1;
}
