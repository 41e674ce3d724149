/*
 * Tests how tunnels are derived from track that runs under raised shapes, both by the automatic
 * pass and by the user's tool. Most tests lay a chain of track, add a rectangle with a height and
 * then check the portals, the covered pieces and the ids. The portal search starts at given pieces
 * and follows the joints both ways to the shape's edge. The automatic pass replaces its own
 * tunnels on each run and leaves manual ones alone, while the tool places or removes manual
 * tunnels and refuses automatic ones. Ids come from the shared doc.nextId, so the order of the
 * calls shows in the expected values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ChainFixture.h"
#include "tools/Tunnels.h"

namespace {

// Five joined 24188 from (0, 0) due east (ids 1 to 5), and a square
// (300, -200)-(700, 200) of the given height on level 1 at deck height 0.
class TunnelTest : public ::testing::Test {
protected:
    LayoutDocument doc;

    void SetUp() override { doc.levels.push_back(Level{}); }

    void LayFiveStraights() { ChainLayer(doc, 0, 0, 0).AddMany("24188", 5); }

    // Takes an id from doc.nextId, so a test that predicts tunnel ids must read nextId after its
    // shapes are added.
    int32_t AddSquare(double height, double x0 = 300, double y0 = -200, double x1 = 700, double y1 = 200) {
        doc.shapes.push_back(RectangleShape(doc.nextId++, x0, y0, x1, y1, height));
        return doc.shapes.back().id;
    }

    // Clears the old selection first, so exactly the given ids end up selected. Each id must
    // exist, because the result of FindPiece is dereferenced unchecked.
    void Select(std::initializer_list<int32_t> ids) {
        for (Piece& p : doc.pieces.EditAll()) p.selected = false;
        for (int32_t id : ids) doc.FindPiece(id)->selected = true;
    }
};

void ExpectPortal(const TunnelPortal& portal, double x, double y, double heading, int32_t piece) {
    EXPECT_NEAR(portal.x, x, 1e-6);
    EXPECT_NEAR(portal.y, y, 1e-6);
    EXPECT_NEAR(portal.heading, heading, 1e-6);
    EXPECT_EQ(portal.pieceId, piece);
}

}  // namespace

TEST_F(TunnelTest, StraightRunUnderSquareGetsPortalsAtTheEdges) {
    LayFiveStraights();
    AddSquare(130.0);
    // Pieces took ids 1 to 5 and the square 6, so this is 7. The pass then numbers portal A 7,
    // portal B 8 and the tunnel 9, which leaves nextId at 10.
    const int32_t first = doc.nextId;
    EXPECT_TRUE(RebuildAutomaticTunnels(doc));

    ASSERT_EQ(doc.tunnels.size(), 1u);
    const Tunnel& t = doc.tunnels[0];
    EXPECT_TRUE(t.auto_);
    // A 24188 is 188.3 mm long, so piece 2 spans 188.3 to 376.6 and contains the edge at 300, and
    // piece 4 spans 564.9 to 753.2 and contains the one at 700. Pieces that are only partly under
    // the shape are covered too.
    EXPECT_EQ(t.covers, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(t.portalA, first);
    EXPECT_EQ(t.portalB, first + 1);
    EXPECT_EQ(t.id, first + 2);
    EXPECT_EQ(doc.nextId, first + 3);
    EXPECT_EQ(t.anchorA, 2);
    EXPECT_EQ(t.anchorB, 4);

    ASSERT_EQ(doc.sceneryItems.size(), 2u);
    const SceneryItem& a = doc.sceneryItems[0];
    const SceneryItem& b = doc.sceneryItems[1];
    EXPECT_EQ(a.id, first);
    EXPECT_EQ(a.item, "tunnel_portal_single");
    EXPECT_NEAR(a.x, 300, 1e-6);
    EXPECT_NEAR(a.y, 0, 1e-6);
    // Portals face out of the tunnel: 180 degrees at the west edge, 0 at the east edge.
    EXPECT_NEAR(a.heading, 180, 1e-6);
    EXPECT_NEAR(b.x, 700, 1e-6);
    EXPECT_NEAR(b.y, 0, 1e-6);
    EXPECT_NEAR(b.heading, 0, 1e-6);
    EXPECT_FALSE(a.selected);
    EXPECT_EQ(a.scalex, 1.0);
    EXPECT_EQ(a.level, 1);
    // The automatic pass adds no undo step of its own.
    EXPECT_TRUE(doc.undoStack.empty());

    // Starting from the middle piece, the search must walk to piece 2 one way and to piece 4 the
    // other, and arrive at the same portals as the pass.
    const PortalPlacement direct = ComputeTunnelPortals(doc, {3});
    ASSERT_TRUE(direct.ok);
    ExpectPortal(direct.portalA, 300, 0, 180, 2);
    ExpectPortal(direct.portalB, 700, 0, 0, 4);
    EXPECT_TRUE(direct.twoEnds);
}

TEST_F(TunnelTest, HeadroomDecidesWhetherTheAutomaticPassMakesATunnel) {
    // Each row changes shape height, track height, level height or track system, and expects one
    // tunnel or none. The last row has 130 - 129.5 = 0.5 mm of headroom, far below the clearance,
    // although the shape itself is high enough.
    struct Case {
        double shapeHeight;
        double trackZ;
        double levelHeight;
        const char* article;  // straight of the track system
        size_t tunnels;
    } cases[] = {
        {120.0, 0.0, 0.0, "24188", 0},   // below the 127 mm of C track
        {127.0, 0.0, 0.0, "24188", 1},   //
        {120.0, 0.0, 0.0, "8500", 1},    // Z needs 63.5 mm
        {200.0, 0.0, 50.0, "24188", 0},  // track more than 1 mm below the shape's level
        {200.0, 49.5, 50.0, "24188", 1}, // within 1 mm of the base still counts
        {130.0, 129.5, 0.0, "24188", 0}, // on top of the hill
    };
    for (const Case& c : cases) {
        LayoutDocument d;
        d.levels.push_back(Level{});
        d.levels[0].height = c.levelHeight;
        ChainLayer layer(d, 0, 0, 0);
        // Nine pieces let the chain run out past x = 700 even with a shorter straight; any length
        // from 78 mm up is enough.
        for (int i = 0; i < 9; ++i) layer.Add(c.article);
        // Track z is absolute and not measured from the level's deck. With the deck at 50, z =
        // 49.5 lies 0.5 mm below the base and passes, while z = 0 lies 50 mm below and does not.
        for (Piece& p : d.pieces.EditAll()) p.z = c.trackZ;
        d.shapes.push_back(RectangleShape(d.nextId++, 300, -200, 700, 200, c.shapeHeight));
        RebuildAutomaticTunnels(d);
        EXPECT_EQ(d.tunnels.size(), c.tunnels) << c.article << " under " << c.shapeHeight << " at z " << c.trackZ;
    }
}

TEST_F(TunnelTest, EveryPassRebuildsTheSameTunnelsOnFreshIds) {
    LayFiveStraights();
    AddSquare(130.0);
    RebuildAutomaticTunnels(doc);
    // Copies are needed here, since the next pass replaces the contents of both lists.
    const Tunnel before = doc.tunnels.at(0);
    const std::vector<SceneryItem> itemsBefore = doc.sceneryItems;

    EXPECT_TRUE(RebuildAutomaticTunnels(doc)) << "automatic tunnels existed, so the views redraw";
    ASSERT_EQ(doc.tunnels.size(), 1u);
    ASSERT_EQ(doc.sceneryItems.size(), 2u);
    const Tunnel& after = doc.tunnels[0];
    EXPECT_EQ(after.covers, before.covers);
    // The first pass used ids 7, 8 and 9 for portals and tunnel. The second continues with 10, 11
    // and 12 and does not reuse the old ones, so the tunnel moves from 9 to 12.
    EXPECT_EQ(after.portalA, before.id + 1);
    EXPECT_EQ(after.id, before.id + 3);
    for (size_t i = 0; i < 2; ++i) {
        // Exact comparison is intended: the same input must give the same coordinates, with no
        // drift from pass to pass.
        EXPECT_EQ(doc.sceneryItems[i].x, itemsBefore[i].x);
        EXPECT_EQ(doc.sceneryItems[i].heading, itemsBefore[i].heading);
        EXPECT_NE(doc.sceneryItems[i].id, itemsBefore[i].id);
    }

    // Lowered below the clearance: the portals go and the views redraw once more.
    doc.shapes[0].height = 60.0;
    EXPECT_TRUE(RebuildAutomaticTunnels(doc));
    EXPECT_TRUE(doc.tunnels.empty());
    EXPECT_TRUE(doc.sceneryItems.empty());
    EXPECT_FALSE(RebuildAutomaticTunnels(doc)) << "nothing before, nothing after";
}

TEST_F(TunnelTest, ManualTunnelsAndOtherSceneryStayThroughThePass) {
    LayFiveStraights();
    SceneryItem tree;
    tree.id = doc.nextId++;
    tree.item = "tree";
    doc.sceneryItems.push_back(tree);
    AddSquare(60.0);  // too low for the automatic pass
    Select({3});
    // The tool does not ask for the clearance that the pass demands, so it places a tunnel under a
    // shape only 60 mm high.
    ASSERT_EQ(ApplyTunnelTool(doc).outcome, TunnelToolOutcome::kPlaced);
    const Tunnel manual = doc.tunnels.at(0);
    EXPECT_FALSE(manual.auto_);
    doc.shapes[0].height = 200.0;  // now high enough, but the pieces are covered already

    // False means no automatic tunnel existed before or after this pass. Covered pieces are left
    // out even though the shape is now high enough; otherwise a second tunnel would lie over the
    // manual one.
    EXPECT_FALSE(RebuildAutomaticTunnels(doc));
    ASSERT_EQ(doc.tunnels.size(), 1u);
    EXPECT_EQ(doc.tunnels[0].id, manual.id);
    // The tree plus the two portals of the manual tunnel.
    EXPECT_EQ(doc.sceneryItems.size(), 3u);
}

TEST_F(TunnelTest, CurvesTurnoutsAndFlexAreFollowed) {
    // A straight, a quarter circle of R1 curves, then straights heading south.
    {
        LayoutDocument d;
        ChainLayer layer(d, 0, 0, 0);
        layer.Add("24188");
        for (int i = 0; i < 3; ++i) layer.Add("24130");
        layer.AddMany("24188", 3);
        d.shapes.push_back(RectangleShape(d.nextId++, 100, -100, 700, 500, 200));
        // The straight ends at x = 188.3 and three 30 degree curves of radius 360 lead to (548.3,
        // 360), heading 90, which is toward larger y. Piece 5 then runs from y = 360 to 548.3 and
        // crosses the edge at 500.
        const PortalPlacement r = ComputeTunnelPortals(d, {3});
        ASSERT_TRUE(r.ok) << r.message;
        ExpectPortal(r.portalA, 100, 0, 180, 1);
        EXPECT_NEAR(r.portalB.y, 500, 1e-6);
        EXPECT_NEAR(r.portalB.x, 548.3, 1e-6);
        EXPECT_NEAR(r.portalB.heading, 90, 1e-6);
        EXPECT_EQ(r.portalB.pieceId, 5);
        EXPECT_EQ(r.coveredPieceIds, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    }
    // The walk goes through a turnout's straight leg.
    {
        LayoutDocument d;
        ChainLayer layer(d, 0, 0, 0);
        layer.AddMany("24188", 2);
        layer.Add("24612");
        layer.AddMany("24188", 2);
        d.shapes.push_back(RectangleShape(d.nextId++, 300, -200, 700, 200, 200));
        // The search starts on the turnout itself, piece 3. Leaving by the branch would miss piece
        // 4, and portal B would not lie at y = 0 with heading 0.
        const PortalPlacement r = ComputeTunnelPortals(d, {3});
        ASSERT_TRUE(r.ok) << r.message;
        ExpectPortal(r.portalA, 300, 0, 180, 2);
        ExpectPortal(r.portalB, 700, 0, 0, 4);
        EXPECT_EQ(r.coveredPieceIds, (std::vector<int32_t>{2, 3, 4}));
    }
    // One flex piece: 300 mm straight, a 30 degree arc of radius 500, 200 mm straight.
    {
        LayoutDocument d;
        Piece flex;
        flex.id = d.nextId++;
        flex.article = "2205";
        flex.x = 100;
        // The piece is not laid by ChainLayer, so its two open joints are set by hand.
        flex.joints.assign(2, Joint{});
        // Each segment gives an arc flag, length, radius and angle. The straight ends at x = 400
        // and the arc at x = 400 + 500 sin 30 = 650.
        flex.flex = {{false, 300, 0, 0}, {true, 500 * M_PI / 6, 500, 30}, {false, 200, 0, 0}};
        d.pieces.push_back(flex);
        d.shapes.push_back(RectangleShape(d.nextId++, 300, -200, 700, 200, 200));
        const PortalPlacement r = ComputeTunnelPortals(d, {1});
        ASSERT_TRUE(r.ok) << r.message;
        ExpectPortal(r.portalA, 300, 0, 180, 1);
        // The arc ends at y = 66.99. The edge at 700 is 50 mm further in x on a 30 degree slope,
        // which adds 28.87, so portal B lies at y = 95.85. Both portals sit on the same piece.
        const double arcEndY = 500 * (1 - std::cos(M_PI / 6));
        ExpectPortal(r.portalB, 700, arcEndY + 50 * std::tan(M_PI / 6), 30, 1);
        EXPECT_EQ(r.coveredPieceIds, (std::vector<int32_t>{1}));
    }
}

TEST_F(TunnelTest, SearchFailuresAndOnePortal) {
    // A dead end inside the shape: one portal, portal B copied from the walk that found it.
    LayFiveStraights();
    // The chain ends at 5 * 188.3 = 941.5, short of the edge at 1200, so the walk east runs out of
    // track before it finds a way out.
    AddSquare(200.0, 300, -200, 1200, 200);
    PortalPlacement r = ComputeTunnelPortals(doc, {5});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(r.twoEnds);
    ExpectPortal(r.portalA, 300, 0, 180, 2);
    RebuildAutomaticTunnels(doc);
    ASSERT_EQ(doc.tunnels.size(), 1u);
    // The search result fills portal B even with one end, so twoEnds has to be consulted. The
    // stored tunnel marks the absent portal and its anchor with -1.
    EXPECT_EQ(doc.tunnels[0].portalB, -1);
    EXPECT_EQ(doc.tunnels[0].anchorB, -1);
    EXPECT_EQ(doc.sceneryItems.size(), 1u);

    r = ComputeTunnelPortals(doc, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Nothing selected.");
    // Piece 1 ends at 188.3, before the edge at 300. Being joined to covered track does not help:
    // the given piece itself must lie under the shape.
    r = ComputeTunnelPortals(doc, {1});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              "The selected track is not under a raised shape. Draw a polygon over it and give it a height, then try "
              "again.");
}

TEST_F(TunnelTest, LoopWhollyInsideTheShapeIsRefusedByTheTool) {
    ChainLayer layer(doc, 0, 0, 0);
    const int32_t first = layer.Add("24130");
    for (int i = 0; i < 11; ++i) layer.Add("24130");
    // Twelve curves of 30 degrees make a full circle, and joining the last to the first leaves no
    // open end. The walk must therefore end by itself after going round without meeting an edge.
    layer.CloseOnto(first, 0);
    AddSquare(200.0, -1000, -1000, 1000, 1000);
    RebuildAutomaticTunnels(doc);
    EXPECT_TRUE(doc.tunnels.empty());

    Select({4});
    doc.PushUndo();
    // The depth is taken after a push, so the check below compares against a stack that is not
    // empty.
    const size_t undoDepth = doc.undoStack.size();
    const TunnelToolResult r = ApplyTunnelTool(doc);
    EXPECT_EQ(r.outcome, TunnelToolOutcome::kRefused);
    EXPECT_EQ(r.message,
              "Could not find where the track enters the raised shape. The shape may cover the whole track.");
    EXPECT_EQ(doc.undoStack.size(), undoDepth);
    EXPECT_TRUE(doc.sceneryItems.empty());
}

TEST_F(TunnelTest, DeepestShapeTooLowBlocksTheOtherShape) {
    LayFiveStraights();
    AddSquare(200.0, 300, -200, 700, 200);  // high enough, but every probe lies deeper in the next
    // At (500, 0) the track is 200 mm inside the first rectangle but 600 mm inside this one, and
    // at x = 300 it is 0 against 400. The deeper shape is the one judged, and its 60 mm is under
    // the clearance.
    AddSquare(60.0, -100, -600, 1100, 600);
    RebuildAutomaticTunnels(doc);
    EXPECT_TRUE(doc.tunnels.empty());
}

TEST_F(TunnelTest, ToolStateFollowsTheSelection) {
    LayFiveStraights();
    ChainLayer(doc, 0, 500, 0).Add("24188");  // id 6, joined to nothing
    AddSquare(60.0);
    Select({3});
    ASSERT_EQ(ApplyTunnelTool(doc).outcome, TunnelToolOutcome::kPlaced);
    const int32_t manualId = doc.tunnels.at(0).id;

    // The query reports the pieces to cover only when a new tunnel could be placed; for an
    // existing tunnel the list stays empty. Usable does not promise success: piece 1 is accepted
    // here although it lies outside the square.
    struct Case {
        std::vector<int32_t> selected;
        bool usable;
        bool existing;
        std::vector<int32_t> pieceIds;
    } cases[] = {
        {{}, false, false, {}},
        {{1}, true, false, {1}},
        {{5, 1}, false, false, {}},  // not joined through selected pieces
        {{1, 6}, false, false, {}},
        {{3}, true, true, {}},
        {{2, 4}, true, true, {}},
        {{4, 5}, false, false, {}},  // part in the tunnel, part outside
    };
    for (const Case& c : cases) {
        for (Piece& p : doc.pieces.EditAll()) p.selected = false;
        for (int32_t id : c.selected) doc.FindPiece(id)->selected = true;
        const TunnelQuery q = FindSelectedTunnel(doc);
        EXPECT_EQ(q.usable, c.usable) << testing::PrintToString(c.selected);
        EXPECT_EQ(q.existing, c.existing) << testing::PrintToString(c.selected);
        EXPECT_EQ(q.pieceIds, c.pieceIds) << testing::PrintToString(c.selected);
        if (c.existing) {
            EXPECT_EQ(q.tunnelId, manualId);
            EXPECT_FALSE(q.automatic);
        }
    }
    // A chain of selected pieces joined to each other counts, in ascending order.
    doc.tunnels.clear();
    // Tunnel and portals are removed by hand, since pieces 2 to 4 would otherwise be reported as
    // an existing tunnel.
    doc.sceneryItems.clear();
    for (Piece& p : doc.pieces.EditAll()) p.selected = p.id >= 2 && p.id <= 4;
    // Storage order becomes 1, 4, 3, 2, 5, 6, so an ascending result cannot come from simply
    // reading the list in order.
    std::swap(doc.pieces[1], doc.pieces[3]);
    EXPECT_EQ(FindSelectedTunnel(doc).pieceIds, (std::vector<int32_t>{2, 3, 4}));
}

TEST_F(TunnelTest, ToolRemovesManualTunnelsAndRefusesAutomaticOnes) {
    LayFiveStraights();
    AddSquare(60.0);
    Select({3});
    ASSERT_EQ(ApplyTunnelTool(doc).outcome, TunnelToolOutcome::kPlaced);
    EXPECT_EQ(doc.undoStack.size(), 1u);
    EXPECT_EQ(doc.tunnels.at(0).covers, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(doc.sceneryItems.size(), 2u);

    // The selection is unchanged, but piece 3 is now covered by a manual tunnel, so the same call
    // removes it. Placing and removing each add one undo step.
    EXPECT_EQ(ApplyTunnelTool(doc).outcome, TunnelToolOutcome::kRemoved);
    EXPECT_TRUE(doc.tunnels.empty());
    EXPECT_TRUE(doc.sceneryItems.empty());
    EXPECT_EQ(doc.undoStack.size(), 2u);
    doc.Undo();
    EXPECT_EQ(doc.tunnels.size(), 1u);

    doc.tunnels.clear();
    doc.sceneryItems.clear();
    // 130 mm is above the 127 mm clearance, so the pass now makes an automatic tunnel over the
    // same pieces.
    doc.shapes[0].height = 130.0;
    RebuildAutomaticTunnels(doc);
    doc.redoStack.clear();
    const size_t undoDepth = doc.undoStack.size();
    const TunnelToolResult r = ApplyTunnelTool(doc);
    EXPECT_EQ(r.outcome, TunnelToolOutcome::kRefused);
    EXPECT_EQ(r.message, kTunnelAutomaticRefusal);
    EXPECT_EQ(doc.undoStack.size(), undoDepth);
    EXPECT_EQ(doc.tunnels.size(), 1u);
}

TEST_F(TunnelTest, ARefusalOfTheToolKeepsUndoAndRedoAsTheyWere) {
    struct Case {
        const char* what;
        const char* message;
    } cases[] = {
        {"not under a raised shape",
         "The selected track is not under a raised shape. Draw a polygon over it and give it a height, then try "
         "again."},
        {"a loop wholly inside the shape",
         "Could not find where the track enters the raised shape. The shape may cover the whole track."},
        {"an automatic tunnel", kTunnelAutomaticRefusal},
    };
    for (const Case& c : cases) {
        doc = LayoutDocument{};
        // Assigning a new document also dropped the level that SetUp had added.
        doc.levels.push_back(Level{});
        const std::string what = c.what;
        if (what == "a loop wholly inside the shape") {
            ChainLayer layer(doc, 0, 0, 0);
            const int32_t first = layer.Add("24130");
            for (int i = 0; i < 11; ++i) layer.Add("24130");
            layer.CloseOnto(first, 0);
            AddSquare(200.0, -1000, -1000, 1000, 1000);
        } else {
            // Without a square, as in the first case, the document has no shape at all.
            LayFiveStraights();
            if (what == "an automatic tunnel") {
                AddSquare(130.0);
                RebuildAutomaticTunnels(doc);
                ASSERT_EQ(doc.tunnels.size(), 1u);
            }
        }
        Select({3});
        // One step to undo and one to redo, as after an Undo.
        doc.PushUndo();
        doc.PushUndo();
        // Two pushes followed by one undo leave one entry on each stack, so a change to either
        // would show.
        doc.Undo();
        const LayoutDocument before = doc;
        const TunnelToolResult r = ApplyTunnelTool(doc);
        EXPECT_EQ(r.outcome, TunnelToolOutcome::kRefused) << what;
        EXPECT_EQ(r.message, c.message) << what;
        EXPECT_EQ(doc.undoStack.size(), 1u) << what;
        EXPECT_EQ(doc.redoStack.size(), 1u) << what;
        EXPECT_EQ(doc.tunnels.size(), before.tunnels.size()) << what;
        EXPECT_EQ(doc.sceneryItems.size(), before.sceneryItems.size()) << what;
        // A refused call must not use up ids either.
        EXPECT_EQ(doc.nextId, before.nextId) << what;
    }
}

TEST_F(TunnelTest, NextPieceFoundThroughBackJointOrLyingConnector) {
    LayFiveStraights();
    // The index can be reused throughout, because the steps below change fields of pieces but
    // never add, remove or reorder them.
    const PieceIndex index = IndexPiecesById(doc.pieces);
    int32_t id = -1, conn = -1;
    ASSERT_TRUE(NextPieceThroughJoint(doc.pieces, index, *doc.FindPiece(2), 1, id, conn));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(conn, 0);

    // Only the neighbour keeps the joint.
    doc.FindPiece(2)->joints[1] = Joint{};
    ASSERT_TRUE(NextPieceThroughJoint(doc.pieces, index, *doc.FindPiece(2), 1, id, conn));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(conn, 0);

    // Neither keeps it: the free connector lying on this one, facing it.
    doc.FindPiece(3)->joints[0] = Joint{};
    ASSERT_TRUE(NextPieceThroughJoint(doc.pieces, index, *doc.FindPiece(2), 1, id, conn));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(conn, 0);
    doc.FindPiece(3)->z = 41.0;  // too far above
    EXPECT_FALSE(NextPieceThroughJoint(doc.pieces, index, *doc.FindPiece(2), 1, id, conn));
    // A failed search resets both outputs to -1, so the 3 and 0 of the earlier calls do not
    // linger.
    EXPECT_EQ(id, -1);
    EXPECT_EQ(conn, -1);
}
