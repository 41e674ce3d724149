#pragma once

#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

#include "model/LayoutRecords.h"
#include "model/RecordList.h"
#include "model/SharedRecords.h"

enum CanvasTool : int32_t {
    kToolNone = 0,
    kToolMeasure = 3,
    kToolDrawShape = 4,
    kToolDrawBaseboard = 5,
};

enum LengthUnit : int32_t {
    kUnitMillimetres = 0,
    kUnitCentimetres = 1,
    kUnitInches = 2,
};

enum BaseboardShapeKind : int32_t {
    kShapeRectangle = 0,
    kShapeL = 1,
    kShapeU = 2,
    kShapeT = 3,
    kShapeCustomPolygon = 4,
    kShapeFreeForm = 5,
    kShapeClear = 6,
};

// The seven record lists and the grade-run state, as undo keeps them: each
// snapshot is a whole state, its records shared with the neighbouring
// snapshots wherever they are the same.
struct UndoSnapshot {
    SharedRecords<Piece> pieces;
    SharedRecords<SceneryItem> sceneryItems;
    SharedRecords<Label> labels;
    SharedRecords<Measurement> measurements;
    SharedRecords<Shape> shapes;
    SharedRecords<Tunnel> tunnels;
    SharedRecords<Helix> helices;
    std::vector<GradeRun> gradeRuns;
    CurrentRun currentRun;
};

// What the last Undo or Redo changed.
struct UndoChange {
    // Records of any of the seven lists added, removed or changed, ascending; a
    // record that only changed its place in its list is not among them.
    std::vector<int32_t> ids;
    bool gradeRuns = false;    // the grade runs or the current run differ
};

// Sets each record's selection to select(record), marking as edited only the
// records whose selection changes.
template <typename T, typename Pred>
void SetSelection(RecordList<T>& list, Pred select) {
    for (size_t i = 0; i < list.size(); ++i) {
        const bool on = select(list.Records()[i]);
        if (list.Records()[i].selected != on) list.Edit(i).selected = on;
    }
}

class LayoutDocument {
public:
    static constexpr size_t kMaxUndo = 50;

    RecordList<Piece> pieces;
    RecordList<SceneryItem> sceneryItems;
    RecordList<Label> labels;
    RecordList<Measurement> measurements;
    RecordList<Shape> shapes;
    RecordList<Tunnel> tunnels;
    RecordList<Helix> helices;
    int32_t nextId = 1;
    std::vector<Level> levels;
    int32_t activeLevel = 1;
    int32_t tool = kToolNone;
    std::vector<Point2d> baseboard;
    bool showBaseboard = true;
    int32_t lastShapeKind = kShapeRectangle;
    double lastShapeW1 = 2400.0;
    double lastShapeH1 = 1200.0;
    double lastShapeW2 = 1200.0;
    double lastShapeH2 = 1200.0;
    bool snapToConnectors = true;
    bool showGrid = true;
    bool showLabels = true;
    bool showRails = true;
    int32_t units = kUnitMillimetres;
    std::vector<GradeRun> gradeRuns;
    CurrentRun currentRun;
    double gridSpacing = 32.0;
    std::deque<UndoSnapshot> undoStack;
    std::deque<UndoSnapshot> redoStack;

    LayoutDocument() = default;
    ~LayoutDocument();
    LayoutDocument(const LayoutDocument&) = default;
    LayoutDocument& operator=(const LayoutDocument&) = default;
    LayoutDocument(LayoutDocument&&) = default;
    LayoutDocument& operator=(LayoutDocument&&) = default;

    void Clear();
    void ClearSelection();
    bool HasSelection() const;
    // The mutable forms mark every selected record as edited; code that only
    // reads calls the const ones.
    std::vector<Piece*> SelectedPieces();
    std::vector<SceneryItem*> SelectedSceneryItems();
    std::vector<Shape*> SelectedShapes();
    std::vector<const Piece*> SelectedPieces() const;
    std::vector<const SceneryItem*> SelectedSceneryItems() const;
    std::vector<const Shape*> SelectedShapes() const;
    // Selects every piece of the helix the piece belongs to; false when the piece
    // is missing or belongs to no helix. Clears nothing.
    bool SelectHelixGroup(int32_t pieceId);
    // The helix shared by every selected piece, or -1 (also when scenery is selected
    // or no piece is).
    int32_t SelectedHelixId() const;
    // Selects the rest of every helix that has a selected piece; true when it
    // selected anything.
    bool ExpandHelixSelection();
    void DeleteSelection();
    // Removes the pieces with these ids: joints that pointed at them open, and a
    // grade run anchored on one moves to a survivor that touched one, or goes.
    // Takes no undo snapshot.
    void ErasePieces(const std::unordered_set<int32_t>& ids);
    int32_t AddPiece(Piece piece);
    Level* FindLevel(int32_t id);
    const Level* FindLevel(int32_t id) const;
    void EnsureDefaultLevel();

    // Lookups by id; null when no record has it.
    Piece* FindPiece(int32_t id);
    const Piece* FindPiece(int32_t id) const;
    SceneryItem* FindSceneryItem(int32_t id);

    // Undo and redo.
    void PushUndo();
    void Undo();
    void Redo();
    // Empties both stacks: New, Open and removing a level, after which no step
    // may bring back records of another layout or of a level that has gone.
    void ClearUndoHistory();
    // What the last Undo or Redo changed (nothing when it found its stack
    // empty), so a view can redraw only that.
    const UndoChange& LastUndoChange() const { return lastUndoChange; }
    void RestoreSnapshot(const UndoSnapshot& snapshot);
    // Under the check every step is also compared with the whole lists, and an
    // edit the lists did not log stops the program; the tests switch it on.
    static void SetCheckTrackedEdits(bool on) { TrackedEdits::SetChecking(on); }
    static bool CheckTrackedEdits() { return TrackedEdits::Checking(); }
    // The current state, sharing every unchanged chunk with the last snapshot
    // taken or restored.
    UndoSnapshot TakeSnapshot() const;

    // Grade runs.
    void SetGradeRun(double deg, int32_t anchor, int32_t conn);
    void RemoveGradeRun(int32_t anchor);
    void ClearGradeRuns();
    void SyncGradeState();

    // Largest id held by any record of the seven lists (0 when none).
    int32_t LargestRecordId() const;

private:
    void RestoreSnapshot(const UndoSnapshot& snapshot, const UndoSnapshot& current);

    // The state of the lists at the last push, undo, redo or restore: the next
    // snapshot shares its unchanged chunks, found from the lists' edit logs.
    UndoSnapshot undoBase;
    UndoChange lastUndoChange;
};
