/*
 * Tests writing a document's selected pieces and scenery to a block file and reading them back as
 * plain lists. BlockDocument builds the shared input. One test compares the writer's output with a
 * stored file and another feeds that stored file to the reader, so an error in one cannot hide
 * behind a matching error in the other. Both functions report through the returned string, where
 * empty means success.
 */
#include "files/LibraryBlock.h"

#include <gtest/gtest.h>

#include "FilesTestSupport.h"

namespace {

const std::string kData = SORVANE_FILES_DATA;

// The selection data/block_mixed.qrv was saved from, among unselected records.
LayoutDocument BlockDocument() {
    // Unselected records sit among the selected ones so that a writer that ignores the flags is
    // caught. The selected pieces carry values unlike the defaults, so a field dropped on reading
    // shows up as a default.
    LayoutDocument doc;
    Piece left;
    left.id = 4;
    left.article = "24188";
    Piece graded;
    graded.id = 5;
    graded.article = "24188";
    graded.x = 10;
    graded.y = 20;
    graded.heading = 90;
    graded.z = 12;
    graded.grade = 1.5;
    graded.rev = true;
    graded.level = 2;
    graded.helix = 3;
    graded.selected = true;
    graded.hasColor = true;
    graded.g = 255;
    graded.joints = {Joint{}, Joint{6, 0}, Joint{99, 1}};  // 99 stays behind in the layout
    Piece flex;
    flex.id = 6;
    flex.article = "2205";
    flex.x = 30;
    flex.y = 20;
    flex.heading = 90;
    flex.selected = true;
    flex.joints = {Joint{5, 1}};
    // One section of each kind: an arc with angle 15 and length 0, then a straight with length
    // 64.3 and no angle.
    flex.flex = {FlexSection{true, 0, 437.5, 15}, FlexSection{false, 64.3, 0, 0}};
    // The unselected piece comes first, so the first piece in the block is graded, not left.
    doc.pieces = {left, graded, flex};

    SceneryItem platform;
    platform.id = 7;
    platform.item = "platform_island";
    platform.selected = true;
    SceneryItem tree;
    tree.id = 8;
    tree.item = "tree";
    doc.sceneryItems = {platform, tree};
    return doc;
}

TEST(LibraryBlock, WritesTheSelectionByteForByte) {
    TempFolder folder;
    const std::string path = folder.File("block.qrv");
    // ASSERT stops here on a write error, so a missing file is not reported as a byte difference.
    // The ampersand in the name makes the writer escape it.
    ASSERT_EQ(WriteLibraryBlock(BlockDocument(), path, "Station & Yard"), "");
    // Comparing whole files makes attribute order, number format and line ends part of the
    // contract.
    EXPECT_EQ(ReadBytes(path), ReadBytes(kData + "/block_mixed.qrv"));
}

TEST(LibraryBlock, ReadsWhatPlacingNeedsAndDropsTheRest) {
    std::string name;
    std::vector<Piece> pieces;
    std::vector<SceneryItem> items;
    ASSERT_EQ(ReadLibraryBlock(kData + "/block_mixed.qrv", name, pieces, items), "");
    EXPECT_EQ(name, "Station & Yard");
    ASSERT_EQ(pieces.size(), 2u);
    const Piece& graded = pieces[0];
    EXPECT_EQ(graded.id, 5);
    EXPECT_EQ(graded.article, "24188");
    EXPECT_EQ(graded.x, 10.0);
    EXPECT_EQ(graded.y, 20.0);
    EXPECT_EQ(graded.heading, 90.0);
    EXPECT_EQ(graded.level, 2);
    // The document had height 12, grade 1.5 and helix 3. They come back as the defaults 0, 0 and
    // -1, while level and heading survive.
    EXPECT_EQ(graded.z, 0.0);
    EXPECT_EQ(graded.grade, 0.0);
    EXPECT_FALSE(graded.rev || graded.free || graded.selected || graded.hasColor);
    EXPECT_EQ(graded.helix, -1);
    // Links come back with the ids they were saved with, even 99, which names no piece in the
    // block. Code that places a block has to cope with such targets.
    EXPECT_EQ(graded.joints, (std::vector<Joint>{{-1, -1}, {6, 0}, {99, 1}}));
    ASSERT_EQ(pieces[1].flex.size(), 2u);
    EXPECT_TRUE(pieces[1].flex[0].arc);
    EXPECT_EQ(pieces[1].flex[0].ang, 15.0);
    EXPECT_EQ(pieces[1].flex[1].len, 64.3);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].item, "platform_island");
    EXPECT_FALSE(items[0].selected);
}

TEST(LibraryBlock, ASceneryOnlySelectionWritesNoPieceLines) {
    TempFolder folder;
    LayoutDocument doc = BlockDocument();
    // Loops that change records go through EditAll; plain loops over these lists only read.
    for (Piece& piece : doc.pieces.EditAll()) piece.selected = false;
    // The platform is still selected from BlockDocument, so two items are expected below.
    doc.sceneryItems[1].selected = true;
    const std::string path = folder.File("scenery.qrv");
    ASSERT_EQ(WriteLibraryBlock(doc, path, "Trees"), "");
    // The search text is also the start of a pieces wrapper tag, so this rules out an empty
    // wrapper too.
    EXPECT_EQ(ReadBytes(path).find("<piece"), std::string::npos);

    std::string name;
    std::vector<Piece> pieces;
    std::vector<SceneryItem> items;
    ASSERT_EQ(ReadLibraryBlock(path, name, pieces, items), "");
    EXPECT_TRUE(pieces.empty());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].item, "tree");
}

TEST(LibraryBlock, RefusesASelectionWithoutPiecesOrSceneryAndWritesNothing) {
    TempFolder folder;
    LayoutDocument doc = BlockDocument();
    for (Piece& piece : doc.pieces.EditAll()) piece.selected = false;
    for (SceneryItem& item : doc.sceneryItems.EditAll()) item.selected = false;
    // A selected shape and a selected label do not count, because a block holds only pieces and
    // scenery.
    doc.shapes.push_back(Shape{});
    doc.shapes.back().selected = true;
    doc.labels.push_back(Label{});
    doc.labels.back().selected = true;
    EXPECT_EQ(WriteLibraryBlock(doc, folder.File("none.qrv"), "None"), "No pieces or scenery selected");
    EXPECT_EQ(folder.Listing(), "");
}

// A layout file has a pieces wrapper the block reader does not need.
TEST(LibraryBlock, ReadsThePiecesAndSceneryOfALayoutFile) {
    // Starts filled so that the empty name below proves the reader resets it, even on success.
    std::string name = "old";
    std::vector<Piece> pieces;
    std::vector<SceneryItem> items;
    ASSERT_EQ(ReadLibraryBlock(kData + "/every_record.qrv", name, pieces, items), "");
    EXPECT_EQ(name, "");
    EXPECT_EQ(pieces.size(), 4u);
    EXPECT_EQ(items.size(), 1u);
}

TEST(LibraryBlock, FailuresLeaveTheNameAndListsEmpty) {
    const std::string missing = kData + "/no_such_block.qrv";
    const std::string cases[][2] = {
        {missing, "Cannot open file: " + missing},
        {kData + "/block_piece_heading_missing.qrv", "Malformed line 3 in file: " + kData + "/block_piece_heading_missing.qrv"},
        {kData + "/block_joint_conn_too_large.qrv", "Malformed line 4 in file: " + kData + "/block_joint_conn_too_large.qrv"},
        {kData + "/piece_x_nan.qrv", "Malformed line 4 in file: " + kData + "/piece_x_nan.qrv"},
    };
    for (const auto& c : cases) {
        std::string name = "old";
        // The lists start filled as well. The reader must drop both the caller's old records and
        // those it read before reaching the bad line.
        std::vector<Piece> pieces(2);
        std::vector<SceneryItem> items(1);
        EXPECT_EQ(ReadLibraryBlock(c[0], name, pieces, items), c[1]);
        EXPECT_EQ(name, "");
        EXPECT_TRUE(pieces.empty());
        EXPECT_TRUE(items.empty());
    }
}

}  // namespace
