/*
 * Checks the data behind the palette's list pages without opening a window: the scenery and signal
 * rows for a track choice, the block files in a library folder, and the shift that centres a
 * block. Rows are compared with the scenery catalog in both directions, so a wrong row and a
 * missing one both fail. The folder tests build their own directory and remove it before and after
 * use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "catalog/SceneryCatalog.h"
#include "panels/LibraryBlockList.h"
#include "panels/SceneryPageRows.h"

namespace fs = std::filesystem;

// Choice 3 must list the entries marked zScale and the other five choices those without the mark.
// An item row carries a catalog key; a header row has an empty one.
TEST(SceneryPageRows, CategoriesUnderHeadersAndTheZScaleRule) {
    const std::set<std::string> listed = {"Platforms", "Stations", "Bridges", "Nature", "Other"};
    for (int choice : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(choice);
        const std::vector<SceneryPageRow> rows = SceneryPageRows(choice);
        ASSERT_FALSE(rows.empty());
        EXPECT_TRUE(rows.front().key.empty());
        std::string category;       // of the last header
        std::string itemCategory;   // of the last item
        bool headerOpen = false;
        for (const SceneryPageRow& row : rows) {
            if (row.key.empty()) {
                // rfind with position 0 tests for a prefix. The four characters are then cut off,
                // so "--- Nature" gives "Nature".
                ASSERT_EQ(row.label.rfind("--- ", 0), 0u) << row.label;
                EXPECT_FALSE(headerOpen) << "two headers in a row";
                category = row.label.substr(4);
                EXPECT_TRUE(listed.count(category)) << category;
                // A header only where the category changes.
                EXPECT_NE(category, itemCategory);
                headerOpen = true;
                continue;
            }
            const SceneryCatalogEntry* entry = GetSceneryCatalog().Find(row.key);
            ASSERT_NE(entry, nullptr) << row.key;
            EXPECT_EQ(entry->CategoryName(), category);
            EXPECT_EQ(entry->name, row.label);
            EXPECT_EQ(entry->zScale, choice == 3) << row.key;
            itemCategory = category;
            headerOpen = false;
        }
        // The loop above proves that the listed rows are right, not that they are complete.
        // Counting the matching catalog entries separately catches an item left out.
        size_t items = 0, wanted = 0;
        for (const SceneryPageRow& row : rows)
            items += !row.key.empty();
        for (const SceneryCatalogEntry& entry : GetSceneryCatalog())
            wanted += listed.count(entry.CategoryName()) && entry.zScale == (choice == 3);
        EXPECT_EQ(items, wanted);
    }
}

TEST(SceneryPageRows, SignalsWithoutHeadersAndNoneForGaugeOneAndMTrack) {
    // Choices 0 and 3 take the two sides of the zScale mark, so their rows together must equal the
    // number of signals in the catalog.
    size_t total = 0;
    for (int choice : {0, 3}) {
        const std::vector<SceneryPageRow> rows = SignalPageRows(choice);
        EXPECT_FALSE(rows.empty());
        for (const SceneryPageRow& row : rows) {
            const SceneryCatalogEntry* entry = GetSceneryCatalog().Find(row.key);
            ASSERT_NE(entry, nullptr) << row.key;
            EXPECT_EQ(entry->category, kScenerySignals);
            EXPECT_EQ(entry->zScale, choice == 3);
        }
        total += rows.size();
    }
    size_t signals = 0;
    for (const SceneryCatalogEntry& entry : GetSceneryCatalog())
        signals += entry.category == kScenerySignals;
    EXPECT_EQ(total, signals);
    EXPECT_TRUE(SignalPageRows(4).empty());
    EXPECT_TRUE(SignalPageRows(5).empty());
}

TEST(LibraryBlockList, ListsBlockFilesOnlyWithPathsInsideTheFolder) {
    const fs::path folder = fs::temp_directory_path() / "sorvane-library-list-test";
    fs::remove_all(folder);
    // A directory with the block extension must not be listed, nor the file inside it, so the
    // search neither trusts the name alone nor descends. Upper.QRV shows that the extension is
    // matched by case.
    fs::create_directories(folder / "Nested.qrv");
    std::ofstream(folder / "Station.qrv") << "<block name=\"Station\" version=\"1\">\n</block>\n";
    std::ofstream(folder / "Yard.qrv") << "x";
    std::ofstream(folder / "notes.txt") << "x";
    std::ofstream(folder / "Upper.QRV") << "x";
    std::ofstream(folder / "Nested.qrv" / "Deep.qrv") << "x";
    const wxString wxFolder(folder.string());

    // A set is used because the order of the listing is not part of this check.
    std::set<std::string> names;
    for (const LibraryBlockRow& row : ListLibraryBlocks(wxFolder)) {
        names.insert(row.name.ToStdString());
        EXPECT_EQ(row.path, wxFolder + "/" + row.name + ".qrv");
    }
    EXPECT_EQ(names, (std::set<std::string>{"Station", "Yard"}));
    EXPECT_TRUE(ListLibraryBlocks(wxFolder + "/missing").empty());
    fs::remove_all(folder);
}

TEST(LibraryBlockList, NamesThatWouldLeaveTheFolderGiveNoPath) {
    EXPECT_EQ(LibraryBlockPath("/lib/C", "Station.qrv"), "/lib/C/Station.qrv");
    for (const char* name : {"", ".", "..", "../Station.qrv", "sub/Station.qrv", "/etc/passwd"})
        EXPECT_TRUE(LibraryBlockPath("/lib/C", name).empty()) << name;
}

// With the scenery item counted, y runs from 1900 to 2100 and the middle is (1000, 2000). From the
// pieces alone it would be 1950, and the first piece would land at y -50 instead of -100.
// Positions shift; the heading stays.
TEST(LibraryBlockList, BlocksAreCentredOnTheMiddleOfTheirPositions) {
    std::vector<Piece> pieces(2);
    pieces[0].x = 900;
    pieces[0].y = 1900;
    pieces[0].heading = 30;
    pieces[1].x = 1100;
    pieces[1].y = 2000;
    std::vector<SceneryItem> items(1);
    items[0].x = 1000;
    items[0].y = 2100;
    CentreBlockOnOrigin(pieces, items);
    EXPECT_DOUBLE_EQ(pieces[0].x, -100);
    EXPECT_DOUBLE_EQ(pieces[0].y, -100);
    EXPECT_DOUBLE_EQ(pieces[0].heading, 30);
    EXPECT_DOUBLE_EQ(pieces[1].x, 100);
    EXPECT_DOUBLE_EQ(pieces[1].y, 0);
    EXPECT_DOUBLE_EQ(items[0].x, 0);
    EXPECT_DOUBLE_EQ(items[0].y, 100);

    // Scenery alone is centred too.
    std::vector<Piece> none;
    std::vector<SceneryItem> tree(1);
    tree[0].x = -40;
    tree[0].y = 70;
    CentreBlockOnOrigin(none, tree);
    EXPECT_DOUBLE_EQ(tree[0].x, 0);
    EXPECT_DOUBLE_EQ(tree[0].y, 0);
}
