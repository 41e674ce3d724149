// The Resize Scenery and Shape Properties dialogs, opened by real double-clicks
// on the canvas under Xvfb and answered through wxTEST_DIALOG.

#include <functional>
#include <tuple>
#include <utility>

#include <wx/bmpcbox.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "CanvasTestSupport.h"
#include "app/CommandIds.h"
#include "canvas/ShapeSceneryEditRules.h"
#include "catalog/SceneryCatalog.h"
#include "files/LayoutFile.h"
#include "files/ReadBack.h"
#include "support/DialogTesting.h"

namespace {

// Finds a control by its window name and checks its class. An unknown name or a different class
// gives null and a failure that prints the name. Callers use the result at once, so the names must
// match those the dialogs set.
template <class T>
T* Control(wxDialog* dialog, const char* name) {
    T* control = dynamic_cast<T*>(dialog->FindWindow(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// A new value in a spin control, with the change event a user's typing raises.
void Spin(wxSpinCtrlDouble* spin, double value) {
    // Setting the value from code raises no event, so the dialog would not see it. The value goes
    // in first, so a handler finds it in both the control and the event.
    spin->SetValue(value);
    wxSpinDoubleEvent event(wxEVT_SPINCTRLDOUBLE, spin->GetId(), value);
    event.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(event);
}

// A list entry chosen as a user would.
void Choose(wxBitmapComboBox* list, int entry) {
    // As in Spin, the selection alone tells the dialog nothing; the event after it does. Entries
    // count from 0.
    list->SetSelection(entry);
    wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(entry);
    list->GetEventHandler()->ProcessEvent(event);
}

wxColour PickedColour(wxDialog* dialog) { return Control<wxColourPickerCtrl>(dialog, "colourPicker")->GetColour(); }

class ShapeSceneryDialogsTest : public CanvasTest {
protected:
    // The order a toolkit reports for a real double-click. The dialog runs inside one of these
    // calls, so this returns only after it has been answered.
    void DoubleClick(const wxPoint& p) {
        Mouse(wxEVT_LEFT_DOWN, p);
        Mouse(wxEVT_LEFT_UP, p);
        Mouse(wxEVT_LEFT_DCLICK, p);
        Mouse(wxEVT_LEFT_UP, p);
    }
    // Goes straight into the document without an undo step. The position matches ItemPixel, so the
    // two have to be changed together. The reference is for use before the list changes again.
    SceneryItem& AddItem(double scalex, double scaley, const std::string& id = "platform") {
        SceneryItem item;
        item.id = doc().nextId++;
        item.item = id;
        item.x = 500;
        item.y = 400;
        item.scalex = scalex;
        item.scaley = scaley;
        doc().sceneryItems.push_back(item);
        return doc().sceneryItems.back();
    }
    // A 400 mm square with ShapePixel at its middle. Colour, name and height keep the values of a
    // new record.
    Shape& AddShape() {
        Shape shape;
        shape.id = doc().nextId++;
        shape.vertices = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
        doc().shapes.push_back(shape);
        return doc().shapes.back();
    }
    wxPoint ItemPixel() const { return PixelOf(500, 400); }
    wxPoint ShapePixel() const { return PixelOf(200, 200); }
};

TEST_F(ShapeSceneryDialogsTest, TheAspectLockMakesTheDepthFollowTheWidthOnly) {
    // Without this catalog entry no dialog would open, and the failures below would be hard to
    // read.
    ASSERT_NE(GetSceneryCatalog().Find("platform"), nullptr);
    AddItem(2, 1);
    size_t opened = 0;
    wxTEST_DIALOG(DoubleClick(ItemPixel()), Answer<wxDialog>([&](wxDialog* dialog) {
                      opened = doc().undoStack.size();
                      EXPECT_EQ(dialog->GetTitle(), "Resize Scenery");
                      EXPECT_TRUE(Control<wxCheckBox>(dialog, "lockAspect")->GetValue());
                      auto* width = Control<wxSpinCtrlDouble>(dialog, "widthScale");
                      auto* depth = Control<wxSpinCtrlDouble>(dialog, "depthScale");
                      EXPECT_DOUBLE_EQ(width->GetValue(), 2);
                      for (const wxWindow* spin : {width, depth}) EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x);
                      // The item starts at 2 x 1, so the lock keeps the depth at half the width: 3
                      // gives 1.5.
                      Spin(width, 3);
                      EXPECT_DOUBLE_EQ(depth->GetValue(), 1.5);
                      // The lock works one way: a new depth leaves the width at 3, so the stored
                      // pair is 3 x 4 and no longer 2 to 1.
                      Spin(depth, 4);
                      EXPECT_DOUBLE_EQ(width->GetValue(), 3);
                      // Becomes the dialog's result, on which the spin values are stored; no
                      // button has to be pressed.
                      return kResizeOk;
                  }));
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scalex, 3);
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scaley, 4);
    // Two changed fields still make a single step.
    EXPECT_EQ(doc().undoStack.size(), opened + 1);
    EXPECT_TRUE(frame->modified);

    // A depth scale of 0 locks the two one to one.
    doc().sceneryItems[0].scaley = 0;
    wxTEST_DIALOG(DoubleClick(ItemPixel()), Answer<wxDialog>([](wxDialog* dialog) {
                      Spin(Control<wxSpinCtrlDouble>(dialog, "widthScale"), 2.5);
                      EXPECT_DOUBLE_EQ(Control<wxSpinCtrlDouble>(dialog, "depthScale")->GetValue(), 2.5);
                      return kResizeCancel;
                  }));
    // The dialog showed 2.5, but Cancel leaves the stored 0.
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scaley, 0);
}

// Undo steps are counted from the dialog's opening: the clicks before it are the canvas's own.
TEST_F(ShapeSceneryDialogsTest, ResetIsOneUndoStepAndCancelNone) {
    AddItem(2.5, 0.5);
    size_t opened = 0;
    wxTEST_DIALOG(DoubleClick(ItemPixel()), Answer<wxDialog>([&](wxDialog*) {
                      opened = doc().undoStack.size();
                      // Needs no change to the fields: this result alone sets both scales to 1.
                      return kResizeReset;
                  }));
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scalex, 1);
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scaley, 1);
    ASSERT_EQ(doc().undoStack.size(), opened + 1);
    doc().Undo();
    // One Undo brings back both scales, so they were changed in the same step.
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scalex, 2.5);
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scaley, 0.5);

    wxTEST_DIALOG(DoubleClick(ItemPixel()), Answer<wxDialog>([&](wxDialog* dialog) {
                      opened = doc().undoStack.size();
                      Spin(Control<wxSpinCtrlDouble>(dialog, "widthScale"), 6);
                      return kResizeCancel;
                  }));
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scalex, 2.5);
    EXPECT_EQ(doc().undoStack.size(), opened);

    // The close box keeps what the spins show.
    wxTEST_DIALOG(DoubleClick(ItemPixel()), Answer<wxDialog>([](wxDialog* dialog) {
                      Spin(Control<wxSpinCtrlDouble>(dialog, "widthScale"), 5);
                      // The code of the title-bar close box, which is not the dialog's own
                      // kResizeCancel: one stores the values, the other drops them.
                      return static_cast<int>(wxID_CANCEL);
                  }));
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scalex, 5);
    // The lock was on: 5 x 0.5 / 2.5 = 1.
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scaley, 1);
}

// Runs the dialog for real: `act` sets its controls, then the window's close box
// is pressed from inside the modal loop.
class CloseBoxHook : public wxModalDialogHook {
public:
    // Registered for as long as the object lives, so its scope decides which dialogs it acts on.
    explicit CloseBoxHook(std::function<void(wxDialog*)> act) : act_(std::move(act)) { Register(); }
    ~CloseBoxHook() override { Unregister(); }
    // Stays wxID_NONE if no dialog was opened and ended.
    int result = wxID_NONE;

protected:
    int Enter(wxDialog* dialog) override {
        // Runs before the modal loop starts, with the controls already built.
        act_(dialog);
        // Queued, because the dialog is not modal yet at this point; the close is carried out once
        // its event loop runs.
        dialog->CallAfter([dialog] { dialog->Close(); });
        // Should the close box not end it, the test fails instead of waiting.
        guard_.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            // The check is needed because EndModal may only be called on a dialog that is still
            // modal.
            if (dialog->IsModal()) dialog->EndModal(wxID_ABORT);
        });
        guard_.StartOnce(5000);
        // Lets the dialog be shown as usual. Any other value would be taken as its result without
        // showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        // The timer's handler holds a pointer to the dialog, so it must not fire once the dialog
        // is over.
        guard_.Stop();
        result = dialog->GetReturnCode();
    }

private:
    std::function<void(wxDialog*)> act_;
    wxTimer guard_;
};

// The title-bar close box keeps what the spins show (Cancel is the only way out
// without a change).
TEST_F(ShapeSceneryDialogsTest, TheCloseBoxStoresTheSpinValues) {
    AddItem(2, 1);
    size_t opened = 0;
    {
        // Kept in a block of its own, so the hook is gone before the stored values are checked.
        CloseBoxHook hook([&](wxDialog* dialog) {
            opened = doc().undoStack.size();
            // From 2 x 1 the lock turns a width of 4 into a depth of 2, and both are expected to
            // be stored.
            Spin(Control<wxSpinCtrlDouble>(dialog, "widthScale"), 4);
        });
        DoubleClick(ItemPixel());
        // The same code that the scripted close box returns in the test above, and not the
        // wxID_ABORT of the guard timer.
        EXPECT_EQ(hook.result, wxID_CANCEL);
    }
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scalex, 4);
    EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scaley, 2);
    EXPECT_EQ(doc().undoStack.size(), opened + 1);
    EXPECT_TRUE(frame->modified);
}

TEST_F(ShapeSceneryDialogsTest, AnItemTheCatalogDoesNotKnowOpensNothing) {
    AddItem(1, 1, "no such item");
    FailingModalHook noDialog(__FILE__, __LINE__, "no dialog");
    // Called directly, since records that do not exist cannot be double-clicked. The first call
    // has an item but no catalog entry; the other two have ids that belong to no record.
    canvas->ShowResizeSceneryDialog(doc().sceneryItems[0].id);
    canvas->ShowResizeSceneryDialog(12345);
    canvas->ShowShapePropertiesDialog(12345);
    noDialog.CheckUnmetExpectations();
    // AddItem takes no undo step, so a step found here could only come from the three calls.
    EXPECT_TRUE(doc().undoStack.empty());
}

TEST_F(ShapeSceneryDialogsTest, ANewShapeShowsGrassAndCancelChangesNothing) {
    AddShape();
    // A copy, as a reference would show the changed record and compare equal to itself.
    const Shape before = doc().shapes[0];
    size_t opened = 0;
    wxTEST_DIALOG(DoubleClick(ShapePixel()), Answer<wxDialog>([&](wxDialog* dialog) {
                      opened = doc().undoStack.size();
                      EXPECT_EQ(dialog->GetTitle(), "Shape Properties");
                      EXPECT_EQ(Control<wxBitmapComboBox>(dialog, "textureList")->GetStringSelection(), "Grass");
                      // The colour of a new shape belongs to a texture but to no named colour, so
                      // this list rests on its Custom entry.
                      EXPECT_EQ(Control<wxBitmapComboBox>(dialog, "colourList")->GetStringSelection(), "Custom...");
                      EXPECT_EQ(Control<wxSpinCtrl>(dialog, "opacitySpin")->GetValue(), 100);
                      for (const wxWindow* spin : std::initializer_list<const wxWindow*>{
                               Control<wxSpinCtrl>(dialog, "opacitySpin"), Control<wxSpinCtrlDouble>(dialog, "heightSpin")})
                          EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x);
                      // Gives Cancel something to discard.
                      Control<wxTextCtrl>(dialog, "shapeName")->SetValue("changed");
                      return static_cast<int>(wxID_CANCEL);
                  }));
    EXPECT_EQ(doc().shapes[0].label, before.label);
    EXPECT_EQ(doc().shapes[0].vertices, before.vertices);
    EXPECT_EQ(doc().undoStack.size(), opened);
}

TEST_F(ShapeSceneryDialogsTest, TexturesNameAnUnnamedShapeAndSetItsColour) {
    AddShape();
    size_t opened = 0;
    wxTEST_DIALOG(DoubleClick(ShapePixel()), Answer<wxDialog>([&](wxDialog* dialog) {
                      opened = doc().undoStack.size();
                      auto* textures = Control<wxBitmapComboBox>(dialog, "textureList");
                      auto* colours = Control<wxBitmapComboBox>(dialog, "colourList");
                      auto* name = Control<wxTextCtrl>(dialog, "shapeName");
                      // The shape has no name yet, so the first texture chosen supplies it.
                      Choose(textures, 7);  // Water
                      EXPECT_EQ(name->GetValue(), "Water");
                      EXPECT_EQ(PickedColour(dialog), wxColour(86, 140, 180));
                      Choose(textures, 12);  // Sand
                      // By now the name is no longer empty, so a second texture changes the colour
                      // only.
                      EXPECT_EQ(name->GetValue(), "Water");
                      EXPECT_EQ(PickedColour(dialog), wxColour(214, 196, 150));
                      EXPECT_EQ(textures->GetStringSelection(), "Sand");
                      // Named colours without a texture of the same colour leave the texture list at Custom.
                      Choose(colours, 3);  // Grey
                      EXPECT_EQ(textures->GetStringSelection(), "Custom...");
                      EXPECT_EQ(colours->GetStringSelection(), "Grey");
                      Choose(colours, 5);  // White
                      EXPECT_EQ(textures->GetStringSelection(), "Custom...");
                      EXPECT_EQ(PickedColour(dialog), wxColour(255, 255, 255));
                      // Back to Water after White, so the colour stored on OK must come from the
                      // last choice.
                      Choose(textures, 7);
                      return static_cast<int>(wxID_OK);
                  }));
    const Shape& shape = doc().shapes[0];
    EXPECT_EQ(shape.label, "Water");
    EXPECT_EQ(std::tie(shape.r, shape.g, shape.b), std::make_tuple(uint8_t{86}, uint8_t{140}, uint8_t{180}));
    EXPECT_TRUE(frame->modified);
    // Five choices in the lists, yet one step for the whole dialog.
    ASSERT_EQ(doc().undoStack.size(), opened + 1);
    wxCommandEvent undo(wxEVT_MENU, kIdUndo);
    frame->ProcessWindowEvent(undo);
    EXPECT_EQ(doc().shapes[0].label, "");
    // The blue of a new shape, which AddShape leaves as it is. The Undo brought the colour back
    // together with the empty name.
    EXPECT_EQ(doc().shapes[0].b, 110);
}

TEST_F(ShapeSceneryDialogsTest, ANameWithLineBreaksReadsBackAsShown) {
    AddShape();
    wxTEST_DIALOG(DoubleClick(ShapePixel()), Answer<wxDialog>([](wxDialog* dialog) {
                      Control<wxTextCtrl>(dialog, "shapeName")->SetValue("North\nField\x7f");
                      return static_cast<int>(wxID_OK);
                  }));
    // The line break and the delete character each become one space, which is why the name ends in
    // a space.
    EXPECT_EQ(doc().shapes[0].label, "North Field ");
    // A round trip through a file shows that the stored name needs no further change to be read
    // back.
    const LayoutDocument again = SavedAndReadBack(doc(), std::string(wxGetHomeDir().fn_str()) + "/named.qrv");
    ASSERT_EQ(again.shapes.size(), 1u);
    EXPECT_EQ(again.shapes[0].label, "North Field ");
}

TEST_F(ShapeSceneryDialogsTest, OpacityAndHeightShowInTheirUnitsAndComeBackExactly) {
    Shape& shape = AddShape();
    // 128 of 255 is 50.2 percent and shows as 50. Turned back, 50 percent is 127.5, so an
    // untouched field gives 128 again only if the value is rounded up or left alone.
    shape.a = 128;
    shape.height = 25;
    // Set before the dialog opens, which takes its height unit and label from the document: 25 mm
    // shows as 2.5.
    doc().units = kUnitCentimetres;
    wxTEST_DIALOG(DoubleClick(ShapePixel()), Answer<wxDialog>([](wxDialog* dialog) {
                      EXPECT_EQ(Control<wxSpinCtrl>(dialog, "opacitySpin")->GetValue(), 50);
                      EXPECT_DOUBLE_EQ(Control<wxSpinCtrlDouble>(dialog, "heightSpin")->GetValue(), 2.5);
                      EXPECT_NE(wxWindow::FindWindowByLabel("Height (above level deck, cm):", dialog), nullptr);
                      // The only edit made here; the outline flag next to it must stay on.
                      Control<wxCheckBox>(dialog, "dimsCheck")->SetValue(false);
                      return static_cast<int>(wxID_OK);
                  }));
    EXPECT_EQ(doc().shapes[0].a, 128);
    EXPECT_DOUBLE_EQ(doc().shapes[0].height, 25);
    EXPECT_FALSE(doc().shapes[0].dims);
    EXPECT_TRUE(doc().shapes[0].outline);

    // The edits survive a save and an open, as do the scales of a resized item.
    SceneryItem& item = AddItem(1, 1);
    // Written straight into the record, as only the file round trip is tested from here on.
    item.scalex = 3;
    item.scaley = 1.5;
    const std::string path = std::string(wxGetHomeDir().fn_str()) + "/edited.qrv";
    ASSERT_EQ(WriteLayoutFile(doc(), path, "E"), "");
    LayoutDocument again;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(again, path, name), "");
    EXPECT_EQ(again.shapes[0].a, 128);
    EXPECT_DOUBLE_EQ(again.shapes[0].height, 25);
    EXPECT_FALSE(again.shapes[0].dims);
    EXPECT_DOUBLE_EQ(again.sceneryItems[0].scaley, 1.5);
}

// Text put into a field without the toolkit taking it as a value: what a user
// leaves in a field when OK is pressed with Enter.
TEST_F(ShapeSceneryDialogsTest, OkReadsWhatTheScaleFieldsShowAndTheLockHolds) {
    struct Case {
        const char* widthText;
        double scalex, scaley;  // stored after OK; the item starts at 2 x 1
    } cases[] = {
        {"", 2, 1},     // emptied: the width keeps its value, the depth its own
        {"abc", 2, 1},  // unreadable: the same
        {"3", 3, 1.5},  // typed, not yet taken: taken at OK, with the lock
    };
    for (const Case& c : cases) {
        // OK stores the scales, so each row needs a fresh 2 x 1 item.
        doc().sceneryItems.clear();
        AddItem(2, 1);
        wxTEST_DIALOG(DoubleClick(ItemPixel()), Answer<wxDialog>([&](wxDialog* dialog) {
                          // No change event follows, so the lock has not acted when OK comes: with
                          // "3" the depth still shows 1 and must become 3 x 1 / 2 = 1.5 while OK
                          // is handled.
                          Control<wxSpinCtrlDouble>(dialog, "widthScale")->SetValue(wxString(c.widthText));
                          return kResizeOk;
                      }));
        EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scalex, c.scalex) << c.widthText;
        EXPECT_DOUBLE_EQ(doc().sceneryItems[0].scaley, c.scaley) << c.widthText;
    }
}

TEST_F(ShapeSceneryDialogsTest, AnEmptiedShapeFieldKeepsItsValue) {
    struct Case {
        const char* field;
    } cases[] = {{"opacitySpin"}, {"heightSpin"}};
    // One field is emptied per round but both values are checked, so emptying one must not disturb
    // the other either.
    for (const Case& c : cases) {
        doc().shapes.clear();
        Shape& shape = AddShape();
        shape.a = 255;
        shape.height = 40;
        wxTEST_DIALOG(DoubleClick(ShapePixel()), Answer<wxDialog>([&](wxDialog* dialog) {
                          wxWindow* spin = dialog->FindWindow(c.field);
                          // Opacity is a whole-number control and height a decimal one. The cast
                          // that does not fit gives null, so one of the two lines acts.
                          if (auto* whole = dynamic_cast<wxSpinCtrl*>(spin)) whole->SetValue(wxString(""));
                          if (auto* decimal = dynamic_cast<wxSpinCtrlDouble*>(spin)) decimal->SetValue(wxString(""));
                          return static_cast<int>(wxID_OK);
                      }));
        // An empty field read as 0 would make the shape fully transparent.
        EXPECT_EQ(doc().shapes[0].a, 255) << c.field;
        EXPECT_DOUBLE_EQ(doc().shapes[0].height, 40) << c.field;
    }
}

}  // namespace
