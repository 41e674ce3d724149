/*
 * Feeds made-up pointer events and keys to the editor and checks the document, the editor's state
 * flags and what it told its host and window, both of which record the calls made to them. A press
 * picks what to grab and captures the pointer, motion carries it along, and a release or a lost
 * pointer ends it. The document, the clipboard and the recorded calls carry over from one step to
 * the next within a test, so the order of the steps matters and loops reset what they depend on.
 * The last test calls a plain function and needs no editor.
 */
#include <cmath>

#include "ScriptedCanvas.h"
#include "catalog/HelixKit.h"

// The editing core under a scripted host and window: presses, drags, the
// rubber band, the tools and the clipboard, without any window.

TEST_F(CoreTest, PlacementRunsWithoutAWindow) {
    editor.BeginPiecePlacement("24188");
    EXPECT_TRUE(editor.placingPiece);
    EXPECT_TRUE(window.captured);
    // The motion updates the ghost and, in status field 2, the pointer's layout position. Both are
    // in millimetres, not pixels.
    editor.OnMotion(Pointer(At(100, 40)));
    EXPECT_DOUBLE_EQ(editor.ghostX, 100);
    EXPECT_EQ(host.status[2], "100 mm,  40 mm");

    editor.OnLeftDown(Pointer(At(100, 40)));
    ASSERT_EQ(doc().pieces.size(), 1u);
    EXPECT_TRUE(doc().pieces[0].selected);
    EXPECT_FALSE(editor.placingPiece);
    EXPECT_FALSE(window.captured);
    // The host counts the reports of a change, so exactly one must come from the whole placement.
    EXPECT_EQ(host.modified, 1);
    EXPECT_EQ(host.status[1], "Pieces: 1");
}

TEST_F(CoreTest, PressSelectsByModifiers) {
    const std::vector<int32_t> chain = AddChain(5);
    const int32_t loose = AddPiece("24188", 0, 300);
    // Presses land 90 mm along a piece, close to the middle of its 188.3 mm and well away from the
    // joints, so the hit piece is never in doubt.
    const auto at = [&](int32_t id) { return At(PieceById(id).x + 90, PieceById(id).y); };
    // The rows share one document without a reset, so each starts from the selection the row above
    // left. The expected ids stand in document order, not in the order of the clicks: in the fifth
    // row chain[3] was selected first but comes last.
    struct Step {
        int32_t pressed;
        const char* mods;
        std::vector<int32_t> selected;
    } steps[] = {
        {chain[1], "", {chain[1]}},
        {chain[1], "", {chain[1]}},  // a selected piece keeps the selection (to drag it)
        {chain[3], "c", {chain[1], chain[3]}},
        {chain[1], "c", {chain[3]}},
        {chain[0], "s", {chain[0], chain[1], chain[2], chain[3]}},  // path back to the last selected
        {chain[3], "s", {chain[0], chain[1], chain[2]}},            // Shift on the anchor toggles it
        {loose, "s", {chain[0], chain[1], chain[2], loose}},        // not joined: toggled alone
        {chain[4], "", {chain[4]}},
    };
    // There is no motion between press and release, so a press that prepares a move must leave
    // nothing pending after the release.
    for (const Step& step : steps) {
        Press(at(step.pressed), step.mods);
        Release(at(step.pressed));
        EXPECT_EQ(SelectedIds(), step.selected) << step.pressed << " " << step.mods;
        EXPECT_TRUE(editor.movePending == false);
    }
    // Without an earlier selection there is no piece to draw a path from.
    doc().ClearSelection();
    Press(at(chain[2]), "s");
    EXPECT_EQ(SelectedIds(), std::vector<int32_t>{chain[2]});  // nothing selected: Shift selects
}

// With nothing selected an Alt press selects like a plain one, but grabs no
// measurement lying over the piece; with a selection it turns, never selects.
TEST_F(CoreTest, AltPressSelectsOnlyWhenNothingIsSelected) {
    const int32_t a = AddPiece("24188", 0, 0);
    AddPiece("24188", 0, 300);
    // The measurement runs vertically through (90, 0), the point pressed below, so both it and the
    // piece lie under the pointer.
    Measurement m;
    m.id = doc().nextId++;
    m.x1 = 90;
    m.y1 = -100;
    m.x2 = 90;
    m.y2 = 100;
    doc().measurements.push_back(m);
    Press(At(90, 0), "a");
    EXPECT_EQ(editor.draggingMeasurement, 0);
    EXPECT_FALSE(editor.rotating);
    EXPECT_EQ(SelectedIds(), std::vector<int32_t>{a});
    // The Alt press leaves the piece ready to be dragged, as a plain press would.
    EXPECT_TRUE(editor.movePending);
    Release(At(90, 0));
    // This press is over the second piece, which is not selected. As a selection exists, the press
    // starts turning the first piece and leaves the selection as it is.
    Press(At(90, 300), "a");
    EXPECT_TRUE(editor.rotating);
    EXPECT_EQ(SelectedIds(), std::vector<int32_t>{a});
    Release(At(90, 300));
}

TEST_F(CoreTest, PressOnHelixOrTurntableSelectsItsGroup) {
    const int32_t helix = AddHelix(0, 600);
    const int32_t other = AddPiece("24188", 0, 0);
    // The press hits one piece of the helix, yet all four pieces that carry the helix id become
    // selected.
    Press(At(300, 600));
    Release(At(300, 600));
    EXPECT_EQ(SelectedIds().size(), 4u);
    for (const int32_t id : SelectedIds()) EXPECT_EQ(PieceById(id).helix, helix);

    const int32_t turntable = AddPiece("74861", 1500, 0);
    const int32_t spoke = AddPiece("24188", 2000, 0);
    // The spoke piece counts as part of the group because of this joint. The straight at the
    // origin has none and stays unselected.
    Join(turntable, 0, spoke, 0);
    Press(At(1500, 0));
    Release(At(1500, 0));
    EXPECT_EQ(SelectedIds(), (std::vector<int32_t>{turntable, spoke}));
    EXPECT_FALSE(PieceById(other).selected);
}

TEST_F(CoreTest, PressOnEmptySpace) {
    AddPiece("24188", 0, 0);
    doc().pieces[0].selected = true;
    // Something must be in the clipboard, or the check that the press empties it would prove
    // nothing.
    editor.CopySelection();
    // Ctrl: a pan and the place of the next label; the clipboard is emptied.
    Press(At(500, 500), "c");
    EXPECT_TRUE(editor.panning);
    EXPECT_TRUE(editor.ClipboardEmpty());
    EXPECT_TRUE(host.bridgeOffers.empty());
    EXPECT_EQ(host.labelPositions, std::vector<wxPoint>{At(500, 500)});
    Release(At(500, 500));

    // A pending bridge takes a plain press and nothing else changes.
    doc().pieces[0].selected = true;
    // The Ctrl press emptied the clipboard, so it is filled again to show that a press taken by
    // the bridge keeps it.
    editor.CopySelection();
    host.bridgePending = true;
    Press(At(500, 500));
    EXPECT_EQ(host.bridgeOffers.size(), 1u);
    EXPECT_TRUE(doc().pieces[0].selected);
    EXPECT_FALSE(editor.ClipboardEmpty());
    EXPECT_FALSE(editor.rubberBanding);

    // The bridge has used up its click, so the same press now does its ordinary work: it starts
    // the band, clears the selection and empties the clipboard.
    Press(At(500, 500));
    EXPECT_TRUE(editor.rubberBanding);
    EXPECT_FALSE(doc().pieces[0].selected);
    EXPECT_TRUE(editor.ClipboardEmpty());
}

TEST_F(CoreTest, APressOnAHitThatNamesNothingUsableChangesNothing) {
    // The radius places the press exactly on the ring, at its rightmost point.
    const double r1 = FindHelixKit(GetDefaultHelixKitId())->r1;
    struct Case {
        const char* what;
        int32_t endPiece;  // the ring's bottom R1 end piece
    } cases[] = {
        {"a helix ring whose end piece is -1", -1},
        {"a helix ring whose end piece is gone", 9999},
    };
    for (const Case& c : cases) {
        // A new document drops the helix of the case before, which would otherwise lie in the same
        // place and also be hit.
        doc() = LayoutDocument{};
        doc().EnsureDefaultLevel();
        const int32_t piece = AddPiece("24188", 0, 0);
        PieceById(piece).selected = true;
        editor.CopySelection();
        Helix helix;
        helix.id = doc().nextId++;
        helix.cx = 2000;
        helix.cy = 2000;
        helix.bottomR1 = c.endPiece;
        doc().helices.push_back(helix);
        // The host is not part of the document and keeps its offers across cases, so they are
        // cleared by hand.
        host.bridgeOffers.clear();
        // The ring is hit although its end piece cannot be found. The press must not fall through
        // to the empty-space handling, which would clear the selection, empty the clipboard and
        // start a band.
        Press(At(2000 + r1, 2000));
        EXPECT_TRUE(PieceById(piece).selected) << c.what;
        EXPECT_FALSE(editor.ClipboardEmpty()) << c.what;
        EXPECT_FALSE(editor.rubberBanding) << c.what;
        EXPECT_FALSE(window.captured) << c.what;
        EXPECT_TRUE(host.bridgeOffers.empty()) << c.what;
        Release(At(2000 + r1, 2000));
    }
}

TEST_F(CoreTest, LosingThePointerEndsEveryGrabAsItsReleaseWould) {
    // The flag says whether ending the grab reports a change. A band, a pan and a move that has
    // not begun alter nothing in the document.
    struct Case {
        const char* what;
        bool marksModified;
    } cases[] = {
        {"rubber band", false}, {"shape", true},          {"measurement", true}, {"label", true},
        {"level outline", true}, {"resize handle", true}, {"free rotation", true}, {"pending move", false},
        {"running move", true},  {"ctrl pan", false},
    };
    for (const Case& c : cases) {
        doc() = LayoutDocument{};
        doc().EnsureDefaultLevel();
        // The view offset belongs to the editor, and a new document does not reset it. Setting it
        // here gives each case the same view.
        editor.offsetX = editor.offsetY = 60.0;
        const std::string what = c.what;
        const int32_t fixed = AddPiece("24188", 0, 0);
        const int32_t loose = AddPiece("24188", 400, 0);
        wxPoint from = At(1500, 1500), to = At(1600, 1600);
        std::string mods;
        if (what == "rubber band") {
            to = At(-10, -10);  // over both pieces
        } else if (what == "shape") {
            AddShape({{1400, 1400}, {1600, 1400}, {1600, 1600}, {1400, 1600}});
        } else if (what == "measurement") {
            AddMeasurement(1400, 1500, 1700, 1500);
        } else if (what == "label") {
            Label label;
            label.id = doc().nextId++;
            // The label starts 2 mm up and left of the press, so the press falls inside it.
            label.x = 1498;
            label.y = 1498;
            doc().labels.push_back(label);
        } else if (what == "level outline") {
            // The first edge of the outline runs through the press point, and Shift is needed to
            // grab it.
            doc().levels[0].outline = {{1300, 1500}, {1700, 1500}, {1700, 1900}};
            mods = "s";
        } else if (what == "resize handle") {
            // A platform is 230 mm wide, so its right edge is at 1385 + 115 = 1500.
            AddItem("platform", 1385, 1500, true);  // its right edge handle lies at (1500, 1500)
        } else if (what == "free rotation") {
            // Free rotation needs a selection first; an Alt press without one would select
            // instead.
            PieceById(loose).selected = true;
            from = At(500, 0);
            mods = "a";
        } else if (what == "pending move" || what == "running move") {
            // The loose piece is dragged until its start lies 6 mm from the
            // fixed piece's free end: the drop snaps and joins them.
            from = At(500, 0);
            // The press takes the loose piece 100 mm from its start. With the pointer at 294 the
            // start is at 194, which is 5.7 mm from the free end at 188.3.
            to = At(294, 0);
        } else if (what == "ctrl pan") {
            mods = "c";
        }
        Press(from, mods);
        ASSERT_TRUE(window.captured) << what;
        // A pending move is a press without any motion. One drag would turn it into a running
        // move, which is the next case.
        if (what != "pending move") Drag(to, mods);
        // The count is taken after the drag, so only a report made by the loss of the pointer is
        // measured.
        const int modified = host.modified;
        editor.OnPointerLost();
        EXPECT_FALSE(window.captured) << what;
        EXPECT_EQ(host.modified > modified, c.marksModified) << what;
        EXPECT_FALSE(editor.rubberBanding || editor.draggingShape || editor.draggingMeasurement != 0 ||
                     editor.draggingLabel || editor.draggingLevelOutline || editor.resizingScenery ||
                     editor.rotating || editor.movePending || editor.movingSelection || editor.panning)
            << what;
        if (what == "rubber band") {
            EXPECT_TRUE(SelectedIds().empty()) << what;  // the band ends without selecting
        }
        if (what == "running move") {
            // The piece went from 194 to 188.3, so losing the pointer performs the snap and the
            // join of a normal drop.
            EXPECT_NEAR(PieceById(loose).x, 188.3, 1e-6) << what;
            EXPECT_EQ(PieceById(loose).joints[0].target, fixed) << what;
        }
        // The next release finds nothing stale to end: it is passed on and
        // selects nothing.
        const std::vector<int32_t> selected = SelectedIds();
        EXPECT_FALSE(Release(to)) << what;
        EXPECT_EQ(SelectedIds(), selected) << what;
    }
}

TEST_F(CoreTest, RubberBandSelectsByCentreLineAndReferencePoint) {
    const int32_t curve = AddPiece("24130", 0, 0);  // R1 30 degrees: its middle bulges to y ~ 12
    // The piece is assigned to level 2 here; the level itself is added below as a hidden one.
    const int32_t hidden = AddPiece("24188", 0, 400, 0, 2);
    Level level2 = MakeLevel(2, 0.0, false);
    doc().levels.push_back(level2);
    const int32_t item = AddItem("platform", 600, 0);
    const int32_t farItem = AddItem("platform", 900, 0);

    // Each band is tested against the curve and the platform. The platform covers x from 485 to
    // 715 and y from -30 to 30, so the fourth band overlaps it clearly and still misses its
    // reference point at (600, 0).
    struct Band {
        wxPoint from, to;
        bool curve, item;
    } bands[] = {
        {At(100, 45), At(85, 5), true, false},      // crosses the middle of the centre line
        {At(100, 45), At(85, 20), false, false},    // over the drawn width, off the centre line
        {At(590, -40), At(610, 10), false, true},   // around the item's reference point
        {At(640, -40), At(700, 20), false, false},  // over the item's body only
    };
    for (const Band& band : bands) {
        // Each band starts with nothing selected, so a flag found afterwards comes from that band.
        doc().ClearSelection();
        Press(band.from);
        Drag(band.to);
        EXPECT_TRUE(editor.rubberBanding);
        Release(band.to);
        EXPECT_FALSE(editor.rubberBanding);
        EXPECT_EQ(PieceById(curve).selected, band.curve) << band.to.x;
        EXPECT_EQ(doc().FindSceneryItem(item)->selected, band.item) << band.to.x;
    }
    // A band of 4 x 4 pixels selects nothing; its press has cleared the selection.
    PieceById(curve).selected = true;
    // The curve was selected just before, so this shows that the press alone clears, whatever the
    // size of the band.
    Press(At(2000, 2000));
    Drag(At(2004, 2004));
    Release(At(2004, 2004));
    EXPECT_FALSE(PieceById(curve).selected);

    // Pieces of a hidden level are passed over.
    Press(At(-10, 390));
    Drag(At(200, 410));
    Release(At(200, 410));
    EXPECT_FALSE(PieceById(hidden).selected);
    EXPECT_FALSE(doc().FindSceneryItem(farItem)->selected);
}

TEST_F(CoreTest, RubberBandExpandsHelicesAndEmptiesTheClipboard) {
    AddHelix(0, 0);
    AddPiece("24188", 0, 300);
    doc().pieces.back().selected = true;
    editor.CopySelection();
    // The band covers only 70 by 40 mm of the helix, yet all four pieces become selected. The
    // straight at y = 300 drops out of the selection, which makes the count exactly four.
    Press(At(-20, -20));
    Drag(At(50, 20));
    Release(At(50, 20));
    EXPECT_EQ(SelectedIds().size(), 4u);
    EXPECT_TRUE(editor.ClipboardEmpty());
}

TEST_F(CoreTest, CtrlPanHasADeadZoneAndSpacePanTakesOverTheBand) {
    Press(At(500, 500), "c");
    // Three pixels each way are still within the dead zone, so the view does not move.
    Drag(At(503, 497), "c");
    EXPECT_DOUBLE_EQ(editor.offsetX, 60);
    // Four pixels are enough, and the view then follows the full travel from the press: 60 + 4 =
    // 64, not just the part beyond the dead zone.
    Drag(At(504, 500), "c");
    EXPECT_DOUBLE_EQ(editor.offsetX, 64);
    EXPECT_EQ(window.cursor, CanvasCursor::Hand);
    Release(At(504, 500));
    EXPECT_FALSE(editor.panning);
    EXPECT_EQ(window.cursor, CanvasCursor::Default);

    Press(At(500, 500));
    Drag(At(520, 520));
    EXPECT_TRUE(editor.rubberBanding);
    // The first motion with Space held only ends the band and marks the start of the pan; the view
    // stays where it is.
    Drag(At(530, 540), " ");
    EXPECT_TRUE(editor.spacePanning);
    EXPECT_FALSE(editor.rubberBanding);
    // The travel counts from (530, 540), not from the press: 64 + 10 = 74 across and 60 + 20 = 80
    // down.
    Drag(At(540, 560), " ");
    EXPECT_DOUBLE_EQ(editor.offsetX, 74);  // the Ctrl pan left it at 64
    EXPECT_DOUBLE_EQ(editor.offsetY, 80);
    EXPECT_GT(window.panRepaints, 0);
    Release(At(540, 560));
    EXPECT_FALSE(editor.spacePanning);
}

TEST_F(CoreTest, GrabsMarkModifiedAtReleaseAndKeepAnUndoStep) {
    AddMeasurement(0, 500, 300, 500);
    const int32_t shape = AddShape({{600, 600}, {800, 600}, {800, 800}, {600, 800}});
    Label label;
    label.id = doc().nextId++;
    label.x = 1000;
    label.y = 100;
    doc().labels.push_back(label);
    Level& level = doc().levels[0];
    level.outline = {{-500, -500}, {-100, -500}, {-100, -100}};

    // The first pass presses and releases without moving. Even so each grab reports one change,
    // and the label is the one that leaves no undo step.
    struct Grab {
        const char* what;
        wxPoint at;
        const char* mods;
        bool undoStep;
    } grabs[] = {
        {"measurement", At(100, 502), "", true},
        {"shape", At(700, 700), "", true},
        {"label", At(1002, 102), "", false},
        {"level outline", At(-300, -502), "s", true},
    };
    for (const Grab& grab : grabs) {
        // Both counters grow from row to row, so each row compares with the values it started
        // from.
        const size_t undo = doc().undoStack.size();
        const int modified = host.modified;
        Press(grab.at, grab.mods);
        EXPECT_TRUE(window.captured) << grab.what;
        Release(grab.at);
        EXPECT_FALSE(window.captured) << grab.what;
        EXPECT_EQ(host.modified, modified + 1) << grab.what;
        EXPECT_EQ(doc().undoStack.size(), undo + (grab.undoStep ? 1 : 0)) << grab.what;
    }

    // Dragging moves each by the mouse travel.
    Press(At(100, 502));
    // The travel is (30, 40), which takes x1 from 0 to 30 and y2 from 500 to 540. The 2 mm between
    // the press and the line do not enter into it.
    Drag(At(130, 542));
    Release(At(130, 542));
    EXPECT_DOUBLE_EQ(doc().measurements[0].x1, 30);
    EXPECT_DOUBLE_EQ(doc().measurements[0].y2, 540);
    Press(At(700, 700));
    Drag(At(690, 720));
    Release(At(690, 720));
    // The third vertex moves by (-10, 20) with the rest, from x = 800 to 790.
    EXPECT_DOUBLE_EQ(doc().shapes[0].vertices[2].x, 790);
    EXPECT_TRUE(doc().shapes[0].selected);
    EXPECT_EQ(doc().shapes[0].id, shape);
    Press(At(1002, 102));
    Drag(At(1012, 152));
    Release(At(1012, 152));
    // The label keeps its distance of 2 mm from the pointer: 1000 + 10 = 1010, not 1012.
    EXPECT_DOUBLE_EQ(doc().labels[0].x, 1010);
    EXPECT_DOUBLE_EQ(doc().labels[0].y, 150);
    Press(At(-300, -502), "s");
    Drag(At(-290, -492), "s");
    Release(At(-290, -492));
    // Shift is needed for the press to take hold of the outline. The first corner then moves from
    // -500 to -490.
    EXPECT_DOUBLE_EQ(doc().levels[0].outline[0].x, -490);
}

TEST_F(CoreTest, ResizeByAHandleKeepsTheOppositeSide) {
    const int32_t id = AddItem("platform", 0, 0, true);
    // The reference is used through the whole drag, which works because no item is added or
    // removed after this point.
    SceneryItem& item = *doc().FindSceneryItem(id);
    // The natural size of the platform is 230 by 60. These factors make it 200 by 100, so its
    // edges lie at 100 mm and 50 mm from the centre and the handles fall on round numbers.
    item.scalex = 200.0 / 230.0;
    item.scaley = 100.0 / 60.0;
    // Hovering a handle shows its sizing cursor.
    const struct {
        wxPoint at;
        CanvasCursor cursor;
    } hovers[] = {{At(100, 50), CanvasCursor::SizeNWSE}, {At(0, 50), CanvasCursor::SizeNS},
                  {At(100, -50), CanvasCursor::SizeNESW}, {At(-100, 0), CanvasCursor::SizeWE},
                  {At(0, 0), CanvasCursor::Default}};
    // Opposite corners share a cursor along the same diagonal. The centre has no handle and shows
    // the default cursor.
    for (const auto& hover : hovers) {
        editor.OnMotion(Pointer(hover.at));
        EXPECT_EQ(window.cursor, hover.cursor) << hover.at.x << "," << hover.at.y;
    }
    // Handle 3, the right edge, dragged to 2 mm right of the left edge.
    Press(At(100, 0));
    EXPECT_TRUE(editor.resizingScenery);
    EXPECT_EQ(editor.resizeHandle, 3);
    EXPECT_EQ(doc().undoStack.size(), 1u);
    // The pointer would leave a width of 2 mm, but the size stops at 5 mm. As the left edge must
    // stay at -100, the centre moves to -97.5.
    Drag(At(-98, 0));
    EXPECT_NEAR(item.scalex * 230.0, 5.0, 1e-9);
    // An edge handle changes one direction only, so the height stays at 100.
    EXPECT_NEAR(item.scaley * 60.0, 100.0, 1e-9);
    EXPECT_NEAR(item.x - item.scalex * 115.0, -100.0, 1e-9);  // the left edge stays
    EXPECT_NEAR(item.y, 0.0, 1e-9);
    Release(At(-98, 0));
    EXPECT_FALSE(editor.resizingScenery);
    EXPECT_EQ(host.modified, 2);
}

// The first press sets the start and the second the end; no button is held in between.
TEST_F(CoreTest, MeasureToolTakesOneMeasurement) {
    doc().tool = kToolMeasure;
    Press(At(10, 10));
    EXPECT_TRUE(editor.measuring);
    editor.OnMotion(Pointer(At(10.5, 10)));
    EXPECT_EQ(window.cursor, CanvasCursor::Cross);
    // The id is compared before and after the second press, because even a measurement that is
    // dropped uses one up.
    const int32_t nextId = doc().nextId;
    Press(At(10, 10));  // under 1 mm: nothing kept, yet the tool ends as usual
    EXPECT_TRUE(doc().measurements.empty());
    EXPECT_EQ(doc().nextId, nextId + 1);
    EXPECT_EQ(doc().undoStack.size(), 1u);
    EXPECT_EQ(doc().tool, kToolNone);
    // The editor ends the tool itself, so it must tell the host to release the matching tool
    // button.
    EXPECT_EQ(host.releasedTools, std::vector<int>{kMeasureToolId});
    EXPECT_EQ(host.modified, 1);

    doc().tool = kToolMeasure;
    // The tool has ended, so it is chosen again above before this pair of presses can start a new
    // measurement.
    Press(At(0, 0));
    Press(At(300, 400));
    ASSERT_EQ(doc().measurements.size(), 1u);
    EXPECT_DOUBLE_EQ(doc().measurements[0].x2, 300);
}

TEST_F(CoreTest, PolygonToolsCloseOnTheFirstVertex) {
    // With these two levels the shape has to go on level 2 at 80, since level 3 at 200 is higher
    // but hidden.
    doc().levels.push_back(MakeLevel(2, 80.0));
    doc().levels.push_back(MakeLevel(3, 200.0, false));
    doc().tool = kToolDrawShape;
    Press(At(0, 0));
    Press(At(100, 0));
    Press(At(5, 5));  // only two vertices: this is the third
    EXPECT_EQ(editor.polygonPoints.size(), 3u);
    // With three vertices in place a polygon can be closed, so only now does the pointer count as
    // near the start.
    editor.OnMotion(Pointer(At(4, 4)));
    EXPECT_TRUE(editor.polygonNearStart);
    // The closing press is not kept as a vertex, so the shape has the three that were set before.
    Press(At(3, 3));
    ASSERT_EQ(doc().shapes.size(), 1u);
    EXPECT_EQ(doc().shapes[0].vertices.size(), 3u);
    EXPECT_EQ(doc().shapes[0].level, 2);
    EXPECT_FALSE(editor.drawingPolygon);
    EXPECT_EQ(doc().tool, kToolNone);
    EXPECT_EQ(host.releasedTools, std::vector<int>{kPolygonToolId});

    doc().tool = kToolDrawBaseboard;
    // The text is put there first so that the later check can tell clearing the field from leaving
    // it alone.
    host.status[0] = "drawing";
    // Three corners and a closing press on the first give three points. The presses go to the tool
    // even where the shape drawn before lies beneath them.
    for (const wxPoint& p : {At(0, 0), At(1000, 0), At(1000, 500), At(0, 0)}) Press(p);
    EXPECT_EQ(doc().baseboard.size(), 3u);
    EXPECT_EQ(doc().lastShapeKind, kShapeFreeForm);
    EXPECT_EQ(host.status[0], "");
    // The baseboard is no part of an undo step, so finishing it takes none:
    // the first Undo after it visibly takes back the shape drawn before.
    EXPECT_EQ(doc().undoStack.size(), 1u);
    doc().Undo();
    EXPECT_TRUE(doc().shapes.empty());
    EXPECT_EQ(doc().baseboard.size(), 3u);
}

TEST_F(CoreTest, ElevationPickOfAPieceEnd) {
    const std::vector<int32_t> chain = AddChain(2);
    const int32_t single = AddPiece("24188", 0, 300);
    // A value of 1 waits for a click on a piece end, 2 waits for the end point of the run, and 0
    // means that no pick is active.
    editor.elevationPick = 1;
    editor.elevationMode = 1;
    // A miss gives a hint and keeps the pick waiting, so the user can try again at once.
    Press(At(500, 500));
    EXPECT_EQ(host.status[0], "Elevation Wizard: no piece under cursor - try again");
    // Joined at the clicked end.
    Press(At(180, 0));
    EXPECT_EQ(LastBoxTitle(), "Elevation Wizard");
    EXPECT_NE(window.boxes.back().text.find("That end of the piece is already connected."), std::string::npos);
    EXPECT_EQ(editor.elevationPick, 1);
    // Exactly as far from both ends: end 0.
    Press(At(94.15, 300));
    EXPECT_EQ(window.calls, std::vector<std::string>{"grade " + std::to_string(single) + " 0"});
    EXPECT_EQ(editor.elevationPick, 0);
    EXPECT_TRUE(PieceById(single).selected);
    (void)chain;

    editor.elevationPick = 1;
    // In mode 1 the pick of an end was enough. Mode 2 goes on to ask for a second point and so
    // moves to pick 2.
    editor.elevationMode = 2;
    // The press is just past 188.3, so end 1 is chosen and becomes the start of the measured
    // distance.
    Press(At(190, 300));
    EXPECT_EQ(editor.elevationPick, 2);
    EXPECT_EQ(editor.elevationEnd, 1);
    EXPECT_EQ(window.cursor, CanvasCursor::Cross);
    editor.OnMotion(Pointer(At(250, 300)));
    // The distance runs from the end at 188.3 to 250, which is 61.7 and is shown as 62.
    EXPECT_EQ(host.status[0], "Distance: 62 mm  -  click to set end point");
}

TEST_F(CoreTest, ElevationTargetHeightTakesOnlyFiniteNumbers) {
    const int32_t id = AddPiece("24188", 0, 0);
    PieceById(id).z = 20.0;
    // Puts the editor straight into the second pick, starting at x = 188 and facing along the x
    // axis, without going through the first click.
    const auto pick = [&] {
        editor.elevationPick = 2;
        editor.elevationMode = 2;
        editor.elevationPieceId = id;
        editor.elevationEnd = 1;
        editor.elevationStart = ConnectorPose(188, 0, 0, 1);
    };
    pick();
    // This is only 7 mm along the track, too short for a run, so the pick goes on.
    Press(At(195, 0));
    EXPECT_EQ(host.status[0], "Elevation Wizard: click further along the track direction");
    EXPECT_EQ(editor.elevationPick, 2);

    // Number parsers commonly accept words such as nan and inf, so these need a refusal of their
    // own. Trailing letters are refused too, while spaces around a number are allowed.
    struct Answer {
        bool ok;
        const char* text;
        const char* outcome;  // a box title, a status text or the fill call
    } answers[] = {
        {false, "", "Elevation Wizard cancelled"},
        {true, "nan", "That is not a number."},
        {true, "inf", "That is not a number."},
        {true, "-Infinity", "That is not a number."},
        {true, "12abc", "That is not a number."},
        {true, " 120.5 ", "fill"},
    };
    for (const Answer& answer : answers) {
        // Each answer ends the pick, including a cancelled one, so the state is set up again for
        // every row.
        pick();
        window.boxes.clear();
        window.calls.clear();
        // The answer must be queued before the press, because the question is asked while the
        // press is being handled.
        window.textAnswers.push_back({answer.ok, answer.text});
        // Only the part along the track counts: 488 - 188 = 300. The 40 mm to the side would make
        // the direct distance about 302.7.
        Press(At(488, 40));
        EXPECT_EQ(editor.elevationPick, 0) << answer.text;
        ASSERT_FALSE(window.boxes.empty());
        EXPECT_EQ(window.boxes.front().title, "Elevation Wizard - Target Height");
        EXPECT_EQ(window.boxes.front().text,
                  "Run distance: 300 mm\nStarting height: 20.0 mm\n\nWhat height should the far end reach?|70.0");
        const std::string outcome = answer.outcome;
        if (outcome == "fill") {
            // The call carries the piece, its end, the run length and the height. The spaces typed
            // around 120.5 are gone.
            EXPECT_EQ(window.calls, std::vector<std::string>{"fill " + std::to_string(id) + " 1 300 120.500000"});
        } else if (outcome == "That is not a number.") {
            EXPECT_EQ(window.boxes.back().text, outcome) << answer.text;
            EXPECT_TRUE(window.calls.empty()) << answer.text;
        } else {
            EXPECT_EQ(host.status[0], outcome);
        }
    }
}

TEST_F(CoreTest, DoubleClickExtendsAFreeEnd) {
    const int32_t bumper = AddPiece("24977", 0, 0);
    // The result tells whether the double-click was used. Here the buffer stop's free end gets
    // another piece of the same article, joined from both sides.
    ASSERT_TRUE(editor.OnLeftDClick(Pointer(At(20, 0))));
    ASSERT_EQ(doc().pieces.size(), 2u);
    const Piece& added = doc().pieces[1];
    EXPECT_EQ(added.article, "24977");
    EXPECT_EQ(added.joints[0].target, bumper);
    EXPECT_EQ(PieceById(bumper).joints[0].target, added.id);
    EXPECT_TRUE(added.selected);
    EXPECT_EQ(host.status[1], "Pieces: 2");
    // The press that follows a double-click that extended track is ignored.
    EXPECT_TRUE(editor.skipNextLeftDown);
    // The flag swallows exactly one press: no band starts, and the flag is cleared again for the
    // next one.
    Press(At(500, 500));
    EXPECT_FALSE(editor.rubberBanding);
    EXPECT_FALSE(editor.skipNextLeftDown);

    const std::vector<int32_t> chain = AddChain(3, 600);
    const size_t pieces = doc().pieces.size();
    // The middle piece spans 188.3 to 376.6, so the click hits it. It has no free end to extend,
    // yet the double-click still counts as used.
    EXPECT_TRUE(editor.OnLeftDClick(Pointer(At(280, 600))));  // both ends joined
    EXPECT_EQ(doc().pieces.size(), pieces);
    // A piece that belongs to a helix is not extended this way, so the double-click is passed on.
    PieceById(chain[1]).helix = 9;
    EXPECT_FALSE(editor.OnLeftDClick(Pointer(At(280, 600))));
    EXPECT_FALSE(editor.OnLeftDClick(Pointer(At(2000, 2000))));
    // With Alt held the double-click is passed on even over a piece.
    EXPECT_FALSE(editor.OnLeftDClick(Pointer(At(90, 600), false, "a")));

    const int32_t shape = AddShape({{3000, 0}, {3100, 0}, {3100, 100}});
    const int32_t item = AddItem("platform", 4000, 0);
    // The point is inside the triangle, since 20 is below its slanted side, which is at 80 there.
    editor.OnLeftDClick(Pointer(At(3080, 20)));
    editor.OnLeftDClick(Pointer(At(4000, 0)));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"shape " + std::to_string(shape), "resize " + std::to_string(item)}));
}

TEST_F(CoreTest, HitTestLevelOutlineByPixelsOnTheHighestDeck) {
    doc().levels[0].outline = {{0, 0}, {1000, 0}, {1000, 1000}};
    Level upper = MakeLevel(2, 80.0);
    // Both outlines share the edge along y = 0, so a hit there has to choose between the levels.
    // Only the first has an edge along x = 1000.
    upper.outline = {{0, 0}, {1000, 0}, {0, 1000}};
    doc().levels.push_back(upper);
    // This level and the next lie higher than the others. One is hidden and the other has too few
    // points for an area, so neither may win.
    Level hidden = MakeLevel(3, 200.0, false);
    hidden.outline = upper.outline;
    doc().levels.push_back(hidden);
    Level twoPoints = MakeLevel(4, 300.0);
    twoPoints.outline = {{0, 0}, {1000, 0}};
    doc().levels.push_back(twoPoints);

    editor.zoom = 0.4;
    editor.offsetX = editor.offsetY = 60;
    // The zoom changes during the test, so points go through the editor's current view each time.
    const auto pixel = [&](double x, double y) { return editor.View().ToPixel(Point2d{x, y}); };
    // At zoom 0.4 the 19 mm are 7.6 pixels, which is a hit, and level 2 wins as the higher one.
    EXPECT_EQ(editor.HitTestLevelOutline(pixel(500, 19)), 2);
    EXPECT_EQ(editor.HitTestLevelOutline(pixel(1019, 500)), 1);
    editor.zoom = 2.0;
    // The same 19 mm are 38 pixels at zoom 2 and miss. The 3 mm tried next are 6 pixels and hit,
    // so the reach is fixed on the screen and not in the layout.
    EXPECT_EQ(editor.HitTestLevelOutline(pixel(500, 19)), -1);
    EXPECT_EQ(editor.HitTestLevelOutline(pixel(500, 3)), 2);
}

TEST_F(CoreTest, ClipboardCopiesAndPastesWithNewIds) {
    const std::vector<int32_t> chain = AddChain(3);
    // The fourth piece starts at three times 188.3 and is joined but not selected, so the copied
    // chain has a joint leading out of it.
    const int32_t outside = AddPiece("24188", 564.9, 0);
    Join(chain[2], 1, outside, 0);
    for (const int32_t id : chain) PieceById(id).selected = true;
    editor.CopySelection();
    doc().ClearSelection();
    editor.CopySelection();  // nothing selected: the clipboard keeps its chain
    ASSERT_EQ(editor.clipPieces.size(), 3u);

    editor.Paste(At(1000, 1000));
    editor.Paste(At(1000, 2000));
    ASSERT_EQ(doc().pieces.size(), 10u);
    EXPECT_EQ(doc().undoStack.size(), 2u);
    // Four pieces were there before, so the first paste fills places 4 to 6 and the second 7 to 9.
    for (int copy = 0; copy < 2; ++copy) {
        const Piece& a = doc().pieces[4 + 3 * copy];
        const Piece& b = doc().pieces[5 + 3 * copy];
        const Piece& c = doc().pieces[6 + 3 * copy];
        EXPECT_EQ(a.joints[0].target, -1);
        EXPECT_EQ(a.joints[1].target, b.id);
        // The joints inside each copy point to that copy's own new ids, not to the original chain
        // or to the other copy.
        EXPECT_EQ(b.joints[1].target, c.id);
        EXPECT_EQ(c.joints[1].target, -1);  // the piece outside the copy is not joined
        // The chain's positions 0, 188.3 and 376.6 have their mean at the middle piece, so that
        // piece lands on the paste point.
        EXPECT_NEAR(b.x, 1000.0, 1e-9);     // centred on the point
        EXPECT_EQ(c.selected, copy == 1);  // the last paste is the selection
    }
    EXPECT_FALSE(PieceById(chain[0]).selected);
    // Each paste is its own undo step, so only the last three pieces go.
    doc().Undo();
    EXPECT_EQ(doc().pieces.size(), 7u);
}

TEST_F(CoreTest, ClipboardShapeAndPieces) {
    const int32_t piece = AddPiece("24188", 0, 0);
    const int32_t shape = AddShape({{1000, 0}, {1100, 0}, {1100, 100}, {1000, 100}});
    PieceById(piece).selected = true;
    editor.CopySelection();
    // Copying a shape after the pieces adds to the clipboard and does not replace them.
    editor.OnCopyShape(shape);
    editor.Paste(At(0, 0));
    ASSERT_EQ(doc().pieces.size(), 2u);
    ASSERT_EQ(doc().shapes.size(), 2u);
    // Centre: the mean of the piece position and the four vertices, (840, 40).
    EXPECT_NEAR(doc().pieces[1].x, -840.0, 1e-9);
    EXPECT_NEAR(doc().shapes[1].vertices[0].x, 160.0, 1e-9);
    EXPECT_TRUE(doc().shapes[1].selected);

    // A shape copied first, then pieces: the pieces alone.
    editor.OnCopyShape(shape);
    doc().ClearSelection();
    PieceById(piece).selected = true;
    // Copying pieces starts a new clipboard and drops the shape, so the order of the two copy
    // calls decides what is pasted.
    editor.CopySelection();
    editor.Paste(At(500, 500));
    EXPECT_EQ(doc().shapes.size(), 2u);
    EXPECT_EQ(doc().pieces.size(), 3u);
}

TEST_F(CoreTest, CopyAndPasteKeysWorkAsTheMenusDo) {
    struct Case {
        const char* what;
        bool pointerOver;
        Point2d pastedCentre;  // layout point of the pasted records' centre
    } cases[] = {
        // The scripted window is 1400 x 900 pixels; its centre (700, 450) is
        // the layout point (640, 390).
        {"pointer over the canvas", true, {300, 200}},
        {"pointer elsewhere", false, {640, 390}},
    };
    for (const Case& c : cases) {
        doc() = LayoutDocument{};
        doc().EnsureDefaultLevel();
        // The clipboard belongs to the editor and outlives the document, so it is emptied by hand
        // for each case.
        editor.clipPieces.clear();
        editor.clipScenery.clear();
        editor.clipHasShape = false;
        const int32_t piece = AddPiece("24188", 0, 0);
        AddItem("platform", 100, 0, true);
        const int32_t shape = AddShape({{0, -100}, {100, -100}, {100, 100}, {0, 100}}, true);
        PieceById(piece).selected = true;
        // One key press takes the selected piece, item and shape together.
        editor.OnCopyKey();
        ASSERT_EQ(editor.clipPieces.size(), 1u) << c.what;
        ASSERT_EQ(editor.clipScenery.size(), 1u) << c.what;
        ASSERT_TRUE(editor.clipHasShape) << c.what;
        EXPECT_EQ(editor.clipShape.id, shape) << c.what;

        // The clipboard's centre is the mean of the piece, the item and the
        // four vertices: (50, 0).
        editor.OnPasteKey(c.pointerOver ? std::optional<wxPoint>(At(300, 200)) : std::nullopt);
        ASSERT_EQ(doc().pieces.size(), 2u) << c.what;
        EXPECT_NEAR(doc().pieces[1].x, c.pastedCentre.x - 50.0, 1e-9) << c.what;
        EXPECT_NEAR(doc().pieces[1].y, c.pastedCentre.y, 1e-9) << c.what;
        EXPECT_EQ(doc().sceneryItems.size(), 2u) << c.what;
        EXPECT_EQ(doc().shapes.size(), 2u) << c.what;
        // Three kinds of object are pasted, but a single undo must take them all back.
        EXPECT_EQ(doc().undoStack.size(), 1u) << c.what;
    }
    // With nothing in the clipboard the key changes nothing.
    editor.clipPieces.clear();
    editor.clipScenery.clear();
    editor.clipHasShape = false;
    editor.OnPasteKey(std::nullopt);
    // The counts are those left by the second case, so an empty paste adds no objects and no undo
    // step.
    EXPECT_EQ(doc().pieces.size(), 2u);
    EXPECT_EQ(doc().undoStack.size(), 1u);
}

TEST_F(CoreTest, PastedHelixPiecesBelongToNoHelix) {
    AddHelix(0, 0);
    for (Piece& p : doc().pieces.EditAll()) p.selected = true;
    editor.CopySelection();
    editor.Paste(At(3000, 3000));
    ASSERT_EQ(doc().pieces.size(), 8u);
    // The four originals come first, so places 4 to 7 hold the copies. A copied helix id would tie
    // them to the original helix.
    for (size_t i = 4; i < 8; ++i) EXPECT_EQ(doc().pieces[i].helix, -1);
    // The copies can be moved on their own: no helix guard stops them.
    doc().ClearSelection();
    Press(At(3300 - 300, 3000));
    Drag(At(3100, 3100));
    // Both checks are needed: no message box appeared, and the drag really became a move.
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_TRUE(editor.movingSelection);
}

TEST_F(CoreTest, StatusShowsThePointerInTheDisplayUnit) {
    const struct {
        int32_t units;
        const char* text;
    } cases[] = {{kUnitMillimetres, "254 mm,  -127 mm"}, {kUnitCentimetres, "25.4 cm,  -12.7 cm"},
                 {kUnitInches, "10.00 in,  -5.00 in"}};
    for (const auto& c : cases) {
        doc().units = c.units;
        // At actual size with an offset of 60 pixels this is the layout point (254, -127), chosen
        // because it is exactly 10 and -5 inches.
        editor.OnMotion(Pointer(wxPoint(60 + 254, 60 - 127)));
        EXPECT_EQ(host.status[2], c.text);
    }
}

// One piece can end its grade, two can have the gap between them filled, and three or more can
// only be copied. A flag that does not fit the number of pieces is ignored, as autofill and flex
// are in the first row.
TEST(PieceMenuItemsTest, OffersTheToolsOnlyWhereTheyApply) {
    struct Case {
        size_t selected;
        bool graded, autofill, flex;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {1, false, true, true, {"Copy"}},
        {1, true, false, false, {"End Grade", "Copy"}},
        {2, true, true, true, {"Autofill Gap...", "Fill with Flex Track", "Copy"}},
        {2, false, false, true, {"Fill with Flex Track", "Copy"}},
        {3, true, true, true, {"Copy"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        // The labels are compared as a whole list, so their order in the menu is checked along
        // with their presence.
        for (const CanvasMenuItem& item : PieceMenuItems(c.selected, c.graded, c.autofill, c.flex))
            labels.push_back(item.label.ToStdString());
        EXPECT_EQ(labels, c.labels) << c.selected << " selected";
    }
}
