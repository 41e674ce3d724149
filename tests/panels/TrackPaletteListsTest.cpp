/*
 * Checks the palette's article lists against a hand-written second table, against the track
 * catalogue and against the mapping from a choice index to its track system and library folder.
 * The choice index ties these together: it selects the expected categories, the offered lists and
 * the system alike. Further tests cover the keys for helix kits, indexes outside the range, and
 * which choice a layout's pieces lead to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "panels/TrackPaletteLists.h"
#include "panels/TrackSystemChoices.h"

namespace {

// A second, independent reading of the lists: per category its header, its
// number of articles and its first and last article.
struct ExpectedCategory {
    // Compared as exact text, so a changed header in the palette needs the same change here.
    const char* header;
    size_t count;
    const char* first;
    const char* last;
};

// The outer index is the choice index and the inner order is the order on the page, so a new
// system or category must be inserted at the same place as in the palette. The bytes \xc2\xb0 are
// the degree sign in UTF-8.
const std::vector<std::vector<ExpectedCategory>> kExpected = {
    {
        {"Straights", 9, "24064", "24360"},
        {"Curves", 14, "24130", "24912"},
        {"Switches", 5, "24611", "24630"},
        {"Crossings", 3, "24640", "24740"},
        {"Double Slip Switches", 2, "24624", "24720"},
        {"Slim Switches", 4, "24711", "24772"},
        {"Circuit Tracks", 2, "24994", "24294"},
        {"Other", 5, "24997", "74871"},
        {"Adapter Tracks", 2, "24922", "24951"},
        {"Bridges", 5, "74636", "74618"},
    },
    {
        {"Straights", 11, "2200", "2293"},
        {"Special Track", 8, "2290", "2239"},
        {"Industrial Curve (360mm)", 1, "2210", "2210"},
        {"Standard Curve (360mm)", 3, "2221", "2224"},
        {"Standard Curve II (424.6mm)", 5, "2231", "2235"},
        {"Large Curve (553.9mm)", 1, "2241", "2241"},
        {"Large Curve (618.5mm)", 1, "2251", "2251"},
        {"Turnout Curve (pairs w/ 22715-16)", 1, "2274", "2274"},
        {"Crossings", 3, "2257", "2259"},
        {"Turnouts", 9, "2262", "22716"},
        {"Double Slip Switches", 2, "2260", "2275"},
        {"Bumpers", 2, "7389", "7391"},
        {"Bridges", 5, "7263", "7267"},
        {"Turntable", 2, "7286", "7287"},
    },
    {
        {"Straights", 9, "62064", "62360"},
        {"Curves R1 (360mm)", 3, "62107", "62130"},
        {"Curves R2 (437.5mm)", 5, "62206", "62230"},
        {"Curves R3 (515mm)", 2, "62315", "62330"},
        {"Curves R9 (1114.6mm)", 1, "62912", "62912"},
        {"Switches", 5, "62611", "62630"},
        {"Double Slip Switches", 1, "62624", "62624"},
        {"Other", 2, "62977", "62997"},
        {"Bridges", 5, "74636T", "74613T"},
    },
    {
        {"Straights", 10, "8500", "85941"},
        {"Curves R1 (145mm)", 2, "8510", "8511"},
        {"Curves R2 (195mm)", 3, "8520", "8529"},
        {"Curves R3 (220mm)", 3, "8530", "8539"},
        {"Turnout Branch Curve", 1, "8591", "8591"},
        {"Turnouts", 4, "8562", "8566"},
        {"Curved Turnouts", 2, "8568", "8569"},
        {"Crossings", 2, "8559", "8560"},
        {"Other", 5, "8587", "8991"},
        {"Bridges", 4, "8975", "8977"},
    },
    {
        {"Straights", 10, "59051", "59061"},
        {"Curves R1 (1020mm) 22.5\xc2\xb0", 1, "59035", "59035"},
        {"Curves R2 (1176mm) 22.5\xc2\xb0", 1, "59072", "59072"},
        {"Curves R3 (1394mm)", 2, "59073", "59075"},
        {"Curves R4 (1550mm)", 2, "59076", "59074"},
        {"Curves R5 (1715mm) 22.5\xc2\xb0", 1, "59077", "59077"},
        {"Curves R6 (2321mm) 10\xc2\xb0", 1, "59078", "59078"},
        {"Curves R7 (2461mm) 10\xc2\xb0", 1, "59071", "59071"},
        {"Turnouts", 4, "59087", "59084"},
        {"Curved Turnouts", 2, "59085", "59086"},
        {"Three-Way & Special", 4, "59091", "59094"},
        {"Bumpers", 2, "5602", "59099"},
    },
    {
        {"Straights", 8, "5106", "5208"},
        {"Contact & Uncoupler", 3, "5105", "5112"},
        {"Curves R0 (286mm) 30\xc2\xb0", 1, "5120", "5120"},
        {"Curves R1 (360mm)", 3, "5100", "5102"},
        {"Curves R2 (437.4mm)", 5, "5200", "5208C"},
        {"Turnouts R1 (360mm)", 8, "5117", "3600"},
        {"Turnouts R2 (437.4mm)", 4, "5202", "5221"},
        {"Curved Turnouts R2/R1", 2, "5142", "5143"},
        {"Crossings & Special", 6, "5114", "5214"},
        {"Bumpers", 2, "5190", "5191"},
        {"Bridges", 4, "7268M", "7267M"},
        {"Adapter Tracks", 1, "24951", "24951"},
    },
};

// Articles per choice, counted by hand from the lists.
const size_t kArticleTotals[] = {51, 54, 33, 36, 31, 47};

}  // namespace

// Count, first and last article catch a lost, added or moved entry at the ends; a swap in the
// middle of a category would pass. The totals per choice are a further count made apart from the
// table.
TEST(TrackPaletteLists, MatchTheSecondReadingCategoryByCategory) {
    for (int choice = 0; choice < kTrackSystemChoiceCount; ++choice) {
        SCOPED_TRACE(choice);
        const std::vector<PaletteCategory>& categories = TrackPaletteCategories(choice);
        const std::vector<ExpectedCategory>& expected = kExpected[static_cast<size_t>(choice)];
        // Stops here on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(categories.size(), expected.size());
        size_t total = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].header);
            EXPECT_EQ(categories[i].header, expected[i].header);
            // Must hold before front and back are called, which need a list that is not empty.
            ASSERT_EQ(categories[i].articles.size(), expected[i].count);
            EXPECT_EQ(categories[i].articles.front(), expected[i].first);
            EXPECT_EQ(categories[i].articles.back(), expected[i].last);
            total += categories[i].articles.size();
        }
        EXPECT_EQ(total, kArticleTotals[choice]);
    }
}

// An offered article without a catalogue entry, or with one of another system, would put a piece
// on the wrong page, so all lists are looked up one by one.
TEST(TrackPaletteLists, EveryListedArticleIsACatalogPieceOfItsSystem) {
    const TrackCatalog& catalog = GetTrackCatalog();
    for (int choice = 0; choice < kTrackSystemChoiceCount; ++choice) {
        for (const PaletteCategory& category : TrackPaletteCategories(choice)) {
            for (const std::string& article : category.articles) {
                SCOPED_TRACE(article);
                const CatalogEntry* entry = catalog.Find(article);
                // Asserted because the entry is dereferenced next.
                ASSERT_NE(entry, nullptr);
                // The adapter "24951" is a C-Track piece offered on the M-Track page too.
                if (article != "24951") {
                    EXPECT_EQ(entry->system, TrackSystemOfChoice(choice));
                }
            }
        }
    }
}

// Sorting the lists would break this: 24130 stands before 24115.
TEST(TrackPaletteLists, OrderIsTheTablesNotNumeric) {
    const auto& curves = TrackPaletteCategories(0)[1].articles;
    EXPECT_EQ(curves[0], "24130");
    EXPECT_EQ(curves[1], "24115");
    // "5208" is a straight, "5208C" an R2 curve.
    EXPECT_EQ(TrackPaletteCategories(5)[0].articles.back(), "5208");
    // The two articles differ by one letter but belong to different categories, so a shortened or
    // numeric comparison would mix them up.
    EXPECT_EQ(TrackPaletteCategories(5)[4].articles.back(), "5208C");
}

// Runs from -1 up to and including the count, so one index on either side of the valid range is
// tried too.
TEST(TrackPaletteLists, OnlyCTrackListsHelixKitsAndOtherIndexesAreEmpty) {
    for (int choice = -1; choice <= kTrackSystemChoiceCount; ++choice)
        EXPECT_EQ(TrackPaletteHasHelixKits(choice), choice == 0) << choice;
    EXPECT_TRUE(TrackPaletteCategories(-1).empty());
    EXPECT_TRUE(TrackPaletteCategories(6).empty());
}

// These four keys must not appear on any page, not just on the TRIX one, hence the loop over all
// choices.
TEST(TrackPaletteLists, AliasKeysAreNeverOffered) {
    for (const char* alias : {"62613", "62620", "62623", "62636"})
        for (int choice = 0; choice < kTrackSystemChoiceCount; ++choice)
            for (const PaletteCategory& category : TrackPaletteCategories(choice))
                for (const std::string& article : category.articles)
                    EXPECT_NE(article, alias);
}

// A helix kit is told from an article by the prefix "@helix:", and parsing returns what follows
// it.
TEST(TrackPaletteLists, HelixKeysRoundTripAndOtherKeysAreNotHelices) {
    std::string id;
    EXPECT_EQ(HelixKey("proses_2_5_r1r2"), "@helix:proses_2_5_r1r2");
    EXPECT_TRUE(ParseHelixKey("@helix:proses_3_5_r2r3", id));
    EXPECT_EQ(id, "proses_3_5_r2r3");
    // The bare prefix still counts as a helix key and gives an empty id, so a caller must be ready
    // for an id that matches no kit.
    EXPECT_TRUE(ParseHelixKey("@helix:", id));
    EXPECT_EQ(id, "");
    EXPECT_FALSE(ParseHelixKey("24188", id));
    // Shorter than the prefix, so the parser must not read past its end.
    EXPECT_FALSE(ParseHelixKey("@heli", id));
}

TEST(TrackSystemChoices, MapIndexesToSystemsAndFolders) {
    // The system numbers do not rise with the index: choice 2 is system 3 and choice 3 is system
    // 2. Code must convert through TrackSystemOfChoice and not use the index as a system.
    const int32_t systems[] = {0, 1, 3, 2, 7, 8};
    const char* folders[] = {"Marklin_C-Track", "Marklin_K-Track", "TRIX_C-Track",
                             "Marklin_Z-Track", "Marklin_Gauge1",  "Marklin_M-Track"};
    for (int i = 0; i < kTrackSystemChoiceCount; ++i) {
        EXPECT_EQ(TrackSystemOfChoice(i), systems[i]);
        // The folder is looked up by the choice's displayed text, so rewording a choice affects
        // this lookup too.
        EXPECT_EQ(LibraryFolderForChoiceText(TrackSystemChoices()[static_cast<size_t>(i)].text), folders[i]);
    }
    // An index out of range gives 0, the same result as the first choice, so the return value
    // alone does not reveal a bad index.
    EXPECT_EQ(TrackSystemOfChoice(-1), 0);
    EXPECT_EQ(TrackSystemOfChoice(6), 0);
    EXPECT_EQ(LibraryFolderForChoiceText("Kato N"), "");
}

// The result is the lowest choice index among the pieces' systems; neither their number nor their
// order matters.
TEST(TrackSystemChoices, LayoutPicksTheFirstSystemInChoiceOrder) {
    // Sets nothing but the article, so the system has to come from the catalogue.
    auto pieces = [](std::vector<std::string> articles) {
        std::vector<Piece> list;
        for (const std::string& a : articles) {
            Piece p;
            p.article = a;
            list.push_back(p);
        }
        return list;
    };
    EXPECT_EQ(ChoiceForPieces({}), 0);
    EXPECT_EQ(ChoiceForPieces(pieces({"8500", "8510"})), 3);
    // 8500 belongs to choice 3 and 2200 to choice 1, so 1 wins although its piece comes second.
    EXPECT_EQ(ChoiceForPieces(pieces({"8500", "2200"})), 1);
    // TRIX C-Track comes before Z-Track in the choice, whatever the pieces' order.
    EXPECT_EQ(ChoiceForPieces(pieces({"8500", "62064"})), 2);
    EXPECT_EQ(ChoiceForPieces(pieces({"5106", "59051"})), 4);
    // An unknown article is passed over and does not count as choice 0, which would otherwise win
    // over 5. Only when no article is known does the result fall back to 0, as for an empty
    // layout.
    EXPECT_EQ(ChoiceForPieces(pieces({"no-such-article", "5106"})), 5);
    EXPECT_EQ(ChoiceForPieces(pieces({"no-such-article"})), 0);
}
