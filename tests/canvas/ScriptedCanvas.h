/*
 * Drives the canvas editing core without a real window. The fixture owns a host and a window that
 * implement the core's two interfaces, and builds the editor over both. Tests put records straight
 * into the document, send pointer and key records through Press, Drag, Release and Key, then read
 * what the host counted and the window recorded. Answers to boxes and menus have to be queued
 * before the action that opens them, because they are taken from the front of their queues while
 * the editor's call is still running.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "canvas/CanvasEditor.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "TestRecords.h"

// A host that keeps the document and counts the services called.
class ScriptedHost : public CanvasHost {
public:
    LayoutDocument document;
    // Indexed by the field number, so the core may use fields 0 to 2. A later text replaces the
    // earlier one.
    std::string status[3];
    int modified = 0;
    int propertiesRefreshed = 0;
    int pieceCounts = 0;
    int selectionUpdates = 0;
    int viewsRefreshed = 0;
    std::vector<wxPoint> labelPositions;
    std::vector<wxPoint> bridgeOffers;
    // Set by a test to make the next PlaceBridge report success.
    bool bridgePending = false;
    std::vector<std::string> helices;
    std::vector<int> releasedTools;

    LayoutDocument& Document() override { return document; }
    void SetStatusText(const wxString& text, int field) override { status[field] = text.utf8_string(); }
    void MarkModified() override { ++modified; }
    void RefreshProperties() override { ++propertiesRefreshed; }
    void RefreshPieceCount() override { ++pieceCounts; }
    void UpdateSelection() override { ++selectionUpdates; }
    void RefreshViews() override { ++viewsRefreshed; }
    void SetPendingLabelPosition(int x, int y) override { labelPositions.emplace_back(x, y); }
    bool PlaceBridge(const wxPoint& p) override {
        bridgeOffers.push_back(p);
        // Read before it is cleared, so a pending bridge is placed once: the first offer returns
        // true and the next one false. The offer is recorded in both cases.
        const bool placed = bridgePending;
        bridgePending = false;
        return placed;
    }
    // Keeps the kit name only. No helix record is added to the document; AddHelix does that for
    // tests that need one.
    void InsertHelix(double, double, double, const std::string& kit) override { helices.push_back(kit); }
    void ReleaseTool(int id) override { releasedTools.push_back(id); }
};

// A box the core showed, with how it was answered.
struct ShownBox {
    std::string title;
    std::string text;
    // True for yes/no boxes; messages and text prompts leave both flags false.
    bool question = false;
    bool noByDefault = false;
};

// A window that answers boxes from a script and records what the core asked.
class ScriptedWindow : public CanvasWindow {
public:
    std::vector<ShownBox> boxes;
    std::deque<bool> yesNoAnswers;                 // default: No
    // First the value AskText returns, then the text it hands back.
    std::deque<std::pair<bool, std::string>> textAnswers;  // default: Cancel
    std::deque<int> menuChoices;                   // default: closed
    std::vector<std::vector<CanvasMenuItem>> menus;
    bool captured = false;
    int planRepaints = 0;
    int overlayRepaints = 0;
    int panRepaints = 0;
    int movingRepaints = 0;
    CanvasCursor cursor = CanvasCursor::Default;
    wxSize size{1400, 900};
    int timerStarts = 0;
    bool timerRunning = false;
    // One string per call, in call order, with the arguments separated by spaces, such as "grade 7
    // 1".
    std::vector<std::string> calls;  // tool and dialog entry points

    void RepaintPlan() override { ++planRepaints; }
    void RepaintOverlay() override { ++overlayRepaints; }
    void RepaintPanned() override { ++panRepaints; }
    void RepaintMoving() override { ++movingRepaints; }
    void CapturePointer() override { captured = true; }
    void ReleasePointer() override { captured = false; }
    bool HoldsPointer() const override { return captured; }
    void TakeFocus() override {}
    void ShowCursor(CanvasCursor c) override { cursor = c; }
    wxSize ClientSize() const override { return size; }
    // Eight pixels a character, 14 high.
    wxSize LabelTextExtent(const std::string& text, int) const override {
        // A fixed size keeps label geometry independent of installed fonts: "abcd" is 32 by 14
        // whatever the second argument. Bytes are counted, so a two-byte UTF-8 character is 16
        // wide.
        return wxSize(8 * static_cast<int>(text.size()), 14);
    }
    void ShowMessage(const wxString& title, const wxString& text, BoxIcon, BoxParent) override {
        // A modal box takes the pointer from the canvas.
        captured = false;
        boxes.push_back(ShownBox{title.utf8_string(), text.utf8_string(), false, false});
    }
    bool AskYesNo(const wxString& title, const wxString& text, bool noByDefault) override {
        captured = false;
        boxes.push_back(ShownBox{title.utf8_string(), text.utf8_string(), true, noByDefault});
        // The answer comes from the script alone. Which button was the default is recorded in the
        // box but does not decide the result.
        if (yesNoAnswers.empty()) return false;
        const bool yes = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return yes;
    }
    bool AskText(const wxString& caption, const wxString& message, const wxString& initial,
                 wxString& answer) override {
        captured = false;
        // Message and initial text are joined by a bar, so one comparison checks both.
        boxes.push_back(ShownBox{caption.utf8_string(), message.utf8_string() + "|" + initial.utf8_string()});
        if (textAnswers.empty()) return false;
        // Copied out before the pop, which destroys the queue's own pair.
        auto [ok, text] = textAnswers.front();
        textAnswers.pop_front();
        // Written even for a scripted Cancel, so the core has to go by the return value. With an
        // empty queue the answer is left untouched.
        answer = wxString::FromUTF8(text);
        return ok;
    }
    int ChooseFromMenu(const std::vector<CanvasMenuItem>& items, const wxPoint&) override {
        menus.push_back(items);
        if (menuChoices.empty()) return -1;
        // Returned as scripted, without a check that the menu offered it; a test can look in menus
        // for that.
        const int id = menuChoices.front();
        menuChoices.pop_front();
        return id;
    }
    void StartFlashTimer(int) override {
        ++timerStarts;
        timerRunning = true;
    }
    void StopFlashTimer() override { timerRunning = false; }
    void ShowShapePropertiesDialog(int32_t id) override { calls.push_back("shape " + std::to_string(id)); }
    void ShowResizeSceneryDialog(int32_t id) override { calls.push_back("resize " + std::to_string(id)); }
    void ShowSetGradeDialog(int32_t id, int end) override {
        calls.push_back("grade " + std::to_string(id) + " " + std::to_string(end));
    }
    void FillElevationRun(int32_t id, int end, const ConnectorPose&, double distance, double height) override {
        // The distance is cut to whole units and the height printed with six decimals: piece 3,
        // end 1, distance 188.7 and height 5 give "fill 3 1 188 5.000000".
        calls.push_back("fill " + std::to_string(id) + " " + std::to_string(end) + " " +
                        std::to_string(static_cast<int>(distance)) + " " + std::to_string(height));
    }
    // Set by a test beforehand; SolveAutofill and CanFillWithFlex only hand these two values to
    // the core.
    int autofillSolutions = 0;
    bool flexFits = false;
    int SolveAutofill() override { return autofillSolutions; }
    bool CanFillWithFlex() override { return flexFits; }
    void AutofillGap() override { calls.push_back("autofill"); }
    void FillWithFlex() override { calls.push_back("flex"); }
    void EndGrade(int32_t id) override { calls.push_back("end grade " + std::to_string(id)); }
};

// The editing core over a scripted host and window, at 1 px/mm with the
// layout origin at pixel (60, 60), and one visible level.
class CoreTest : public testing::Test {
protected:
    CoreTest() : editor(host, window) {
        editor.zoom = 1.0;
        doc().EnsureDefaultLevel();
        // Static, so it outlives each editor and would carry its value from one test into the
        // next.
        CanvasEditor::gradedMoveWarned = false;
    }

    LayoutDocument& doc() { return host.document; }
    // Turns layout millimetres into a pixel under the fixture's zoom and origin. The fraction is
    // cut before the offset is added: At(188.3, 0) is pixel (248, 60).
    static wxPoint At(double x, double y) { return wxPoint(static_cast<int>(x) + 60, static_cast<int>(y) + 60); }

    int32_t AddPiece(const std::string& article, double x, double y, double heading = 0.0, int32_t level = 1) {
        Piece piece = MakeTrack(doc().nextId++, article, x, y, heading, level);
        // One open joint per connector, so that Join can index them. An article the catalog does
        // not know keeps the joints MakeTrack gave it.
        if (const CatalogEntry* entry = GetTrackCatalog().Find(article))
            piece.joints.assign(entry->connectors.size(), Joint{});
        doc().pieces.push_back(piece);
        return piece.id;
    }
    Piece& PieceById(int32_t id) {
        Piece* piece = doc().FindPiece(id);
        EXPECT_NE(piece, nullptr) << id;
        static Piece none;
        return piece ? *piece : none;
    }

    static PointerRecord Pointer(const wxPoint& p, bool left = false) {
        PointerRecord record;
        record.position = p;
        record.leftDown = left;
        return record;
    }
    // Modifiers as letters: c Ctrl, s Shift, a Alt, space Space held.
    static PointerRecord Pointer(const wxPoint& p, bool left, const std::string& mods) {
        // Letters are searched for anywhere in the string, so their order is free: "cs" and "sc"
        // both give Ctrl with Shift.
        PointerRecord record = Pointer(p, left);
        record.ctrl = mods.find('c') != std::string::npos;
        record.shift = mods.find('s') != std::string::npos;
        record.alt = mods.find('a') != std::string::npos;
        record.spaceHeld = mods.find(' ') != std::string::npos;
        return record;
    }
    // A gesture is Press, any number of Drags, then Release. Modifiers are not remembered between
    // records, so a drag with Shift held has to pass "s" to each Drag too.
    void Press(const wxPoint& p, const std::string& mods = "") { editor.OnLeftDown(Pointer(p, true, mods)); }
    bool Drag(const wxPoint& p, const std::string& mods = "") { return editor.OnMotion(Pointer(p, true, mods)); }
    bool Release(const wxPoint& p) { return editor.OnLeftUp(Pointer(p, false)); }
    void Key(int code) { editor.OnKeyDown(KeyRecord{code}); }

    // Joins connector ca of piece a to connector cb of piece b on both sides.
    void Join(int32_t a, int ca, int32_t b, int cb) {
        // Both entries are written because each piece stores its own view of the joint. The
        // indices must lie within the joints AddPiece made.
        PieceById(a).joints[ca] = Joint{b, cb};
        PieceById(b).joints[cb] = Joint{a, ca};
    }
    // Three joined 188 mm straights along the x axis from the origin.
    std::vector<int32_t> AddChain(int count, double y = 0.0) {
        std::vector<int32_t> ids;
        // Spaced by 188.3, so three pieces start at x = 0, 188.3 and 376.6.
        for (int i = 0; i < count; ++i) ids.push_back(AddPiece("24188", 188.3 * i, y));
        // Connector 1 meets connector 0 of the next piece; the two outer ends stay open. A count
        // of 0 or 1 joins nothing.
        for (int i = 0; i + 1 < count; ++i) Join(ids[i], 1, ids[i + 1], 0);
        return ids;
    }
    int32_t AddItem(const std::string& item, double x, double y, bool selected = false) {
        SceneryItem record = MakeItem(doc().nextId++, item, x, y, selected);
        doc().sceneryItems.push_back(record);
        return record.id;
    }
    int32_t AddMeasurement(double x1, double y1, double x2, double y2) {
        Measurement m;
        m.id = doc().nextId++;
        m.x1 = x1;
        m.y1 = y1;
        m.x2 = x2;
        m.y2 = y2;
        doc().measurements.push_back(m);
        return m.id;
    }
    int32_t AddShape(std::vector<Point2d> vertices, bool selected = false) {
        Shape shape;
        shape.id = doc().nextId++;
        shape.vertices = std::move(vertices);
        shape.selected = selected;
        doc().shapes.push_back(shape);
        return shape.id;
    }
    // A helix record whose four end pieces are straights in a row far from the rest.
    int32_t AddHelix(double cx, double cy) {
        Helix helix;
        // The helix takes its id before its ends do: with nextId at 5 the helix is 5 and the ends
        // are 6 to 9, at cx, cx + 200, cx + 400 and cx + 600.
        helix.id = doc().nextId++;
        helix.cx = cx;
        helix.cy = cy;
        std::vector<int32_t> ends;
        for (int i = 0; i < 4; ++i) {
            ends.push_back(AddPiece("24188", cx + 200.0 * i, cy));
            // The link is kept on both sides: each end names the helix here, and the helix names
            // its ends below.
            PieceById(ends.back()).helix = helix.id;
        }
        helix.bottomR1 = ends[0];
        helix.bottomR2 = ends[1];
        helix.topR1 = ends[2];
        helix.topR2 = ends[3];
        doc().helices.push_back(helix);
        return helix.id;
    }
    // In document order, not in the order the pieces were selected.
    std::vector<int32_t> SelectedIds() {
        std::vector<int32_t> ids;
        for (const Piece& piece : doc().pieces)
            if (piece.selected) ids.push_back(piece.id);
        return ids;
    }

    // Empty when no box was shown, so a comparison with a title fails without reading an empty
    // list.
    std::string LastBoxTitle() const { return window.boxes.empty() ? "" : window.boxes.back().title; }

    // Declared before the editor, which is constructed with references to both and destroyed
    // first.
    ScriptedHost host;
    ScriptedWindow window;
    CanvasEditor editor;
};
