/*
 * Tests the edits behind a level list: adding a level, changing its properties, removing it with
 * what belongs to it, and converting heights between millimetres and display units.
 * ApplyLevelProperties and RemoveLevel take a position in the list, while CountLevelContents and
 * the pieces use the level's id; in these tests position 1 is usually level 2. Removal has to
 * repair joints, grade runs and the active level, and it ends the undo history.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/LevelEdits.h"

namespace {

Level MakeLevel(int32_t id, std::string name = {}) {
    Level level;
    level.id = id;
    level.name = name.empty() ? "Level " + std::to_string(id) : name;
    return level;
}

// A two-connector piece on a level.
int32_t AddOn(LayoutDocument& doc, int32_t level, int32_t helix = -1) {
    // The piece is appended directly and not through AddPiece, so no snapshot is taken and each
    // test controls the undo stack itself.
    Piece piece;
    piece.id = doc.nextId++;
    piece.article = "24188";
    piece.level = level;
    piece.helix = helix;
    piece.joints.assign(2, Joint{});
    doc.pieces.push_back(piece);
    return piece.id;
}

void Join(LayoutDocument& doc, int32_t a, int ca, int32_t b, int cb) {
    // Both sides are written, because removal has to find the survivor's side of the link and open
    // it.
    doc.FindPiece(a)->joints[ca] = Joint{b, cb};
    doc.FindPiece(b)->joints[cb] = Joint{a, ca};
}

std::vector<int32_t> PieceIds(const LayoutDocument& doc) {
    std::vector<int32_t> ids;
    // Ids are collected in list order, so one comparison checks both which pieces are left and how
    // they are ordered.
    for (const Piece& piece : doc.pieces) ids.push_back(piece.id);
    return ids;
}

std::vector<int32_t> LevelIds(const LayoutDocument& doc) {
    std::vector<int32_t> ids;
    for (const Level& level : doc.levels) ids.push_back(level.id);
    return ids;
}

}  // namespace

TEST(LevelEdits, AddLevelTakesNextIdPaletteColourAndBecomesActive) {
    struct Case {
        std::vector<int32_t> ids;
        int32_t expectedId;
        LevelColour colour;
    };
    // The new id is one above the largest, not the count plus one: ids 1 and 5 give 6. The colour
    // follows the id, with (id - 1) modulo 6 picking the palette entry, so that third level gets
    // the sixth colour and id 7 gets the first again.
    const Case cases[] = {
        {{}, 1, {180, 200, 220}},
        {{1}, 2, {220, 180, 180}},
        {{1, 5}, 6, {160, 220, 220}},
        {{3, 1}, 4, {220, 210, 160}},
        {{6}, 7, {180, 200, 220}},  // the palette wraps after six
        // A file's largest int leaves no id above it: the first free one instead.
        {{1, std::numeric_limits<int32_t>::max(), 3, 2}, 4, {220, 210, 160}},
    };
    for (const Case& c : cases) {
        LayoutDocument doc;
        for (int32_t id : c.ids) doc.levels.push_back(MakeLevel(id));
        // Asked before the level is added, the proposed name must already use the id that AddLevel
        // then hands out.
        EXPECT_EQ(ProposedLevelName(doc), "Level " + std::to_string(c.expectedId));
        ASSERT_EQ(AddLevel(doc, "Upper deck"), c.expectedId);
        const Level& added = doc.levels.back();
        EXPECT_EQ(added.name, "Upper deck");
        EXPECT_TRUE(added.visible);
        EXPECT_EQ(added.height, 0.0);
        EXPECT_FALSE(added.trackcolor);
        EXPECT_TRUE(added.outline.empty());
        EXPECT_EQ(std::vector<int>({added.r, added.g, added.b}),
                  std::vector<int>({c.colour.r, c.colour.g, c.colour.b}));
        EXPECT_EQ(doc.activeLevel, c.expectedId);
    }
}

TEST(LevelEdits, EmptyNameAddsNothing) {
    LayoutDocument doc;
    doc.levels.push_back(MakeLevel(1));
    // An empty name is refused with -1, and the active level stays as it was.
    EXPECT_EQ(AddLevel(doc, ""), -1);
    EXPECT_EQ(doc.levels.size(), 1u);
    EXPECT_EQ(doc.activeLevel, 1);
}

TEST(LevelEdits, PropertiesMoveOnlyFlatLoosePiecesOfTheLevel) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1), MakeLevel(2)};
    const int32_t flat = AddOn(doc, 2);
    const int32_t graded = AddOn(doc, 2);
    const int32_t barelyGraded = AddOn(doc, 2);
    const int32_t helixPiece = AddOn(doc, 2, 40);
    const int32_t elsewhere = AddOn(doc, 1);
    // All pieces start at 12, away from both heights applied below, so a piece that is moved by
    // mistake is noticed.
    for (Piece& piece : doc.pieces.EditAll()) piece.z = 12.0;
    doc.FindPiece(graded)->grade = -1.5;
    // Even a grade of 0.001 counts as graded and protects the piece's height.
    doc.FindPiece(barelyGraded)->grade = 0.001;

    // OK without a change still puts the flat pieces at the level height.
    LevelProperties unchanged{"", 0.0, false, {doc.levels[1].r, doc.levels[1].g, doc.levels[1].b}};
    ApplyLevelProperties(doc, 1, unchanged);
    EXPECT_EQ(doc.levels[1].name, "Level 2");  // an empty name keeps the old one
    EXPECT_EQ(doc.FindPiece(flat)->z, 0.0);
    EXPECT_EQ(doc.FindPiece(graded)->z, 12.0);
    EXPECT_EQ(doc.FindPiece(barelyGraded)->z, 12.0);
    EXPECT_EQ(doc.FindPiece(helixPiece)->z, 12.0);
    EXPECT_EQ(doc.FindPiece(elsewhere)->z, 12.0);

    // The flat piece follows the level to 254. Graded pieces keep their own heights, since moving
    // them would break the slope with their neighbours.
    ApplyLevelProperties(doc, 1, LevelProperties{"Yard", 254.0, true, {10, 20, 30}});
    const Level& level = doc.levels[1];
    EXPECT_EQ(level.name, "Yard");
    EXPECT_EQ(level.height, 254.0);
    EXPECT_TRUE(level.trackcolor);
    EXPECT_EQ(std::vector<int>({level.r, level.g, level.b}), std::vector<int>({10, 20, 30}));
    EXPECT_EQ(doc.FindPiece(flat)->z, 254.0);
    EXPECT_EQ(doc.FindPiece(graded)->z, 12.0);

    // A position past the end is ignored.
    ApplyLevelProperties(doc, 7, LevelProperties{"Nowhere", 1.0, false, {}});  // no such row
    EXPECT_EQ(doc.levels[0].name, "Level 1");
}

TEST(LevelEdits, RemovingALevelMovesTheActiveLevelOnlyWhenItGoes) {
    struct Case {
        int32_t active;
        size_t removedIndex;
        int32_t activeAfter;
    };
    // Each row gives the active level's id, the position removed and the active id afterwards.
    // Position 1 holds level 2, so the first row removes the active level and level 1 takes over.
    const Case cases[] = {
        {2, 1, 1},  // the active one goes: the first remaining becomes active
        {1, 0, 2},
        {3, 1, 3},  // another one goes: the active level stays
        {1, 2, 1},
    };
    for (const Case& c : cases) {
        LayoutDocument doc;
        doc.levels = {MakeLevel(1), MakeLevel(2), MakeLevel(3)};
        doc.activeLevel = c.active;
        RemoveLevel(doc, c.removedIndex);
        EXPECT_EQ(doc.levels.size(), 2u);
        EXPECT_EQ(doc.activeLevel, c.activeAfter) << "removed row " << c.removedIndex;
    }
}

TEST(LevelEdits, HelixGoesWithItsBottomPieceWhereverItsPiecesLie) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1), MakeLevel(2)};
    // Helix 50 starts on level 2 and climbs to level 1; helix 60 starts on
    // level 1 and has pieces on level 2.
    const int32_t h50Bottom = AddOn(doc, 2, 50);
    const int32_t h50Top = AddOn(doc, 1, 50);
    const int32_t h60Bottom = AddOn(doc, 1, 60);
    const int32_t h60Top = AddOn(doc, 2, 60);
    const int32_t loose2 = AddOn(doc, 2);
    const int32_t loose1 = AddOn(doc, 1);
    doc.helices.push_back(Helix{50, 0, 0, 0, "proses_2_5_r1r2", h50Bottom, h50Bottom, h50Top, h50Top});
    doc.helices.push_back(Helix{60, 0, 0, 0, "proses_2_5_r1r2", h60Bottom, h60Bottom, h60Top, h60Top});
    // The level of a helix is that of its bottom piece. With that piece missing the helix belongs
    // to no level, so it is neither counted nor removed.
    doc.helices.push_back(Helix{70, 0, 0, 0, "proses_2_5_r1r2", 999, 999, 999, 999});  // bottom piece missing
    SceneryItem tree;
    tree.id = 80;
    tree.level = 2;
    SceneryItem house;
    house.id = 81;
    house.level = 1;
    doc.sceneryItems = {tree, house};
    Shape deck;
    deck.level = 2;
    doc.shapes.push_back(deck);
    doc.labels.push_back(Label{90, "Station", 0, 0, false});
    // The tunnel covers loose2, which is about to be removed. The reference is expected to stay.
    doc.tunnels.push_back(Tunnel{91, 80, 81, loose2, loose1, {loose2}, false});

    const LevelContents counted = CountLevelContents(doc, 2);
    // Three pieces lie on level 2, but only loose2 counts as a piece. The bottom of helix 50 is
    // covered by the helix count, and the top of helix 60 belongs to a helix that starts on level
    // 1.
    EXPECT_EQ(counted.pieces, 1);
    EXPECT_EQ(counted.scenery, 1);
    EXPECT_EQ(counted.helices, 1);

    RemoveLevel(doc, 1);
    // The top of helix 50 goes although it lies on level 1. The top of helix 60 stays although its
    // own level is gone, because a helix is removed whole or not at all.
    EXPECT_EQ(PieceIds(doc), (std::vector<int32_t>{h60Bottom, h60Top, loose1}));
    ASSERT_EQ(doc.helices.size(), 2u);
    EXPECT_EQ(doc.helices[0].id, 60);
    EXPECT_EQ(doc.helices[1].id, 70);
    ASSERT_EQ(doc.sceneryItems.size(), 1u);
    EXPECT_EQ(doc.sceneryItems[0].id, 81);
    EXPECT_EQ(LevelIds(doc), std::vector<int32_t>{1});
    // What the level manager does not own stays as it was.
    ASSERT_EQ(doc.shapes.size(), 1u);
    EXPECT_EQ(doc.shapes[0].level, 2);
    EXPECT_EQ(doc.labels.size(), 1u);
    ASSERT_EQ(doc.tunnels.size(), 1u);
    EXPECT_EQ(doc.tunnels[0].covers, std::vector<int32_t>{loose2});
}

TEST(LevelEdits, RemovalOpensJointsAndMovesGradeRunsOffRemovedPieces) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1), MakeLevel(2)};
    const int32_t a = AddOn(doc, 1);
    const int32_t b = AddOn(doc, 2);
    const int32_t c = AddOn(doc, 2);
    const int32_t d = AddOn(doc, 1);
    const int32_t e = AddOn(doc, 1);
    // a - b - c - d on one line, e joined to a's other end.
    Join(doc, a, 1, b, 0);
    // This joint lies between two removed pieces. Only the links from b to a and from c to d have
    // a surviving side to open.
    Join(doc, b, 1, c, 0);
    Join(doc, c, 1, d, 0);
    Join(doc, e, 1, a, 0);
    doc.SetGradeRun(2.0, c, 1);     // anchored on a removed piece: moves to a survivor
    doc.SetGradeRun(1.0, e, 0);     // untouched
    doc.SetGradeRun(3.0, b, 1);     // moves too

    RemoveLevel(doc, 1);

    EXPECT_EQ(PieceIds(doc), (std::vector<int32_t>{a, d, e}));
    for (const Piece& piece : doc.pieces) {
        for (const Joint& joint : piece.joints) {
            // A negative target marks an open connector. Any other target must name a piece that
            // still exists.
            if (joint.target >= 0) {
                EXPECT_NE(doc.FindPiece(joint.target), nullptr) << "piece " << piece.id;
            }
        }
    }
    EXPECT_EQ(doc.FindPiece(a)->joints[1], Joint{});
    EXPECT_EQ(doc.FindPiece(d)->joints[0], Joint{});
    // The joint between two survivors must not be opened along with the others.
    EXPECT_EQ(doc.FindPiece(a)->joints[0], (Joint{e, 1}));

    for (const GradeRun& run : doc.gradeRuns) {
        EXPECT_NE(doc.FindPiece(run.anchor), nullptr);
    }
    // The runs of c and b both move to a, so two runs now share an anchor. They are not merged,
    // and the list order is kept.
    ASSERT_EQ(doc.gradeRuns.size(), 3u);
    // The first survivor that touched a removed piece is a (at its connector 1).
    EXPECT_EQ(doc.gradeRuns[0].anchor, a);
    // The survivor a lost its joint at connector 1, so the run gets the opposite connector, 0.
    EXPECT_EQ(doc.gradeRuns[0].conn, 0);
    EXPECT_EQ(doc.gradeRuns[1].anchor, e);
    EXPECT_EQ(doc.gradeRuns[2].anchor, a);
    EXPECT_EQ(doc.currentRun.anchor, a);
    // The last run in the list started on b with 3.0. The mirror must show its new anchor with the
    // old grade.
    EXPECT_EQ(doc.currentRun.deg, 3.0);
    EXPECT_TRUE(doc.undoStack.empty());
}

// Every earlier step holds the level's records; undoing one of them after the
// level has gone would put track on a level that does not exist.
TEST(LevelEdits, RemovingALevelEndsTheUndoHistory) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1), MakeLevel(2)};
    // Each piece gets its own snapshot, taken before it is added. Four snapshots less the one
    // undone leave three steps to undo and one to redo.
    for (const int32_t level : {1, 2, 2, 2}) {
        doc.PushUndo();
        AddOn(doc, level);
    }
    doc.Undo();  // steps on both stacks
    ASSERT_EQ(doc.undoStack.size(), 3u);
    ASSERT_EQ(doc.redoStack.size(), 1u);

    RemoveLevel(doc, 1);
    EXPECT_TRUE(doc.undoStack.empty());
    EXPECT_TRUE(doc.redoStack.empty());
    const std::vector<int32_t> left = PieceIds(doc);
    // With both stacks empty, Undo and Redo must change nothing and not bring back pieces of the
    // removed level.
    doc.Undo();
    doc.Redo();
    EXPECT_EQ(PieceIds(doc), left);
    for (const Piece& piece : doc.pieces) EXPECT_NE(doc.FindLevel(piece.level), nullptr) << "piece " << piece.id;

    // The history starts again with the next edit.
    doc.PushUndo();
    AddOn(doc, 1);
    doc.Undo();
    EXPECT_EQ(PieceIds(doc), left);
}

TEST(LevelEdits, GradeRunWithNoSurvivingNeighbourGoes) {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1), MakeLevel(2)};
    const int32_t lone = AddOn(doc, 2);
    // This piece survives but is not joined to the removed one, so it cannot take over the grade
    // run.
    AddOn(doc, 1);
    doc.SetGradeRun(2.0, lone, 1);
    RemoveLevel(doc, 1);
    EXPECT_TRUE(doc.gradeRuns.empty());
    EXPECT_FALSE(doc.currentRun.active);
}

TEST(LevelEdits, HeightsInTheDisplayUnit) {
    struct Case {
        double mm;
        int32_t units;
        const char* text;
        double inUnits;
    };
    // Heights are stored in millimetres: 254 is 10 inches or 25.4 centimetres. The text is rounded
    // for display, so 12.6 shows as 13 mm while the numeric conversion keeps 12.6.
    const Case cases[] = {
        {254.0, kUnitInches, "10.00 in", 10.0},
        {254.0, kUnitCentimetres, "25.4 cm", 25.4},
        {254.0, kUnitMillimetres, "254 mm", 254.0},
        {0.0, kUnitInches, "0.00 in", 0.0},
        {12.6, 99, "13 mm", 12.6},  // an unknown unit shows millimetres
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelHeightText(c.mm, c.units), c.text);
        // Compared with a small tolerance because the conversion factors are not exact in binary.
        EXPECT_NEAR(LevelHeightInUnits(c.mm, c.units), c.inUnits, 1e-9);
        // Converts back from the unrounded number. Going through the displayed text would turn
        // 12.6 into 13.
        EXPECT_NEAR(LevelHeightFromUnits(c.inUnits, c.units), c.mm, 1e-9);
    }
    EXPECT_STREQ(LevelUnitName(kUnitInches), "in");
    EXPECT_STREQ(LevelUnitName(kUnitCentimetres), "cm");
    EXPECT_STREQ(LevelUnitName(kUnitMillimetres), "mm");
}
