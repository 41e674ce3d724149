/*
 * Tests the layout file reader and writer by comparing whole documents, exact bytes and exact
 * error texts. Most tests hand a short text to the fixture, which stores it in a temporary folder
 * and reads it back. Others use files from the data folder, one of which must match the writer's
 * output byte for byte. Both functions return an error text, and an empty one means success. The
 * later tests check that a refused file leaves the caller's document and layout name untouched.
 */
#include "files/LayoutFile.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "DocumentEquality.h"
#include "FilesTestSupport.h"
#include "files/LineReader.h"

namespace {

// Has no slash at its end, because the tests add "/" before each file name.
const std::string kData = SORVANE_FILES_DATA;
const std::string kProlog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A new fixture is built for each test, so the tests share no files and can run in any order.
class LayoutFileTest : public ::testing::Test {
protected:
    // Writes `text` (LF line ends become CR LF) and reads it into `doc`.
    std::string Read(const std::string& text, LayoutDocument& doc, std::string& name) {
        // Each call overwrites the same file, so a test can read several texts in turn but finds
        // only the last one on disk.
        const std::string path = folder_.File("in.qrv");
        WriteBytes(path, WithCrLf(text));
        return ReadLayoutFile(doc, path, name);
    }
    // Takes the document by value, so a test can pass one already filled and see which of its
    // values survive the read. The check is an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value; after a failed read the test therefore goes on with whatever
    // `doc` holds.
    LayoutDocument ReadOk(const std::string& text, LayoutDocument doc = {}) {
        std::string name;
        EXPECT_EQ(Read(text, doc, name), "");
        return doc;
    }
    // Each line of `body` must bring its own line end, or the closing layout tag would land on the
    // body's last line.
    static std::string Layout(const std::string& body) {
        return kProlog + "<layout name=\"T\" version=\"1\" units=\"0\">\n" + body + "</layout>\n";
    }

    TempFolder folder_;
};

TEST_F(LayoutFileTest, WritesEveryKindOfRecordByteForByte) {
    const LayoutDocument doc = EveryRecordDocument();
    const LayoutDocument before = doc;
    const std::string path = folder_.File("every.qrv");
    ASSERT_EQ(WriteLayoutFile(doc, path, kEveryRecordName), "");
    // Compares bytes, so attribute order, number of decimals, indentation and CR LF line ends are
    // all fixed here. A wanted change of the format needs the data file changed with it.
    EXPECT_EQ(ReadBytes(path), ReadBytes(kData + "/every_record.qrv"));
    EXPECT_TRUE(SameDocument(doc, before));
}

TEST_F(LayoutFileTest, ReadsEveryKindOfRecordAndWritesItBackUnchanged) {
    LayoutDocument doc = EveryRecordDocument();
    std::string name = "old";
    ASSERT_EQ(ReadLayoutFile(doc, kData + "/every_record.qrv", name), "");
    EXPECT_EQ(name, kEveryRecordName);

    // Starts from the document in memory and applies what a save and a read change: x comes back
    // rounded to four decimals, a heading of 360 is not turned into 0, and the label's selection,
    // the measurements and the two-point outline are gone. The largest record id is 50, the helix,
    // so the next id is 51.
    const LayoutDocument expected = [] {
        LayoutDocument e = EveryRecordDocument();
        e.pieces[1].x = 200.1235;
        e.pieces[1].heading = 360;
        e.pieces[3].joints.clear();
        e.levels[0].outline.clear();
        e.labels[0].selected = false;
        e.measurements.clear();
        e.nextId = 51;
        return e;
    }();
    EXPECT_TRUE(SameDocument(doc, expected));
    // A few of the fields that matter most, so a failure says where.
    ASSERT_EQ(doc.pieces.size(), 4u);
    EXPECT_EQ(doc.levels[0].r, 180);  // `r` is not found inside `trackcolor`
    ASSERT_EQ(doc.pieces[1].joints.size(), 3u);
    // The list is indexed by connector. Connector 1 is open but connector 2 is not, so the gap
    // must be filled with an open joint to keep the later one in its place.
    EXPECT_EQ(doc.pieces[1].joints[1], (Joint{-1, -1}));
    EXPECT_TRUE(doc.pieces[3].joints.empty());
    EXPECT_TRUE(doc.pieces[1].hasColor);
    EXPECT_EQ(doc.pieces[1].b, 255);
    // The length is worked out on reading as r times the angle in radians, here about 47.12, and
    // not taken from the file.
    EXPECT_DOUBLE_EQ(doc.pieces[2].flex[0].len, 7.5 * 359.99999 * std::numbers::pi / 180.0);
    EXPECT_EQ(doc.pieces[3].article, "A&B <x> \"q\" 'a'");
    EXPECT_TRUE(doc.measurements.empty());
    EXPECT_EQ(doc.nextId, 51);
    EXPECT_TRUE(doc.currentRun.active);
    EXPECT_EQ(doc.currentRun.anchor, 3);

    // Saving what was read gives the same bytes again, so the rounding happens once and values do
    // not drift over repeated saves.
    const std::string again = folder_.File("again.qrv");
    ASSERT_EQ(WriteLayoutFile(doc, again, name), "");
    EXPECT_EQ(ReadBytes(again), ReadBytes(kData + "/every_record.qrv"));
}

TEST_F(LayoutFileTest, WritesAnEmptyDocumentWithItsFixedLines) {
    LayoutDocument doc;
    const std::string path = folder_.File("empty.qrv");
    ASSERT_EQ(WriteLayoutFile(doc, path, ""), "");
    // The pieces block and the lastshape line are written even when there is nothing to save,
    // while blocks such as levels are left out when they have no records.
    const std::string fixedTail =
        "  <lastshape id=\"0\" w_mm=\"2400.0000\" h_mm=\"1200.0000\" w2_mm=\"1200.0000\" h2_mm=\"1200.0000\"/>\n"
        "</layout>\n";
    const std::string head = kProlog + "<layout name=\"\" version=\"1\" units=\"0\">\n  <pieces>\n  </pieces>\n";
    EXPECT_EQ(ReadBytes(path), WithCrLf(head + fixedTail));

    // With one level present, its block must appear between the pieces and the lastshape line, and
    // the rest of the file must stay the same.
    doc.EnsureDefaultLevel();
    ASSERT_EQ(WriteLayoutFile(doc, path, ""), "");
    EXPECT_EQ(ReadBytes(path),
              WithCrLf(head +
                       "  <levels active=\"1\">\n"
                       "    <level id=\"1\" name=\"Level 1\" visible=\"1\" height=\"0.0000\" trackcolor=\"0\" "
                       "r=\"180\" g=\"200\" b=\"220\"/>\n"
                       "  </levels>\n" +
                       fixedTail));
}

TEST_F(LayoutFileTest, TakesTheNextIdFromTheLargestRecordId) {
    // The pieces have no closing lines, so each new piece line also ends the piece before it. The
    // largest piece id stands in the middle, which shows that the last one read does not decide.
    const LayoutDocument doc = ReadOk(Layout(
        "  <pieces>\n"
        "    <piece id=\"3\" x=\"0\" y=\"0\" heading=\"0\">\n    <piece id=\"9\" x=\"0\" y=\"0\" heading=\"0\">\n"
        "    <piece id=\"4\" x=\"0\" y=\"0\" heading=\"0\">\n"
        "  </pieces>\n"
        "  <levels active=\"40\">\n    <level id=\"40\"/>\n  </levels>\n"
        "  <labels>\n    <label id=\"12\" x=\"0\" y=\"0\"/>\n  </labels>\n"));
    // The largest of 3, 9, 4 and 12 is 12, so the next id is 13. Level 40 is not counted.
    EXPECT_EQ(doc.nextId, 13);

    // A negative id is accepted, but the counter does not follow it down to -4; it starts at 1.
    EXPECT_EQ(ReadOk(Layout("  <labels>\n    <label id=\"-5\" x=\"0\" y=\"0\"/>\n  </labels>\n")).nextId, 1);
}

// An empty file, or one without some blocks, keeps what it does not mention.
TEST_F(LayoutFileTest, KeepsDocumentValuesTheFileDoesNotHold) {
    // Units and active level are set to values a fresh read would not give, so the checks below
    // can tell a kept value from a default.
    LayoutDocument doc = EveryRecordDocument();
    doc.units = kUnitInches;
    doc.activeLevel = 5;
    // Reading an empty text still empties the record lists and puts back the single default level.
    // Units, active level, baseboard and last shape are not reset.
    doc = ReadOk("", doc);
    EXPECT_TRUE(doc.pieces.empty());
    EXPECT_TRUE(doc.sceneryItems.empty() && doc.labels.empty() && doc.shapes.empty() && doc.tunnels.empty() &&
                doc.helices.empty() && doc.gradeRuns.empty() && doc.measurements.empty());
    ASSERT_EQ(doc.levels.size(), 1u);
    EXPECT_EQ(doc.levels[0].name, "Level 1");
    EXPECT_EQ(doc.levels[0].g, 200);
    EXPECT_EQ(doc.nextId, 1);
    EXPECT_EQ(doc.units, kUnitInches);
    EXPECT_EQ(doc.activeLevel, 5);
    EXPECT_EQ(doc.baseboard.size(), 4u);
    EXPECT_EQ(doc.lastShapeKind, kShapeU);
    EXPECT_FALSE(doc.currentRun.active);

    // A layout line without units sets the unit to millimetres; a partial lastshape line
    // changes only what it holds.
    doc = ReadOk(kProlog + "<layout name=\"x\">\n  <lastshape id=\"4\" w_mm=\"10\" h_mm=\"tall\"/>\n", doc);
    // Here the layout line is present but has no units, which resets them; in the read above there
    // was no layout line at all, and inches stayed. The missing closing layout tag is no error.
    EXPECT_EQ(doc.units, kUnitMillimetres);
    EXPECT_EQ(doc.lastShapeKind, kShapeCustomPolygon);
    EXPECT_EQ(doc.lastShapeW1, 10.0);
    // "tall" is not a number, so the 1500 already in the document stays, just as 800 stays for the
    // w2_mm that the line leaves out.
    EXPECT_EQ(doc.lastShapeH1, 1500.0);
    EXPECT_EQ(doc.lastShapeW2, 800.0);
    EXPECT_EQ(doc.activeLevel, 5);
}

TEST_F(LayoutFileTest, ReplacesGradeRunsAndEmptiesMeasurements) {
    LayoutDocument doc = EveryRecordDocument();
    doc = ReadOk(Layout("  <grade_runs>\n    <run deg=\"-3.5\" anchor=\"8\" conn=\"0\"/>\n  </grade_runs>\n"), doc);
    // The document came with grade runs of its own; they are replaced by the file's run, not added
    // to.
    ASSERT_EQ(doc.gradeRuns.size(), 1u);
    EXPECT_EQ(doc.gradeRuns[0].deg, -3.5);
    EXPECT_EQ(doc.gradeRuns[0].anchor, 8);
    EXPECT_TRUE(doc.measurements.empty());
    // No line in the text names a current run. It is set from the run that was read, with its
    // anchor 8 and connector 0.
    EXPECT_TRUE(doc.currentRun.active);
    EXPECT_EQ(doc.currentRun.anchor, 8);
    EXPECT_EQ(doc.currentRun.conn, 0);
}

TEST_F(LayoutFileTest, OptionalAttributesAbsentOrNotNumbersTakeTheirDefaults) {
    // Piece 1 leaves the optional attributes out and piece 2 gives them values that cannot be
    // used. Both must end up the same, so one loop checks the two. A required attribute with a bad
    // value refuses the whole file instead.
    const LayoutDocument doc = ReadOk(Layout(
        "  <pieces>\n"
        "    <piece id=\"1\" x=\"1\" y=\"2\" heading=\"3\">\n"
        "    <piece id=\"2\" x=\"1\" y=\"2\" heading=\"3\" z=\"nan\" grade=\"inf\" level=\"top\" helix=\"x\" "
        "color=\"red\" rev=\"yes\" sel=\"true\">\n"
        "      <fsec arc=\"1\" r=\"wide\" ang=\"10\" len=\"99\"/>\n"
        "      <fsec arc=\"true\" len=\"5\" r=\"3\"/>\n"
        "  </pieces>\n"
        "  <scenery>\n    <sceneryitem id=\"3\" x=\"0\" y=\"0\" heading=\"0\" scalex=\"big\"/>\n  </scenery>\n"
        "  <levels>\n    <level id=\"7\"/>\n  </levels>\n"
        "  <levels active=\"\">\n    <level id=\"8\" visible=\"no\" r=\"300\" g=\"-1\" b=\"x\"/>\n  </levels>\n"
        "  <shapes>\n    <shape id=\"4\" outline=\"yes\" a=\"\"/>\n  </shapes>\n"
        "  <tunnels>\n    <tunnel id=\"5\" portalA=\"1\" portalB=\"2\"/>\n  </tunnels>\n"
        "  <helices>\n    <helix id=\"6\" cx=\"0\" cy=\"0\" heading=\"0\" bottomR1=\"1\" bottomR2=\"2\" topR1=\"3\" "
        "topR2=\"4\"/>\n  </helices>\n"));
    ASSERT_EQ(doc.pieces.size(), 2u);
    for (const Piece& piece : doc.pieces) {
        EXPECT_EQ(piece.z, 0.0);
        EXPECT_EQ(piece.grade, 0.0);
        EXPECT_EQ(piece.level, 1);
        EXPECT_EQ(piece.helix, -1);
        EXPECT_FALSE(piece.hasColor || piece.rev || piece.free || piece.selected);
        EXPECT_EQ(piece.article, "");
    }
    ASSERT_EQ(doc.pieces[1].flex.size(), 2u);
    EXPECT_TRUE(doc.pieces[1].flex[0].arc);
    EXPECT_EQ(doc.pieces[1].flex[0].r, 0.0);
    EXPECT_EQ(doc.pieces[1].flex[0].len, 0.0);  // an arc's length comes from r and ang only
    EXPECT_FALSE(doc.pieces[1].flex[1].arc);
    EXPECT_EQ(doc.pieces[1].flex[1].len, 5.0);
    // A straight section takes only its len; the r="3" on its line is ignored. "true" does not
    // count as a set flag, which is why this section is no arc.
    EXPECT_EQ(doc.pieces[1].flex[1].r, 0.0);

    ASSERT_EQ(doc.sceneryItems.size(), 1u);
    EXPECT_EQ(doc.sceneryItems[0].scalex, 1.0);
    // "<levels>" without a blank is not the levels line, so level 7 is not taken.
    ASSERT_EQ(doc.levels.size(), 1u);
    EXPECT_EQ(doc.levels[0].id, 8);
    EXPECT_EQ(doc.activeLevel, 1);
    EXPECT_EQ(doc.levels[0].name, "");
    // "no" is not a valid flag value, so the default holds, and for this flag the default is true.
    EXPECT_TRUE(doc.levels[0].visible);
    // Numbers outside 0 to 255 keep only their low byte: 300 gives 44 and -1 gives 255. A value
    // that is not a number gives 180, also for b, where the default level has 220.
    EXPECT_EQ(doc.levels[0].r, 300 & 0xFF);
    EXPECT_EQ(doc.levels[0].g, 255);
    EXPECT_EQ(doc.levels[0].b, 180);
    ASSERT_EQ(doc.shapes.size(), 1u);
    EXPECT_FALSE(doc.shapes[0].outline);
    EXPECT_TRUE(doc.shapes[0].dims);
    EXPECT_EQ(doc.shapes[0].a, 255);
    ASSERT_EQ(doc.tunnels.size(), 1u);
    EXPECT_EQ(doc.tunnels[0].anchorA, -1);
    EXPECT_FALSE(doc.tunnels[0].auto_);
    ASSERT_EQ(doc.helices.size(), 1u);
    EXPECT_EQ(doc.helices[0].variant, "proses_2_5_r1r2");
}

// The v line without a y is dropped without an error and its neighbours stay. The vertex 9,9
// belongs to the shape without an id and must vanish with it, not be added to shape 1, the last
// shape accepted before it.
TEST_F(LayoutFileTest, SkipsAShapeWithoutIdTogetherWithItsVertices) {
    const LayoutDocument doc = ReadOk(Layout(
        "  <shapes>\n"
        "    <shape id=\"1\">\n      <v x=\"1\" y=\"1\"/>\n      <v x=\"2\"/>\n      <v x=\"3\" y=\"3\"/>\n"
        "    </shape>\n"
        "    <shape label=\"no id\">\n      <v x=\"9\" y=\"9\"/>\n    </shape>\n"
        "    <shape id=\"2\">\n      <v x=\"4\" y=\"4\"/>\n    </shape>\n"
        "  </shapes>\n"));
    ASSERT_EQ(doc.shapes.size(), 2u);
    EXPECT_EQ(doc.shapes[0].vertices, (std::vector<Point2d>{{1, 1}, {3, 3}}));
    EXPECT_EQ(doc.shapes[1].id, 2);
    EXPECT_EQ(doc.shapes[1].vertices, (std::vector<Point2d>{{4, 4}}));
}

// Puts record lines before, between and after the blocks they belong to; the read must succeed and
// ignore them. The pt line inside the levels block comes before any level, so it goes neither to
// level 2 nor to the baseboard.
TEST_F(LayoutFileTest, TakesLinesOnlyInsideTheirBlocks) {
    const LayoutDocument doc = ReadOk(Layout(
        "  <joint conn=\"0\" target=\"1\" tconn=\"0\"/>\n"
        "  <sceneryitem id=\"1\" x=\"0\" y=\"0\" heading=\"0\"/>\n"
        "  <vertex x=\"1\" y=\"1\"/>\n"
        "  <level id=\"3\"/>\n"
        "  <covers piece=\"1\"/>\n"
        "  <v x=\"1\" y=\"1\"/>\n"
        "  <levels active=\"2\">\n      <pt x=\"5\" y=\"5\"/>\n    <level id=\"2\"/>\n  </levels>\n"
        "  <pt x=\"6\" y=\"6\"/>\n"
        "  <pieces>\n      <joint conn=\"0\" target=\"1\" tconn=\"0\"/>\n"
        "    <piece id=\"5\" x=\"0\" y=\"0\" heading=\"0\">\n      <joint conn=\"2\" target=\"6\" tconn=\"1\"/>\n"
        "    </piece>\n"
        "    <piece id=\"6\" x=\"0\" y=\"0\" heading=\"0\">\n      <joint conn=\"1\" target=\"5\" tconn=\"2\"/>\n"
        "    </piece>\n  </pieces>\n"
        "  <piece id=\"7\" x=\"0\" y=\"0\" heading=\"0\">\n"));
    EXPECT_TRUE(doc.sceneryItems.empty());
    EXPECT_TRUE(doc.shapes.empty());
    ASSERT_EQ(doc.levels.size(), 1u);
    EXPECT_EQ(doc.levels[0].id, 2);
    EXPECT_TRUE(doc.levels[0].outline.empty());
    EXPECT_EQ(doc.baseboard.size(), 0u);
    ASSERT_EQ(doc.pieces.size(), 2u);
    // The joint is at connector 2, so 0 and 1 are filled in as open. Piece 6 names piece 5 in
    // return, because a joint held on one side only would be opened by the reader.
    EXPECT_EQ(doc.pieces[0].joints, (std::vector<Joint>{{-1, -1}, {-1, -1}, {6, 1}}));
}

// The pieces block runs to its first closing line, also a later block's.
TEST_F(LayoutFileTest, APiecesBlockWithoutItsEndSwallowsTheBlocksAfterIt) {
    const LayoutDocument doc = ReadOk(Layout(
        "  <pieces>\n    <piece id=\"1\" x=\"0\" y=\"0\" heading=\"0\">\n    </piece>\n"
        "  <labels>\n    <label id=\"2\" x=\"0\" y=\"0\"/>\n  </labels>\n"));
    EXPECT_EQ(doc.pieces.size(), 1u);
    // The label line counts as part of the unclosed pieces block, where it is not taken, and the
    // read still reports success.
    EXPECT_TRUE(doc.labels.empty());
}

// The text holds no helix records, so the shared helix number on the pieces is enough to link
// them. Piece 2 is selected and brings piece 1 along; helix 8 has no selected piece and stays
// unselected.
TEST_F(LayoutFileTest, OneSelectedPieceSelectsItsWholeHelix) {
    const LayoutDocument doc = ReadOk(Layout(
        "  <pieces>\n"
        "    <piece id=\"1\" x=\"0\" y=\"0\" heading=\"0\" helix=\"7\" sel=\"0\">\n"
        "    <piece id=\"2\" x=\"0\" y=\"0\" heading=\"0\" helix=\"7\" sel=\"1\">\n"
        "    <piece id=\"3\" x=\"0\" y=\"0\" heading=\"0\" helix=\"8\" sel=\"0\">\n"
        "    <piece id=\"4\" x=\"0\" y=\"0\" heading=\"0\" helix=\"8\" sel=\"0\">\n"
        "    <piece id=\"5\" x=\"0\" y=\"0\" heading=\"0\" sel=\"0\">\n"
        "  </pieces>\n"));
    ASSERT_EQ(doc.pieces.size(), 5u);
    EXPECT_TRUE(doc.pieces[0].selected && doc.pieces[1].selected);
    EXPECT_FALSE(doc.pieces[2].selected || doc.pieces[3].selected || doc.pieces[4].selected);
}

TEST_F(LayoutFileTest, ALibraryBlockReadAsALayoutGivesOnlyItsSceneryItems) {
    LayoutDocument doc;
    std::string name;
    // A block file is no error here, so the empty result text does not tell a caller that its
    // pieces were left out.
    ASSERT_EQ(ReadLayoutFile(doc, kData + "/block_mixed.qrv", name), "");
    EXPECT_TRUE(doc.pieces.empty());
    EXPECT_EQ(doc.sceneryItems.size(), 1u);
    EXPECT_EQ(name, "");
}

TEST_F(LayoutFileTest, AcceptsLoneLineFeedsAndAMissingFinalLineEnd) {
    const std::string path = folder_.File("lf.qrv");
    // Written directly and not through Read(), which would turn each LF into CR LF. The CR in the
    // first label stands before the closing quote, not at the line's end, so it is part of the
    // text.
    WriteBytes(path, "<layout name=\"LF\" units=\"2\">\n  <labels>\n    <label id=\"3\" x=\"1\" y=\"2\" text=\"a\r\"/>\n"
                     "    <label id=\"4\" x=\"1\" y=\"2\" text=\"b\"/>");
    LayoutDocument doc;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(doc, path, name), "");
    EXPECT_EQ(name, "LF");
    EXPECT_EQ(doc.units, kUnitInches);
    ASSERT_EQ(doc.labels.size(), 2u);
    EXPECT_EQ(doc.labels[0].text, "a\r");
    EXPECT_EQ(doc.labels[1].text, "b");
}

// Text is escaped on writing and turned back on reading, so reserved characters survive. A text
// that already holds an escaped ampersand comes back with a plain one.
TEST_F(LayoutFileTest, TextsRoundTripExceptATypedAmpersandEntity) {
    LayoutDocument doc;
    Label label;
    label.id = 1;
    label.text = "R&D <1> \"it's\"";
    doc.labels.push_back(label);
    label.id = 2;
    label.text = "typed &amp; here";
    doc.labels.push_back(label);
    label.id = 3;
    label.text = "two\nlines";
    doc.labels.push_back(label);
    const std::string path = folder_.File("texts.qrv");
    ASSERT_EQ(WriteLayoutFile(doc, path, "N"), "");
    // Looks at the raw file, because a reader and writer that both skipped escaping could still
    // agree with each other. The apostrophe is written as it is.
    EXPECT_NE(ReadBytes(path).find("text=\"R&amp;D &lt;1&gt; &quot;it's&quot;\""), std::string::npos);

    LayoutDocument back;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(back, path, name), "");
    ASSERT_EQ(back.labels.size(), 3u);
    EXPECT_EQ(back.labels[0].text, "R&D <1> \"it's\"");
    EXPECT_EQ(back.labels[1].text, "typed & here");
    EXPECT_EQ(back.labels[2].text, "");  // a line break ends the line before the closing quote
}

TEST_F(LayoutFileTest, CannotOpenAMissingFileOrAFolder) {
    LayoutDocument doc = EveryRecordDocument();
    const LayoutDocument before = doc;
    std::string name = "kept";
    // A folder can exist and still not be readable as a file, so it must give the same error as a
    // missing path.
    for (const std::string& path : {folder_.File("missing.qrv"), folder_.Path()}) {
        EXPECT_EQ(ReadLayoutFile(doc, path, name), "Cannot open file: " + path);
        EXPECT_TRUE(SameDocument(doc, before));
        EXPECT_EQ(name, "kept");
    }
    const std::string nowhere = folder_.File("no/such/folder.qrv");
    // The writer does not create missing folders. The words in brackets are the system's own text
    // for the error, so this check depends on the platform's wording.
    EXPECT_EQ(WriteLayoutFile(doc, nowhere, "x"), "Cannot open file: " + nowhere + " (No such file or directory)");
    // The failed save must leave nothing behind in the folder, not even a partly written file.
    EXPECT_EQ(folder_.Listing(), "");
}

// Every malformed fixture is refused with a text naming the file and its bad line,
// and leaves the document and the layout name exactly as they were.
TEST_F(LayoutFileTest, RefusesMalformedFilesWithoutChangingTheDocument) {
    struct Case {
        const char* file;
        int line;
    };
    // Lines are counted from 1 in the data file itself, so adding or removing a line above the bad
    // one changes the number expected here.
    const Case cases[] = {
        {"piece_x_missing.qrv", 4},           {"piece_x_nan.qrv", 4},
        {"piece_heading_not_number.qrv", 4},  {"piece_id_out_of_range.qrv", 4},
        {"piece_id_overflows_next_id.qrv", 4}, {"joint_conn_negative.qrv", 5},
        {"joint_conn_too_large.qrv", 5},      {"joint_target_missing.qrv", 5},
        {"run_deg_inf.qrv", 4},               {"level_id_missing.qrv", 6},
        {"pt_y_missing.qrv", 7},              {"vertex_x_not_number.qrv", 6},
        {"sceneryitem_y_missing.qrv", 6},     {"label_x_overflows_double.qrv", 6},
        {"shape_vertex_x_not_number.qrv", 7}, {"tunnel_portalB_missing.qrv", 6},
        {"covers_piece_missing.qrv", 8},      {"helix_topR2_missing.qrv", 6},
    };
    const LayoutDocument before = EveryRecordDocument();
    for (const Case& c : cases) {
        // Each case gets a fresh copy, so a document changed by one file cannot upset the checks
        // for the next.
        LayoutDocument doc = before;
        std::string name = "kept";
        const std::string path = kData + "/" + c.file;
        EXPECT_EQ(ReadLayoutFile(doc, path, name), "Malformed line " + std::to_string(c.line) + " in file: " + path);
        EXPECT_TRUE(SameDocument(doc, before)) << c.file;
        EXPECT_EQ(name, "kept");
    }
}

TEST_F(LayoutFileTest, RefusesAnOverlongLine) {
    const std::string path = folder_.File("long.qrv");
    WriteBytes(path, Layout("  <labels>\n    <label id=\"1\" x=\"0\" y=\"0\" text=\"" +
                            std::string(LineReader::kMaxLineLength, 'a') + "\"/>\n  </labels>\n"));
    LayoutDocument doc = EveryRecordDocument();
    const LayoutDocument before = doc;
    std::string name = "kept";
    EXPECT_EQ(ReadLayoutFile(doc, path, name), "Malformed line 4 in file: " + path);
    EXPECT_TRUE(SameDocument(doc, before));

    // A line of exactly the bound is still read.
    WriteBytes(path, std::string(LineReader::kMaxLineLength, ' ') + "\n<label id=\"1\" x=\"0\" y=\"0\"/>\n");
    // The bound does not count the line end. The label is taken although no layout line or labels
    // block surrounds it.
    ASSERT_EQ(ReadLayoutFile(doc, path, name), "");
    EXPECT_EQ(doc.labels.size(), 1u);
}

}  // namespace
