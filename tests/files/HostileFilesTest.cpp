// Files the program did not make: each is refused with an error naming the file
// and its line, or read into a document every part of the program can rely on.

#include <cfloat>
#include <cmath>
#include <limits>
#include <tuple>

#include <gtest/gtest.h>

#include "DocumentEquality.h"
#include "FilesTestSupport.h"
#include "catalog/TrackCatalog.h"
#include "files/LayoutFile.h"
#include "files/LibraryBlock.h"
#include "model/RecordLimits.h"

namespace {

const std::string kData = SORVANE_FILES_DATA;

std::string Lines(const std::string& body) {
    return WithCrLf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout name=\"H\" version=\"1\" units=\"0\">\n" +
                    body + "</layout>\n");
}

std::string PieceLine(int id, const std::string& children = "") {
    return "    <piece id=\"" + std::to_string(id) + "\" cat=\"24188\" x=\"0\" y=\"0\" heading=\"0\">\n" + children +
           "    </piece>\n";
}

// The bounds a reader applies are the ones the catalog and the flex tools need.
TEST(HostileFiles, TheJointBoundIsTheCatalogsLargestConnectorCount) {
    const TrackCatalog& catalog = GetTrackCatalog();
    int largest = 0;
    for (int32_t i = 0; i < catalog.Count(); ++i) largest = std::max(largest, catalog.At(i)->ConnectorCount());
    EXPECT_EQ(kMaxJointConnector + 1, largest);
}

TEST(HostileFiles, RefusedFilesNameTheFileAndLeaveTheDocumentAsItWas) {
    TempFolder folder;
    // Generated ones, too large to keep as fixtures.
    std::string manySections;
    for (int i = 0; i < 2000; ++i) manySections += "      <fsec arc=\"1\" r=\"437.5\" ang=\"15\"/>\n";
    WriteBytes(folder.File("fsec_2000_lines.qrv"), Lines("  <pieces>\n" + PieceLine(1, manySections) + "  </pieces>\n"));
    std::string farJoints;
    for (int i = 1; i <= 500; ++i) farJoints += PieceLine(i, "      <joint conn=\"1023\" target=\"1\" tconn=\"0\"/>\n");
    WriteBytes(folder.File("joint_conn_1023_per_piece.qrv"), Lines("  <pieces>\n" + farJoints + "  </pieces>\n"));
    WriteBytes(folder.File("arc_length_overflows.qrv"),
               Lines("  <pieces>\n" + PieceLine(1, "      <fsec arc=\"1\" r=\"1e308\" ang=\"360\"/>\n") + "  </pieces>\n"));
    WriteBytes(folder.File("arc_a_thousand_km_round.qrv"),
               Lines("  <pieces>\n" + PieceLine(1, "      <fsec arc=\"1\" r=\"1e9\" ang=\"359\"/>\n") + "  </pieces>\n"));
    std::string vertices;
    for (size_t i = 0; i <= kMaxOutlineVertices; ++i) vertices += "      <v x=\"" + std::to_string(i) + "\" y=\"0\"/>\n";
    WriteBytes(folder.File("shape_with_too_many_vertices.qrv"),
               Lines("  <shapes>\n    <shape id=\"1\">\n" + vertices + "    </shape>\n  </shapes>\n"));
    WriteBytes(folder.File("straight_longer_than_flex_track.qrv"),
               Lines("  <pieces>\n" + PieceLine(1, "      <fsec arc=\"0\" len=\"10000.001\"/>\n") + "  </pieces>\n"));

    struct Case {
        std::string path;
        std::string error;  // after the path-free prefix
    };
    auto malformed = [](const std::string& path, int line) {
        return Case{path, "Malformed line " + std::to_string(line) + " in file: " + path};
    };
    const Case cases[] = {
        malformed(kData + "/piece_id_duplicate.qrv", 6),
        malformed(kData + "/label_id_duplicate.qrv", 7),
        malformed(kData + "/fsec_more_than_the_tools_make.qrv", 7),
        malformed(kData + "/joint_conn_beyond_catalog.qrv", 5),
        malformed(kData + "/piece_id_above_record_limit.qrv", 4),
        malformed(folder.File("fsec_2000_lines.qrv"), 7),
        malformed(folder.File("joint_conn_1023_per_piece.qrv"), 5),
        malformed(folder.File("arc_length_overflows.qrv"), 5),
        malformed(folder.File("arc_a_thousand_km_round.qrv"), 5),
        malformed(folder.File("straight_longer_than_flex_track.qrv"), 5),
        malformed(folder.File("shape_with_too_many_vertices.qrv"), 5 + static_cast<int>(kMaxOutlineVertices)),
        {kData + "/picture_renamed.qrv", "Not a layout file: " + kData + "/picture_renamed.qrv"},
    };
    const LayoutDocument before = EveryRecordDocument();
    for (const Case& c : cases) {
        LayoutDocument doc = before;
        std::string name = "kept";
        EXPECT_EQ(ReadLayoutFile(doc, c.path, name), c.error);
        EXPECT_TRUE(SameDocument(doc, before)) << c.path;
        EXPECT_EQ(name, "kept");
    }
    // A block is bounded the same way.
    std::string blockName;
    std::vector<Piece> pieces;
    std::vector<SceneryItem> items;
    const std::string blockPath = kData + "/fsec_more_than_the_tools_make.qrv";
    EXPECT_EQ(ReadLibraryBlock(blockPath, blockName, pieces, items), "Malformed line 7 in file: " + blockPath);
}

// An empty file, or one of blank lines, is still an empty layout.
TEST(HostileFiles, EmptyFilesReadAsEmptyLayouts) {
    TempFolder folder;
    for (const std::string& bytes : {std::string(), std::string("\r\n  \r\n\t\n")}) {
        WriteBytes(folder.File("empty.qrv"), bytes);
        LayoutDocument doc = EveryRecordDocument();
        std::string name = "kept";
        ASSERT_EQ(ReadLayoutFile(doc, folder.File("empty.qrv"), name), "");
        EXPECT_TRUE(doc.pieces.empty());
        EXPECT_EQ(doc.nextId, 1);
        EXPECT_EQ(name, "");
    }
}

// Piece 1 names piece 2, which names nobody; piece 3 names piece 1 at a connector
// piece 1 holds for nobody, and a piece that does not exist. Pieces 4 and 5 are
// joined properly and stay so.
TEST(HostileFiles, JointsHeldOnOneSideOnlyAreOpened) {
    TempFolder folder;
    LayoutDocument doc;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(doc, kData + "/joint_held_on_one_side_truncated.qrv", name), "");
    ASSERT_EQ(doc.pieces.size(), 5u);
    EXPECT_EQ(doc.pieces[0].JointAt(1), (Joint{5, 0}));
    EXPECT_EQ(doc.pieces[1].JointAt(0), (Joint{4, 1}));
    for (const Piece& piece : doc.pieces)
        for (const Joint& joint : piece.joints) {
            if (joint.target == -1) continue;
            const Piece* other = doc.FindPiece(joint.target);
            ASSERT_NE(other, nullptr) << piece.id;
            EXPECT_EQ(other->JointAt(joint.tconn).target, piece.id);
        }
    EXPECT_EQ(doc.pieces[2].JointAt(1), Joint{});
    EXPECT_EQ(doc.pieces[4].JointAt(0), Joint{});
    EXPECT_EQ(doc.pieces[4].JointAt(1), Joint{});

    // Saved, only the held joint is written.
    const std::string path = folder.File("saved.qrv");
    ASSERT_EQ(WriteLayoutFile(doc, path, name), "");
    const std::string saved = ReadBytes(path);
    size_t joints = 0;
    for (size_t at = saved.find("<joint "); at != std::string::npos; at = saved.find("<joint ", at + 1)) ++joints;
    EXPECT_EQ(joints, 2u);
}

// Every value the program can hold comes back from a save, and a second save
// writes the same bytes: the extremes of every number, the largest id kept as
// read, the last connector, the most flex sections.
TEST(HostileFiles, EveryValueTheProgramHoldsRoundTrips) {
    TempFolder folder;
    LayoutDocument doc = EveryRecordDocument();
    Piece edge;
    edge.id = kLargestKeptId;
    edge.article = "24188";
    edge.x = DBL_MAX;
    edge.y = -DBL_MAX;
    edge.heading = -1e-300;  // below the four decimals: "-0.0000"
    edge.z = 1e15;
    edge.grade = -89.9999;
    edge.hasColor = true;
    edge.r = edge.g = edge.b = 255;
    edge.level = std::numeric_limits<int32_t>::min();
    edge.helix = std::numeric_limits<int32_t>::max();
    // The longest sections a file may hold: a nearly straight arc of a huge radius
    // and a straight of the bound.
    edge.flex = {FlexSection{true, 0.0, 1e300, -1e-297}, FlexSection{false, kMaxFlexSectionLength, 0, 0}};
    edge.flex[0].len = 1e-297 * 1e300 * 3.14159265358979323846 / 180.0;
    edge.joints.assign(static_cast<size_t>(kMaxJointConnector) + 1, Joint{});
    edge.joints.back() = Joint{edge.id, kMaxJointConnector};  // joined to itself, both sides
    doc.pieces.push_back(edge);
    SceneryItem item;
    item.id = std::numeric_limits<int32_t>::min();
    item.x = -DBL_MAX;
    item.scalex = DBL_MIN;
    doc.sceneryItems.push_back(item);
    doc.lastShapeW1 = DBL_MAX;

    const std::string first = folder.File("first.qrv");
    ASSERT_EQ(WriteLayoutFile(doc, first, "Edge"), "");
    LayoutDocument back;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(back, first, name), "");
    EXPECT_EQ(back.nextId, kLargestKeptId + 1);
    const Piece& read = back.pieces.back();
    EXPECT_EQ(read.x, DBL_MAX);
    EXPECT_EQ(read.y, -DBL_MAX);
    EXPECT_EQ(read.flex[1].len, kMaxFlexSectionLength);
    EXPECT_EQ(read.flex[0].r, 1e300);
    EXPECT_EQ(read.JointAt(kMaxJointConnector), (Joint{kLargestKeptId, kMaxJointConnector}));
    EXPECT_EQ(read.level, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(back.sceneryItems.back().x, -DBL_MAX);
    EXPECT_EQ(back.lastShapeW1, DBL_MAX);

    const std::string second = folder.File("second.qrv");
    ASSERT_EQ(WriteLayoutFile(back, second, name), "");
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

// Ids near the reader's limit would leave the counter handing out ids it refuses:
// such a file is numbered afresh from 1, every reference following its record
// and those to missing records opened, and what is added to it saves and opens.
TEST(HostileFiles, IdsNearTheLimitAreNumberedAfresh) {
    LayoutDocument doc;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(doc, kData + "/ids_near_the_record_limit.qrv", name), "");
    ASSERT_EQ(doc.pieces.size(), 3u);
    EXPECT_EQ(doc.pieces[0].id, 1);
    EXPECT_EQ(doc.pieces[2].id, 3);
    EXPECT_EQ(doc.sceneryItems.at(0).id, 4);
    EXPECT_EQ(doc.labels.at(0).id, 5);
    EXPECT_EQ(doc.shapes.at(0).id, 6);
    EXPECT_EQ(doc.nextId, 9);

    EXPECT_EQ(doc.pieces[0].JointAt(1), (Joint{2, 0}));
    EXPECT_EQ(doc.pieces[1].JointAt(0), (Joint{1, 1}));
    EXPECT_EQ(doc.pieces[1].helix, 8);
    EXPECT_EQ(doc.pieces[2].helix, -1);  // named a helix the file lacks
    const Tunnel& tunnel = doc.tunnels.at(0);
    EXPECT_EQ(tunnel.id, 7);
    EXPECT_EQ(std::make_tuple(tunnel.portalA, tunnel.portalB, tunnel.anchorA, tunnel.anchorB),
              std::make_tuple(4, -1, 1, 3));
    EXPECT_EQ(tunnel.covers, (std::vector<int32_t>{2, -1}));
    const Helix& helix = doc.helices.at(0);
    EXPECT_EQ(helix.id, 8);
    EXPECT_EQ(std::make_tuple(helix.bottomR1, helix.bottomR2, helix.topR1, helix.topR2), std::make_tuple(2, 3, -1, 1));
    ASSERT_EQ(doc.gradeRuns.size(), 1u);
    EXPECT_EQ(doc.gradeRuns[0].anchor, 3);

    doc.AddPiece(Piece{});
    TempFolder folder;
    const std::string path = folder.File("grown.qrv");
    ASSERT_EQ(WriteLayoutFile(doc, path, name), "");
    LayoutDocument again;
    ASSERT_EQ(ReadLayoutFile(again, path, name), "");
    EXPECT_EQ(again.pieces.back().id, 9);
    EXPECT_EQ(again.nextId, 10);
}

// What the reader would refuse is never saved: the save fails, says why, and
// leaves the old file as it was.
TEST(HostileFiles, ASaveThatCouldNotBeReadBackFails) {
    TempFolder folder;
    const std::string path = folder.File("plan.qrv");
    WriteBytes(path, "old");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* problem;
        void (*spoil)(LayoutDocument&);
    };
    static double bad;
    const Case cases[] = {
        {"piece 1 holds a number that is not finite", [](LayoutDocument& d) { d.pieces[0].x = bad; }},
        {"piece 1 holds a number that is not finite", [](LayoutDocument& d) { d.pieces[0].grade = bad; }},
        {"piece 3 holds a number that is not finite", [](LayoutDocument& d) { d.pieces[2].flex[0].ang = bad; }},
        {"scenery item 10 holds a number that is not finite", [](LayoutDocument& d) { d.sceneryItems[0].scaley = bad; }},
        {"shape 30 holds a number that is not finite", [](LayoutDocument& d) { d.shapes[0].vertices[1].y = bad; }},
        {"helix 50 holds a number that is not finite", [](LayoutDocument& d) { d.helices[0].heading = bad; }},
        {"level 2 holds a number that is not finite", [](LayoutDocument& d) { d.levels[1].height = bad; }},
        {"the baseboard outline holds a number that is not finite", [](LayoutDocument& d) { d.baseboard[2].x = bad; }},
        {"a grade run holds a number that is not finite", [](LayoutDocument& d) { d.gradeRuns[0].deg = bad; }},
        {"piece 1000000000 has an id above the largest a layout file may hold",
         [](LayoutDocument& d) { d.pieces[0].id = kMaxRecordId + 1; }},
        {"label 20 has the id of another one", [](LayoutDocument& d) { d.labels.push_back(d.labels[0]); }},
        {"piece 3 has more flex sections than a layout file may hold",
         [](LayoutDocument& d) { d.pieces[2].flex.push_back(FlexSection{}); }},
        {"shape 31 has more outline points than a layout file may hold",
         [](LayoutDocument& d) { d.shapes[1].vertices.resize(kMaxOutlineVertices + 1); }},
        {"piece 3 has a flex section longer than a layout file may hold",
         [](LayoutDocument& d) { d.pieces[2].flex[1].len = 10001; }},
        {"piece 4 is joined at a connector a layout file cannot hold",
         [](LayoutDocument& d) {
             d.pieces[3].joints.resize(60);
             d.pieces[3].joints[48] = Joint{1, 0};
         }},
    };
    for (double value : {nan, inf}) {
        bad = value;
        for (const Case& c : cases) {
            LayoutDocument doc = EveryRecordDocument();
            c.spoil(doc);
            EXPECT_EQ(WriteLayoutFile(doc, path, "N"), "Cannot write file: " + path + " (" + c.problem + ")");
            EXPECT_EQ(ReadBytes(path), "old");
        }
    }
    EXPECT_EQ(folder.Listing(), "plan.qrv\n");

    LayoutDocument doc = EveryRecordDocument();
    doc.pieces[1].heading = inf;  // piece 2 is selected
    EXPECT_EQ(WriteLibraryBlock(doc, folder.File("block.qrv"), "B"),
              "Cannot write file: " + folder.File("block.qrv") + " (piece 2 holds a number that is not finite)");
    EXPECT_EQ(folder.Listing(), "plan.qrv\n");
}

}  // namespace
