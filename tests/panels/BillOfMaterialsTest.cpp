// The bill of materials over plain documents: deck track, flex stock, ramp
// pairs, spoke extensions, scenery, helix curves and the recommendations.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PanelTestRecords.h"
#include "canvas/TestRecords.h"
#include "catalog/TrackCatalog.h"
#include "panels/BillOfMaterials.h"

namespace {

using Rows = std::vector<std::pair<std::string, int>>;

// The list's rows as (name, count); the header row counts 0.
Rows ListRows(const LayoutDocument& document) {
    Rows rows;
    // Row order is kept, so comparing with Rows checks the sorting as well as the counts.
    for (const BomRow& row : CountBillOfMaterials(document, GetShopProductTable()))
        rows.emplace_back(row.name, row.count);
    return rows;
}

std::string NameOf(const char* article) {
    // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. An
    // unknown article fails the test but still yields its own text.
    const CatalogEntry* entry = GetTrackCatalog().Find(article);
    EXPECT_NE(entry, nullptr) << article;
    return entry ? entry->name : article;
}

Piece FlexPiece(int32_t id, const std::string& article, double length) {
    Piece piece = MakeTrack(id, article, 0, 0);
    // A single straight section: the first field marks an arc, the second is the length.
    piece.flex = {{false, length, 0, 0}};
    return piece;
}

TEST(BillOfMaterials, EmptyLayoutHasNoRows) {
    EXPECT_TRUE(ListRows(LayoutDocument()).empty());
}

TEST(BillOfMaterials, BridgesBringTheirDeckTrack) {
    // One 24360 for each 74636, but two 2200 for a single 7263.
    EXPECT_EQ(ListRows(PiecesOf({"74636", "74636"})), (Rows{{NameOf("24360"), 2}, {NameOf("74636"), 2}}));
    EXPECT_EQ(ListRows(PiecesOf({"7263"})), (Rows{{NameOf("2200"), 2}, {NameOf("7263"), 1}}));
}

TEST(BillOfMaterials, FlexStockPacksTheRestsFirstFit) {
    struct Case {
        std::vector<double> lengths;
        int stock;
    };
    // Two cases fix the tolerance: a rest of 0.5 is dropped, while 0.6 opens another length. In
    // the 400 case two rests fill 800 of the first 900, so the third needs a second length.
    const Case cases[] = {
        {{1000, 500, 300}, 2},  // 1 whole; 500 opens one (400 left), 300 fits, 100 fits
        {{1800}, 2},            // exact multiple: no rest
        {{900.5}, 1},           // a rest of 0.5 mm is dropped
        {{900.6}, 2},
        {{400, 400, 400}, 2},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlexStockCount(c.lengths, 900), c.stock) << c.lengths.size();
}

TEST(BillOfMaterials, FlexPiecesCountInStockLengths) {
    LayoutDocument document;
    // Lengths are pooled by article before packing: counted piece by piece, 1000, 500 and 300
    // would take 2 + 1 + 1 = 4 lengths instead of 2.
    document.pieces = {FlexPiece(1, "2205", 1000), FlexPiece(2, "2205", 500), FlexPiece(3, "2205", 300),
                       FlexPiece(4, "77777", 1000)};
    // A right-hand arc counts its length, whatever length is stored with it.
    Piece arc = MakeTrack(5, "8594", 0, 0);
    // Radius 900 / (pi / 2), about 573, turned through 90 degrees gives an arc of 900. The
    // negative angle must not make the length negative, and the stored -700 is ignored. From 660
    // stock that is one whole length and a rest of 240, so two.
    arc.flex = {{true, -700, 900 / (M_PI / 2), -90}};
    document.pieces.push_back(arc);
    // 1000 mm of an unknown article go into 900 mm lengths; the Z flex's 900 mm into 660 mm ones.
    EXPECT_EQ(ListRows(document), (Rows{{NameOf("2205"), 2}, {"77777", 2}, {NameOf("8594"), 2}}));
}

TEST(BillOfMaterials, RampPairsAndSpokeExtensions) {
    // The count of 74618 is split in halves, 24188 rounded up and 24172 rounded down: 1 gives 1
    // and 0, 3 gives 2 and 1. The row with count 0 stays in the list.
    EXPECT_EQ(ListRows(PiecesOf({"74618"})), (Rows{{NameOf("24172"), 0}, {NameOf("24188"), 1}, {NameOf("74618"), 1}}));
    EXPECT_EQ(ListRows(PiecesOf({"74618", "74618", "74618"})),
              (Rows{{NameOf("24172"), 1}, {NameOf("24188"), 2}, {NameOf("74618"), 3}}));

    CountTable counts = {{"24188", 4}};
    AddRampDeckTracks(counts, "74618", "24188", "24172");
    // The comparison also catches a zero entry for 24172 slipping into the table.
    EXPECT_EQ(counts, (CountTable{{"24188", 4}})) << "an absent pair adds nothing";

    // Half the placed pieces, rounded down, are listed, and the free stub added below must not
    // count. The odd cases show it: with the stub, 7 would become 8 and list 4 instead of 3.
    for (const auto& [placed, listed] : {std::pair{7, 3}, std::pair{3, 1}, std::pair{4, 2}}) {
        LayoutDocument document = PiecesOf(std::vector<std::string>(static_cast<size_t>(placed), "74871"));
        Piece stub = MakeTrack(99, "74871", 0, 0);
        stub.free = true;
        document.pieces.push_back(stub);
        EXPECT_EQ(ListRows(document), (Rows{{NameOf("74871"), listed}})) << placed;
    }
    LayoutDocument onlyFree;
    onlyFree.pieces = {MakeTrack(1, "74871", 0, 0)};
    // When only free pieces exist the article gets no row, not even one with count 0.
    onlyFree.pieces[0].free = true;
    EXPECT_TRUE(ListRows(onlyFree).empty());
}

TEST(BillOfMaterials, SceneryOnlyWhenTheShopSellsIt) {
    LayoutDocument document;
    // The second item has no shop product, so it is left out without a row or an error.
    document.sceneryItems = {MakeItem(1, "74861", 0, 0), MakeItem(2, "platform_island", 0, 0)};
    EXPECT_EQ(ListRows(document), (Rows{{NameOf("74861"), 1}}));
}

TEST(BillOfMaterials, HelicesCountTheirCurves) {
    LayoutDocument document;
    document.helices = {MakeHelix(1, -1, -1, -1, -1), MakeHelix(2, -1, -1, -1, -1)};
    // Each helix brings 30 of both curves. If the unknown variant were skipped, the totals would
    // be 30 instead of 60.
    document.helices[1].variant = "no such kit";  // counts as the default kit
    const Rows rows = ListRows(document);
    EXPECT_EQ(rows, (Rows{{NameOf("24130"), 60}, {NameOf("24230"), 60}}));
}

TEST(BillOfMaterials, RecommendationsFollowTheTurnouts) {
    // Each 24630 asks for two motors and one decoder, whereas the 24720 below asks for one of
    // each.
    EXPECT_EQ(ListRows(PiecesOf({"24630", "24630"})),
              (Rows{{NameOf("24630"), 2}, {"We Recommend", 0}, {"74491 Turnout Motor", 4}, {"74462 Decoder", 2}}));
    EXPECT_EQ(ListRows(PiecesOf({"24720"})), (Rows{{NameOf("24720"), 1},
                                                 {"We Recommend", 0},
                                                 {"74491 Turnout Motor", 1},
                                                 {"74467 Decoder (24720)", 1}}));
    // Different K-track turnouts share one motor row, 2 + 1 = 3, and bring no decoder row.
    EXPECT_EQ(ListRows(PiecesOf({"2263", "2263", "2269"})),
              (Rows{{NameOf("2263"), 2}, {NameOf("2269"), 1}, {"We Recommend", 0}, {"75491 K-Track Motor", 3}}));
}

TEST(BillOfMaterials, RowsInByteOrderUnknownArticlesByTheirText) {
    // Names sort as text, not as numbers, which is why 77777 precedes 8594 in the flex test. The
    // input is out of order and repeats 24188, so both sorting and merging are checked.
    const std::vector<BomRow> rows =
        CountBillOfMaterials(PiecesOf({"5100", "24188", "2200", "zz9", "24188"}), GetShopProductTable());
    // ASSERT, because the lines below index the rows.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, NameOf("2200"));
    EXPECT_EQ(rows[1].name, NameOf("24188"));
    EXPECT_EQ(rows[1].count, 2);
    // Holds whether or not the catalog knows 5100, since an unknown article is listed by its own
    // text.
    EXPECT_EQ(rows[2].name, GetTrackCatalog().Find("5100") ? NameOf("5100") : "5100");
    EXPECT_EQ(rows[3].name, "zz9");
    for (const BomRow& row : rows)
        EXPECT_EQ(row.kind, BomRow::kArticle);
}

}  // namespace
