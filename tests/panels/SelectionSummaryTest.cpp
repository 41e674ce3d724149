// The properties panel's summaries as plain texts: which summary a selection
// gets, and what each one writes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelTestRecords.h"
#include "canvas/TestRecords.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "panels/SelectionSummary.h"

namespace {

// Takes its argument by value and returns the marked copy, so a freshly made piece can be selected
// right inside an initialiser list.
Piece Selected(Piece piece) {
    piece.selected = true;
    return piece;
}

// Keeps the order of the entries, so comparing the result also checks that "(mixed)" stands in
// front of the real levels.
std::vector<std::string> LevelNames(const SelectionSummary& s) {
    std::vector<std::string> names;
    for (const SelectionSummary::LevelEntry& entry : s.levels)
        names.push_back(entry.name);
    return names;
}

// For articles that the catalogue holds. The result refers to the entry Find returned and is
// const, so a test that needs a different entry changes a copy, as noLength below.
const CatalogEntry& Entry(const char* article) {
    const CatalogEntry* entry = GetTrackCatalog().Find(article);
    EXPECT_NE(entry, nullptr) << article;
    return *entry;
}

// The percentage is the tangent of the angle, written without a sign: tan 7 deg = 0.1228 gives
// 12.3% for -7 as well. Only the degrees carry the sign, and the warning uses the magnitude.
TEST(SelectionSummary, GradeTextWarningAndColour) {
    struct Case {
        double grade;
        const char* text;
        const char* warning;
    };
    // The rows sit around two limits. Exactly 6 gives no warning, while 6.04 does although the
    // warning text rounds it to 6.0, so the comparison uses the unrounded grade. A grade of 0.001
    // still counts as flat and shows "-", while 0.0011 is written out as +0.00.
    const Case cases[] = {
        {-7.0, "-7.00 deg (12.3%)", "WARNING: Grade 7.0 deg exceeds 6 deg max!"},
        {6.0, "+6.00 deg (10.5%)", ""},
        {6.04, "+6.04 deg (10.6%)", "WARNING: Grade 6.0 deg exceeds 6 deg max!"},
        {2.5, "+2.50 deg (4.4%)", ""},
        {0.0011, "+0.00 deg (0.0%)", ""},
        {0.001, "-", ""},
        {0.0, "-", ""},
    };
    LayoutDocument document;
    for (const Case& c : cases) {
        Piece piece = MakeTrack(1, "24188", 0, 0);
        piece.grade = c.grade;
        const SelectionSummary s = SummarisePiece(document, piece, &Entry("24188"));
        EXPECT_EQ(s.gradeValue, c.text) << c.grade;
        EXPECT_EQ(s.warning, c.warning) << c.grade;
        // The flag and the warning text must agree: steepGrade is set exactly when a warning is
        // present.
        EXPECT_EQ(s.steepGrade, std::string(c.warning).size() > 0) << c.grade;
    }
}

// Piece heights are held in millimetres whatever the display unit, so only caption, factor and
// number of decimals change.
TEST(SelectionSummary, HeightsFollowTheDisplayUnit) {
    struct Case {
        int32_t units;
        double z;
        const char* caption;
        const char* value;
    };
    // 1000 mm is 100.0 cm, and 1000 / 25.4 = 39.370 in. Inches get three decimals, the other units
    // one. The last row has a unit number outside the known ones, which is treated as millimetres.
    const Case cases[] = {
        {kUnitMillimetres, 0, "Height (mm):", "0.0"},   {kUnitCentimetres, 0, "Height (cm):", "0.0"},
        {kUnitInches, 0, "Height (in):", "0.000"},      {kUnitMillimetres, 1000, "Height (mm):", "1000.0"},
        {kUnitCentimetres, 1000, "Height (cm):", "100.0"}, {kUnitInches, 1000, "Height (in):", "39.370"},
        {7, 1000, "Height (mm):", "1000.0"},
    };
    for (const Case& c : cases) {
        LayoutDocument document;
        document.units = c.units;
        Piece piece = MakeTrack(1, "24188", 0, 0);
        piece.z = c.z;
        const SelectionSummary s = SummarisePiece(document, piece, &Entry("24188"));
        EXPECT_EQ(s.heightCaption, c.caption);
        EXPECT_EQ(s.heightValue, c.value) << c.units << " " << c.z;
    }
}

// A catalogue piece is described by its system and length, a flex piece by the cut length of its
// segments and, once it has arcs, by its smallest radius.
TEST(SelectionSummary, PieceInfoForCatalogAndFlexPieces) {
    LayoutDocument document;
    SelectionSummary s = SummarisePiece(document, MakeTrack(1, "24188", 0, 0), &Entry("24188"));
    EXPECT_EQ(s.title, "24188 - 188.3mm");
    EXPECT_EQ(s.info, "Märklin C  |  188.3 mm");
    EXPECT_EQ(s.shownPiece, 1);

    // A length of 0 leaves out both the number and its unit, but the separator after the system
    // name stays.
    CatalogEntry noLength = Entry("24188");
    noLength.length = 0;
    EXPECT_EQ(SummarisePiece(document, MakeTrack(1, "24188", 0, 0), &noLength).info, "Märklin C  |  ");

    Piece flex = MakeTrack(2, "2205", 0, 0);
    // The segment's members are the arc flag, length, radius and angle. One straight segment is
    // enough to replace the catalogue text with the cut text, and without an arc no radius is
    // added.
    flex.flex = {{false, 900, 0, 0}};
    EXPECT_EQ(SummarisePiece(document, flex, &Entry("2205")).info, "Cut 900 mm");

    // A right-hand arc counts its length, whatever sign its stored length has.
    flex.flex = {{false, 100, 0, 0}, {true, -188.4956, 360, -30}, {true, 229.07, 437.5, 30}};
    // The lengths add up as magnitudes: 100 + 188.4956 + 229.07 = 517.57, shown as 518. The
    // minimum is taken over the arcs, 360 and 437.5; the straight segment's radius of 0 must not
    // count, or it would always win.
    EXPECT_EQ(SummarisePiece(document, flex, &Entry("2205")).info, "Cut 518 mm | min R 360 mm");
}

// An article that the catalogue lacks must not end in an empty panel: the kind is still kPiece and
// the height is still written, with the article itself as title and no info text.
TEST(SelectionSummary, UnknownArticleShowsThatPieceUnderItsArticle) {
    LayoutDocument document;
    document.pieces = {Selected(MakeTrack(4, "99999", 0, 0))};
    document.pieces[0].z = 20;
    const SelectionSummary s = SummariseSelection(document);
    EXPECT_EQ(s.kind, SelectionSummary::kPiece);
    EXPECT_EQ(s.title, "99999");
    EXPECT_EQ(s.info, "");
    EXPECT_EQ(s.heightValue, "20.0");
    EXPECT_EQ(s.shownPiece, 4);
    EXPECT_EQ(s.shownScenery, -1);
}

// A document of helix end pieces 1..4 (helix 10), straights 5 and 6, a curve 7,
// a scenery item 20, shapes 30 and 31 and a label; nothing selected.
LayoutDocument Fixture() {
    // The tests index into this document by position as well as by id, such as levels[0],
    // helices[0], shapes[1] and labels[0], so new records belong behind the existing ones.
    LayoutDocument document;
    document.levels = {MakeLevel(1, 0), MakeLevel(2, 80)};
    for (int32_t id = 1; id <= 4; ++id) {
        Piece end = MakeTrack(id, "24188", id * 200.0, 0);
        // The link between helix and piece is stored on both sides: the pieces carry the helix id
        // 10, and the helix made below names the pieces 1 to 4.
        end.helix = 10;
        document.pieces.push_back(end);
    }
    document.pieces.push_back(MakeTrack(5, "24188", 0, 300));
    // Placed one length of 188.3 mm after piece 5, so the two lie end to end, yet no joint is
    // recorded. Tests that need a run call JoinPieces themselves.
    document.pieces.push_back(MakeTrack(6, "24188", 188.3, 300));
    document.pieces.push_back(MakeTrack(7, "24130", 0, 600));
    document.helices = {MakeHelix(10, 1, 2, 3, 4)};
    document.sceneryItems = {MakeItem(20, "platform_island", 0, 0), MakeItem(21, "platform_island", 0, 0)};
    Shape shape;
    shape.id = 30;
    // Both entries are copies of the same shape, so the second one gets its own id afterwards.
    document.shapes = {shape, shape};
    document.shapes[1].id = 31;
    Label label;
    label.id = 40;
    document.labels = {label};
    return document;
}

// Selected pieces decide first: end pieces of one helix give the helix, provided no item is
// selected too, and other unjoined pieces give the last one selected in the document. Without
// pieces, exactly one item wins, then exactly one shape; otherwise nothing is shown.
TEST(SelectionSummary, ChoiceOfSummary) {
    struct Case {
        const char* name;
        std::vector<int32_t> pieces, items, shapes;
        bool label;
        SelectionSummary::Kind kind;
        int32_t shownId;  // of the kind's record
    };
    using S = SelectionSummary;
    const Case cases[] = {
        {"a label alone", {}, {}, {}, true, S::kNone, -1},
        {"one item and one shape", {}, {20}, {30}, false, S::kScenery, 20},
        {"two items", {}, {20, 21}, {}, false, S::kNone, -1},
        {"two items and one shape", {}, {20, 21}, {31}, false, S::kShape, 31},
        {"two shapes", {}, {}, {30, 31}, false, S::kNone, -1},
        {"helix end pieces", {1, 3}, {}, {}, false, S::kHelix, 10},
        {"helix end pieces and an item", {1, 3}, {20}, {}, false, S::kPiece, 3},
        {"pieces decide over items", {7}, {20}, {}, false, S::kPiece, 7},
        {"one straight", {5}, {}, {}, false, S::kPiece, 5},
        {"unjoined parallel straights", {5, 6}, {}, {}, false, S::kPiece, 6},
        {"a straight and a curve", {5, 7}, {}, {}, false, S::kPiece, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for every row, since the selection flags of the previous row would
        // otherwise add to this one.
        LayoutDocument document = Fixture();
        for (int32_t id : c.pieces)
            document.FindPiece(id)->selected = true;
        for (int32_t id : c.items)
            document.FindSceneryItem(id)->selected = true;
        // The flag is or-ed with its former value, so with the ids 30 and 31 the second pass does
        // not clear the shape matched by the first.
        for (Shape& shape : document.shapes.EditAll())
            for (int32_t id : c.shapes)
                shape.selected = shape.selected || shape.id == id;
        document.labels[0].selected = c.label;
        const SelectionSummary s = SummariseSelection(document);
        EXPECT_EQ(s.kind, c.kind);
        // Indexed by the numeric value of the kind, so the order must follow the enumerators of
        // SelectionSummary::Kind. The slots with -1 stand for kinds without a record id of their
        // own.
        const int32_t shown[] = {-1, s.shownHelix, s.shownPiece, s.shownScenery, s.shownShape, -1};
        EXPECT_EQ(shown[c.kind], c.shownId);
        // With one id set, the other three add -3: item 20 gives 20 - 3 = 17. With none set the
        // sum is -4, which is -1 - 3, so the same formula covers both.
        EXPECT_EQ(s.shownPiece + s.shownScenery + s.shownHelix + s.shownShape, c.shownId - 3)
            << "the other shown ids are -1";
    }
}

// Headings are compared as undirected lines, so 180 counts as parallel to piece 5 and 359.5 as
// only half a degree off. At 1.5 degrees the joint alone is not enough, and the summary falls back
// to one piece.
TEST(SelectionSummary, JoinedParallelStraightsMakeARunWithinOneDegree) {
    struct Case {
        double secondHeading;
        SelectionSummary::Kind kind;
    };
    const Case cases[] = {{180.0, SelectionSummary::kStraightRun},
                          {0.9, SelectionSummary::kStraightRun},
                          {359.5, SelectionSummary::kStraightRun},
                          {1.5, SelectionSummary::kPiece}};
    for (const Case& c : cases) {
        LayoutDocument document = Fixture();
        document.FindPiece(6)->heading = c.secondHeading;
        // Joins joint 1 of piece 5 to joint 0 of piece 6. Without this, parallel headings would
        // still give the one-piece summary.
        JoinPieces(document, 5, 1, 6, 0);
        document.FindPiece(5)->selected = document.FindPiece(6)->selected = true;
        const SelectionSummary s = SummariseSelection(document);
        EXPECT_EQ(s.kind, c.kind) << c.secondHeading;
        if (c.kind == SelectionSummary::kPiece) {
            EXPECT_EQ(s.shownPiece, 6);
        }
    }
}

// The level list covers the whole selection, even when the rest of the summary describes a single
// piece.
TEST(SelectionSummary, MixedLevelsAddTheMixedEntryToAOnePieceSummary) {
    LayoutDocument document = Fixture();
    document.FindPiece(5)->selected = document.FindPiece(7)->selected = true;
    EXPECT_EQ(LevelNames(SummariseSelection(document)), (std::vector<std::string>{"Level 1", "Level 2"}));

    document.FindPiece(7)->level = 2;
    const SelectionSummary s = SummariseSelection(document);
    EXPECT_EQ(s.kind, SelectionSummary::kPiece);
    EXPECT_EQ(LevelNames(s), (std::vector<std::string>{"(mixed)", "Level 1", "Level 2"}));
    // The extra entry has id -1, which belongs to no level, and it comes first and is the chosen
    // one. The real levels therefore move up by one index.
    EXPECT_EQ(s.levels[0].id, -1);
    EXPECT_EQ(s.levelSelection, 0);
}

TEST(SelectionSummary, RunWalksFromItsEndInEveryUnit) {
    LayoutDocument document = Fixture();
    // Continues the row at 2 x 188.3 = 376.6 mm. The joints below then make the chain 5, 6, 8,
    // with 6 in the middle.
    document.pieces.push_back(MakeTrack(8, "24172", 376.6, 300));
    JoinPieces(document, 5, 1, 6, 0);
    JoinPieces(document, 6, 1, 8, 0);
    // Selected in the order 6, 8, 5: the walk starts at 8, the first with one joint in the run.
    std::vector<const Piece*> selected = {document.FindPiece(6), document.FindPiece(8), document.FindPiece(5)};
    // The total is 188.3 + 188.3 + 171.7 = 548.3 mm, which is 54.8 cm or 548.3 / 25.4 = 21.59 in.
    // The unit number of the loop below serves as index here.
    const char* infos[] = {"3 pieces  |  548.3 mm", "3 pieces  |  54.8 cm", "3 pieces  |  21.59 in"};
    for (int32_t units : {0, 1, 2}) {
        document.units = units;
        const SelectionSummary s = SummariseStraightRun(document, selected);
        EXPECT_EQ(s.title, "24172 + 24188 + 24188");
        EXPECT_EQ(s.info, infos[units]);
        EXPECT_EQ(s.heightCaption, "");
        EXPECT_EQ(s.heightValue, "-");
        EXPECT_EQ(s.gradeValue, "-");
        EXPECT_EQ(s.warning, "");
        EXPECT_FALSE(s.steepGrade);
        // A run stands for several pieces, so all four shown ids stay at -1 and add up to -4.
        EXPECT_EQ(s.shownPiece + s.shownHelix + s.shownScenery + s.shownShape, -4);
    }
    const SelectionSummary sameLevel = SummariseStraightRun(document, selected);
    EXPECT_EQ(LevelNames(sameLevel), (std::vector<std::string>{"Level 1", "Level 2"}));
    EXPECT_EQ(sameLevel.levelSelection, 0);

    // One piece on another level is enough for the mixed entry. The pointers in selected refer to
    // the document's own pieces, so they need not be collected again.
    document.FindPiece(5)->level = 2;
    const SelectionSummary mixed = SummariseStraightRun(document, selected);
    EXPECT_EQ(LevelNames(mixed), (std::vector<std::string>{"(mixed)", "Level 1", "Level 2"}));
    EXPECT_EQ(mixed.levelSelection, 0);

    // All on level 2: that entry is chosen.
    for (Piece& piece : document.pieces.EditAll())
        piece.level = 2;
    // With all pieces on one level there is no mixed entry, so index 1 is Level 2 itself.
    EXPECT_EQ(SummariseStraightRun(document, selected).levelSelection, 1);

    // A broken chain falls back to the selection order; no level is made.
    document.levels.clear();
    document.FindPiece(8)->joints.clear();
    // A joint is recorded on both pieces, so the side of piece 6 is cleared as well; pieces 5 and
    // 6 remain joined.
    document.FindPiece(6)->joints[1] = {};
    const SelectionSummary broken = SummariseStraightRun(document, selected);
    EXPECT_EQ(broken.title, "24188 + 24172 + 24188");
    EXPECT_TRUE(broken.levels.empty());
    EXPECT_TRUE(document.levels.empty());
}

// Height and level come from the bottom R1 piece, here piece 1, while turns, rise and radii come
// from the kit.
TEST(SelectionSummary, HelixSummary) {
    LayoutDocument document = Fixture();
    document.FindPiece(1)->z = 1000;
    document.FindPiece(1)->level = 2;
    SelectionSummary s = SummariseHelix(document, document.helices[0]);
    EXPECT_EQ(s.title, "Proses 2.5 R1&R2 26cm/10.2\"");
    EXPECT_EQ(s.info, "2.5 turns  |  rise 260.0 mm  |  R1 360.0 / R2 437.5 mm");
    EXPECT_EQ(s.heightCaption, "Base height (mm):");
    EXPECT_EQ(s.heightValue, "1000.0");
    EXPECT_EQ(s.levelSelection, 1);
    EXPECT_EQ(s.shownHelix, 10);

    // Only the rise follows the display unit, 260 / 25.4 = 10.2 in; the radii stay in millimetres.
    document.units = kUnitInches;
    EXPECT_EQ(SummariseHelix(document, document.helices[0]).info,
              "2.5 turns  |  rise 10.2 in  |  R1 360.0 / R2 437.5 mm");

    // No bottom piece: base 0 on level 1; without level 1 the first entry.
    Helix lost = document.helices[0];
    lost.bottomR1 = 99;
    lost.variant = "no such kit";  // the default kit's numbers
    document.units = kUnitMillimetres;
    s = SummariseHelix(document, lost);
    EXPECT_EQ(s.heightValue, "0.0");
    EXPECT_EQ(s.levelSelection, 0);
    EXPECT_EQ(s.title, "Proses 2.5 R1&R2 26cm/10.2\"");
    // The fallback looks for a level with id 1, and these two have 5 and 6.
    document.levels = {MakeLevel(5, 0), MakeLevel(6, 0)};
    EXPECT_EQ(SummariseHelix(document, lost).levelSelection, 0);
}

// Covers the substitutes for missing data: an unknown item shows its own key as title, a shape
// without label or vertices says so, and an id that is not in the document gives kNone.
TEST(SelectionSummary, SceneryAndShapeSummaries) {
    LayoutDocument document = Fixture();
    document.sceneryItems[0].item = "not_in_the_catalog";
    SelectionSummary s = SummariseScenery(document, 20);
    EXPECT_EQ(s.title, "not_in_the_catalog");
    EXPECT_EQ(s.info, "Scenery");
    EXPECT_EQ(s.heightCaption, "Height:");
    EXPECT_EQ(s.shownScenery, 20);
    EXPECT_EQ(SummariseScenery(document, 99).kind, SelectionSummary::kNone);

    s = SummariseShape(document, 30);
    EXPECT_EQ(s.title, "(unnamed shape)");
    EXPECT_EQ(s.info, "Polygon  |  (no vertices)");
    // A reference into the document, so the edits below are what SummariseShape reads.
    Shape& board = document.shapes[1];
    board.label = "Table";
    board.level = 2;
    board.height = 12.4;
    // The size in the text is the extent of the vertices, 2400 by 1200. The height of 12.4 is
    // rounded to whole millimetres.
    board.vertices = {{0, 0}, {2400, 0}, {2400, 1200}, {0, 1200}};
    s = SummariseShape(document, 31);
    EXPECT_EQ(s.title, "Table");
    EXPECT_EQ(s.info, "Polygon  |  4 verts  |  2400 x 1200 mm  |  height 12 mm");
    EXPECT_EQ(s.levelSelection, 1);
    EXPECT_EQ(SummariseShape(document, 99).kind, SelectionSummary::kNone);
}

// Summarising a piece can change the document: if it has no level, Level 1 is added so that the
// list has an entry. A caller must expect that edit.
TEST(SelectionSummary, SummariesWithALevelListGiveTheDocumentALevel) {
    LayoutDocument document;
    const SelectionSummary s = SummarisePiece(document, MakeTrack(1, "24188", 0, 0), &Entry("24188"));
    ASSERT_EQ(document.levels.size(), 1u);
    EXPECT_EQ(document.levels[0].id, 1);
    EXPECT_EQ(LevelNames(s), std::vector<std::string>{"Level 1"});
    EXPECT_TRUE(s.levelsEnabled);

    // Takes no document and so cannot add a level. It turns the level list off and asks, through
    // keepLevels, for the present entries to stay.
    const SelectionSummary none = SummariseNoSelection();
    EXPECT_FALSE(none.levelsEnabled);
    EXPECT_TRUE(none.keepLevels);
    EXPECT_EQ(none.title, "No selection");
    EXPECT_EQ(none.heightValue, "-");
    EXPECT_EQ(none.gradeValue, "-");
    EXPECT_FALSE(none.steepGrade);
}

}  // namespace
