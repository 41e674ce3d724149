// The kept plan picture after an edit, redrawn only where the edit changed
// something, against the same picture drawn whole: every pixel must agree.

#include <cstring>
#include <functional>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "CanvasTestSupport.h"
#include "app/CommandIds.h"

namespace {

// The first pixel where two pictures differ and how many do, or nothing.
std::string Difference(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize()) return "sizes differ";
    int count = 0;
    wxPoint first(-1, -1);
    wxRect box;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x, p += 3, q += 3) {
            if (std::memcmp(p, q, 3) == 0) continue;
            if (count++ == 0) first = wxPoint(x, y);
            box.Union(wxRect(x, y, 1, 1));
        }
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x) + "," +
           std::to_string(first.y) + " within " + std::to_string(box.x) + "," + std::to_string(box.y) + " " +
           std::to_string(box.width) + "x" + std::to_string(box.height);
}

}  // namespace

// A layout with something of every kind, seen at 1 px/mm so that labels,
// connector dots and rails are drawn.
class CanvasRepaintTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        if (HasFatalFailure()) return;
        doc().baseboard = {{-50, -50}, {1250, -50}, {1250, 650}, {-50, 650}};
        // A joined row of straights and curves, a turnout, a bumper, a bridge and a flex piece.
        int32_t previous = -1;
        for (int i = 0; i < 5; ++i) {
            const int32_t id = AddPiece("24188", 20.0 + 188.3 * i, 100.0);
            if (previous >= 0) Join(previous, 1, id, 0);
            previous = id;
        }
        turnout = AddPiece("24611", 100.0, 300.0);
        AddPiece("24977", 400.0, 300.0, 90.0);
        bridge = AddPiece("7263M", 500.0, 420.0, 30.0);
        const int32_t flex = AddPiece("24188", 150.0, 520.0);
        PieceById(flex).flex = {FlexSection{false, 120.0, 0.0, 0.0}, FlexSection{true, 157.08, 300.0, 30.0}};
        for (const auto& [text, x, y] : {std::tuple{"Station", 300.0, 60.0}, std::tuple{"Yard", 700.0, 330.0}}) {
            Label label;
            label.id = doc().nextId++;
            label.text = text;
            label.x = x;
            label.y = y;
            doc().labels.push_back(label);
        }
        Shape shape;
        shape.id = doc().nextId++;
        shape.vertices = {{800, 400}, {1100, 400}, {1100, 600}, {800, 600}};
        shape.label = "Lake";
        doc().shapes.push_back(shape);
        tree = doc().nextId++;
        doc().sceneryItems.push_back(MakeItem(tree, "tree_lg_dec", 650.0, 200.0));
        doc().sceneryItems.push_back(MakeItem(doc().nextId++, "platform", 400.0, 160.0));
        Measurement tape;
        tape.id = doc().nextId++;
        tape.x1 = 100;
        tape.y1 = 600;
        tape.x2 = 600;
        tape.y2 = 600;
        doc().measurements.push_back(tape);
        canvas->SetActualSizeView();
        canvas->Update();
    }

    void Join(int32_t a, int ca, int32_t b, int cb) {
        PieceById(a).joints[static_cast<size_t>(ca)] = Joint{b, cb};
        PieceById(b).joints[static_cast<size_t>(cb)] = Joint{a, ca};
    }

    wxImage Picture() { return canvas->PlanPicture().ConvertToImage(); }

    // Makes an edit and paints, checks how the plan was drawn, then draws it
    // whole and compares.
    void ExpectSameAsWhole(const std::string& edit, const std::function<void()>& apply, bool whole) {
        SCOPED_TRACE(edit);
        canvas->Update();
        const unsigned plans = canvas->PlanDrawCount();
        const unsigned wholes = canvas->WholePlanDrawCount();
        apply();
        canvas->Update();
        EXPECT_EQ(canvas->PlanDrawCount(), plans + 1) << "one plan drawing per change";
        EXPECT_EQ(canvas->WholePlanDrawCount(), wholes + (whole ? 1 : 0));
        const wxImage partial = Picture();
        canvas->RepaintWholePlan();
        canvas->Update();
        ASSERT_EQ(canvas->WholePlanDrawCount(), wholes + (whole ? 2 : 1));
        const std::string difference = Difference(partial, Picture());
        EXPECT_EQ(difference, "");

    }

    wxPoint MiddleOf(int32_t pieceId) {
        const Piece& piece = PieceById(pieceId);
        const CatalogEntry* entry = GetTrackCatalog().Find(piece.article);
        const ConnectorPose end = piece.ConnectorWorldPose(*entry, 1);
        return PixelOf((piece.x + end.x) / 2, (piece.y + end.y) / 2);
    }

    void Command(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    int32_t turnout = -1, bridge = -1, tree = -1;
};

TEST_F(CanvasRepaintTest, EveryKindOfEditDrawsWhatAWholeDrawingDraws) {
    struct Edit {
        const char* name;
        std::function<void()> apply;
        bool whole;
    };
    const std::vector<Edit> edits = {
        {"select", [&] { Click(MiddleOf(turnout)); }, false},
        {"drop",
         [&] {
             canvas->BeginPiecePlacement("24130");
             Move(PixelOf(900, 150));
             Click(PixelOf(900, 150));
         },
         false},
        {"select another", [&] { Click(MiddleOf(bridge)); }, false},
        {"move",
         [&] {
             const wxPoint grab = MiddleOf(bridge);
             Mouse(wxEVT_LEFT_DOWN, grab);
             for (int i = 1; i <= 5; ++i) {
                 wxMouseEvent drag(wxEVT_MOTION);
                 drag.SetPosition(wxPoint(grab.x + 60 * i, grab.y - 35 * i));
                 drag.m_leftDown = true;
                 canvas->ProcessWindowEvent(drag);
                 canvas->Update();
             }
             Mouse(wxEVT_LEFT_UP, wxPoint(grab.x + 300, grab.y - 175));
         },
         false},
        {"turn", [&] { canvas->RotateSelection(true); }, false},
        {"delete", [&] { canvas->DeleteSelection(); }, false},
        {"undo", [&] { Command(kIdUndo); }, false},
        {"redo", [&] { Command(kIdRedo); }, false},
        {"paste",
         [&] {
             doc().ClearSelection();
             PieceById(turnout).selected = true;
             canvas->CopySelection();
             canvas->Paste(PixelOf(700, 500));
         },
         false},
        {"label",
         [&] {
             doc().labels.back().text = "Goods yard";
             doc().labels.front().x += 600;
             canvas->Refresh();
         },
         false},
        {"shape",
         [&] {
             doc().shapes.front().vertices[2] = Point2d{1150, 640};
             doc().shapes.front().r = 40;
             canvas->Refresh();
         },
         false},
        {"scenery",
         [&] {
             SceneryItem* item = doc().FindSceneryItem(tree);
             item->x -= 500;
             item->y += 250;
             item->scalex = 2;
             canvas->Refresh();
         },
         false},
        {"scenery drop",
         [&] {
             canvas->BeginSceneryPlacement("tree_conifer");
             Move(PixelOf(1000, 200));
             Click(PixelOf(1000, 200));
         },
         false},
        {"level visibility",
         [&] {
             doc().levels.front().visible = false;
             canvas->Refresh();
         },
         true},
    };
    for (const Edit& edit : edits) ExpectSameAsWhole(edit.name, edit.apply, edit.whole);

    // Selecting one piece (the last selection was one piece too) redraws the
    // boxes of those two and nothing else.
    doc().levels.front().visible = true;
    canvas->Refresh();
    ExpectSameAsWhole("select one piece", [&] { Click(MiddleOf(turnout)); }, false);
    const wxSize size = canvas->PlanPicture().GetSize();
    EXPECT_LT(canvas->LastPartialPixels(), static_cast<int64_t>(size.GetWidth()) * size.GetHeight() / 4);
}

// The picture a drag draws its moving records over is the kept one with them
// taken out, and must equal the plan drawn whole without them.
TEST_F(CanvasRepaintTest, ADragsBaseIsThePlanWithoutWhatMoves) {
    // The second straight of the joined row: the move cuts it from both neighbours.
    const int32_t moved = doc().pieces[1].id;
    Click(MiddleOf(moved));
    canvas->Update();
    ASSERT_TRUE(PieceById(moved).selected);
    const unsigned wholes = canvas->WholePlanDrawCount();
    const wxPoint grab = MiddleOf(moved);
    const auto dragStep = [&](int i) {
        wxMouseEvent drag(wxEVT_MOTION);
        drag.SetPosition(wxPoint(grab.x + 30 * i, grab.y + 40 * i));
        drag.m_leftDown = true;
        canvas->ProcessWindowEvent(drag);
        canvas->Update();
    };
    Mouse(wxEVT_LEFT_DOWN, grab);
    for (int i = 1; i <= 3; ++i) dragStep(i);
    ASSERT_TRUE(canvas->movingSelection);
    EXPECT_EQ(canvas->WholePlanDrawCount(), wholes);

    LayoutDocument base;
    base.levels = doc().levels;
    base.baseboard = doc().baseboard;
    base.labels = doc().labels;
    base.measurements = doc().measurements;
    base.shapes = doc().shapes;
    base.sceneryItems = doc().sceneryItems;
    for (const Piece& piece : doc().pieces)
        if (!piece.selected) base.pieces.push_back(piece);
    wxBitmap whole(canvas->DragBasePicture().GetSize());
    {
        wxMemoryDC dc(whole);
        PlanRenderer renderer;
        renderer.DrawLayoutPlan(dc, base, canvas->View(), whole.GetSize());
    }
    EXPECT_EQ(Difference(canvas->DragBasePicture().ConvertToImage(), whole.ConvertToImage()), "");

    // Each frame shows the base with the moved records over it where they are
    // now, and the rulers over both.
    for (int i = 4; i <= 5; ++i) {
        dragStep(i);
        LayoutDocument moving;
        moving.levels = doc().levels;
        for (const Piece& piece : doc().pieces)
            if (piece.selected) moving.pieces.push_back(piece);
        wxBitmap frame(canvas->DragBasePicture().GetSize());
        {
            wxMemoryDC dc(frame);
            dc.DrawBitmap(canvas->DragBasePicture(), 0, 0);
            PlanRenderer renderer;
            renderer.DrawPlanRecords(dc, moving, canvas->View(), frame.GetSize());
            canvas->DrawRulers(dc);
        }
        EXPECT_EQ(Difference(canvas->DragFramePicture().ConvertToImage(), frame.ConvertToImage()), "") << i;
    }
    ExpectSameAsWhole("drop after the drag", [&] { Mouse(wxEVT_LEFT_UP, wxPoint(grab.x + 90, grab.y + 120)); },
                      false);
}

// The window shows the kept plan with the rulers over it; an edit under a
// ruler redraws the plan there and the ruler over it again.
TEST_F(CanvasRepaintTest, RulersStayOverWhatAnEditRedrawsUnderThem) {
    const auto expectScreen = [&](const char* step) {
        SCOPED_TRACE(step);
        canvas->Update();
        wxBitmap expected(canvas->PlanPicture().GetSize());
        {
            wxMemoryDC dc(expected);
            dc.DrawBitmap(canvas->PlanPicture(), 0, 0);
            canvas->DrawRulers(dc);
        }
        EXPECT_EQ(Difference(canvas->ScreenPicture().ConvertToImage(), expected.ConvertToImage()), "");
    };
    expectScreen("at the start");
    // Under the left ruler, then under the top one, then far from both.
    for (const auto& [x, y] : {std::pair{-40.0, 300.0}, std::pair{600.0, -50.0}, std::pair{900.0, 500.0}}) {
        Piece& piece = PieceById(bridge);
        piece.x = x;
        piece.y = y;
        canvas->Refresh();
        expectScreen("moved");
    }
    doc().units = kUnitInches;
    canvas->Refresh();
    expectScreen("in inches");
}

// The window's common commands, with everything they set off (the properties
// panel, the automatic-tunnel pass, the repaint), mark as edited only the
// pieces they write: the undo step after each costs those, not the layout.
TEST_F(CanvasRepaintTest, CommandsMarkOnlyThePiecesTheyWrite) {
    for (int i = 0; i < 300; ++i) AddPiece("24188", 188.3 * (i % 30), 2000.0 + 200.0 * (i / 30));
    canvas->Refresh();
    Settle();
    doc().PushUndo();
    doc().PushUndo();  // nothing carried from building the layout
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"select", [&] { Click(MiddleOf(turnout)); }},
        {"drop",
         [&] {
             canvas->BeginPiecePlacement("24130");
             Move(PixelOf(900, 150));
             Click(PixelOf(900, 150));
         }},
        {"select another", [&] { Click(MiddleOf(bridge)); }},
        {"move",
         [&] {
             const wxPoint grab = MiddleOf(bridge);
             Mouse(wxEVT_LEFT_DOWN, grab);
             wxMouseEvent drag(wxEVT_MOTION);
             drag.SetPosition(wxPoint(grab.x + 120, grab.y - 70));
             drag.m_leftDown = true;
             canvas->ProcessWindowEvent(drag);
             Mouse(wxEVT_LEFT_UP, wxPoint(grab.x + 120, grab.y - 70));
         }},
        {"turn", [&] { canvas->RotateSelection(true); }},
        {"paste",
         [&] {
             canvas->CopySelection();
             canvas->Paste(PixelOf(700, 500));
         }},
        {"delete", [&] { canvas->DeleteSelection(); }},
        {"undo", [&] { Command(kIdUndo); }},
        {"redo", [&] { Command(kIdRedo); }},
    };
    for (const auto& [name, run] : steps) {
        SCOPED_TRACE(name);
        const size_t before = doc().undoStack.size();
        run();
        Settle();
        EXPECT_FALSE(doc().pieces.Edits().Full());
        EXPECT_LE(doc().pieces.Edits().TouchedCount(), 8u);
        if (doc().undoStack.size() == before) doc().PushUndo();  // a step as the next command would take
    }
}
