// The properties panel's edits over a plain document: colour, labels and
// level moves, each one undo step or none.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelTestRecords.h"
#include "canvas/TestRecords.h"
#include "model/LayoutDocument.h"
#include "panels/PropertiesEdits.h"

namespace {

// Entry 5 is blue, 60, 100, 200. The shape is selected as well but keeps its red value of 120, so
// the colour reaches pieces and no other selected record.
TEST(PropertiesEdits, ColourPaintsSelectedPiecesOnly) {
    LayoutDocument document;
    document.pieces = {MakeTrack(1, "24188", 0, 0), MakeTrack(2, "24188", 200, 0)};
    document.pieces[0].selected = true;
    Shape shape;
    shape.id = 3;
    shape.selected = true;
    document.shapes = {shape};

    ASSERT_TRUE(ApplyColourToSelection(document, 5));
    EXPECT_TRUE(document.pieces[0].hasColor);
    EXPECT_EQ(document.pieces[0].r, 60);
    EXPECT_EQ(document.pieces[0].g, 100);
    EXPECT_EQ(document.pieces[0].b, 200);
    EXPECT_FALSE(document.pieces[1].hasColor);
    EXPECT_EQ(document.shapes[0].r, 120);
    EXPECT_EQ(document.undoStack.size(), 1u);

    // "Default" takes the own colour away.
    ASSERT_TRUE(ApplyColourToSelection(document, 0));
    EXPECT_FALSE(document.pieces[0].hasColor);
    EXPECT_EQ(document.pieces[0].r + document.pieces[0].g + document.pieces[0].b, 0);

    // One Undo takes back the reset to "Default" alone, so the blue of the first call returns.
    document.Undo();
    EXPECT_TRUE(document.pieces[0].hasColor);

    // Nothing selected, or no entry chosen: no change and no undo step.
    const size_t steps = document.undoStack.size();
    // -1 is what a wxChoice reports when no row is selected, so the edit has to accept it and
    // refuse.
    EXPECT_FALSE(ApplyColourToSelection(document, -1));
    document.ClearSelection();
    EXPECT_FALSE(ApplyColourToSelection(document, 3));
    EXPECT_EQ(document.undoStack.size(), steps);
}

// The position in this table is the number that ApplyColourToSelection takes, so reordering the
// entries would change what a chosen row paints. Entry 0 has hasColour false, which is how
// choosing it removes a piece's own colour.
TEST(PropertiesEdits, ColourTableInOrder) {
    const std::vector<std::string> names = {"Default", "Red",    "Orange", "Yellow", "Green",
                                            "Blue",    "Purple", "Pink",   "White"};
    ASSERT_EQ(PieceColours().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(PieceColours()[i].name, names[i]);
    EXPECT_FALSE(PieceColours()[0].hasColour);
    EXPECT_EQ(PieceColours()[2].g, 140);
    EXPECT_EQ(PieceColours()[8].b, 240);
}

// Trimming works on the end of the text only, so a text of nothing but blanks becomes empty, and
// AddLabel refuses an empty text without an undo step. A label that is accepted takes nextId, here
// 7, and moves it on to 8.
TEST(PropertiesEdits, LabelsKeepLeadingBlanksAndTakeTheNextId) {
    EXPECT_EQ(TrimLabelText("  Bahnhof  "), "  Bahnhof");
    EXPECT_EQ(TrimLabelText("Yard\t\r\n"), "Yard");
    EXPECT_EQ(TrimLabelText("   "), "");

    LayoutDocument document;
    document.nextId = 7;
    EXPECT_FALSE(AddLabel(document, "", 1, 2));
    EXPECT_TRUE(document.undoStack.empty());
    ASSERT_TRUE(AddLabel(document, "  Süd", 120.5, -40));
    ASSERT_EQ(document.labels.size(), 1u);
    EXPECT_EQ(document.labels[0].id, 7);
    EXPECT_EQ(document.labels[0].text, "  Süd");
    EXPECT_DOUBLE_EQ(document.labels[0].x, 120.5);
    EXPECT_DOUBLE_EQ(document.labels[0].y, -40);
    EXPECT_FALSE(document.labels[0].selected);
    EXPECT_EQ(document.nextId, 8);
    document.Undo();
    EXPECT_TRUE(document.labels.empty());
}

// Level 1 lies at height 0 and level 2 at 80. Tracks made without a level belong to level 1, so a
// move to level 2 changes both the level and the height of a flat piece.
LayoutDocument TwoLevels() {
    LayoutDocument document;
    document.levels = {MakeLevel(1, 0), MakeLevel(2, 80)};
    return document;
}

// With an empty ShownRecords the move acts on the selected pieces. The flat piece 1 goes from z 0
// to the deck's 80, while piece 2 has a grade and keeps its z of 15, changing its level alone.
// Piece 3 is not selected and stays.
TEST(PropertiesEdits, SelectedPiecesMoveFlatOnesToTheDeck) {
    LayoutDocument document = TwoLevels();
    document.pieces = {MakeTrack(1, "24188", 0, 0), MakeTrack(2, "24188", 200, 0), MakeTrack(3, "24188", 400, 0)};
    document.pieces[0].selected = document.pieces[1].selected = true;
    document.pieces[1].grade = 2;
    document.pieces[1].z = 15;

    EXPECT_FALSE(MoveToLevel(document, {}, -1)) << "(mixed) moves nothing";
    EXPECT_TRUE(document.undoStack.empty());

    ASSERT_TRUE(MoveToLevel(document, {}, 2));
    EXPECT_EQ(document.pieces[0].level, 2);
    EXPECT_DOUBLE_EQ(document.pieces[0].z, 80);
    EXPECT_EQ(document.pieces[1].level, 2);
    EXPECT_DOUBLE_EQ(document.pieces[1].z, 15);
    EXPECT_EQ(document.pieces[2].level, 1);
    EXPECT_EQ(document.activeLevel, 2);

    document.Undo();
    EXPECT_EQ(document.pieces[0].level, 1);
    EXPECT_DOUBLE_EQ(document.pieces[0].z, 0);

    // A level that does not exist (a choice left over from before a removal)
    // takes nothing, and does not become the level new pieces land on.
    document.pieces[0].selected = true;
    // 33 is the height of neither level, so a refused move that still rewrote z would be noticed.
    document.pieces[0].z = 33;
    document.sceneryItems = {MakeItem(5, "platform_island", 0, 0, true)};
    const size_t steps = document.undoStack.size();
    for (const ShownRecords& shown : {ShownRecords{}, ShownRecords{.scenery = 5}})
        EXPECT_FALSE(MoveToLevel(document, shown, 9));
    EXPECT_EQ(document.pieces[0].level, 1);
    EXPECT_DOUBLE_EQ(document.pieces[0].z, 33);
    EXPECT_EQ(document.sceneryItems[0].level, 1);
    // Still 2 from the first move: Undo brought the pieces back but left the active level alone,
    // and the refused moves did not set it to 9.
    EXPECT_EQ(document.activeLevel, 2);
    EXPECT_EQ(document.undoStack.size(), steps);
}

// A selection made up wholly of helix pieces has nothing to move. The refusal must come before an
// undo step is pushed, because with a full stack the push would already have cost the oldest step.
TEST(PropertiesEdits, HelixPiecesAloneTakeNoUndoStep) {
    LayoutDocument document = TwoLevels();
    document.pieces = {MakeTrack(1, "24188", 0, 0), MakeTrack(2, "24188", 200, 0)};
    for (Piece& piece : document.pieces.EditAll()) {
        piece.helix = 10;
        piece.selected = true;
    }
    // A full undo stack and one redo step.
    for (size_t i = 0; i < LayoutDocument::kMaxUndo; ++i) {
        // Step i is stored with i labels, so the oldest has none. One push too many would keep the
        // size at kMaxUndo but bring the step with one label to the front, which the size check
        // alone could not show.
        document.labels.resize(i);  // marks each step
        document.PushUndo();
    }
    document.labels.clear();
    document.redoStack.emplace_back();

    EXPECT_FALSE(MoveToLevel(document, {}, 2));
    EXPECT_EQ(document.pieces[0].level, 1);
    EXPECT_EQ(document.activeLevel, 1);
    ASSERT_EQ(document.undoStack.size(), LayoutDocument::kMaxUndo);
    EXPECT_TRUE(document.undoStack.front().labels.empty()) << "the oldest step survives";
    EXPECT_EQ(document.redoStack.size(), 1u);
}

// A shown record takes precedence over the selection: with scenery 5 shown, the selected shape
// stays on level 1 until it is shown itself. The shape's height of 40 is its own and does not
// change with the level.
TEST(PropertiesEdits, ShownSceneryItemOrShapeMovesAlone) {
    LayoutDocument document = TwoLevels();
    document.sceneryItems = {MakeItem(5, "platform_island", 0, 0, true)};
    Shape shape;
    shape.id = 6;
    shape.selected = true;
    shape.height = 40;
    document.shapes = {shape};

    ASSERT_TRUE(MoveToLevel(document, {.scenery = 5}, 2));
    EXPECT_EQ(document.sceneryItems[0].level, 2);
    EXPECT_EQ(document.shapes[0].level, 1);
    EXPECT_EQ(document.activeLevel, 2);

    ASSERT_TRUE(MoveToLevel(document, {.shape = 6}, 2));
    EXPECT_EQ(document.shapes[0].level, 2);
    EXPECT_DOUBLE_EQ(document.shapes[0].height, 40);
    EXPECT_EQ(document.undoStack.size(), 2u);

    // A shown record that has gone changes nothing.
    EXPECT_FALSE(MoveToLevel(document, {.scenery = 99}, 1));
    EXPECT_FALSE(MoveToLevel(document, {.shape = 99}, 1));
    EXPECT_FALSE(MoveToLevel(document, {.helix = 99}, 1));
    EXPECT_EQ(document.undoStack.size(), 2u);
}

// Helix 10 (rise 260) with its ends 1 and 2 at the bottom and 3 and 4 at the
// top; beyond top end 3 the track 5 (flat), 6 (graded), 7 (flat), then 8 of
// helix 20 and 9 beyond it; 11 is joined to bottom end 1.
TEST(PropertiesEdits, HelixMovesWithTheTrackBeyondItsTop) {
    LayoutDocument document = TwoLevels();
    // At 100 the new deck differs from both other levels, so the expected heights cannot come from
    // the wrong one.
    document.levels.push_back(MakeLevel(3, 100));
    for (int32_t id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
        document.pieces.push_back(MakeTrack(id, "24188", id * 200.0, 0));
    for (int32_t id : {1, 2, 3, 4})
        document.FindPiece(id)->helix = 10;
    document.FindPiece(8)->helix = 20;
    document.FindPiece(6)->grade = 2;
    // Not a height that the move could produce, so finding 270 afterwards proves that the graded
    // piece kept its own.
    document.FindPiece(6)->z = 270;
    // The joints alone make the chain 3-5-6-7-8-9 that the move follows.
    JoinPieces(document, 3, 1, 5, 0);
    JoinPieces(document, 5, 1, 6, 0);
    JoinPieces(document, 6, 1, 7, 0);
    JoinPieces(document, 7, 1, 8, 0);
    JoinPieces(document, 8, 1, 9, 0);
    // This joint leaves from the bottom, so piece 11 must stay behind when the helix is raised.
    JoinPieces(document, 1, 0, 11, 1);
    document.helices = {MakeHelix(10, 1, 2, 3, 4)};

    ASSERT_TRUE(MoveToLevel(document, {.helix = 10}, 3));
    struct Expected {
        int32_t id;
        int32_t level;
        double z;
    };
    // The bottom ends land on the deck at 100 and the top ends at 100 + 260 = 360. Flat pieces 5
    // and 7 follow to 360. Piece 6 changes level but keeps 270, and it does not stop the walk,
    // since 7 beyond it still moves. The walk ends at 8, which belongs to helix 20, so 9 is never
    // reached.
    const Expected expected[] = {{1, 3, 100}, {2, 3, 100}, {3, 3, 360}, {4, 3, 360}, {5, 3, 360},
                                 {6, 3, 270}, {7, 3, 360}, {8, 1, 0},   {9, 1, 0},   {11, 1, 0}};
    for (const Expected& e : expected) {
        const Piece* piece = document.FindPiece(e.id);
        EXPECT_EQ(piece->level, e.level) << e.id;
        EXPECT_DOUBLE_EQ(piece->z, e.z) << e.id;
    }
    EXPECT_EQ(document.activeLevel, 3);

    // The helix and the track beyond it return together, so the whole move is one undo step.
    document.Undo();
    for (const Piece& piece : document.pieces)
        EXPECT_EQ(piece.level, 1) << piece.id;
}

}  // namespace
