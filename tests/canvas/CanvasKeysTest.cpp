/*
 * Drives the editor's input handlers with made-up pointer, key and wheel records, then checks the
 * document, the selection, the undo stack and what the editor asked of its surroundings. The
 * fixture's window records message boxes, menus and timer starts, and hands out answers queued in
 * yesNoAnswers and menuChoices, so an answer must be queued before the event that asks for it.
 * At() turns layout coordinates into pixels, with the layout origin at pixel (60, 60). Refused
 * actions show as an undo stack that has not grown, and keys the editor has no use for as
 * OnKeyDown returning false.
 */
#include <cmath>

#include "ScriptedCanvas.h"

// Deleting with guards, the right button and rotation, keys and the wheel.

namespace {

// mods holds one letter per modifier: 'c' for Ctrl and 's' for Shift. A rotation of 120 is one
// wheel notch, and its sign gives the direction.
PointerRecord Wheel(const wxPoint& p, int rotation, const std::string& mods = "", bool horizontal = false) {
    PointerRecord record;
    record.position = p;
    record.wheelRotation = rotation;
    record.ctrl = mods.find('c') != std::string::npos;
    record.shift = mods.find('s') != std::string::npos;
    record.wheelHorizontal = horizontal;
    return record;
}

}  // namespace

TEST_F(CoreTest, DeleteGuards) {
    struct Case {
        const char* what;
        const char* box;  // empty: deleted without a box
        bool deleted;
    } cases[] = {
        {"labels and measurements only", "", true},
        {"one whole helix", "", true},
        {"a whole helix and a scenery item", "Helix track is locked", false},
        {"a helix piece and an ordinary piece", "Helix track is locked", false},
        {"tunnel track", "Tunnel is locked", false},
        {"a tunnel portal alone", "Tunnel is locked", false},
        {"graded track, No", "Delete", false},
        {"graded track, Yes", "Delete", true},
        // A ramp's partner joins the selection before the guards look at it.
        {"a ramp whose partner is tunnel track", "Tunnel is locked", false},
        {"a ramp whose partner is graded, No", "Delete", false},
        {"a ramp whose partner is graded, Yes", "Delete", true},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty document, which also resets the undo stack and the ids,
        // and from an empty box list, so the counts below belong to this case alone.
        doc() = LayoutDocument{};
        doc().EnsureDefaultLevel();
        window.boxes.clear();
        const std::string what = c.what;
        // The plain straight goes in before anything else, so it is pieces[0] and the helix pieces
        // added below start at index 1.
        const int32_t plain = AddPiece("24188", 0, 1000);
        if (what == "labels and measurements only") {
            Label label;
            label.id = doc().nextId++;
            label.selected = true;
            doc().labels.push_back(label);
            Measurement m;
            m.id = doc().nextId++;
            m.selected = true;
            doc().measurements.push_back(m);
        } else if (what.find("helix") != std::string::npos) {
            AddHelix(0, 0);
            for (size_t i = 1; i < 5; ++i) doc().pieces[i].selected = true;
            if (what == "a whole helix and a scenery item") AddItem("platform", 500, 500, true);
            if (what == "a helix piece and an ordinary piece") {
                // Index 1 stays selected, which leaves one helix piece next to the plain straight.
                doc().pieces[2].selected = doc().pieces[3].selected = doc().pieces[4].selected = false;
                PieceById(plain).selected = true;
            }
        } else if (what == "tunnel track") {
            Tunnel tunnel;
            tunnel.id = doc().nextId++;
            tunnel.covers = {plain};
            doc().tunnels.push_back(tunnel);
            PieceById(plain).selected = true;
        } else if (what.starts_with("a ramp")) {
            const int32_t ramp = AddPiece("74618", 0, 0);
            const int32_t partner = AddPiece("74618", 180, 0);
            Join(ramp, 1, partner, 0);
            // Only the first ramp is selected, so the tunnel or grade of the partner can be
            // noticed only by following the joint.
            PieceById(ramp).selected = true;
            if (what == "a ramp whose partner is tunnel track") {
                Tunnel tunnel;
                tunnel.id = doc().nextId++;
                tunnel.covers = {partner};
                doc().tunnels.push_back(tunnel);
            } else {
                PieceById(partner).grade = 2.0;
                window.yesNoAnswers.push_back(what.ends_with("Yes"));
            }
        } else if (what == "a tunnel portal alone") {
            Tunnel tunnel;
            tunnel.id = doc().nextId++;
            // This tunnel covers no track, so the portal item alone has to trigger the guard.
            tunnel.portalB = AddItem("tunnel_portal_single", 0, 0, true);
            doc().tunnels.push_back(tunnel);
        } else {
            PieceById(plain).grade = -1.0;
            PieceById(plain).selected = true;
            window.yesNoAnswers.push_back(what == "graded track, Yes");
        }
        // Taken after the set-up, so the comparisons below show what the key press did and nothing
        // else.
        const size_t pieces = doc().pieces.size();
        const size_t items = doc().sceneryItems.size();
        const size_t undo = doc().undoStack.size();
        Key(kKeyDelete);
        if (*c.box) {
            ASSERT_EQ(window.boxes.size(), 1u) << what;
            EXPECT_EQ(window.boxes[0].title, c.box) << what;
            const std::string title = c.box;
            const char* text = title == "Helix track is locked"
                                   ? "Selection includes track that is part of a helix. Helix track cannot be "
                                     "deleted individually."
                                   : "Selection includes tunnel track or portals. Remove the tunnel first, then "
                                     "delete.";
            // For the "Delete" box, text holds the tunnel wording, the fallback of the choice
            // above, and must not be compared. That box's own wording is checked after the loop.
            if (title != "Delete") {
                EXPECT_EQ(window.boxes[0].text, text) << what;
            }
        } else {
            EXPECT_TRUE(window.boxes.empty()) << what;
        }
        if (c.deleted) {
            EXPECT_EQ(doc().undoStack.size(), undo + 1) << what;
            EXPECT_TRUE(doc().labels.empty() && doc().measurements.empty()) << what;
            if (what.starts_with("a ramp")) {
                // The plain straight, the ramp and its partner made three pieces, and only the
                // straight is left.
                EXPECT_EQ(doc().pieces.size(), 1u) << what;  // both ramps went
            }
        } else {
            // A refusal, or a No, must come before the undo step is saved; otherwise Undo would
            // have a step that changes nothing.
            EXPECT_EQ(doc().undoStack.size(), undo) << what;
            EXPECT_EQ(doc().pieces.size(), pieces) << what;
            EXPECT_EQ(doc().sceneryItems.size(), items) << what;
            // The refusal leaves the selection as it was: the partner unselected.
            if (what.starts_with("a ramp")) {
                EXPECT_EQ(SelectedIds().size(), 1u) << what;
            }
        }
    }
    // The list is cleared at the start of a case, not at its end, so it still holds the question
    // from the last case, a graded ramp pair.
    EXPECT_EQ(window.boxes[0].text, "Selection includes graded pieces. Delete?");
    EXPECT_FALSE(window.boxes[0].noByDefault);
}

TEST_F(CoreTest, DeletingARampTakesItsPartner) {
    const int32_t ramp = AddPiece("74618", 0, 0);
    const int32_t partner = AddPiece("74618", 180, 0);
    const int32_t straight = AddPiece("24188", -188.3, 0);
    Join(ramp, 1, partner, 0);
    // The straight is joined to the ramp too, but a joint alone does not pull a neighbour into the
    // deletion.
    Join(straight, 1, ramp, 0);
    PieceById(ramp).selected = true;
    Key(kKeyBackspace);
    ASSERT_EQ(doc().pieces.size(), 1u);
    EXPECT_EQ(doc().pieces[0].id, straight);
    EXPECT_EQ(host.modified, 1);
    // Nothing selected: the key is passed on.
    EXPECT_FALSE(editor.OnKeyDown(KeyRecord{kKeyDelete}));
}

TEST_F(CoreTest, AltRightClickTurnsTheSelectionInSteps) {
    const int32_t piece = AddPiece("24188", 100, 0);
    const int32_t platform = AddItem("platform", 300, 0, true);
    const int32_t house = AddItem("signal_box", 100, 200, true);
    PieceById(piece).selected = true;
    // The click lies far from the selection and does not become the centre: the positions below
    // turn about the piece at (100, 0).
    PointerRecord right = Pointer(At(1000, 1000), false, "a");
    editor.OnRightDown(right);
    EXPECT_NEAR(PieceById(piece).heading, 30.0, 1e-9);
    const SceneryItem& p = *doc().FindSceneryItem(platform);
    EXPECT_NEAR(p.heading, 30.0, 1e-9);
    // The platform starts 200 mm from the piece along x, so 30 degrees bring it to about (273.2,
    // 100).
    EXPECT_NEAR(p.x, 100 + 200 * std::cos(M_PI / 6), 1e-9);
    EXPECT_NEAR(p.y, 200 * std::sin(M_PI / 6), 1e-9);
    // The signal box turns by 15 degrees in the same click that turns the track and the platform
    // by 30, so the step is not one value for the whole selection.
    EXPECT_NEAR(doc().FindSceneryItem(house)->heading, 15.0, 1e-9);
    EXPECT_EQ(doc().undoStack.size(), 1u);

    // Shapes alone turn by 15 about the first shape's vertex mean.
    doc().ClearSelection();
    AddShape({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true);
    editor.OnRightDown(right);
    // Vertex 0 lies 141.4 mm from the mean (100, 100) at 225 degrees. 15 more make 240, so x = 100
    // - 141.4 * cos(60) = 29.3.
    EXPECT_NEAR(doc().shapes[0].vertices[0].x, 100 - std::sqrt(2.0) * 100 * std::cos(M_PI / 4 + M_PI / 12), 1e-9);

    // A whole helix turns about its centre; with a scenery item it is refused.
    doc().ClearSelection();
    const int32_t helix = AddHelix(2000, 2000);
    for (Piece& piece2 : doc().pieces.EditAll())
        if (piece2.helix == helix) piece2.selected = true;
    editor.OnRightDown(right);
    EXPECT_NEAR(doc().helices[0].heading, 30.0, 1e-9);
    // pieces[0] is the straight from the start of the test, so this is a helix piece. Its x shows
    // that the positions follow the helix heading and do not stay behind.
    EXPECT_NEAR(doc().pieces[1].x, 2000.0, 1e-9);
    const size_t undo = doc().undoStack.size();
    doc().FindSceneryItem(platform)->selected = true;
    editor.OnRightDown(right);
    EXPECT_EQ(LastBoxTitle(), "Helix track is locked");
    EXPECT_EQ(window.boxes.back().text,
              "Selection includes track that is part of a helix. Helix track cannot be rotated individually.");
    EXPECT_EQ(doc().undoStack.size(), undo);
}

TEST_F(CoreTest, RightClickMenus) {
    const std::vector<int32_t> two = AddChain(2);
    PieceById(two[0]).grade = 1.0;
    // With these two set, the menu for two selected pieces offers 6001 and 6003, which end in the
    // calls "autofill" and "flex" below.
    window.autofillSolutions = 1;
    window.flexFits = true;
    const auto labels = [&] {
        std::vector<int> ids;
        for (const CanvasMenuItem& item : window.menus.back()) ids.push_back(item.id);
        return ids;
    };
    editor.OnRightDown(Pointer(At(90, 0)));
    EXPECT_EQ(labels(), (std::vector<int>{6002, 5032}));  // one graded piece
    window.menuChoices.push_back(6002);
    editor.OnRightDown(Pointer(At(90, 0)));
    EXPECT_EQ(window.calls.back(), "end grade " + std::to_string(two[0]));
    // A right-click on an unselected piece selects it and builds the menu for that piece alone, so
    // the grade of the first piece no longer counts.
    editor.OnRightDown(Pointer(At(280, 0)));  // not graded itself
    EXPECT_EQ(labels(), (std::vector<int>{5032}));
    // Now both pieces are selected. Entry 6002 is gone although one of them is graded, because it
    // is offered for a single piece.
    PieceById(two[0]).selected = true;
    editor.OnRightDown(Pointer(At(280, 0)));
    EXPECT_EQ(labels(), (std::vector<int>{6001, 6003, 5032}));
    window.menuChoices.push_back(6001);
    editor.OnRightDown(Pointer(At(280, 0)));
    EXPECT_EQ(window.calls.back(), "autofill");
    window.menuChoices.push_back(6003);
    editor.OnRightDown(Pointer(At(280, 0)));
    EXPECT_EQ(window.calls.back(), "flex");
    window.menuChoices.push_back(5032);
    editor.OnRightDown(Pointer(At(280, 0)));
    // Entry 5032 copies both selected pieces. Pasting them with 5033 below takes the document from
    // two pieces to four.
    EXPECT_EQ(editor.clipPieces.size(), 2u);

    // Empty space with a clipboard: Paste at the click, the selection kept.
    window.menuChoices.push_back(5033);
    editor.OnRightDown(Pointer(At(1000, 1000)));
    EXPECT_EQ(labels(), (std::vector<int>{5033}));
    EXPECT_EQ(doc().pieces.size(), 4u);
    // Without a clipboard and with Shift nothing happens; without Shift the selection goes.
    editor.clipPieces.clear();
    const size_t menus = window.menus.size();
    editor.OnRightDown(Pointer(At(3000, 3000), false, "s"));
    EXPECT_FALSE(SelectedIds().empty());
    editor.OnRightDown(Pointer(At(3000, 3000)));
    EXPECT_TRUE(SelectedIds().empty());
    EXPECT_EQ(window.menus.size(), menus);
}

TEST_F(CoreTest, RightButtonTurnsGhosts) {
    editor.BeginSceneryPlacement("platform");
    editor.OnRightDown(Pointer(At(0, 0)));
    // A scenery ghost turns by 15 degrees a step and a track ghost by 30. The R key, in either
    // case of the letter, adds the same step as the right button.
    EXPECT_DOUBLE_EQ(editor.sceneryGhostHeading, 15.0);
    Key('R');
    EXPECT_DOUBLE_EQ(editor.sceneryGhostHeading, 30.0);
    editor.CancelPlacement();
    editor.BeginPiecePlacement("24188");
    editor.OnRightDown(Pointer(At(0, 0)));
    Key('r');
    EXPECT_DOUBLE_EQ(editor.ghostHeading, 60.0);
}

TEST_F(CoreTest, FreeRotationSnapsToRightAngles) {
    const int32_t piece = AddPiece("24188", 0, 0, 88.5);
    PieceById(piece).selected = true;
    // The centre is the piece position, pixel (60, 60); the press lies east of it.
    Press(At(100, 0), "a");
    EXPECT_TRUE(editor.rotating);
    // The piece's heading at the press is the reference to which the pointer's turn is added.
    EXPECT_DOUBLE_EQ(editor.rotateAngle, 88.5);
    EXPECT_EQ(doc().undoStack.size(), 1u);
    struct Step {
        wxPoint at;
        double heading;
        bool snapped;
        int timerStarts;
    } steps[] = {
        {At(100, 1), 90.0, true, 1},                 // 88.5 + 0.57 is within 2 of 90
        {At(100, 2), 90.0, true, 1},                 // still snapped: the timer is not restarted
        {At(100, 40), 88.5 + 21.8014, false, 1},
        {At(100, 3), 90.0, true, 2},                 // snapped again after a gap
        {At(-100, -10), 88.5 - 174.2894 + 360, false, 2},
    };
    // The heading is the reference plus the pointer's whole turn since the press, not the last
    // heading shown. The third step therefore leaves the snap at 88.5 + 21.8 = 110.3, not at 90 +
    // 21.8. In the last step the pointer has turned by -174.29, and 88.5 - 174.29 = -85.79 wraps
    // to 274.21.
    for (const Step& step : steps) {
        Drag(step.at);
        EXPECT_NEAR(PieceById(piece).heading, step.heading, 1e-3) << step.at.y;
        EXPECT_EQ(editor.rotateSnapped, step.snapped) << step.at.y;
        // The timer starts on entering a snap, not on staying in it, so the count rises at the
        // first and fourth steps only.
        EXPECT_EQ(window.timerStarts, step.timerStarts) << step.at.y;
    }
    Release(At(100, 3));
    EXPECT_FALSE(editor.rotating);
    EXPECT_FALSE(window.timerRunning);

    // 358.5 snaps to 0; a selection of shapes alone has the reference heading 0.
    PieceById(piece).heading = 358.5;
    Press(At(100, 0), "a");
    // Snapping works across the wrap: 358.5 is 1.5 short of 360 and becomes 0, not 360. It applies
    // even when the pointer has not turned at all.
    Drag(At(100, 0));
    EXPECT_DOUBLE_EQ(PieceById(piece).heading, 0.0);
    Release(At(100, 0));
    doc().ClearSelection();
    AddShape({{-50, -50}, {50, -50}, {50, 50}}, true);
    Press(At(100, 0), "a");
    EXPECT_DOUBLE_EQ(editor.rotateAngle, 0.0);
    Release(At(100, 0));
}

TEST_F(CoreTest, FreeRotationOfLockedTrackIsRefused) {
    const int32_t piece = AddPiece("24188", 0, 0);
    Tunnel tunnel;
    tunnel.covers = {piece};
    doc().tunnels.push_back(tunnel);
    PieceById(piece).selected = true;
    // The lock is checked at the press, so no rotation begins and no undo step is saved.
    Press(At(100, 0), "a");
    EXPECT_FALSE(editor.rotating);
    EXPECT_EQ(window.boxes.back().text, "Selection includes tunnel track or portals. Remove the tunnel first, then rotate.");
    EXPECT_TRUE(doc().undoStack.empty());
}

TEST_F(CoreTest, KeysEndOrSteerTheModeInProgress) {
    AddPiece("24188", 0, 0);
    doc().pieces[0].selected = true;
    editor.elevationPick = 1;
    // Esc ends one thing at a time. The elevation pick goes first and the selection survives it;
    // the second Esc clears the selection.
    Key(kKeyEscape);
    EXPECT_EQ(editor.elevationPick, 0);
    EXPECT_EQ(host.status[0], "Elevation Wizard cancelled");
    EXPECT_TRUE(doc().pieces[0].selected);
    Key(kKeyEscape);
    EXPECT_FALSE(doc().pieces[0].selected);

    doc().tool = kToolMeasure;
    editor.measuring = true;
    Key(kKeyEscape);
    EXPECT_EQ(doc().tool, kToolNone);
    EXPECT_FALSE(editor.measuring);
    // Leaving the tool by key must also release its button through the host, or the button would
    // still show the tool as active.
    EXPECT_EQ(host.releasedTools.back(), kMeasureToolId);

    // Polygon keys: Backspace removes vertices, Enter needs three, Esc drops it all.
    doc().pieces[0].selected = true;
    doc().tool = kToolDrawBaseboard;
    Press(At(0, 500));
    Press(At(100, 500));
    // Two vertices make no polygon, so Enter is passed on and the outline stays open for the two
    // Backspaces that follow.
    EXPECT_FALSE(editor.OnKeyDown(KeyRecord{kKeyEnter}));
    Key(kKeyBackspace);
    Key(kKeyBackspace);
    EXPECT_FALSE(editor.drawingPolygon);
    EXPECT_EQ(doc().tool, kToolDrawBaseboard);
    EXPECT_EQ(doc().pieces.size(), 1u);  // Backspace removed vertices, never the selection
    for (const wxPoint& p : {At(0, 500), At(100, 500), At(100, 600)}) Press(p);
    Key(kKeyPadEnter);
    EXPECT_EQ(doc().baseboard.size(), 3u);
    EXPECT_EQ(doc().tool, kToolNone);
    doc().tool = kToolDrawShape;
    Press(At(0, 0));
    // Counted after the vertex was placed, so this shows that dropping an unfinished outline saves
    // no undo step.
    const size_t undo = doc().undoStack.size();
    Key(kKeyEscape);
    EXPECT_EQ(doc().tool, kToolNone);
    EXPECT_TRUE(editor.polygonPoints.empty());
    EXPECT_EQ(doc().undoStack.size(), undo);

    editor.BeginHelixPlacement("kit");
    Key(kKeyEscape);
    EXPECT_FALSE(editor.placingHelix);
}

TEST_F(CoreTest, FinishingAShapeWithEveryLevelHiddenUsesTheActiveLevel) {
    doc().levels[0].visible = false;
    doc().levels.push_back(MakeLevel(2, 10.0, false));
    // With no visible level to choose from, the shape goes to the active level and not to the
    // first one in the list.
    doc().activeLevel = 2;
    doc().tool = kToolDrawShape;
    for (const wxPoint& p : {At(0, 0), At(100, 0), At(100, 100)}) Press(p);
    Key(kKeyEnter);
    ASSERT_EQ(doc().shapes.size(), 1u);
    EXPECT_EQ(doc().shapes[0].level, 2);
}

TEST_F(CoreTest, ZoomKeysMatchTheMenu) {
    editor.zoom = 1.0;
    const struct {
        int code;
        double zoom;
    } keys[] = {{'+', 1.25}, {'=', 1.5625}, {'-', 1.25}, {WXK_NUMPAD_ADD, 1.5625}, {WXK_NUMPAD_SUBTRACT, 1.25}};
    // The zoom carries over from key to key. A plus multiplies by 1.25 and a minus divides by it,
    // so the values go back and forth between 1.25 and 1.5625.
    for (const auto& key : keys) {
        EXPECT_TRUE(editor.OnKeyDown(KeyRecord{key.code}));
        EXPECT_NEAR(editor.zoom, key.zoom, 1e-12) << key.code;
    }
    EXPECT_FALSE(editor.OnKeyDown(KeyRecord{'x'}));
}

TEST_F(CoreTest, WheelTurnsOrZooms) {
    // Ctrl with nothing selected zooms about the mouse.
    EXPECT_TRUE(editor.OnMouseWheel(Wheel(At(0, 0), 120, "c")));
    EXPECT_NEAR(editor.zoom, 1.15, 1e-12);
    // The pointer is over the layout origin, whose pixel is the offset itself, so zooming about it
    // leaves offsetX at 60.
    EXPECT_DOUBLE_EQ(editor.offsetX, 60.0);
    // A sideways swipe is passed on.
    EXPECT_FALSE(editor.OnMouseWheel(Wheel(At(0, 0), -120, "", true)));
    EXPECT_NEAR(editor.zoom, 1.15, 1e-12);
    // Set back to 1 so that the last check can tell that turning a selection leaves the zoom
    // alone.
    editor.zoom = 1.0;

    // Ctrl + Shift back: -5 degrees about the middle of the selection's box.
    const int32_t a = AddPiece("24188", 0, 0);
    const int32_t b = AddPiece("24188", 0, 100);
    PieceById(a).selected = PieceById(b).selected = true;
    EXPECT_TRUE(editor.OnMouseWheel(Wheel(At(0, 0), -120, "cs")));
    EXPECT_NEAR(PieceById(a).heading, 355.0, 1e-9);
    // The selection's box spans 0 to 188.3 by 0 to 100, so its middle is (94.15, 50). Piece a
    // starts at a corner of that box: r is its distance from the middle, and t its angle there
    // less 5 degrees.
    const double r = std::hypot(94.15, 50.0);
    const double t = std::atan2(-50.0, -94.15) - 5.0 * M_PI / 180.0;
    EXPECT_NEAR(PieceById(a).x, 94.15 + r * std::cos(t), 1e-9);
    EXPECT_NEAR(PieceById(a).y, 50.0 + r * std::sin(t), 1e-9);
    // One wheel notch turns both pieces in a single undo step.
    EXPECT_EQ(doc().undoStack.size(), 1u);
    EXPECT_EQ(host.modified, 1);
    EXPECT_DOUBLE_EQ(editor.zoom, 1.0);
}

TEST_F(CoreTest, MiddleButtonPans) {
    PointerRecord down = Pointer(At(0, 0));
    editor.OnMiddleDown(down);
    EXPECT_TRUE(editor.panning);
    EXPECT_TRUE(window.captured);
    PointerRecord move = Pointer(At(30, 40));
    move.middleDown = true;
    editor.OnMotion(move);
    // The offsets follow the pointer one to one in pixels: 60 + 30 and 60 + 40.
    EXPECT_DOUBLE_EQ(editor.offsetX, 90.0);
    EXPECT_DOUBLE_EQ(editor.offsetY, 100.0);
    editor.OnMiddleUp(move);
    EXPECT_FALSE(editor.panning);
    // The capture taken at the press must end with the pan, or the canvas would keep receiving
    // mouse input meant for other windows.
    EXPECT_FALSE(window.captured);
}
