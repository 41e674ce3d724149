/*
 * Tests the document model: record defaults, adding, selecting, clearing, undo and above all
 * DeleteSelection. Pieces refer to each other by id through joints, and helices, tunnels and grade
 * runs refer to pieces the same way, so a deletion has to repair or deliberately leave each kind
 * of reference. MakePiece and Join build small track plans for this, and the DeleteSelectionTest
 * fixture gives each test a new document.
 */
#include <gtest/gtest.h>

#include "model/LayoutDocument.h"

namespace {

// The piece has no id yet, as AddPiece assigns it. All its connectors start open.
Piece MakePiece(const std::string& article, int connectors) {
    Piece p;
    p.article = article;
    p.joints.assign(connectors, Joint{});
    return p;
}

// Joins connector ca of piece a to connector cb of piece b on both sides.
void Join(LayoutDocument& doc, int32_t a, int ca, int32_t b, int cb) {
    // Both pieces must exist and both connector numbers must be in range, because nothing is
    // checked here. A link is stored on both pieces, so writing one side alone would leave a half
    // joint.
    doc.FindPiece(a)->joints[ca] = Joint{b, cb};
    doc.FindPiece(b)->joints[cb] = Joint{a, ca};
}

}  // namespace

TEST(LayoutRecords, DefaultsAndIndependentCopies) {
    Piece piece;
    EXPECT_EQ(piece.level, 1);
    EXPECT_EQ(piece.helix, -1);
    EXPECT_TRUE(piece.joints.empty());
    EXPECT_TRUE(piece.flex.empty());

    Shape shape;
    EXPECT_EQ(std::vector<int>({shape.r, shape.g, shape.b, shape.a}), std::vector<int>({120, 170, 110, 255}));
    EXPECT_TRUE(shape.outline);
    EXPECT_TRUE(shape.dims);
    EXPECT_EQ(Helix().variant, "proses_2_5_r1r2");
    EXPECT_EQ(Level().name, "Level 1");
    EXPECT_EQ(Level().r, 180);

    piece.joints.assign(2, Joint{});
    piece.flex.push_back(FlexSection{false, 100, 0, 0});
    // A copy must own its joints and flex sections, otherwise editing the copy would change the
    // original.
    Piece copy = piece;
    copy.joints[0] = Joint{7, 1};
    copy.flex[0].len = 5;
    EXPECT_EQ(piece.joints[0], Joint{});
    EXPECT_EQ(piece.flex[0].len, 100);
}

TEST(LayoutDocument, Defaults) {
    LayoutDocument doc;
    EXPECT_EQ(doc.nextId, 1);
    // A new document has active level 1 but no level record until EnsureDefaultLevel adds one, so
    // looking up the active level can fail before that.
    EXPECT_TRUE(doc.levels.empty());
    EXPECT_EQ(doc.activeLevel, 1);
    EXPECT_EQ(doc.lastShapeW1, 2400);
    EXPECT_EQ(doc.lastShapeH2, 1200);
    EXPECT_TRUE(doc.snapToConnectors && doc.showGrid && doc.showLabels && doc.showRails && doc.showBaseboard);
    EXPECT_EQ(doc.gridSpacing, 32.0);
    EXPECT_FALSE(doc.currentRun.active);
    EXPECT_EQ(doc.currentRun.anchor, -1);
    EXPECT_EQ(doc.currentRun.conn, 1);
}

TEST(LayoutDocument, AddPieceTakesNextIdAndSnapshot) {
    LayoutDocument doc;
    doc.nextId = 7;
    EXPECT_EQ(doc.AddPiece(MakePiece("24188", 2)), 7);
    EXPECT_EQ(doc.nextId, 8);
    EXPECT_EQ(doc.pieces.back().id, 7);
    // AddPiece takes the undo snapshot itself, so one call is one undo step.
    EXPECT_EQ(doc.undoStack.size(), 1u);
}

TEST(LayoutDocument, SelectionCountsPiecesSceneryAndShapesOnly) {
    LayoutDocument doc;
    // The last value marks the label as selected. Labels and measurements do not count for
    // HasSelection, but ClearSelection still has to reset them.
    doc.labels.push_back(Label{1, "x", 0, 0, true});
    doc.measurements.push_back(Measurement{});
    doc.measurements.back().selected = true;
    EXPECT_FALSE(doc.HasSelection());
    doc.ClearSelection();
    EXPECT_FALSE(doc.labels[0].selected);
    EXPECT_FALSE(doc.measurements[0].selected);

    doc.shapes.push_back(Shape{});
    doc.shapes.back().selected = true;
    EXPECT_TRUE(doc.HasSelection());
}

TEST(LayoutDocument, SelectedListsPointIntoDocumentInOrder) {
    LayoutDocument doc;
    for (int i = 0; i < 4; ++i) doc.AddPiece(MakePiece("24188", 2));
    doc.pieces[1].selected = doc.pieces[3].selected = true;
    auto selected = doc.SelectedPieces();
    ASSERT_EQ(selected.size(), 2u);
    // Comparing addresses shows that the list holds the document's own records, not copies.
    EXPECT_EQ(selected[0], &doc.pieces[1]);
    EXPECT_EQ(selected[1], &doc.pieces[3]);
    EXPECT_TRUE(doc.SelectedSceneryItems().empty());
}

TEST(LayoutDocument, ClearKeepsLevelsAndCanBeUndone) {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    doc.levels.push_back(Level{2, "Deck", true, 80, false, 1, 2, 3, {}});
    doc.activeLevel = 2;
    doc.AddPiece(MakePiece("24188", 2));
    doc.labels.push_back(Label{doc.nextId++, "a", 1, 2, false});
    // The piece added above got id 1, so this run is anchored on it, at connector 1.
    doc.SetGradeRun(2.0, 1, 1);

    // Clear takes its own snapshot, which is why a single Undo brings everything back. Ids start
    // again at 1, while the levels and the active level are kept.
    doc.Clear();
    EXPECT_TRUE(doc.pieces.empty());
    EXPECT_TRUE(doc.labels.empty());
    EXPECT_TRUE(doc.gradeRuns.empty());
    EXPECT_FALSE(doc.currentRun.active);
    EXPECT_EQ(doc.nextId, 1);
    EXPECT_EQ(doc.levels.size(), 2u);
    EXPECT_EQ(doc.activeLevel, 2);

    doc.Undo();
    EXPECT_EQ(doc.pieces.size(), 1u);
    EXPECT_EQ(doc.labels.size(), 1u);
    // Undo has to restore the mirror of the last grade run along with the list.
    EXPECT_TRUE(doc.currentRun.active);
}

TEST(LayoutDocument, EnsureDefaultLevel) {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    ASSERT_EQ(doc.levels.size(), 1u);
    const Level& level = doc.levels[0];
    EXPECT_EQ(level.id, 1);
    EXPECT_EQ(level.name, "Level 1");
    EXPECT_TRUE(level.visible);
    EXPECT_FALSE(level.trackcolor);
    EXPECT_EQ(std::vector<int>({level.r, level.g, level.b}), std::vector<int>({180, 200, 220}));

    LayoutDocument other;
    other.levels.push_back(Level{5, "Five", true, 0, false, 1, 1, 1, {}});
    // Any existing level is enough. Level 1 is not added just because that id is absent.
    other.EnsureDefaultLevel();
    EXPECT_EQ(other.levels.size(), 1u);
    EXPECT_EQ(other.FindLevel(5)->name, "Five");
    EXPECT_EQ(other.FindLevel(1), nullptr);
}

class DeleteSelectionTest : public ::testing::Test {
protected:
    LayoutDocument doc;
    int32_t Add(const std::string& article, int connectors) { return doc.AddPiece(MakePiece(article, connectors)); }
};

TEST_F(DeleteSelectionTest, OpensJointsOnSurvivors) {
    int32_t a = Add("24188", 2), b = Add("24188", 2);
    Join(doc, a, 1, b, 0);
    doc.FindPiece(a)->selected = true;
    doc.DeleteSelection();
    ASSERT_EQ(doc.pieces.size(), 1u);
    // The survivor is b, whose connector 0 led to a. It must be open now, not point at an id that
    // is gone.
    EXPECT_EQ(doc.pieces[0].joints[0], Joint{});
}

TEST_F(DeleteSelectionTest, TurntableTakesDirectSpokesOnly) {
    int32_t table = Add("74861", 30);
    int32_t spoke1 = Add("74871", 2), spoke2 = Add("74871", 2), beyond = Add("24188", 2);
    Join(doc, table, 0, spoke1, 0);
    Join(doc, table, 5, spoke2, 0);
    Join(doc, spoke1, 1, beyond, 0);
    // Only the table is selected, but the pieces joined directly to it go as well. The piece
    // beyond hangs on a spoke, one joint further out, so it stays. Its joint opens too, which
    // means joints are repaired for everything removed and not just for the selected pieces.
    doc.FindPiece(table)->selected = true;
    doc.DeleteSelection();
    ASSERT_EQ(doc.pieces.size(), 1u);
    EXPECT_EQ(doc.pieces[0].id, beyond);
    EXPECT_EQ(doc.pieces[0].joints[0], Joint{});
}

TEST_F(DeleteSelectionTest, TurntableWithDanglingJointIsHarmless) {
    int32_t table = Add("74861", 30);
    // No piece has id 999, so collecting the neighbours of the table must tolerate a failed
    // lookup.
    doc.FindPiece(table)->joints[3] = Joint{999, 0};
    doc.FindPiece(table)->selected = true;
    doc.DeleteSelection();
    EXPECT_TRUE(doc.pieces.empty());
}

TEST_F(DeleteSelectionTest, GradeRunMovesToFirstSurvivorTouchingDeletedPiece) {
    // a - b(anchor) - c ; d joined to deleted e. List order: d first.
    int32_t e = Add("24188", 2), d = Add("24188", 2), a = Add("24188", 2), b = Add("24188", 2),
            c = Add("24188", 2);
    Join(doc, e, 1, d, 0);
    Join(doc, a, 1, b, 0);
    Join(doc, b, 1, c, 0);
    // The run sits on b, whose own neighbours are a and c. The piece d touches only e, but it
    // comes before them in the list and therefore wins.
    doc.SetGradeRun(3.0, b, 1);
    doc.FindPiece(b)->selected = true;
    doc.FindPiece(e)->selected = true;
    doc.DeleteSelection();
    ASSERT_EQ(doc.gradeRuns.size(), 1u);
    // d is the first surviving piece in list order joined to a deleted piece, at connector 0.
    EXPECT_EQ(doc.gradeRuns[0].anchor, d);
    // The new connector is the opposite one to where the survivor touched the deleted piece: d
    // lost its joint at connector 0, so the run gets 1.
    EXPECT_EQ(doc.gradeRuns[0].conn, 1);
    EXPECT_TRUE(doc.currentRun.active);
    EXPECT_EQ(doc.currentRun.anchor, d);
    (void)c;
}

TEST_F(DeleteSelectionTest, GradeRunOnConnectorOneBecomesZero) {
    int32_t a = Add("24188", 2), b = Add("24188", 2);
    Join(doc, a, 1, b, 0);
    doc.SetGradeRun(1.5, b, 1);
    doc.FindPiece(b)->selected = true;
    doc.DeleteSelection();
    ASSERT_EQ(doc.gradeRuns.size(), 1u);
    EXPECT_EQ(doc.gradeRuns[0].anchor, a);
    // Here a lost its joint at connector 1, so the run gets 0.
    EXPECT_EQ(doc.gradeRuns[0].conn, 0);
}

TEST_F(DeleteSelectionTest, LonelyRunDisappearsAndMirrorFollowsLastRun) {
    int32_t a = Add("24188", 2), b = Add("24188", 2);
    doc.SetGradeRun(1.0, a, 1);
    doc.SetGradeRun(2.0, b, 0);
    // The two pieces are not joined, so no survivor touches b and its run has nowhere to go. The
    // mirror then falls back to the run on a.
    doc.FindPiece(b)->selected = true;
    doc.DeleteSelection();
    ASSERT_EQ(doc.gradeRuns.size(), 1u);
    EXPECT_EQ(doc.currentRun.anchor, a);
    EXPECT_EQ(doc.currentRun.deg, 1.0);

    doc.FindPiece(a)->selected = true;
    doc.DeleteSelection();
    EXPECT_TRUE(doc.gradeRuns.empty());
    EXPECT_FALSE(doc.currentRun.active);
    EXPECT_EQ(doc.currentRun.conn, 1);
}

TEST_F(DeleteSelectionTest, HelixGoesWithAnyEndPieceTunnelsStay) {
    int32_t ends[4];
    for (int32_t& id : ends) id = Add("24188", 2);
    // The last four values are the ids of the helix's end pieces. Losing any one of them removes
    // the helix record, though the other three pieces stay as ordinary track.
    doc.helices.push_back(Helix{doc.nextId++, 0, 0, 0, "proses_2_5_r1r2", ends[0], ends[1], ends[2], ends[3]});
    Tunnel tunnel;
    tunnel.id = doc.nextId++;
    tunnel.covers = {ends[2]};
    tunnel.anchorA = ends[2];
    doc.tunnels.push_back(tunnel);
    doc.FindPiece(ends[2])->selected = true;
    doc.DeleteSelection();
    EXPECT_TRUE(doc.helices.empty());
    EXPECT_EQ(doc.pieces.size(), 3u);
    ASSERT_EQ(doc.tunnels.size(), 1u);
    // The tunnel still lists the deleted piece, so code that walks these ids must accept ones that
    // no longer exist.
    EXPECT_EQ(doc.tunnels[0].covers, std::vector<int32_t>{ends[2]});
}

TEST_F(DeleteSelectionTest, RemovesEverySelectedKindKeepingOrder) {
    for (int i = 0; i < 3; ++i) {
        doc.sceneryItems.push_back(SceneryItem{});
        doc.sceneryItems.back().id = 10 + i;
        doc.labels.push_back(Label{20 + i, "l", 0, 0, false});
        doc.shapes.push_back(Shape{});
        doc.shapes.back().id = 30 + i;
        doc.measurements.push_back(Measurement{40 + i, 0, 0, 0, 0, 0, 0, false});
    }
    // A different position goes from each list, first, middle or last, to catch errors in closing
    // the gap. Scenery keeps 10 and 12, labels 21 and 22, shapes 30 and 31.
    doc.sceneryItems[1].selected = doc.labels[0].selected = doc.shapes[2].selected = true;
    doc.measurements[1].selected = true;
    doc.DeleteSelection();
    EXPECT_EQ(doc.sceneryItems.size(), 2u);
    EXPECT_EQ(doc.sceneryItems[1].id, 12);
    EXPECT_EQ(doc.labels[0].id, 21);
    EXPECT_EQ(doc.shapes.back().id, 31);
    EXPECT_EQ(doc.measurements[1].id, 42);
}

TEST_F(DeleteSelectionTest, NothingSelectedStillTakesSnapshot) {
    Add("24188", 2);
    // Read after Add, which has already taken a snapshot of its own.
    size_t before = doc.undoStack.size();
    doc.DeleteSelection();
    // Deleting with nothing selected still adds an undo step, so a caller that wants none has to
    // check first.
    EXPECT_EQ(doc.undoStack.size(), before + 1);
    EXPECT_EQ(doc.pieces.size(), 1u);
}

TEST(LayoutDocument, HelixGroupSelection) {
    LayoutDocument doc;
    // Pieces 0 and 1 belong to helix 7, piece 2 to none and piece 3 to helix 9.
    for (int helix : {7, 7, -1, 9}) {
        Piece p = MakePiece("24188", 2);
        p.helix = helix;
        doc.AddPiece(p);
    }
    // The call fails for a piece that belongs to no helix and for an unknown id.
    EXPECT_FALSE(doc.SelectHelixGroup(doc.pieces[2].id));
    EXPECT_FALSE(doc.SelectHelixGroup(999));
    EXPECT_EQ(doc.SelectedHelixId(), -1);  // nothing selected

    doc.pieces[3].selected = true;
    ASSERT_TRUE(doc.SelectHelixGroup(doc.pieces[0].id));
    EXPECT_TRUE(doc.pieces[1].selected);  // the whole helix, nothing cleared
    EXPECT_TRUE(doc.pieces[3].selected);
    EXPECT_EQ(doc.SelectedHelixId(), -1);  // two helices selected

    doc.pieces[3].selected = false;
    EXPECT_EQ(doc.SelectedHelixId(), 7);
    doc.pieces[1].selected = false;  // part of a helix still names it
    EXPECT_EQ(doc.SelectedHelixId(), 7);
    doc.pieces[2].selected = true;  // a piece of no helix
    EXPECT_EQ(doc.SelectedHelixId(), -1);
    doc.pieces[2].selected = false;
    doc.sceneryItems.push_back(SceneryItem{});
    doc.sceneryItems.back().selected = true;
    // One selected scenery item is enough to void the answer: a helix is named only when the
    // selection consists of its pieces alone.
    EXPECT_EQ(doc.SelectedHelixId(), -1);

    doc.shapes.resize(3);
    doc.shapes[1].selected = true;
    auto shapes = doc.SelectedShapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0], &doc.shapes[1]);
}

TEST(LayoutDocument, ExpandHelixSelectionSelectsWholeHelices) {
    LayoutDocument doc;
    for (int i = 0; i < 6; ++i) {
        Piece p = MakePiece("24188", 2);
        p.helix = i < 4 ? 7 : -1;
        doc.AddPiece(p);
    }
    EXPECT_FALSE(doc.ExpandHelixSelection());
    doc.pieces[5].selected = true;
    // Piece 5 belongs to no helix, so there is nothing to expand and the result is false.
    EXPECT_FALSE(doc.ExpandHelixSelection());
    doc.pieces[2].selected = true;
    EXPECT_TRUE(doc.ExpandHelixSelection());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(doc.pieces[i].selected) << i;
    EXPECT_FALSE(doc.pieces[4].selected);
    // The result tells whether the selection grew. The helix is complete by now, so a second call
    // returns false.
    EXPECT_FALSE(doc.ExpandHelixSelection());
}
