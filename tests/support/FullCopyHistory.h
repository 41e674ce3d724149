#pragma once

// The undo history as it first worked: a whole copy of the seven lists and the
// grade-run state per step, 50 at most, redo emptied by a push. The undo tests
// check the document's history against it and the undo benchmark times it.

#include <deque>
#include <utility>
#include <vector>

#include "model/LayoutDocument.h"

struct FullState {
    std::vector<Piece> pieces;
    std::vector<SceneryItem> sceneryItems;
    std::vector<Label> labels;
    std::vector<Measurement> measurements;
    std::vector<Shape> shapes;
    std::vector<Tunnel> tunnels;
    std::vector<Helix> helices;
    std::vector<GradeRun> gradeRuns;
    CurrentRun currentRun;
};

inline FullState Copy(const LayoutDocument& doc) {
    return {doc.pieces, doc.sceneryItems, doc.labels,    doc.measurements, doc.shapes,
            doc.tunnels, doc.helices,     doc.gradeRuns, doc.currentRun};
}

struct FullCopyHistory {
    std::deque<FullState> undo, redo;

    void Push(const LayoutDocument& doc) {
        undo.push_back(Copy(doc));
        if (undo.size() > LayoutDocument::kMaxUndo) undo.pop_front();
        redo.clear();
    }
    static void Restore(LayoutDocument& doc, FullState state) {
        doc.pieces = std::move(state.pieces);
        doc.sceneryItems = std::move(state.sceneryItems);
        doc.labels = std::move(state.labels);
        doc.measurements = std::move(state.measurements);
        doc.shapes = std::move(state.shapes);
        doc.tunnels = std::move(state.tunnels);
        doc.helices = std::move(state.helices);
        doc.currentRun = state.currentRun;
        doc.gradeRuns = std::move(state.gradeRuns);
        const int32_t largest = doc.LargestRecordId();
        if (doc.nextId <= largest) doc.nextId = largest + 1;
    }
    void Undo(LayoutDocument& doc) {
        if (undo.empty()) return;
        redo.push_back(Copy(doc));
        FullState state = std::move(undo.back());
        undo.pop_back();
        Restore(doc, std::move(state));
    }
    void Redo(LayoutDocument& doc) {
        if (redo.empty()) return;
        undo.push_back(Copy(doc));
        if (undo.size() > LayoutDocument::kMaxUndo) undo.pop_front();
        FullState state = std::move(redo.back());
        redo.pop_back();
        Restore(doc, std::move(state));
    }
};
