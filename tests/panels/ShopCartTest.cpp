// The Buy Track cart over plain documents, with a shop table of the test's own.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelTestRecords.h"
#include "canvas/TestRecords.h"
#include "panels/ShopCart.h"
#include "panels/ShopTable.h"

namespace {

// The ids are the article with "ID" in front, so an expected cart text can be read directly. The
// TRIX articles and 74636 have no row on purpose, as they must turn up as missing.
const ShopTable& TestShop() {
    static const ShopTable shop({{"2263", "ID2263"},
                                 {"24188", "ID24188"},
                                 {"24630", "ID24630"},
                                 {"24720", "ID24720"},
                                 {"7263", "ID7263"},
                                 {"74462", "ID74462"},
                                 {"74467", "ID74467"},
                                 {"74492", "ID74492"},
                                 {"74861", "ID74861"},
                                 {"74871", "ID74871"},
                                 {"75491", "ID75491"}});
    return shop;
}

// Track comes first in text order of the articles, which puts 7263 before 74861, and the extras
// follow. An article goes into missing once, however many pieces use it.
TEST(ShopCart, CartEntriesByArticleThenMotorsAndDecoders) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        const char* text;
        std::vector<std::string> missing;
    };
    // Three 24630 bring two 74492 and one 74462 per piece, so 6 and 3. Extras are counted even if
    // the turnout itself is not sold, as for 62611. 74871 is charged for every second piece,
    // rounded down: seven give 3. An article unknown to the catalogue, 99999, is neither sold nor
    // missing.
    const Case cases[] = {
        {"empty", {}, "", {}},
        {"three-way turnouts", {"24630", "24630", "24630"}, "ID24630:3,ID74492:6,ID74462:3", {}},
        {"double slip", {"24720"}, "ID24720:1,ID74492:1,ID74467:1", {}},
        {"TRIX turnouts", {"62611", "62611"}, "ID74492:2,ID74462:2", {"62611"}},
        {"TRIX straights only", {"62188", "62188"}, "", {"62188"}},
        {"K-Track turnout", {"2263"}, "ID2263:1,ID75491:1", {}},
        {"text order", {"74861", "7263", "24188"}, "ID24188:1,ID7263:1,ID74861:1", {}},
        {"unknown article", {"99999"}, "", {}},
        {"seven spoke extensions", std::vector<std::string>(7, "74871"), "ID74871:3", {}},
        {"four spoke extensions", std::vector<std::string>(4, "74871"), "ID74871:2", {}},
        {"three spoke extensions", std::vector<std::string>(3, "74871"), "ID74871:1", {}},
    };
    for (const Case& c : cases) {
        const ShopCart cart = BuildShopCart(PiecesOf(c.pieces), TestShop());
        EXPECT_EQ(cart.text, c.text) << c.name;
        EXPECT_EQ(cart.missing, c.missing) << c.name;
    }
}

TEST(ShopCart, FreePiecesAndUnsoldSceneryAddNothing) {
    LayoutDocument document = PiecesOf({"24188"});
    Piece stub = MakeTrack(2, "74871", 0, 0);
    stub.free = true;
    document.pieces.push_back(stub);
    // Sold scenery is counted like track, while an item without a shop row is left out and, unlike
    // 74636 below, not reported as missing.
    document.sceneryItems = {MakeItem(3, "74861", 0, 0), MakeItem(4, "platform_island", 0, 0)};
    // Flex counts once under its own article; a bridge brings no deck track.
    Piece flex = MakeTrack(5, "24188", 0, 0);
    flex.flex = {{false, 1000, 0, 0}};
    document.pieces.push_back(flex);
    document.pieces.push_back(MakeTrack(6, "74636", 0, 0));
    const ShopCart cart = BuildShopCart(document, TestShop());
    EXPECT_EQ(cart.text, "ID24188:2,ID74861:1");
    EXPECT_EQ(cart.missing, std::vector<std::string>{"74636"});
}

// A count of zero or less, or an article without a row, must leave the text untouched; otherwise a
// stray comma or an empty entry would end up in the cart.
TEST(ShopCart, AppendCartItemSkipsNothingToAdd) {
    ShopCart cart;
    AppendCartItem(cart, TestShop(), "24188", 0);
    AppendCartItem(cart, TestShop(), "24188", -2);
    AppendCartItem(cart, TestShop(), "55555", 3);
    EXPECT_EQ(cart.text, "");
    AppendCartItem(cart, TestShop(), "24188", 2);
    AppendCartItem(cart, TestShop(), "74492", 12);
    EXPECT_EQ(cart.text, "ID24188:2,ID74492:12");
    EXPECT_EQ(CartAddress("https://shop.test", cart), "https://shop.test/cart/ID24188:2,ID74492:12");
}

TEST(ShopCart, MissingArticlesAreListedOnePerLine) {
    EXPECT_EQ(MissingArticlesText({"62611", "62612"}),
              "The following pieces are not available in the store and will be skipped:\n  62611\n  62612\n");
}

TEST(ShopCart, BuiltInTableHoldsTheShopsRowsInOrder) {
    const std::vector<ShopTable::Row>& rows = GetShopProductTable().Rows();
    // An assertion, since the fixed index 34 below needs the rows to be there.
    ASSERT_EQ(rows.size(), 249u);
    EXPECT_STREQ(rows.front().article, "2200");
    EXPECT_STREQ(rows[34].article, "22715");
    EXPECT_STREQ(rows.back().article, "8999");
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string article = rows[i].article, id = rows[i].shopId;
        EXPECT_EQ(id.size(), 14u) << article;
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << article;
        // rfind with position 0 can match only at the start, so this tests for the prefix "62".
        EXPECT_NE(article.rfind("62", 0), 0u) << "no TRIX article is sold: " << article;
        if (i > 0) {
            // Strictly less, so this rules out duplicate articles as well as a wrong order. The
            // order is that of text, not of numbers: "22715" comes before "8999".
            EXPECT_LT(std::string(rows[i - 1].article), article);
        }
        EXPECT_EQ(*GetShopProductTable().Find(article), id);
    }
    // An article without a row gets no cart entry, so a lost row for an extra such as 74492 would
    // silently shorten carts.
    for (const char* article : {"74491", "74492", "74462", "74467", "75491", "74861", "72886"})
        EXPECT_TRUE(GetShopProductTable().Contains(article)) << article;
}

}  // namespace
