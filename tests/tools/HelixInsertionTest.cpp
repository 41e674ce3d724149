/*
 * Checks how InsertHelixKit turns a kit id, a centre and a heading into one Helix record and its
 * four end pieces. Each insertion starts from an empty LayoutDocument, and the results are read
 * back from its lists. The tests index the pieces by a fixed order: bottom R1, bottom R2, top R1,
 * top R2.
 */
#include <gtest/gtest.h>

#include "tools/HelixInsertion.h"

TEST(HelixInsertion, DefaultKitGetsFourLockedEndsOnConsecutiveIds) {
    LayoutDocument doc;
    doc.nextId = 10;
    doc.activeLevel = 3;
    ASSERT_TRUE(InsertHelixKit(doc, {500, 500}, 0.0, ""));
    // The helix takes id 10 and its ends 11 to 14, so 15 is the next free id.
    EXPECT_EQ(doc.nextId, 15);
    EXPECT_EQ(doc.undoStack.size(), 1u);

    ASSERT_EQ(doc.helices.size(), 1u);
    const Helix& h = doc.helices[0];
    EXPECT_EQ(h.id, 10);
    EXPECT_EQ(h.variant, "proses_2_5_r1r2");
    EXPECT_EQ(h.cx, 500);
    EXPECT_EQ(h.cy, 500);
    EXPECT_EQ(h.bottomR1, 11);
    EXPECT_EQ(h.bottomR2, 12);
    EXPECT_EQ(h.topR1, 13);
    EXPECT_EQ(h.topR2, 14);

    // The radius is subtracted from the centre's y at the bottom and added at the top: 500 - 360 =
    // 140, 500 + 437.5 = 937.5.
    struct End {
        int32_t id;
        double x, y, z;
    } ends[] = {{11, 500, 140, 0}, {12, 500, 62.5, 0}, {13, 500, 860, 260}, {14, 500, 937.5, 260}};
    ASSERT_EQ(doc.pieces.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Piece& p = doc.pieces[i];
        EXPECT_EQ(p.id, ends[i].id);
        EXPECT_EQ(p.article, "24188");
        EXPECT_NEAR(p.x, ends[i].x, 1e-9);
        EXPECT_NEAR(p.y, ends[i].y, 1e-9);
        EXPECT_EQ(p.z, ends[i].z);
        EXPECT_EQ(p.heading, 0.0);
        EXPECT_EQ(p.grade, 0.0);
        EXPECT_EQ(p.level, 1) << "level 1 whatever level is active";
        EXPECT_EQ(p.helix, 10);
        EXPECT_FALSE(p.selected);
        ASSERT_EQ(p.joints.size(), 2u);
        EXPECT_EQ(p.joints[0], Joint{});
        EXPECT_EQ(p.joints[1], Joint{});
    }
}

TEST(HelixInsertion, UnknownKitFallsBackToTheDefault) {
    LayoutDocument doc;
    ASSERT_TRUE(InsertHelixKit(doc, {0, 0}, 90.0, "no_such_kit"));
    EXPECT_EQ(doc.helices.at(0).variant, "proses_2_5_r1r2");
    // Heading 90: the lateral offset runs along -x.
    EXPECT_NEAR(doc.pieces.at(0).x, 360.0, 1e-9);
    // The offset (0, -360) turned by 90 degrees gives (360, 0); the tolerance is for the cosine of
    // 90 degrees, which is not exactly zero in floating point.
    EXPECT_NEAR(doc.pieces.at(0).y, 0.0, 1e-9);
    EXPECT_EQ(doc.pieces.at(0).heading, 90.0);
}

TEST(HelixInsertion, EveryKitInsertsWithItsOwnRadiiAndRise) {
    for (const HelixKit& kit : GetHelixKits()) {
        LayoutDocument doc;
        ASSERT_TRUE(InsertHelixKit(doc, {0, 0}, 0.0, kit.id)) << kit.id;
        EXPECT_EQ(doc.helices.at(0).variant, kit.id);
        EXPECT_NEAR(doc.pieces.at(1).y, -kit.r2, 1e-9) << kit.id;
        EXPECT_EQ(doc.pieces.at(3).z, kit.rise) << kit.id;
    }
}
