/*
 * Keeps the undo and redo history as whole snapshots of the document. Each snapshot is taken
 * against undoBase, the state the lists last stepped from or were restored to, so undoBase has to
 * move with every step and restore. PushUndo belongs before an edit, because Undo returns to the
 * newest stored state and saves the present one for Redo.
 */
#include <algorithm>
#include <limits>
#include <utility>

#include "model/LayoutDocument.h"

UndoSnapshot LayoutDocument::TakeSnapshot() const {
    UndoSnapshot snapshot;
    snapshot.pieces = pieces.Share(undoBase.pieces, "pieces");
    snapshot.sceneryItems = sceneryItems.Share(undoBase.sceneryItems, "sceneryItems");
    snapshot.labels = labels.Share(undoBase.labels, "labels");
    snapshot.measurements = measurements.Share(undoBase.measurements, "measurements");
    snapshot.shapes = shapes.Share(undoBase.shapes, "shapes");
    snapshot.tunnels = tunnels.Share(undoBase.tunnels, "tunnels");
    snapshot.helices = helices.Share(undoBase.helices, "helices");
    // The grade runs and the current run take no part in the sharing with undoBase; they are
    // assigned outright.
    snapshot.gradeRuns = gradeRuns;
    snapshot.currentRun = currentRun;
    return snapshot;
}

void LayoutDocument::PushUndo() {
    undoStack.push_back(TakeSnapshot());
    if (undoStack.size() > kMaxUndo) undoStack.pop_front();
    redoStack.clear();
    undoBase = undoStack.back();
    pieces.StepTaken();
    sceneryItems.StepTaken();
    labels.StepTaken();
    measurements.StepTaken();
    shapes.StepTaken();
    tunnels.StepTaken();
    helices.StepTaken();
}

void LayoutDocument::Undo() {
    // Cleared before the empty check, so an undo with nothing to do reports no change instead of
    // the previous one.
    lastUndoChange = UndoChange{};
    if (undoStack.empty()) return;
    // Must come before the restore: it captures the state Redo returns to, still measured against
    // the old undoBase.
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
    // The records themselves stay; only the base goes, so each list is told below that its log has
    // nothing to refer to.
    undoBase = UndoSnapshot{};
    lastUndoChange = UndoChange{};
    pieces.BaseDropped();
    sceneryItems.BaseDropped();
    labels.BaseDropped();
    measurements.BaseDropped();
    shapes.BaseDropped();
    tunnels.BaseDropped();
    helices.BaseDropped();
}

void LayoutDocument::RestoreSnapshot(const UndoSnapshot& snapshot) {
    RestoreSnapshot(snapshot, TakeSnapshot());
    undoBase = snapshot;
}

void LayoutDocument::RestoreSnapshot(const UndoSnapshot& snapshot, const UndoSnapshot& current) {
    UndoChange change;
    pieces.Restore(snapshot.pieces, current.pieces, change.ids);
    sceneryItems.Restore(snapshot.sceneryItems, current.sceneryItems, change.ids);
    labels.Restore(snapshot.labels, current.labels, change.ids);
    measurements.Restore(snapshot.measurements, current.measurements, change.ids);
    shapes.Restore(snapshot.shapes, current.shapes, change.ids);
    tunnels.Restore(snapshot.tunnels, current.tunnels, change.ids);
    helices.Restore(snapshot.helices, current.helices, change.ids);
    // std::unique drops only neighbouring repeats, hence the sort: 7, 3, 7 becomes 3, 7.
    std::sort(change.ids.begin(), change.ids.end());
    change.ids.erase(std::unique(change.ids.begin(), change.ids.end()), change.ids.end());
    // Compared before the assignments below, which would make both sides equal.
    change.gradeRuns = !SameRecords(gradeRuns, snapshot.gradeRuns) || !SameRecord(currentRun, snapshot.currentRun);
    lastUndoChange = std::move(change);

    currentRun = snapshot.currentRun;
    gradeRuns = snapshot.gradeRuns;
    // Undoing a Clear brings back records whose ids the reset counter would
    // hand out again; keep every new id above the restored ones.
    const int32_t largest = LargestRecordId();
    // With largest 42, a nextId of 5 becomes 43 and one of 50 stays. At the int32_t maximum
    // nothing is added, since that would overflow.
    if (largest < std::numeric_limits<int32_t>::max() && nextId <= largest) nextId = largest + 1;
}
