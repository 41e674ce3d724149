// The Layout Baseboard and Rectangle dialogs on the real main window under Xvfb,
// built directly or through their commands and answered through wxTEST_DIALOG.

#include <string>

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "CanvasTestSupport.h"
#include "app/CommandIds.h"
#include "canvas/LayoutShapeDialog.h"
#include "canvas/RectangleDialog.h"
#include "files/LayoutFile.h"
#include "support/DialogTesting.h"

namespace {

// Adds menu commands and work on the baseboard dialog's controls to the canvas fixture.
class ShapeDialogsTest : public CanvasTest {
protected:
    // The event is handled before this returns, so a dialog the command opens has been answered
    // and its result applied by the time a test looks at the document.
    void Run(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    // A file in the tests' temporary home.
    static std::string HomeFile(const std::string& name) { return std::string(wxGetHomeDir().fn_str()) + "/" + name; }
    // Always in the order W1, H1, W2, H2. Fields the chosen kind does not have are null and
    // skipped, so the length tells how many there are: four for an L, two for a rectangle, none
    // for a custom polygon.
    static std::vector<int> Spins(const LayoutShapeDialog& dialog) {
        std::vector<int> values;
        for (const wxSpinCtrl* spin : {dialog.spinW1, dialog.spinH1, dialog.spinW2, dialog.spinH2})
            if (spin) values.push_back(spin->GetValue());
        return values;
    }
    // SetSelection raises no event, so the dialog would not react to it alone; the choice event is
    // built and sent by hand. The kind doubles as the list position, so the list must keep the
    // order of the kind constants.
    static void Choose(LayoutShapeDialog& dialog, int kind) {
        dialog.shapeChoice->SetSelection(kind);
        wxCommandEvent event(wxEVT_CHOICE, dialog.shapeChoice->GetId());
        event.SetEventObject(dialog.shapeChoice);
        event.SetInt(kind);
        dialog.shapeChoice->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(ShapeDialogsTest, TheBaseboardDialogShowsRememberedSizesOnlyForTheRememberedKind) {
    doc().lastShapeKind = kShapeL;
    doc().lastShapeW1 = 3000;
    doc().lastShapeH1 = 2000;
    doc().lastShapeW2 = 1000;
    doc().lastShapeH2 = 500;
    // Built but never shown, so the controls can be read without a modal loop. The sizes are
    // stored in millimetres and shown in centimetres: 3000 becomes 300.
    LayoutShapeDialog dialog(frame, doc().baseboard, kUnitCentimetres, &doc());
    EXPECT_EQ(dialog.GetTitle(), "Layout Baseboard");
    EXPECT_EQ(dialog.shapeChoice->GetCount(), 7u);
    EXPECT_EQ(dialog.shapeChoice->GetStringSelection(), "L-Shape");
    EXPECT_EQ(Spins(dialog), (std::vector<int>{300, 200, 100, 50}));
    EXPECT_EQ(dialog.FindWindow("spinW1"), dialog.spinW1);
    // Going to the U and back shows that merely choosing a kind leaves the remembered L sizes
    // alone.
    Choose(dialog, kShapeU);
    EXPECT_EQ(Spins(dialog), (std::vector<int>{360, 240, 120, 120}));
    Choose(dialog, kShapeL);
    EXPECT_EQ(Spins(dialog), (std::vector<int>{300, 200, 100, 50}));
    Choose(dialog, kShapeCustomPolygon);
    EXPECT_TRUE(Spins(dialog).empty());
    ASSERT_NE(dialog.vertexText, nullptr);
    // The document has no outline yet, so the text starts from the default 2400 x 1200 rectangle,
    // here in centimetres.
    EXPECT_EQ(dialog.vertexText->GetValue(), "0,0\n240,0\n240,120\n0,120\n");

    // Without a document nothing is remembered and the rectangle's defaults apply: 2400 / 25.4 is
    // 94.49 and 1200 / 25.4 is 47.24, rounded to 94 and 47.
    LayoutShapeDialog inches(frame, {}, kUnitInches, nullptr);
    EXPECT_EQ(inches.shapeChoice->GetStringSelection(), "Rectangle");
    EXPECT_EQ(Spins(inches), (std::vector<int>{94, 47}));
}

// Apply puts the outline into the layout and remembers kind and sizes; it takes
// no undo step, and the layout keeps the outline when saved and opened again.
TEST_F(ShapeDialogsTest, LayoutShapeSetsTheBaseboardOutsideUndo) {
    doc().units = kUnitCentimetres;
    wxTEST_DIALOG(Run(kIdLayoutShape), Answer<LayoutShapeDialog>([](LayoutShapeDialog* dialog) {
                      Choose(*dialog, kShapeL);
                      dialog->spinW1->SetValue(240);
                      dialog->spinH1->SetValue(240);
                      // Wider than the board on purpose: 300 cm against 240 cm.
                      dialog->spinW2->SetValue(300);
                      dialog->spinH2->SetValue(100);
                      // Returning wxID_OK presses no button, so the answer has to call Apply
                      // itself.
                      dialog->Apply();
                      return wxID_OK;
                  }));
    // The cut-out is held to a 1 mm strip, hence x = 1 instead of 2400 - 3000. Its depth fits, so
    // the step lies at 2400 - 1000 = 1400.
    const std::vector<Point2d> expected{{0, 0}, {2400, 0}, {2400, 1400}, {1, 1400}, {1, 2400}, {0, 2400}};
    EXPECT_EQ(doc().baseboard, expected);
    EXPECT_EQ(doc().lastShapeKind, kShapeL);
    // The width as entered is remembered, not the narrower one the outline was built with.
    EXPECT_EQ(doc().lastShapeW2, 3000);
    EXPECT_TRUE(doc().undoStack.empty());
    EXPECT_TRUE(frame->modified);

    // Cancel changes nothing; Clear removes the outline.
    wxTEST_DIALOG(Run(kIdLayoutShape), Answer<LayoutShapeDialog>([](LayoutShapeDialog* dialog) {
                      // Chosen but not applied, so neither the outline nor the remembered kind may
                      // change.
                      Choose(*dialog, kShapeClear);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(doc().baseboard, expected);

    const std::string path = HomeFile("board.qrv");
    // Both file calls return an error text, which is empty on success.
    ASSERT_EQ(WriteLayoutFile(doc(), path, "B"), "");
    LayoutDocument again;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(again, path, name), "");
    EXPECT_EQ(again.baseboard, expected);
    EXPECT_EQ(again.lastShapeKind, kShapeL);

    wxTEST_DIALOG(Run(kIdLayoutShape), Answer<LayoutShapeDialog>([](LayoutShapeDialog* dialog) {
                      // Still the L that was applied: the cancelled Clear left no trace.
                      EXPECT_EQ(dialog->shapeChoice->GetSelection(), kShapeL);  // remembered
                      Choose(*dialog, kShapeClear);
                      dialog->Apply();
                      return wxID_OK;
                  }));
    EXPECT_TRUE(doc().baseboard.empty());
}

TEST_F(ShapeDialogsTest, FreeFormKeepsTheSizesAndStartsDrawingOnTheCanvas) {
    doc().baseboard = {{0, 0}, {10, 0}, {10, 10}};
    // Pressed in beforehand, so the check below can see that starting to draw the baseboard
    // releases it.
    frame->GetToolBar()->ToggleTool(kIdPolygon, true);
    bool requested = false;
    wxTEST_DIALOG(Run(kIdLayoutShape), Answer<LayoutShapeDialog>([&](LayoutShapeDialog* dialog) {
                      Choose(*dialog, kShapeFreeForm);
                      dialog->Apply();
                      // Copied out while the dialog is still at hand, for the check after the
                      // command has returned.
                      requested = dialog->freeFormRequested;
                      return wxID_OK;
                  }));
    EXPECT_TRUE(requested);
    EXPECT_EQ(doc().tool, kToolDrawBaseboard);
    EXPECT_EQ(doc().lastShapeKind, kShapeFreeForm);
    // Only the kind has changed so far. The width is as before, and the old three-point outline
    // stays until a new one is closed.
    EXPECT_EQ(doc().lastShapeW1, 2400);
    EXPECT_EQ(doc().baseboard.size(), 3u);
    EXPECT_FALSE(frame->GetToolBar()->GetToolState(kIdPolygon));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Click vertices to outline the baseboard. Click first vertex (or press Enter) to close. Backspace "
              "removes last vertex; Escape cancels.");

    // The canvas then takes the outline click by click; Enter closes it.
    for (const Point2d& p : {Point2d{0, 0}, Point2d{1000, 0}, Point2d{1000, 500}}) {
        // The pointer moves to the vertex before the click, as a real one would.
        Move(PixelOf(p.x, p.y));
        Click(PixelOf(p.x, p.y));
    }
    Key(WXK_RETURN);
    ASSERT_EQ(doc().baseboard.size(), 3u);
    // The old outline had three points as well; an x near 1000 instead of 10 shows that it was
    // replaced. Clicks land on whole pixels, hence the tolerance.
    EXPECT_NEAR(doc().baseboard[1].x, 1000, 3);
    EXPECT_EQ(doc().tool, kToolNone);
}

TEST_F(ShapeDialogsTest, TheRectangleDialogShowsTheDisplayUnit) {
    {
        RectangleDialog dialog(frame, kUnitCentimetres, 1000, 600);
        EXPECT_EQ(dialog.GetTitle(), "Rectangle");
        EXPECT_DOUBLE_EQ(dialog.widthSpin->GetValue(), 100.0);
        EXPECT_DOUBLE_EQ(dialog.heightSpin->GetValue(), 60.0);
        EXPECT_EQ(dialog.widthSpin->GetDigits(), 1u);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        // Called directly because the dialog is not shown. It turns the fields back into
        // millimetres, which callers read from widthMm and heightMm.
        dialog.OnOK(ok);
        EXPECT_DOUBLE_EQ(dialog.widthMm, 1000);
        EXPECT_DOUBLE_EQ(dialog.heightMm, 600);
    }
    {
        RectangleDialog dialog(frame, kUnitInches, 1000, 600);
        // Two decimals are kept in inches: 1000 / 25.4 = 39.3701 shows as 39.37, and 600 / 25.4 =
        // 23.622 as 23.62.
        EXPECT_NEAR(dialog.widthSpin->GetValue(), 39.37, 1e-9);
        EXPECT_NEAR(dialog.heightSpin->GetValue(), 23.62, 1e-9);
        EXPECT_DOUBLE_EQ(dialog.widthSpin->GetIncrement(), 0.5);
        EXPECT_DOUBLE_EQ(dialog.widthSpin->GetMin(), 0.5);
        dialog.widthSpin->SetValue(10);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.OnOK(ok);
        // 10 inches at 25.4 mm each.
        EXPECT_NEAR(dialog.widthMm, 254, 1e-9);
    }
    {
        RectangleDialog dialog(frame, kUnitMillimetres, 1000, 600);
        EXPECT_DOUBLE_EQ(dialog.widthSpin->GetMin(), 10);
        EXPECT_DOUBLE_EQ(dialog.widthSpin->GetMax(), 20000);
    }
}

TEST_F(ShapeDialogsTest, AnEmptiedSizeFieldKeepsItsValue) {
    struct Case {
        const char* text;
    } cases[] = {{""}, {"  "}, {"mm"}};
    for (const Case& c : cases) {
        RectangleDialog rectangle(frame, kUnitMillimetres, 1000, 600);
        // The overload for strings puts raw text into the field, so OnOK meets something that is
        // not a number.
        rectangle.widthSpin->SetValue(wxString(c.text));
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        rectangle.OnOK(ok);
        EXPECT_DOUBLE_EQ(rectangle.widthMm, 1000) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(rectangle.heightMm, 600) << "'" << c.text << "'";

        // Set in each round because Apply writes the remembered sizes back.
        doc().lastShapeKind = kShapeRectangle;
        doc().lastShapeW1 = 2000;
        doc().lastShapeH1 = 1000;
        LayoutShapeDialog board(frame, doc().baseboard, kUnitMillimetres, &doc());
        board.spinW1->SetValue(wxString(c.text));
        board.Apply();
        EXPECT_DOUBLE_EQ(doc().lastShapeW1, 2000) << "'" << c.text << "'";
        ASSERT_EQ(board.outlinePoints.size(), 4u);
        // The second vertex is the corner at (width, 0), so its x shows the width the outline was
        // really built with.
        EXPECT_DOUBLE_EQ(board.outlinePoints[1].x, 2000) << "'" << c.text << "'";
    }
}

// The shape lands at the canvas centre on the highest visible level; one Undo
// takes it back, and a saved layout keeps it.
TEST_F(ShapeDialogsTest, TheRectangleCommandAddsOneUndoableShape) {
    // A second, higher level, so that landing on it cannot be mistaken for landing on the default
    // one.
    Level deck;
    deck.id = 2;
    deck.height = 50;
    doc().levels.push_back(deck);
    const wxSize size = canvas->GetClientSize();
    // Worked out before the command runs, from the middle of the same client area.
    const Point2d centre = canvas->ScreenToWorld(wxPoint(size.GetWidth() / 2, size.GetHeight() / 2));
    wxTEST_DIALOG(Run(kIdRectangle), Answer<RectangleDialog>([](RectangleDialog* dialog) {
                      dialog->widthSpin->SetValue(400);
                      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                      dialog->OnOK(ok);
                      return wxID_OK;
                  }));
    ASSERT_EQ(doc().shapes.size(), 1u);
    const Shape& shape = doc().shapes[0];
    EXPECT_EQ(shape.level, 2);
    // The width was set to 400 and the height left at 600, so the first corner lies 200 left of
    // the centre and the third 300 below it in y.
    EXPECT_NEAR(shape.vertices[0].x, centre.x - 200, 1e-9);
    EXPECT_NEAR(shape.vertices[2].y, centre.y + 300, 1e-9);
    EXPECT_TRUE(frame->modified);

    const std::string path = HomeFile("rect.qrv");
    ASSERT_EQ(WriteLayoutFile(doc(), path, "R"), "");
    LayoutDocument again;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(again, path, name), "");
    ASSERT_EQ(again.shapes.size(), 1u);
    EXPECT_EQ(again.shapes[0].level, 2);

    Run(kIdUndo);
    EXPECT_TRUE(doc().shapes.empty());

    // Cancel adds nothing.
    wxTEST_DIALOG(Run(kIdRectangle), Answer<RectangleDialog>([](RectangleDialog*) { return wxID_CANCEL; }));
    EXPECT_TRUE(doc().shapes.empty());
    // The step taken back by the Undo above can still be redone, so the cancelled dialog left the
    // history alone.
    EXPECT_TRUE(doc().redoStack.size() == 1u);
}

}  // namespace

// GTK cuts the buttons off a spin control squeezed below its natural width.
TEST_F(ShapeDialogsTest, SpinControlsAreNeverNarrowerThanTheToolkitDrawsThem) {
    RectangleDialog rectangle(frame, kUnitMillimetres, 1000, 600);
    LayoutShapeDialog shape(frame, doc().baseboard, kUnitMillimetres, &doc());
    // The U has all four size fields. The pointers are read after this call, since the kind
    // decides which fields exist.
    Choose(shape, kShapeU);
    // The controls are of two classes, so the list needs their common base type spelled out.
    for (const wxWindow* spin : std::initializer_list<const wxWindow*>{
             rectangle.widthSpin, rectangle.heightSpin, shape.spinW1, shape.spinH1, shape.spinW2, shape.spinH2})
        if (spin) {
            // The minimum size is tested, as that is what the dialog's layout must respect when
            // space is short.
            EXPECT_GE(spin->GetMinSize().x, spin->GetBestSize().x) << spin->GetName();
        }
}
