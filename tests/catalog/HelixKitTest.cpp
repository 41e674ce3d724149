// Tests of the helix kits.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalog/HelixKit.h"
#include "catalog/TrackCatalog.h"

namespace {

struct ExpectedKit {
    const char* id;
    const char* name;
    // The radii r1 and r2 belong to the inner and outer curve articles, and rise is in
    // millimetres.
    double turns, rise, r1, r2;
    const char* end;
    const char* inner;
    const char* outer;
};

// The kit table, written out again in its order.
const ExpectedKit kExpected[] = {
    {"proses_2_5_r1r2", "Proses 2.5 R1&R2 26cm/10.2\"", 2.5, 260, 360, 437.5, "24188", "24130", "24230"},
    {"proses_3_5_r1r2", "Proses 3.5 R1&R2 34cm/13.4\"", 3.5, 340, 360, 437.5, "24188", "24130", "24230"},
    {"proses_4_5_r1r2", "Proses 4.5 R1&R2 42cm/16.5\"", 4.5, 420, 360, 437.5, "24188", "24130", "24230"},
    {"proses_2_5_r2r3", "Proses 2.5 R2&R3 26cm/10.2\"", 2.5, 260, 437.5, 515, "24188", "24230", "24330"},
    {"proses_3_5_r2r3", "Proses 3.5 R2&R3 34cm/13.4\"", 3.5, 340, 437.5, 515, "24188", "24230", "24330"},
    {"proses_2_5_r3r4", "Proses 2.5 R3&R4 26cm/10.2\"", 2.5, 260, 515, 579.3, "24188", "24330", "24430"},
    {"proses_4_5_r3r4", "Proses 4.5 R3&R4 42cm/16.5\"", 4.5, 420, 515, 579.3, "24188", "24330", "24430"},
    {"proses_2_5_r4r5", "Proses 2.5 R4&R5 26cm/10.2\"", 2.5, 260, 579.3, 643.6, "24188", "24430", "24530"},
    {"proses_3_5_r4r5", "Proses 3.5 R4&R5 34cm/13.4\"", 3.5, 340, 579.3, 643.6, "24188", "24430", "24530"},
    {"proses_4_5_r4r5", "Proses 4.5 R4&R5 42cm/16.5\"", 4.5, 420, 579.3, 643.6, "24188", "24430", "24530"},
};

}  // namespace

TEST(HelixKits, TableInOrder) {
    const std::vector<HelixKit>& kits = GetHelixKits();
    // This must stop the test on a mismatch: the loop runs over the catalog's kits, and an
    // eleventh would index past the end of kExpected.
    ASSERT_EQ(kits.size(), 10u);
    for (size_t i = 0; i < kits.size(); ++i) {
        const ExpectedKit& x = kExpected[i];
        SCOPED_TRACE(x.id);
        EXPECT_EQ(kits[i].id, x.id);
        EXPECT_EQ(kits[i].name, x.name);
        EXPECT_DOUBLE_EQ(kits[i].turns, x.turns);
        // The rise is checked twice, here against the table and below against the formula: 2.5
        // turns give 80 * 2.5 + 60 = 260.
        EXPECT_DOUBLE_EQ(kits[i].rise, x.rise);
        EXPECT_DOUBLE_EQ(kits[i].r1, x.r1);
        EXPECT_DOUBLE_EQ(kits[i].r2, x.r2);
        EXPECT_EQ(kits[i].endArticle, x.end);
        EXPECT_EQ(kits[i].innerArticle, x.inner);
        EXPECT_EQ(kits[i].outerArticle, x.outer);
        // 80 mm per turn plus 60 mm; the name ends with a plain double quote.
        EXPECT_DOUBLE_EQ(kits[i].rise, 80 * kits[i].turns + 60);
        // Calling back() on an empty string is undefined, so the test stops first.
        ASSERT_FALSE(kits[i].name.empty());
        EXPECT_EQ(kits[i].name.back(), '"');
    }
}

TEST(HelixKits, BuildHelixKitsGivesTheSameTable) {
    const std::vector<HelixKit> built = BuildHelixKits();
    // Equal sizes make the shared index valid for both tables. Only the ids are compared, as the
    // values are covered by the test above.
    ASSERT_EQ(built.size(), GetHelixKits().size());
    for (size_t i = 0; i < built.size(); ++i) EXPECT_EQ(built[i].id, GetHelixKits()[i].id);
}

TEST(HelixKits, DefaultKit) {
    EXPECT_EQ(GetDefaultHelixKitId(), "proses_2_5_r1r2");
    EXPECT_EQ(InitDefaultHelixKitId(), "proses_2_5_r1r2");
    ASSERT_FALSE(GetHelixKits().empty());
    EXPECT_EQ(GetHelixKits().front().id, GetDefaultHelixKitId());
    const HelixKit* k = FindHelixKit(GetDefaultHelixKitId());
    ASSERT_NE(k, nullptr);
    // Comparing addresses shows that the lookup returns the table's own element and not a copy.
    EXPECT_EQ(k, &GetHelixKits().front());
}

TEST(HelixKits, Find) {
    const HelixKit* k = FindHelixKit("proses_3_5_r2r3");
    ASSERT_NE(k, nullptr);
    EXPECT_DOUBLE_EQ(k->r1, 437.5);
    EXPECT_DOUBLE_EQ(k->r2, 515);
    EXPECT_DOUBLE_EQ(k->rise, 340);
    EXPECT_EQ(k, &GetHelixKits()[4]);
    EXPECT_EQ(FindHelixKit("proses_3_5_r3r4"), nullptr);  // no 3.5-turn kit for R3 and R4
    // An id must match whole and in the same case; the trailing space in the last lookup is not
    // trimmed.
    EXPECT_EQ(FindHelixKit(""), nullptr);
    EXPECT_EQ(FindHelixKit("PROSES_2_5_R1R2"), nullptr);
    EXPECT_EQ(FindHelixKit("proses_2_5_r1r2 "), nullptr);
    // This also rules out duplicate ids, since one lookup result cannot equal the addresses of two
    // kits.
    for (const HelixKit& kit : GetHelixKits()) EXPECT_EQ(FindHelixKit(kit.id), &kit);
}

TEST(HelixKits, ArticlesAreCTrackPieces) {
    const TrackCatalog& cat = GetTrackCatalog();
    for (const HelixKit& kit : GetHelixKits()) {
        SCOPED_TRACE(kit.id);
        // Each lookup is checked for null before use, so an article missing from the track catalog
        // fails with the kit's id in the trace.
        const CatalogEntry* end = cat.Find(kit.endArticle);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->kind, kStraight);
        EXPECT_EQ(end->system, kMarklinC);
        const CatalogEntry* inner = cat.Find(kit.innerArticle);
        const CatalogEntry* outer = cat.Find(kit.outerArticle);
        ASSERT_NE(inner, nullptr);
        ASSERT_NE(outer, nullptr);
        for (const CatalogEntry* c : {inner, outer}) {
            EXPECT_EQ(c->kind, kCurve);
            EXPECT_EQ(c->system, kMarklinC);
            // At 30 degrees a piece, a 2.5-turn kit covers 900 degrees, or 30 curves for each of
            // its two tracks.
            EXPECT_DOUBLE_EQ(c->angle, 30);  // twelve to a turn
        }
        // The kit's radii repeat the catalog's, so changing a curve's radius in one place only
        // fails here.
        EXPECT_DOUBLE_EQ(inner->radius, kit.r1);
        EXPECT_DOUBLE_EQ(outer->radius, kit.r2);
    }
}
