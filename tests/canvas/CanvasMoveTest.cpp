/*
 * Drives a canvas editor through scripted presses, drags and releases, then checks the layout
 * document, the editor's flags and the message boxes it raised. For track, a press only prepares a
 * move; the first drag that goes far enough runs the checks that may refuse it, cuts joints to
 * track left behind and starts shifting. Later drags look for a snap, and the release settles
 * snaps, joins and flex track. The tests share one document through doc(), so a loop over cases
 * has to reset it first.
 */
#include <cmath>

#include "ScriptedCanvas.h"

// Moving the selection: guards, cutting, the live snap, the drop and the flex refit.

namespace {

// Holds copies, so later edits to the document cannot change what is compared. Of the undo history
// the depth is enough to reveal an added step.
struct Snapshot {
    std::vector<Piece> pieces;
    std::vector<SceneryItem> items;
    std::vector<Helix> helices;
    size_t undo = 0;
};

Snapshot Take(const LayoutDocument& doc) {
    return Snapshot{doc.pieces, doc.sceneryItems, doc.helices, doc.undoStack.size()};
}

// Compares coordinates without a tolerance, since a move that never began leaves no rounding to
// excuse. Selection flags are left out because a press may change them.
void ExpectUnchanged(const Snapshot& before, const LayoutDocument& doc, const std::string& what) {
    // The loop indexes the old pieces by the new count, so a different count has to stop here.
    // ASSERT_EQ leaves only this helper; the calling test carries on.
    ASSERT_EQ(before.pieces.size(), doc.pieces.size()) << what;
    for (size_t i = 0; i < doc.pieces.size(); ++i) {
        EXPECT_EQ(before.pieces[i].x, doc.pieces[i].x) << what;
        EXPECT_EQ(before.pieces[i].y, doc.pieces[i].y) << what;
        EXPECT_EQ(before.pieces[i].joints, doc.pieces[i].joints) << what;
    }
    for (size_t i = 0; i < doc.sceneryItems.size(); ++i) EXPECT_EQ(before.items[i].x, doc.sceneryItems[i].x) << what;
    for (size_t i = 0; i < doc.helices.size(); ++i) EXPECT_EQ(before.helices[i].cx, doc.helices[i].cx) << what;
    EXPECT_EQ(before.undo, doc.undoStack.size()) << what;
}

// With no arc section it returns 1e18, so a straight flex passes any lower limit on the radius.
double ArcRadiusMin(const Piece& piece) {
    double r = 1e18;
    for (const FlexSection& s : piece.flex)
        if (s.arc) r = std::min(r, s.r);
    return r;
}

}  // namespace

TEST_F(CoreTest, AShortPressMovesAndCutsNothing) {
    const std::vector<int32_t> chain = AddChain(3);
    const Snapshot before = Take(doc());
    // The straights are 188.3 mm long, so the middle one runs from 188.3 to 376.6 and is the one
    // pressed.
    Press(At(280, 0));
    Drag(At(282, 2));  // 8 squared pixels: not yet a move
    Release(At(282, 2));
    EXPECT_FALSE(editor.movingSelection);
    ExpectUnchanged(before, doc(), "short press");
    EXPECT_TRUE(PieceById(chain[1]).selected);
}

TEST_F(CoreTest, MoveGuardsRefuseAndLeaveNothingHalfOpen) {
    const char* tunnelText = "Selection includes tunnel track or portals. Remove the tunnel first, then move.";
    // The field what both labels failures and picks the set-up branch below, so a renamed row
    // lands in the final else unless its branch is renamed too.
    struct Guard {
        const char* what;
        const char* title;
        const char* text;
    } guards[] = {
        {"three of four helix pieces", "Helix partially selected",
         "Selection contains part of a helix. Either select the whole helix (click any of its stubs) or exclude it "
         "from the selection before moving."},
        {"tunnel track", "Tunnel is locked", tunnelText},
        {"a tunnel portal", "Tunnel is locked", tunnelText},
        {"graded track, answered No", "Move",
         "Selection includes graded pieces. Moving will break joints and leave the chain's elevation "
         "inconsistent.\n\nMove anyway? (This warning will not appear again this session.)"},
    };
    for (const Guard& guard : guards) {
        // A tunnel, helix or grade left from the row before could raise the wrong box.
        doc() = LayoutDocument{};
        doc().EnsureDefaultLevel();
        window.boxes.clear();
        const std::vector<int32_t> chain = AddChain(2);
        const std::string what = guard.what;
        if (what == "three of four helix pieces") {
            AddHelix(0, 500);
            // The chain holds indices 0 and 1, so this selects three of the helix's four pieces
            // and leaves index 5 out.
            for (size_t i = 2; i < 5; ++i) doc().pieces[i].selected = true;
        } else if (what == "tunnel track") {
            Tunnel tunnel;
            tunnel.id = doc().nextId++;
            tunnel.covers = {chain[0]};
            doc().tunnels.push_back(tunnel);
        } else if (what == "a tunnel portal") {
            Tunnel tunnel;
            tunnel.id = doc().nextId++;
            // The tunnel covers no track here, so the selected portal alone has to cause the
            // refusal.
            tunnel.portalA = AddItem("tunnel_portal_single", 900, 900, true);
            doc().tunnels.push_back(tunnel);
        } else {
            PieceById(chain[0]).grade = 2.0;
        }
        PieceById(chain[0]).selected = true;
        const Snapshot before = Take(doc());
        Press(At(90, 0));
        EXPECT_TRUE(window.captured) << what;
        Drag(At(150, 60));
        // This drag comes after the refusal and must not ask again, hence exactly one box.
        Drag(At(200, 100));
        ASSERT_EQ(window.boxes.size(), 1u) << what;
        EXPECT_EQ(window.boxes[0].title, guard.title);
        EXPECT_EQ(window.boxes[0].text, guard.text);
        // The std::string makes this compare text; two char pointers would compare addresses.
        EXPECT_EQ(window.boxes[0].noByDefault, guard.title == std::string("Move"));
        EXPECT_FALSE(editor.movePending) << what;
        EXPECT_FALSE(editor.movingSelection) << what;
        EXPECT_FALSE(window.captured) << what;
        Release(At(200, 100));
        ExpectUnchanged(before, doc(), what);
        // The next press works as usual.
        Press(At(2000, 2000));
        EXPECT_TRUE(editor.rubberBanding) << what;
        Release(At(2000, 2000));
    }
}

// Attempt 0 has no queued answer and counts as No, so y stays 0. Attempt 1 gets Yes and ends at
// 100; attempt 2 asks nothing and ends at 200. That makes two boxes and two undo steps.
TEST_F(CoreTest, GradedMoveAskedUntilAnsweredYes) {
    const int32_t id = AddPiece("24188", 0, 0);
    PieceById(id).grade = 1.5;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt == 1) window.yesNoAnswers.push_back(true);
        const size_t boxes = window.boxes.size();
        const double y = PieceById(id).y;
        Press(At(90, y));
        Drag(At(90, y + 50));
        EXPECT_EQ(window.boxes.size(), boxes + (attempt < 2 ? 1 : 0)) << attempt;
        EXPECT_EQ(editor.movingSelection, attempt > 0) << attempt;
        // After Yes the move holds the pointer again, so the release drops it.
        EXPECT_EQ(window.captured, attempt > 0) << attempt;
        Drag(At(90, y + 100));
        Release(At(90, y + 100));
    }
    EXPECT_TRUE(CanvasEditor::gradedMoveWarned);
    EXPECT_NEAR(PieceById(id).y, 200.0, 1e-9);
    EXPECT_EQ(doc().undoStack.size(), 2u);
}

// A Yes clicked with the mouse takes the button's release: the canvas sees
// the button up at the next motion and ends the move there, as a release would.
TEST_F(CoreTest, AMoveWhoseReleaseWentToTheBoxEndsAtTheNextMotion) {
    const std::vector<int32_t> chain = AddChain(2);
    PieceById(chain[1]).grade = 1.0;
    window.yesNoAnswers.push_back(true);
    Press(At(280, 0));
    Drag(At(280, 50));
    ASSERT_EQ(window.boxes.size(), 1u);
    ASSERT_TRUE(editor.movingSelection);
    // The position must not count as a last step of the drag, so y stays at 50 and not 600. The
    // result is true because this motion ends a move; the idle motion below returns false.
    EXPECT_TRUE(editor.OnMotion(Pointer(At(600, 600))));  // the button is up now
    EXPECT_FALSE(editor.movingSelection);
    EXPECT_FALSE(window.captured);
    EXPECT_NEAR(PieceById(chain[1]).y, 50.0, 1e-9);  // where the drag had taken it
    EXPECT_EQ(PieceById(chain[0]).joints[1].target, -1);
    EXPECT_EQ(doc().undoStack.size(), 1u);
    EXPECT_EQ(host.modified, 1);
    // Further motion moves nothing, and the next press works as usual.
    EXPECT_FALSE(editor.OnMotion(Pointer(At(700, 700))));
    EXPECT_NEAR(PieceById(chain[1]).y, 50.0, 1e-9);
    Press(At(2000, 2000));
    EXPECT_TRUE(editor.rubberBanding);
    Release(At(2000, 2000));
}

TEST_F(CoreTest, AWholeHelixMovesWithItsCentreAndOneUndoTakesItBack) {
    const int32_t helix = AddHelix(0, 0);
    // Helix track in a tunnel does not lock the move of the whole helix.
    Tunnel tunnel;
    tunnel.id = doc().nextId++;
    tunnel.covers = {doc().pieces[1].id};
    doc().tunnels.push_back(tunnel);
    const int32_t item = AddItem("platform", 0, 400);
    Press(At(90, 0));
    doc().FindSceneryItem(item)->selected = true;  // selected after the press: stays put
    Drag(At(90, 50));
    Drag(At(140, 100));
    Release(At(140, 100));
    EXPECT_TRUE(window.boxes.empty());
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(doc().pieces[i].y, 100.0, 1e-9);
    EXPECT_NEAR(doc().helices[0].cx, 50.0, 1e-9);
    EXPECT_EQ(doc().helices[0].id, helix);
    EXPECT_NEAR(doc().FindSceneryItem(item)->y, 400.0, 1e-9);
    // One step has to restore both the track and the helix record, which stores its centre
    // separately.
    doc().Undo();
    EXPECT_NEAR(doc().pieces[0].y, 0.0, 1e-9);
    EXPECT_NEAR(doc().helices[0].cx, 0.0, 1e-9);
}

TEST_F(CoreTest, AMoveCutsLooseSnapsAndJoinsTouchingEnds) {
    const int32_t a = AddPiece("24188", 0, 0);
    const int32_t b = AddPiece("24188", 188.3 + 20.0, 0, 10.0);  // 20 mm off a's end, turned
    const int32_t left = AddPiece("24188", 188.3 + 20.0, 300);
    // The two ends lie far apart, so this joint exists only as data. Cutting it shows that the cut
    // follows the joint records and not the distance.
    Join(b, 0, left, 1);
    const int32_t c = AddPiece("24188", 1000.0 + 188.3 + 3.9 + 20.0, 0);
    const int32_t d = AddPiece("24188", 1000.0, 0);
    const int32_t e = AddPiece("24188", 2000.0 + 188.3 + 4.0 + 20.0, 0);
    const int32_t f = AddPiece("24188", 2000.0, 0);
    const int32_t item = AddItem("platform", 600, 600, true);
    for (const int32_t id : {b, c, e}) PieceById(id).selected = true;

    // Grab b, go and come back: the group ends where it began, 20 mm from a.
    const wxPoint grab = At(250, 8);
    Press(grab);
    // Ten pixels are enough to start the move. Returning to the grab point afterwards cancels the
    // shift, so the snap distance can be read from the starting coordinates.
    Drag(wxPoint(grab.x + 10, grab.y));
    EXPECT_TRUE(editor.movingSelection);
    EXPECT_EQ(PieceById(left).joints[1].target, -1);  // cut from the rest at the start
    EXPECT_EQ(PieceById(b).joints[0].target, -1);
    Drag(grab);
    EXPECT_TRUE(editor.dragSnap.found);
    EXPECT_EQ(editor.dragSnapPieceId, b);
    EXPECT_EQ(editor.dragSnap.targetPiece, a);
    EXPECT_FALSE(Release(grab));  // passed on

    const Piece& snapped = PieceById(b);
    // The start of b lands on a's end and its heading goes from 10 to 0. That turn of -10 applies
    // to the whole group, which is why c, placed at heading 0, ends at -10.
    EXPECT_NEAR(snapped.x, 188.3, 1e-9);
    EXPECT_NEAR(snapped.y, 0.0, 1e-9);
    EXPECT_NEAR(snapped.heading, 0.0, 1e-9);
    EXPECT_EQ(snapped.joints[0], (Joint{a, 1}));
    EXPECT_EQ(PieceById(a).joints[1], (Joint{b, 0}));
    // The rest of the group turned and shifted with it; the item did not.
    EXPECT_NEAR(PieceById(c).heading, -10.0, 1e-9);
    EXPECT_NEAR(doc().FindSceneryItem(item)->x, 600.0, 1e-9);
    EXPECT_EQ(host.modified, 1);
    EXPECT_EQ(doc().undoStack.size(), 1u);
    (void)d;
    (void)e;
    (void)f;
}

// The snap turns the whole group, helices included, and the group takes the
// height of the piece it joined; helix track keeps its own height.
TEST_F(CoreTest, ASnappedDropTurnsHelicesAndRaisesTheRest) {
    const int32_t a = AddPiece("24188", 0, 0);
    PieceById(a).z = 30.0;
    const int32_t b = AddPiece("24188", 188.3 + 20.0, 0, 10.0);
    const int32_t c = AddPiece("24188", 0, -1000);
    const int32_t helix = AddHelix(0, 1000);
    // Leaves a out as the fixed target, whose height of 30 the group should take.
    for (Piece& piece : doc().pieces.EditAll()) piece.selected = piece.id != a;
    const wxPoint grab = At(250, 8);
    Press(grab);
    Drag(wxPoint(grab.x + 10, grab.y));
    Drag(grab);
    ASSERT_TRUE(editor.dragSnap.found);
    EXPECT_EQ(editor.dragSnapPieceId, b);
    Release(grab);

    EXPECT_EQ(PieceById(b).joints[0], (Joint{a, 1}));
    EXPECT_NEAR(PieceById(b).z, 30.0, 1e-9);
    EXPECT_NEAR(PieceById(c).z, 30.0, 1e-9);
    const Helix& turned = doc().helices[0];
    ASSERT_EQ(turned.id, helix);
    EXPECT_NEAR(turned.heading, -10.0, 1e-9);  // unfolded
    // The centre turned by -10 degrees about b's place before the snap and
    // shifted with b onto a's end.
    const double t = -10.0 * M_PI / 180.0;
    // Seen from the pivot at x = 208.3 the centre is (-208.3, 1000). Turned by -10 degrees that is
    // about (-31.5, 1021.0), and adding b's new x of 188.3 gives about (156.8, 1021.0).
    const double rx = 0.0 - (188.3 + 20.0);
    const double ry = 1000.0;
    EXPECT_NEAR(turned.cx, rx * std::cos(t) - ry * std::sin(t) + 188.3, 1e-9);
    EXPECT_NEAR(turned.cy, rx * std::sin(t) + ry * std::cos(t), 1e-9);
    for (const Piece& piece : doc().pieces) {
        if (piece.helix != helix) continue;
        EXPECT_NEAR(piece.z, 0.0, 1e-9) << piece.id;
        EXPECT_NEAR(piece.heading, -10.0, 1e-9) << piece.id;
    }
}

TEST_F(CoreTest, TouchingEndsJoinBelowFourMillimetres) {
    const int32_t a = AddPiece("24188", 0, 0);
    const int32_t b = AddPiece("24188", 188.3 + 20.0, 0);
    // The offsets of b, c and e all include the 20 mm that b's snap takes away. Afterwards c is
    // 3.9 mm from d's end and joins, while e is 4.1 mm from f's end and stays open. All headings
    // are 0, so the snap shifts the group without turning it.
    const int32_t c = AddPiece("24188", 1000.0 + 188.3 + 3.9 + 20.0, 0);
    const int32_t d = AddPiece("24188", 1000.0, 0);
    const int32_t e = AddPiece("24188", 2000.0 + 188.3 + 4.1 + 20.0, 0);
    const int32_t f = AddPiece("24188", 2000.0, 0);
    for (const int32_t id : {b, c, e}) PieceById(id).selected = true;
    const wxPoint grab = At(250, 0);
    Press(grab);
    Drag(wxPoint(grab.x + 10, grab.y));
    Drag(grab);
    Release(grab);
    EXPECT_EQ(PieceById(b).joints[0], (Joint{a, 1}));
    EXPECT_EQ(PieceById(c).joints[0], (Joint{d, 1}));
    EXPECT_EQ(PieceById(d).joints[1], (Joint{c, 0}));
    EXPECT_EQ(PieceById(e).joints[0].target, -1);
    EXPECT_EQ(PieceById(f).joints[1].target, -1);
}

TEST_F(CoreTest, WithSnappingOffJointsAreCutAndNothingJoins) {
    doc().snapToConnectors = false;
    const std::vector<int32_t> chain = AddChain(2);
    const int32_t near = AddPiece("24188", 188.3 * 2 + 30.0, 0);
    Join(chain[1], 1, near, 0);
    PieceById(near).joints[0] = Joint{chain[1], 1};
    Press(At(280, 0));
    Drag(At(280, 20));
    // Leaves chain[1] at x = 189.3, 1 mm from the end of chain[0]. That is within joining
    // distance, so only the switched-off setting keeps the ends apart.
    Drag(At(281, 0));
    Release(At(281, 0));
    EXPECT_FALSE(editor.dragSnap.found);
    EXPECT_EQ(PieceById(chain[1]).joints[0].target, -1);
    EXPECT_EQ(PieceById(chain[0]).joints[1].target, -1);
    EXPECT_EQ(PieceById(chain[1]).joints[1].target, -1);
}

TEST_F(CoreTest, SceneryGrabMovesAtOnceWithoutUndo) {
    const int32_t item = AddItem("platform", 0, 0);
    Press(At(10, 0));
    EXPECT_TRUE(editor.movingSelection);
    // A step of (2, 1) is 5 squared pixels, less than the 8 that left track lying still, yet the
    // item already follows.
    Drag(At(12, 1));
    EXPECT_NEAR(doc().FindSceneryItem(item)->x, 2.0, 1e-9);
    Release(At(12, 1));
    EXPECT_TRUE(doc().undoStack.empty());
    EXPECT_EQ(host.modified, 1);
}

// K track: a 180 mm straight a, the 900 mm flex joined to its end and a
// straight b joined to the flex's far end; b is dragged.
class FlexRefitTest : public CoreTest {
protected:
    // Also called by hand for each refit case, so it has to set all three ids anew.
    void SetUp() override {
        a = AddPiece("2200", 0, 0);
        flex = AddPiece("2205", 180, 0);
        b = AddPiece("2200", 1080, 0);
        // A single straight section that exactly spans the gap from a's end at 180 to b's start at
        // 1080.
        PieceById(flex).flex = {FlexSection{false, 900.0, 0.0, 0.0}};
        Join(a, 1, flex, 0);
        Join(flex, 1, b, 0);
        PieceById(b).selected = true;
    }
    int32_t a = -1, flex = -1, b = -1;
};

TEST_F(FlexRefitTest, FlexFollowsWhileItFitsThenIsCutFromTheDraggedSide) {
    Press(At(1170, 0));
    // Takes b's start to (1060, 40), about 881 mm from a's end, so 900 mm of flex can still reach
    // it with a bend.
    Drag(At(1150, 40));
    EXPECT_EQ(PieceById(flex).joints[1], (Joint{b, 0}));  // kept at the start: it will be refitted
    const Piece& bent = PieceById(flex);
    ASSERT_FALSE(bent.flex.empty());
    EXPECT_GE(ArcRadiusMin(bent), 360.0);
    EXPECT_LE(bent.FlexLength(), 900.5);
    EXPECT_NEAR(bent.x, 180.0, 1e-9);
    // The path end is given in the piece's own frame and has to pass through its pose before it
    // can be compared with layout coordinates.
    const Point2d end = bent.GetPose().LocalToWorld(bent.FlexPathEnd());
    EXPECT_NEAR(end.x, 1060.0, 1e-6);
    EXPECT_NEAR(end.y, 40.0, 1e-6);

    // Too far for 900 mm: the flex keeps its last shape.
    const std::vector<FlexSection> last = bent.flex;
    // Puts b's start at (1080, 900), about 1273 mm from a's end. The shape was copied beforehand
    // because bent refers to the live piece and would show any change.
    Drag(At(1170, 900));
    EXPECT_EQ(PieceById(flex).flex.size(), last.size());
    EXPECT_DOUBLE_EQ(PieceById(flex).flex.back().len, last.back().len);
    Release(At(1170, 900));
    EXPECT_EQ(PieceById(flex).joints[1].target, -1);
    EXPECT_EQ(PieceById(b).joints[0].target, -1);
    EXPECT_EQ(PieceById(flex).joints[0], (Joint{a, 1}));
    EXPECT_EQ(PieceById(a).joints[1], (Joint{flex, 0}));
    EXPECT_GT(host.pieceCounts, 0);
}

TEST_F(FlexRefitTest, RefitCasesAtTheRelease) {
    // keepsA tells whether the flex still points at a, keepsB whether the flex and b still point
    // at each other. The drag is the same for each row and short enough for the flex to reach, so
    // the differences come from the flags.
    struct Case {
        const char* what;
        double raiseB;
        bool selectFlex;
        bool breakBackLink;
        bool openFarEnd;
        bool keepsA;
        bool keepsB;
    } cases[] = {
        {"fits", 0.0, false, false, false, true, true},
        {"b raised 2 mm", 2.0, false, false, false, true, false},
        {"b raised 1 mm", 1.0, false, false, false, true, true},
        {"the flex itself selected moves with the selection", 0.0, true, false, false, false, true},
        {"a no longer points back", 0.0, false, true, false, false, true},
        {"flex open at its far end is cut at the start", 0.0, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        doc() = LayoutDocument{};
        doc().EnsureDefaultLevel();
        // The framework runs SetUp once per test, so the new document needs this explicit call.
        // The flags are applied after it and before the press, in time for the decisions made when
        // the move starts.
        SetUp();
        PieceById(b).z = c.raiseB;
        if (c.selectFlex) PieceById(flex).selected = true;
        // Breaks one side only: the flex still names a, but a names nothing. The flex then loses a
        // and stays with b.
        if (c.breakBackLink) PieceById(a).joints[1] = Joint{};
        if (c.openFarEnd) {
            PieceById(flex).joints[0] = Joint{};
            PieceById(a).joints[1] = Joint{};
        }
        const Point2d grab{PieceById(b).x + 90.0, 0.0};
        Press(At(grab.x, grab.y));
        Drag(At(grab.x - 20, grab.y + 40));
        Release(At(grab.x - 20, grab.y + 40));
        const Piece& f = PieceById(flex);
        EXPECT_EQ(f.joints[0].target == a, c.keepsA) << c.what;
        EXPECT_EQ(f.joints[1].target == b, c.keepsB) << c.what;
        EXPECT_EQ(PieceById(b).joints[0].target == flex, c.keepsB) << c.what;
    }
}
