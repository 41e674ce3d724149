// The Levels command and the "Manage Levels" dialog on a real main window
// under Xvfb; every message box is answered through wxTEST_DIALOG.

#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/statusbr.h>

#include "FrameTest.h"
#include "TestHome.h"
#include "support/DialogTesting.h"
#include "app/CommandIds.h"
#include "app/LevelManagerDialog.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "files/ReadBack.h"
#include "panels/PropertiesPanel.h"

namespace {

// UTF-8 bytes, so that cells compare directly with the std::string names of the document.
std::string Cell(wxListCtrl* list, long row, int column) {
    return std::string(list->GetItemText(row, column).utf8_str());
}

// Rows without a font of their own use the list's normal one.
bool IsBold(wxListCtrl* list, long row) {
    const wxFont font = list->GetItemFont(row);
    return font.IsOk() && font.GetWeight() == wxFONTWEIGHT_BOLD;
}

// Hands the event straight to the list's handlers and returns when they are done. It changes
// nothing in the list itself, so a test that needs a row checked or selected has to set that
// first.
void SendListEvent(wxListCtrl* list, wxEventType type, long row) {
    wxListEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    list->GetEventHandler()->ProcessEvent(event);
}

// What a click on a row does: the row is selected and the list says so.
void ClickRow(wxListCtrl* list, long row) {
    // The state is set before the event goes out, so a handler that asks the list for its
    // selection finds this row.
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    SendListEvent(list, wxEVT_LIST_ITEM_SELECTED, row);
}

// Calls the button's handler directly, without looking at whether the button is enabled. The tests
// use this to reach the checks behind a greyed Remove button.
void Press(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Looks at the direct children only and compares the whole label. Gives null if none matches, so
// the result needs a check before it is pressed.
wxButton* ButtonLabelled(wxWindow* dialog, const wxString& label) {
    for (wxWindow* child : dialog->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == label)
            return button;
    return nullptr;
}

Level MakeLevel(int32_t id, const std::string& name, double height = 0.0) {
    Level level;
    level.id = id;
    level.name = name;
    level.height = height;
    return level;
}

class LevelManagerTest : public FrameTest {
protected:
    void SetUp() override {
        // The base class has to run first, as the levels are put into the frame's document.
        FrameTest::SetUp();
        frame->document.levels = {MakeLevel(1, "Ground"), MakeLevel(2, "Upper")};
        frame->document.activeLevel = 1;
    }

    // Runs the Levels command; `act` works the dialog, which then closes.
    void RunLevels(std::function<void(LevelManagerDialog*)> act) {
        // The handler can hold `act` by reference because the command does not return until the
        // dialog has closed.
        wxTEST_DIALOG(Run(kIdLevels), Answer<LevelManagerDialog>([&](LevelManagerDialog* dialog) {
                          act(dialog);
                          return wxID_OK;
                      }));
    }

    LayoutDocument& doc() { return frame->document; }
};

// Opening the dialog on a document without levels creates "Level 1" with id 1 at height 0, and
// that level stays in the document after closing.
TEST_F(LevelManagerTest, CommandMarksModifiedEvenWithoutAChangeAndFillsAnEmptyDocument) {
    doc().levels.clear();
    // Cleared here so that the check after the dialog can only be met by the command setting it.
    frame->modified = false;
    RunLevels([](LevelManagerDialog* dialog) {
        wxListCtrl* list = dialog->List();
        EXPECT_EQ(dialog->GetTitle(), "Manage Levels");
        ASSERT_EQ(list->GetItemCount(), 1);
        // The columns are name, height in the display unit, track colour ("-" for none of its own)
        // and id. The bold row is the active level.
        EXPECT_EQ(Cell(list, 0, 0), "Level 1");
        EXPECT_EQ(Cell(list, 0, 1), "0 mm");
        EXPECT_EQ(Cell(list, 0, 2), "-");
        EXPECT_EQ(Cell(list, 0, 3), "1");
        EXPECT_TRUE(list->IsItemChecked(0));
        EXPECT_TRUE(IsBold(list, 0));
        // With a single level there is nothing that may be removed.
        EXPECT_FALSE(dialog->RemoveButton()->IsEnabled());
    });
    EXPECT_TRUE(frame->modified);
    EXPECT_TRUE(frame->GetTitle().EndsWith(" *"));
    ASSERT_EQ(doc().levels.size(), 1u);
    EXPECT_EQ(doc().levels[0].id, 1);
}

TEST_F(LevelManagerTest, ChecksShowAndHideAndAClickPicksTheActiveLevel) {
    RunLevels([](LevelManagerDialog* dialog) {
        wxListCtrl* list = dialog->List();
        EXPECT_FALSE(IsBold(list, 1));
        // Setting the box and telling the dialog are two steps: the event carries the row, and the
        // level's flag follows from it.
        list->CheckItem(0, false);
        SendListEvent(list, wxEVT_LIST_ITEM_UNCHECKED, 0);
        SendListEvent(list, wxEVT_LIST_ITEM_CHECKED, 7);  // no such row: ignored
        // Selecting a row also makes its level the active one, without touching the visible flags.
        ClickRow(list, 1);
        EXPECT_TRUE(dialog->RemoveButton()->IsEnabled());
    });
    EXPECT_FALSE(doc().levels[0].visible);
    EXPECT_TRUE(doc().levels[1].visible);
    EXPECT_EQ(doc().activeLevel, 2);

    // The checks are the levels' own flags, so they come back on reopening.
    RunLevels([](LevelManagerDialog* dialog) {
        EXPECT_FALSE(dialog->List()->IsItemChecked(0));
        EXPECT_TRUE(IsBold(dialog->List(), 1));
        dialog->List()->CheckItem(0, true);
        SendListEvent(dialog->List(), wxEVT_LIST_ITEM_CHECKED, 0);
    });
    EXPECT_TRUE(doc().levels[0].visible);
}

TEST_F(LevelManagerTest, AddLevelProposesTheNextIdAndAnEmptyNameAddsNothing) {
    // The ids now are 1 and 5. The next one is the highest plus one, so 6; counting the levels
    // would give 3.
    doc().levels[1].id = 5;
    LevelManagerDialog dialog(frame, doc());
    wxButton* add = ButtonLabelled(&dialog, "Add Level");
    ASSERT_NE(add, nullptr);

    // The proposed name is still "Level 6" on the second try, since the empty answer used up no
    // id.
    wxTEST_DIALOG(Press(add), TypeName("Add Level", "Level 6", ""));
    EXPECT_EQ(doc().levels.size(), 2u);

    wxTEST_DIALOG(Press(add), TypeName("Add Level", "Level 6", "Staging"));
    ASSERT_EQ(doc().levels.size(), 3u);
    // A new level becomes the active one at once, so the bold font moves from the first row to the
    // last.
    EXPECT_EQ(doc().activeLevel, 6);
    wxListCtrl* list = dialog.List();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(Cell(list, 2, 0), "Staging");
    EXPECT_EQ(Cell(list, 2, 3), "6");
    EXPECT_TRUE(IsBold(list, 2));
    EXPECT_FALSE(IsBold(list, 0));
}

TEST_F(LevelManagerTest, RemovalAsksWithTheContentsAndOnlyYesRemoves) {
    Piece piece;
    piece.id = doc().nextId++;
    piece.article = "24188";
    piece.level = 2;
    doc().pieces.push_back(piece);
    doc().levels[1].name = "Upper \xc3\x9c";
    // Without this step the undo stack would be empty from the start, and the check that the
    // removal clears it would prove nothing.
    doc().PushUndo();  // an earlier step, which holds the level's piece
    LevelManagerDialog dialog(frame, doc());
    // The click also makes level 2 active, which matters below: removing it must move the active
    // level to one that still exists.
    ClickRow(dialog.List(), 1);

    const std::string question =
        "Remove level \"Upper \xc3\x9c\"?\n\nThis will PERMANENTLY DELETE everything on this level:\n"
        "    \xe2\x80\xa2 1 track piece(s)\n    \xe2\x80\xa2 0 scenery item(s)\n    \xe2\x80\xa2 0 helix/helices\n\n"
        "This cannot be undone from this dialog. Are you sure?";
    // Builds the handler for the question box with the given answer. The inner lambda copies what
    // it uses, because `answer` is gone once this call returns.
    auto ask = [&](int answer) {
        return Answer<wxMessageDialog>([=](wxMessageDialog* box) {
            EXPECT_EQ(std::string(box->GetCaption().utf8_str()), "Remove Level \xe2\x80\x94 Confirm Deletion");
            EXPECT_EQ(std::string(box->GetMessage().utf8_str()), question);
            EXPECT_EQ(box->GetYesLabel(), "Delete Level & Contents");  // as shown: one ampersand
            EXPECT_EQ(box->GetNoLabel(), "Cancel");
            // No is the default button, so pressing Enter by habit deletes nothing.
            const long style = box->GetMessageDialogStyle();
            EXPECT_TRUE((style & wxNO_DEFAULT) && (style & wxYES_NO) && (style & wxICON_WARNING));
            return answer;
        });
    };
    // After No the level, its piece and the undo step must all still be there.
    wxTEST_DIALOG(Press(dialog.RemoveButton()), ask(wxID_NO));
    EXPECT_EQ(doc().levels.size(), 2u);
    EXPECT_EQ(doc().pieces.size(), 1u);
    EXPECT_EQ(doc().undoStack.size(), 1u);

    wxTEST_DIALOG(Press(dialog.RemoveButton()), ask(wxID_YES));
    ASSERT_EQ(doc().levels.size(), 1u);
    EXPECT_TRUE(doc().pieces.empty());
    // The removed level was active, so the remaining one takes over.
    EXPECT_EQ(doc().activeLevel, 1);
    EXPECT_EQ(dialog.List()->GetItemCount(), 1);
    EXPECT_FALSE(dialog.RemoveButton()->IsEnabled());
    // The removal cannot be undone, and no earlier step brings the piece back.
    EXPECT_TRUE(doc().undoStack.empty());

    // The last level cannot go.
    wxTEST_DIALOG(Press(dialog.RemoveButton()),
                  Box("Remove Level", "A layout must have at least one level.", wxID_OK));
    // The button is greyed by now, yet its handler still refuses with a message and leaves the
    // level in place.
    EXPECT_EQ(doc().levels.size(), 1u);
}

// Activating a row is not enough: the dialog goes by the list's selection, not by the row in the
// event.
TEST_F(LevelManagerTest, PropertiesNeedASelectedRow) {
    LevelManagerDialog dialog(frame, doc());
    wxTEST_DIALOG(SendListEvent(dialog.List(), wxEVT_LIST_ITEM_ACTIVATED, 0),
                  Box("Level Properties", "Select a level first.", wxID_OK));
    // Without a selected row Remove Level does nothing at all.
    Press(dialog.RemoveButton());
    EXPECT_EQ(doc().levels.size(), 2u);
}

TEST_F(LevelManagerTest, PropertiesShowAndTakeTheDisplayUnit) {
    doc().units = kUnitInches;
    // Heights are stored in millimetres whatever the display unit: 254.0 / 25.4 gives the 10.00
    // inches expected below.
    doc().levels[1].height = 254.0;
    Piece flat;
    flat.id = doc().nextId++;
    flat.article = "24188";
    flat.level = 2;
    doc().pieces.push_back(flat);

    LevelManagerDialog dialog(frame, doc());
    wxListCtrl* list = dialog.List();
    EXPECT_EQ(Cell(list, 1, 1), "10.00 in");
    ClickRow(list, 1);
    wxTEST_DIALOG(SendListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, 1),
                  Answer<LevelPropertiesDialog>([](LevelPropertiesDialog* properties) {
                      EXPECT_EQ(properties->GetTitle(), "Level Properties: Upper");
                      wxSpinCtrlDouble* height = properties->HeightField();
                      EXPECT_DOUBLE_EQ(height->GetValue(), 10.0);
                      EXPECT_EQ(height->GetTextValue(), "10.00");
                      EXPECT_DOUBLE_EQ(height->GetMax(), 400.0);
                      EXPECT_DOUBLE_EQ(height->GetIncrement(), 0.1);
                      // 110 pixels, or wider where the toolkit needs it to draw its buttons.
                      EXPECT_GE(height->GetSize().x, 110);
                      EXPECT_GE(height->GetSize().x, height->GetBestSize().x);
                      // The blanks around the name are cut when it is taken over, which leaves
                      // "Yard".
                      properties->NameField()->SetValue("  Yard  ");
                      height->SetValue(12.5);
                      properties->TrackColourBox()->SetValue(true);
                      properties->ColourPicker()->SetColour(wxColour(10, 20, 30));
                      return wxID_OK;
                  }));
    const Level& level = doc().levels[1];
    EXPECT_EQ(level.name, "Yard");
    // 12.5 inches times 25.4 is 317.5 mm; the tolerance allows for the rounding of the conversion.
    EXPECT_NEAR(level.height, 317.5, 1e-9);
    EXPECT_TRUE(level.trackcolor);
    EXPECT_EQ(level.b, 30);
    // The height set on the level is carried over to its piece, whose own z the test did not set.
    EXPECT_NEAR(doc().pieces[0].z, 317.5, 1e-9);
    EXPECT_EQ(Cell(list, 1, 0), "Yard");
    EXPECT_EQ(Cell(list, 1, 1), "12.50 in");
    EXPECT_EQ(Cell(list, 1, 2), "custom");

    // An emptied height keeps the level's height.
    ClickRow(list, 1);
    wxTEST_DIALOG(SendListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, 1),
                  Answer<LevelPropertiesDialog>([](LevelPropertiesDialog* properties) {
                      // Passing a wxString sets the text of the field, the one way to leave it
                      // empty; a number could not express that.
                      properties->HeightField()->SetValue(wxString(""));
                      return wxID_OK;
                  }));
    EXPECT_NEAR(doc().levels[1].height, 317.5, 1e-9);

    // Cancel changes nothing. The refill dropped the selection: click again.
    ClickRow(list, 1);
    wxTEST_DIALOG(SendListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, 1),
                  Answer<LevelPropertiesDialog>([](LevelPropertiesDialog* properties) {
                      properties->NameField()->SetValue("Other");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(doc().levels[1].name, "Yard");
}

// Removing a level while the properties panel shows a selection that reaches
// onto it: once the dialog closes the panel shows what is left of the selection,
// offers only the levels that are left, and the status bar counts what is left.
TEST_F(LevelManagerTest, AfterTheDialogThePanelAndTheCountShowWhatIsLeft) {
    // Both pieces are selected and differ in id and level. The copy is taken after `selected` is
    // set, so the second one is selected too.
    Piece kept;
    kept.id = doc().nextId++;
    kept.article = "24188";
    kept.level = 1;
    kept.selected = true;
    Piece removed = kept;
    removed.id = doc().nextId++;
    removed.level = 2;
    doc().pieces = {kept, removed};
    // The document was filled behind the frame's back, so the panel has to be told before it can
    // show the selection.
    frame->RefreshProperties();
    ASSERT_EQ(frame->properties->Shown().piece, removed.id);  // the highest id of the selection
    // The pointer is used again after the removal, so the same control must be refilled and not
    // replaced.
    wxChoice* levels = frame->properties->LevelChoice();
    ASSERT_EQ(levels->GetCount(), 3u);  // "(mixed)", Ground, Upper

    // The handlers are listed in the order the boxes appear: the dialog opens first, and the
    // confirmation comes up from inside it.
    wxTEST_DIALOG(Run(kIdLevels), Answer<LevelManagerDialog>([](LevelManagerDialog* dialog) {
                      ClickRow(dialog->List(), 1);
                      Press(dialog->RemoveButton());
                      return wxID_OK;
                  }),
                  BoxStarting("Remove Level \xe2\x80\x94 Confirm Deletion", "Remove level \"Upper\"?", wxID_YES));
    ASSERT_EQ(doc().pieces.size(), 1u);
    // The panel showed the piece that was removed, so it has to move to the one left and must not
    // keep the old id.
    EXPECT_EQ(frame->properties->Shown().piece, kept.id);
    // A selection on one level needs no "(mixed)" entry, and "Upper" is gone, so of three entries
    // one remains.
    ASSERT_EQ(levels->GetCount(), 1u);
    EXPECT_EQ(levels->GetString(0), "Ground");
    EXPECT_TRUE(levels->IsEnabled());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 1");
    EXPECT_EQ(doc().activeLevel, 1);
}

// OK with the height untouched keeps the stored millimetres exactly, whatever the
// display unit rounds them to, and with them every flat piece of the level.
TEST_F(LevelManagerTest, AnUntouchedHeightKeepsItsMillimetres) {
    struct Case {
        int32_t units;
        double stored;
    };
    for (const Case& c : {Case{kUnitInches, 100.0}, Case{kUnitCentimetres, 80.5}, Case{kUnitMillimetres, 12.34}}) {
        SCOPED_TRACE(c.units);
        doc().units = c.units;
        doc().levels[1].height = c.stored;
        Piece flat;
        flat.id = doc().nextId++;
        flat.article = "24188";
        flat.level = 2;
        flat.z = c.stored;
        doc().pieces = {flat};

        LevelManagerDialog dialog(frame, doc());
        ClickRow(dialog.List(), 1);
        wxTEST_DIALOG(SendListEvent(dialog.List(), wxEVT_LIST_ITEM_ACTIVATED, 1),
                      Answer<LevelPropertiesDialog>([](LevelPropertiesDialog* properties) {
                          properties->TrackColourBox()->SetValue(true);  // another field changes
                          return wxID_OK;
                      }));
        // Compared exactly, without a tolerance, since even a tiny conversion error would mean the
        // stored value was written anew.
        EXPECT_EQ(doc().levels[1].height, c.stored);
        EXPECT_EQ(doc().pieces[0].z, c.stored);
        EXPECT_TRUE(doc().levels[1].trackcolor);
    }
}

// Level names typed or pasted with line breaks, in Add Level and in Level
// Properties, keep them as blanks and read back as shown.
TEST_F(LevelManagerTest, NamesWithLineBreaksReadBackAsShown) {
    LevelManagerDialog dialog(frame, doc());
    wxTEST_DIALOG(Press(ButtonLabelled(&dialog, "Add Level")), TypeName("Add Level", "Level 3", "Hidden\nYard"));
    ClickRow(dialog.List(), 0);
    wxTEST_DIALOG(SendListEvent(dialog.List(), wxEVT_LIST_ITEM_ACTIVATED, 0),
                  Answer<LevelPropertiesDialog>([](LevelPropertiesDialog* properties) {
                      // Each control character turns into one blank, so the tab gives one and the
                      // carriage return with its line feed gives two.
                      properties->NameField()->SetValue("Ground\tfloor\r\nEast");
                      return wxID_OK;
                  }));
    ASSERT_EQ(doc().levels.size(), 3u);
    EXPECT_EQ(doc().levels[0].name, "Ground floor  East");
    EXPECT_EQ(doc().levels[2].name, "Hidden Yard");
    // Saving and reading back shows that the names in the file match those in memory, double blank
    // included.
    const LayoutDocument again = SavedAndReadBack(doc(), TestHome() + "/levels.qrv");
    ASSERT_EQ(again.levels.size(), 3u);
    EXPECT_EQ(again.levels[0].name, "Ground floor  East");
    EXPECT_EQ(again.levels[2].name, "Hidden Yard");
}

}  // namespace
