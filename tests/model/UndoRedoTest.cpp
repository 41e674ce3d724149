/*
 * Exercises the undo and redo stacks of LayoutDocument, reading them directly as well as through
 * the document's lists. AddPiece, DeleteSelection and Clear push their own snapshot, while writes
 * straight to a list or field need a PushUndo before them to be undoable. Undo saves the live
 * state for Redo before restoring the newest snapshot, and a new edit discards what could be
 * redone. The later tests look inside snapshots, whose piece records sit in chunks shared by
 * pointer, and at LastUndoChange, which reports the ids a step altered.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "model/LayoutDocument.h"

namespace {

// Each call leaves one undo step, because AddPiece pushes a snapshot before it adds. The tests
// below count on that.
int32_t AddStraight(LayoutDocument& doc) {
    Piece piece;
    piece.article = "24188";
    piece.joints.assign(2, Joint{});
    return doc.AddPiece(piece);
}

}  // namespace

TEST(UndoRedo, StackIsCappedAtFifty) {
    LayoutDocument doc;
    // Each snapshot is taken before its piece goes in, so the 60 adds save states of 0 to 59
    // pieces and the cap keeps those of 10 to 59.
    for (int i = 0; i < 60; ++i) AddStraight(doc);
    EXPECT_EQ(doc.undoStack.size(), 50u);
    for (int i = 0; i < 50; ++i) doc.Undo();
    // The oldest ten snapshots were dropped: the state after the tenth edit remains.
    EXPECT_EQ(doc.pieces.size(), 10u);
    EXPECT_TRUE(doc.undoStack.empty());
    // With nothing left to restore, Undo must not save the live state either, or the redo stack
    // would grow to 51.
    doc.Undo();
    EXPECT_EQ(doc.pieces.size(), 10u);
    EXPECT_EQ(doc.redoStack.size(), 50u);
}

TEST(UndoRedo, RedoReturnsToStateBeforeUndoForEveryList) {
    LayoutDocument doc;
    doc.PushUndo();
    AddStraight(doc);
    doc.sceneryItems.push_back(SceneryItem{});
    doc.labels.push_back(Label{50, "text", 1, 2, false});
    doc.measurements.push_back(Measurement{51, 0, 0, 10, 10, 0, 0, false});
    doc.shapes.push_back(Shape{});
    doc.tunnels.push_back(Tunnel{});
    doc.helices.push_back(Helix{});
    doc.SetGradeRun(2.5, 1, 0);
    // The direct list writes above pushed nothing, so this filled state is on neither stack until
    // the first Undo saves it for Redo.
    const UndoSnapshot before = doc.TakeSnapshot();

    doc.Undo();
    EXPECT_TRUE(doc.labels.empty());
    EXPECT_FALSE(doc.currentRun.active);
    doc.Undo();  // the AddPiece snapshot
    EXPECT_TRUE(doc.pieces.empty());
    doc.Redo();
    doc.Redo();
    const UndoSnapshot after = doc.TakeSnapshot();
    EXPECT_EQ(after.pieces.size(), before.pieces.size());
    EXPECT_EQ(after.sceneryItems.size(), 1u);
    EXPECT_EQ(after.labels[0].text, "text");
    EXPECT_EQ(after.measurements[0].x2, 10);
    EXPECT_EQ(after.shapes.size(), 1u);
    EXPECT_EQ(after.tunnels.size(), 1u);
    EXPECT_EQ(after.helices.size(), 1u);
    ASSERT_EQ(after.gradeRuns.size(), 1u);
    EXPECT_EQ(after.gradeRuns[0].deg, 2.5);
    EXPECT_TRUE(after.currentRun.active);
    EXPECT_EQ(after.currentRun.conn, 0);
}

TEST(UndoRedo, NewEditEmptiesRedo) {
    LayoutDocument doc;
    AddStraight(doc);
    AddStraight(doc);
    doc.Undo();
    EXPECT_EQ(doc.redoStack.size(), 1u);
    AddStraight(doc);
    EXPECT_TRUE(doc.redoStack.empty());
    // Two pieces: one that survived the Undo and the new one. The discarded piece must not return.
    const size_t count = doc.pieces.size();
    doc.Redo();
    EXPECT_EQ(doc.pieces.size(), count);
}

TEST(UndoRedo, EmptyStacksDoNothing) {
    LayoutDocument doc;
    AddStraight(doc);
    // Drops the step AddPiece pushed, so Undo meets an empty stack while the document still holds
    // a piece.
    doc.undoStack.clear();
    doc.Undo();
    EXPECT_TRUE(doc.redoStack.empty());
    EXPECT_EQ(doc.pieces.size(), 1u);
    doc.Redo();
    EXPECT_TRUE(doc.undoStack.empty());
}

TEST(UndoRedo, LevelsAndBaseboardAreOutsideUndo) {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    doc.PushUndo();
    doc.levels.push_back(Level{2, "Upper", true, 100, false, 1, 1, 1, {}});
    doc.baseboard = {{0, 0}, {100, 0}, {100, 100}};
    doc.units = 2;
    doc.Undo();
    EXPECT_EQ(doc.levels.size(), 2u);
    EXPECT_EQ(doc.baseboard.size(), 3u);
    EXPECT_EQ(doc.units, 2);
}

TEST(UndoRedo, RestoredPiecesKeepIdsAndNewIdsStayUnique) {
    LayoutDocument doc;
    int32_t a = AddStraight(doc);
    int32_t b = AddStraight(doc);
    // Selected before DeleteSelection takes its snapshot, so the piece comes back at index 0 under
    // its old id.
    doc.pieces[0].selected = true;
    doc.DeleteSelection();
    doc.Undo();
    EXPECT_EQ(doc.pieces[0].id, a);
    EXPECT_GT(AddStraight(doc), b);
}

TEST(UndoRedo, IdsStayUniqueAfterUndoingClear) {
    LayoutDocument doc;
    for (int i = 0; i < 5; ++i) AddStraight(doc);
    doc.labels.push_back(Label{doc.nextId++, "x", 0, 0, false});  // id 6
    // The pieces took ids 1 to 5 and the label 6, leaving nextId at 7. Clear resets it to 1, so
    // Undo has to bring the counter back too, or the next piece would repeat id 1.
    doc.Clear();
    EXPECT_EQ(doc.nextId, 1);
    doc.Undo();
    int32_t fresh = AddStraight(doc);
    EXPECT_EQ(fresh, 7);
    // The bound stops one short because the last piece is the fresh one itself.
    for (size_t i = 0; i + 1 < doc.pieces.size(); ++i) EXPECT_NE(doc.pieces[i].id, fresh);

    // Redoing the Clear empties the lists; the counter may stay high, ids stay unique.
    LayoutDocument other;
    AddStraight(other);
    other.Clear();
    other.Undo();
    other.Redo();
    EXPECT_TRUE(other.pieces.empty());
    EXPECT_GE(AddStraight(other), 1);
}

namespace {

// Distinct record chunks held by every snapshot on both stacks.
size_t DistinctPieceChunks(const LayoutDocument& doc) {
    // Keyed by address, so a chunk shared by many snapshots counts once.
    std::set<const void*> chunks;
    for (const auto* stack : {&doc.undoStack, &doc.redoStack})
        for (const UndoSnapshot& snapshot : *stack)
            for (const auto& chunk : snapshot.pieces.Chunks()) chunks.insert(chunk.get());
    return chunks.size();
}

}  // namespace

// Each step keeps what it changed: a one-piece move adds about one chunk, not a
// copy of the list, and undoing it reports that piece alone.
TEST(UndoRedo, StepsShareTheRecordsTheyDidNotChange) {
    LayoutDocument doc;
    for (int i = 0; i < 2000; ++i) AddStraight(doc);
    doc.ClearUndoHistory();
    doc.PushUndo();
    const size_t listChunks = doc.undoStack.back().pieces.Chunks().size();
    // With too few chunks, one edit would touch much of the list and the sharing could not be
    // measured.
    ASSERT_GT(listChunks, 20u);
    for (int i = 0; i < 60; ++i) {
        doc.PushUndo();
        // The stride of 37 spreads the edits over the list, and no piece is hit twice in 60
        // rounds.
        doc.pieces[static_cast<size_t>(i * 37 % 2000)].x += 10;
    }
    ASSERT_EQ(doc.undoStack.size(), LayoutDocument::kMaxUndo);
    // Leaves room for two new chunks per kept step. Whole copies would need about listChunks for
    // each.
    EXPECT_LE(DistinctPieceChunks(doc), listChunks + 2 * LayoutDocument::kMaxUndo);

    // The last round edited index 59 * 37 % 2000 = 183. The id is read before Undo so that it can
    // be compared with the report.
    const int32_t moved = doc.pieces[59 * 37 % 2000].id;
    doc.Undo();
    EXPECT_EQ(doc.LastUndoChange().ids, std::vector<int32_t>{moved});
    EXPECT_FALSE(doc.LastUndoChange().gradeRuns);
    doc.Redo();
    EXPECT_EQ(doc.LastUndoChange().ids, std::vector<int32_t>{moved});

    // Removing a record early in the list still leaves the later chunks shared.
    doc.PushUndo();
    doc.pieces.erase(doc.pieces.begin() + 3);
    doc.PushUndo();
    // The states just before and just after the erase. These references into undoStack hold only
    // as long as nothing pushes or pops.
    const auto& before = doc.undoStack[doc.undoStack.size() - 2].pieces.Chunks();
    const auto& after = doc.undoStack.back().pieces.Chunks();
    size_t shared = 0;
    for (const auto& chunk : after) shared += std::count(before.begin(), before.end(), chunk);
    // At most two chunks may be rebuilt. Chunks cut at fixed positions would fail here, since the
    // erase shifts every later record by one.
    EXPECT_GE(shared + 2, after.size());
}

// A record is kept bit for bit: -0 is not 0, and a NaN does not make every step
// look changed.
TEST(UndoRedo, RestoresDoublesBitForBit) {
    LayoutDocument doc;
    const int32_t id = AddStraight(doc);
    // NaN compares unequal to itself, so a comparison by value would take this record as changed
    // at every push.
    doc.pieces[0].heading = std::numeric_limits<double>::quiet_NaN();
    doc.PushUndo();
    doc.PushUndo();
    ASSERT_EQ(doc.undoStack.size(), 3u);
    EXPECT_EQ(doc.undoStack[1].pieces.Chunks(), doc.undoStack[2].pieces.Chunks()) << "the NaN heading is shared";
    doc.pieces[0].x = -0.0;

    doc.Undo();
    // signbit is needed because -0.0 == 0.0 is true, which would hide a lost sign.
    EXPECT_FALSE(std::signbit(doc.pieces[0].x));
    EXPECT_EQ(doc.LastUndoChange().ids, std::vector<int32_t>{id});
    doc.Undo();
    // The two snapshots pushed in a row are identical, so the step between them reports no ids.
    EXPECT_TRUE(doc.LastUndoChange().ids.empty());
    doc.Redo();
    doc.Redo();
    EXPECT_TRUE(std::signbit(doc.pieces[0].x));
    EXPECT_EQ(doc.LastUndoChange().ids, std::vector<int32_t>{id});
}
