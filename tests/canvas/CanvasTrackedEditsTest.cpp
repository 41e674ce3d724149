#include "ScriptedCanvas.h"

// The common edits of the canvas mark as edited only the records they write,
// so the undo step after them costs those records, not the layout: after each
// one the piece list's edit log still names what changed (it has not fallen
// back to comparing the whole list) and names only a handful of pieces.

TEST_F(CoreTest, CommonEditsMarkOnlyTheRecordsTheyWrite) {
    std::vector<std::vector<int32_t>> rows;
    for (int r = 0; r < 4; ++r) rows.push_back(AddChain(100, 400.0 * r));
    doc().PushUndo();
    doc().PushUndo();  // nothing carried from building the layout
    const auto at = [&](int32_t id) { return At(PieceById(id).x + 90, PieceById(id).y); };
    const int32_t picked = rows[1][99];  // a chain's end: the palette extends it

    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"a click that selects", [&] {
             Press(at(picked));
             Release(at(picked));
             EXPECT_TRUE(PieceById(picked).selected);
         }},
        {"a palette double-click that extends the track", [&] {
             const size_t before = doc().pieces.size();
             editor.PlaceFromPalette("24188");
             EXPECT_EQ(doc().pieces.size(), before + 1);
         }},
        {"a click on another piece", [&] {
             Press(at(rows[2][10]));
             Release(at(rows[2][10]));
         }},
        {"a drag that moves the selection", [&] {
             const wxPoint from = at(rows[2][10]);
             Press(from);
             Drag(from + wxPoint(30, 40));
             const double x = PieceById(rows[2][10]).x;
             Drag(from + wxPoint(60, 80));
             Release(from + wxPoint(60, 80));
             EXPECT_NE(PieceById(rows[2][10]).x, x);
         }},
        {"a Ctrl+wheel turn", [&] {
             PointerRecord wheel;
             wheel.position = at(rows[2][10]);
             wheel.wheelRotation = 120;
             wheel.ctrl = true;
             const double heading = PieceById(rows[2][10]).heading;
             editor.OnMouseWheel(wheel);
             EXPECT_NE(PieceById(rows[2][10]).heading, heading);
         }},
        {"copy and paste", [&] {
             const size_t before = doc().pieces.size();
             editor.CopySelection();
             editor.Paste(At(500, 2000));
             EXPECT_GT(doc().pieces.size(), before);
         }},
        {"a rubber band over a few pieces", [&] {
             Press(At(-50, 770));
             Drag(At(400, 830));
             Release(At(400, 830));
             EXPECT_FALSE(doc().SelectedPieces().empty());
         }},
        {"Delete", [&] {
             const size_t before = doc().pieces.size();
             Key(kKeyDelete);
             EXPECT_LT(doc().pieces.size(), before);
         }},
        {"Undo", [&] {
             const size_t before = doc().pieces.size();
             doc().Undo();  // the step the loop took after Delete
             doc().Undo();
             EXPECT_GT(doc().pieces.size(), before);
         }},
        {"a click on empty space", [&] {
             Press(At(-3000, -3000));
             Release(At(-3000, -3000));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_FALSE(doc().pieces.Edits().Full());
        EXPECT_LE(doc().pieces.Edits().TouchedCount(), 8u);
        doc().PushUndo();  // as the next command would
    }
}
