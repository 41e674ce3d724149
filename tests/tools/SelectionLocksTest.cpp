/*
 * Tests the checks that keep locked track from being edited: which lock a selection falls under,
 * whether it touches a tunnel, the refusal texts and the threshold for graded track. The table
 * tests build a new document from LockedFixture for each row, set the selection flags and compare
 * the answer. The fixture gives no positions, so the answers rest on helix membership, covered
 * pieces and portal ids.
 */
#include <gtest/gtest.h>

#include "tools/SelectionLocks.h"

namespace {

// Pieces 1 (helix track), 2 (in a tunnel), 3 (free), portal item 10 of the tunnel.
LayoutDocument LockedFixture() {
    LayoutDocument doc;
    for (int32_t id = 1; id <= 3; ++id) {
        Piece p;
        p.id = id;
        p.article = "24188";
        doc.pieces.push_back(p);
    }
    // Index 0 is the piece with id 1. The other two keep the default helix value, which the tests
    // expect to count as free of a helix.
    doc.pieces[0].helix = 7;
    SceneryItem portal;
    portal.id = 10;
    portal.item = "tunnel_portal_single";
    doc.sceneryItems.push_back(portal);
    Tunnel tunnel;
    tunnel.id = 11;
    tunnel.portalA = 10;
    tunnel.covers = {2};
    doc.tunnels.push_back(tunnel);
    return doc;
}

}  // namespace

TEST(SelectionLocks, HelixTrackWinsOverTunnelTrackAndPortals) {
    struct Case {
        std::vector<int32_t> pieces;
        bool portal;
        SelectionLock lock;
    } cases[] = {
        {{}, false, SelectionLock::kNone},          {{3}, false, SelectionLock::kNone},
        {{1}, false, SelectionLock::kHelix},        {{2}, false, SelectionLock::kTunnel},
        {{2, 1}, false, SelectionLock::kHelix},     {{}, true, SelectionLock::kTunnel},
        {{1}, true, SelectionLock::kHelix},         {{3}, true, SelectionLock::kTunnel},
    };
    for (const Case& c : cases) {
        // A new document per row keeps selection flags from leaking into the next case.
        LayoutDocument doc = LockedFixture();
        for (int32_t id : c.pieces) doc.FindPiece(id)->selected = true;
        doc.sceneryItems[0].selected = c.portal;
        EXPECT_EQ(FindSelectionLock(doc), c.lock) << testing::PrintToString(c.pieces) << " portal " << c.portal;
    }
}

// The move's tunnel guard passes over helix track: a whole helix may lie in a
// tunnel and still be moved.
TEST(SelectionLocks, TunnelTrackOutsideHelicesAndPortals) {
    struct Case {
        std::vector<int32_t> pieces;
        bool portal;
        bool helixInTunnel;
        bool touches;
    } cases[] = {
        {{}, false, false, false}, {{3}, false, false, false}, {{2}, false, false, true},
        {{}, true, false, true},   {{1}, false, true, false},  {{1, 2}, false, true, true},
    };
    for (const Case& c : cases) {
        LayoutDocument doc = LockedFixture();
        // Piece 1 is now both helix track and covered. Selected alone it must give false, while
        // adding piece 2, which is covered but in no helix, gives true.
        if (c.helixInTunnel) doc.tunnels[0].covers.push_back(1);
        for (int32_t id : c.pieces) doc.FindPiece(id)->selected = true;
        doc.sceneryItems[0].selected = c.portal;
        EXPECT_EQ(SelectionTouchesTunnel(doc), c.touches) << testing::PrintToString(c.pieces) << " portal " << c.portal;
    }
}

TEST(SelectionLocks, RefusalTexts) {
    EXPECT_EQ(SelectionLockCaption(SelectionLock::kHelix), "Helix track is locked");
    EXPECT_EQ(SelectionLockMessage(SelectionLock::kHelix, "rotate", "rotated"),
              "Selection includes track that is part of a helix. Helix track cannot be rotated individually.");
    EXPECT_EQ(SelectionLockCaption(SelectionLock::kTunnel), "Tunnel is locked");
    EXPECT_EQ(SelectionLockMessage(SelectionLock::kTunnel, "move", "moved"),
              "Selection includes tunnel track or portals. Remove the tunnel first, then move.");
}

TEST(SelectionLocks, GradedQuestionNeedsMoreThanAThousandthOfADegree) {
    LayoutDocument doc = LockedFixture();
    Piece& p = doc.pieces[2];
    p.selected = true;
    // The limit itself still counts as level. The next value, -0.0011, is past it on the negative
    // side, so the size of the grade decides and not its sign.
    p.grade = 0.001;
    EXPECT_FALSE(SelectionHasGradedPieces(doc));
    p.grade = -0.0011;
    EXPECT_TRUE(SelectionHasGradedPieces(doc));
    p.selected = false;
    EXPECT_FALSE(SelectionHasGradedPieces(doc));
}
