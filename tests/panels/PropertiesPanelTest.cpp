// The properties panel in a real main window under Xvfb, driven by synthetic
// choice, button and text-enter events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DialogTesting.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/menu.h>
#include <wx/hyperlink.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "PaletteTestSupport.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "app/TestHome.h"
#include "canvas/TestRecords.h"
#include "catalog/TrackCatalog.h"
#include "files/ReadBack.h"
#include "panels/PropertiesPanel.h"
#include "platform/Desktop.h"
#include "platform/WebAddresses.h"

namespace {

// Each test gets its own main window with two levels. A test usually writes records straight into
// the document, then sends the event a user's action would cause or calls a refresh, and reads the
// result from the panel's controls and from the document. The browser hook and the preferences are
// shared by the whole process, so TearDown has to put them back.
class PropertiesPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the frame is created, so that anything read at start-up finds these
        // values.
        WriteFileText(TestHome() + "/.local/share/sorvane/prefs.cfg", "playful=0\nasked=1\nunits=0\n");
        frame = new MainFrame();
        frame->Show();
        panel = frame->properties;
        ASSERT_NE(panel, nullptr);
        frame->document.levels = {MakeLevel(1, 0), MakeLevel(2, 80)};
        // New records count from 100, clear of the small ids that the tests give out by hand.
        frame->document.nextId = 100;
    }
    void TearDown() override {
        frame->modified = false;
        frame->Destroy();
        // Destroy only queues a top-level window for deletion; processing the pending events
        // carries it out. That way the frame is gone before the hooks and preferences are reset.
        wxTheApp->ProcessPendingEvents();
        GetDesktopHooks() = DefaultDesktopHooks();
        GetPreferences() = Preferences();
    }

    // Records the addresses handed to the browser.
    std::vector<wxString>& RecordBrowser() {
        // The lambda captures the fixture, so it must not stay installed after the test; TearDown
        // replaces it with the default hook. Returning true reports that the browser opened.
        GetDesktopHooks().openBrowser = [this](const wxString& url) {
            urls.push_back(url);
            return true;
        };
        return urls;
    }

    // The piece list's rows as "name|count".
    std::vector<std::string> ListRows() {
        std::vector<std::string> rows;
        wxListCtrl* list = panel->PieceList();
        for (long i = 0; i < list->GetItemCount(); ++i)
            rows.push_back(std::string((list->GetItemText(i, 0) + "|" + list->GetItemText(i, 1)).utf8_str()));
        return rows;
    }

    // Changes made through this reference bypass the commands: no undo step, no modified flag and
    // no refresh. The panel shows them after the next SelectAll, RefreshProperties or
    // MarkModified.
    LayoutDocument& Doc() { return frame->document; }

    // Goes through the frame's menu command rather than setting flags on the records, so the
    // panel's summary is refreshed as part of it.
    void SelectAll() {
        wxCommandEvent event(wxEVT_MENU, kIdSelectAll);
        frame->ProcessWindowEvent(event);
    }
    void Undo() {
        wxCommandEvent event(wxEVT_MENU, kIdUndo);
        frame->ProcessWindowEvent(event);
    }
    // A command event travels up from the button to its parents, so a handler bound on the button
    // or on the panel receives it.
    void Press(wxButton* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    void Choose(wxChoice* choice, int index) {
        // SetSelection sends no event of its own, so the choice event has to follow. The row is
        // set first because a handler may read it from the control instead of from the event.
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(index);
        event.SetEventObject(choice);
        choice->ProcessWindowEvent(event);
    }
    void TypeLabel(const wxString& text) {
        // ChangeValue sets the text without a wxEVT_TEXT, so the Enter event below is the one
        // event the panel sees.
        panel->LabelField()->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT_ENTER, kIdLabelField);
        event.SetEventObject(panel->LabelField());
        panel->LabelField()->ProcessWindowEvent(event);
    }

    MainFrame* frame = nullptr;
    PropertiesPanel* panel = nullptr;
    std::vector<wxString> urls;
};

// A summary text as written, whatever lines the panel broke it into.
wxString Unwrapped(const wxStaticText* text) {
    // Each line break stands where a blank was, so putting blanks back restores the text and lets
    // tests compare it whatever the font and the panel's width.
    wxString label = text->GetLabel();
    label.Replace("\n", " ");
    return label;
}

TEST_F(PropertiesPanelTest, StartsWithNothingShown) {
    EXPECT_EQ(panel->Title()->GetLabel(), "No selection");
    EXPECT_EQ(Unwrapped(panel->Info()), "");
    EXPECT_EQ(panel->HeightValue()->GetLabel(), "-");
    EXPECT_EQ(panel->GradeValue()->GetLabel(), "-");
    EXPECT_EQ(Unwrapped(panel->Warning()), "");
    EXPECT_FALSE(panel->LevelChoice()->IsEnabled());
    EXPECT_EQ(panel->LevelChoice()->GetCount(), 0u);
    EXPECT_EQ(panel->LevelChoice()->GetId(), 4101);
    EXPECT_EQ(panel->ColourChoice()->GetCount(), 9u);
    EXPECT_EQ(panel->ColourChoice()->GetSelection(), 0);
    EXPECT_EQ(panel->ColourChoice()->GetString(0), "Default");
    EXPECT_EQ(panel->PieceList()->GetColumnCount(), 2);
    EXPECT_EQ(panel->PieceList()->GetItemCount(), 0);
    EXPECT_EQ(panel->BuyTrackButton()->GetLabel(), "  Buy Track  ");
    EXPECT_EQ(panel->BuyTrackHelpButton()->GetLabel(), "?");
    EXPECT_EQ(panel->BuyTrackHelpButton()->GetToolTipText(), "About Buy Track");
    // Each of the four ids is -1 when nothing is shown, which makes the sum -4.
    EXPECT_EQ(panel->Shown().piece + panel->Shown().scenery + panel->Shown().helix + panel->Shown().shape, -4);
}

// A steep piece's red grade and warning do not outlive it: the run summary
// after it writes every field.
TEST_F(PropertiesPanelTest, SummariesReplaceEveryField) {
    // The last argument is the level, which is why the choice reads "Level 2" further down.
    Piece steep = MakeTrack(1, "24188", 0, 0, 0, 2);
    steep.grade = -7;
    steep.z = 1000;
    Doc().pieces = {steep};
    SelectAll();
    EXPECT_EQ(panel->Title()->GetLabel(), "24188 - 188.3mm");
    EXPECT_EQ(Unwrapped(panel->Info()), wxString::FromUTF8("Märklin C  |  188.3 mm"));
    EXPECT_EQ(panel->HeightCaption()->GetLabel(), "Height (mm):");
    EXPECT_EQ(panel->HeightValue()->GetLabel(), "1000.0");
    // The tangent of 7 degrees is 0.1228, hence 12.3%. The sign stays with the degrees, while the
    // percentage and the warning use the size of the slope, so a descent is held to the same 6
    // degree limit as a climb.
    EXPECT_EQ(panel->GradeValue()->GetLabel(), "-7.00 deg (12.3%)");
    EXPECT_EQ(panel->GradeValue()->GetForegroundColour(), wxColour(200, 40, 40));
    EXPECT_EQ(Unwrapped(panel->Warning()), "WARNING: Grade 7.0 deg exceeds 6 deg max!");
    EXPECT_TRUE(panel->LevelChoice()->IsEnabled());
    EXPECT_EQ(panel->LevelChoice()->GetStringSelection(), "Level 2");
    EXPECT_EQ(panel->Shown().piece, 1);

    // The display unit command refreshes the summary.
    frame->GetMenuBar()->Check(kIdUnitsIn, true);
    wxCommandEvent inches(wxEVT_MENU, kIdUnitsIn);
    frame->ProcessWindowEvent(inches);
    EXPECT_EQ(panel->HeightCaption()->GetLabel(), "Height (in):");
    // 1000 / 25.4 = 39.370, with three decimals for inches where millimetres have one.
    EXPECT_EQ(panel->HeightValue()->GetLabel(), "39.370");

    Piece second = MakeTrack(2, "24188", 188.3, 0, 0, 1);
    // Connector 0 of piece 1 stays free and connector 1 meets connector 0 of piece 2. The joint is
    // entered on both sides, and the two pieces are then summed up as one run.
    Doc().pieces[0].joints = {{}, {2, 0}};
    second.joints = {{1, 1}};
    Doc().pieces.push_back(second);
    SelectAll();
    EXPECT_EQ(panel->Title()->GetLabel(), "24188 + 24188");
    // 2 * 188.3 = 376.6 mm, and divided by 25.4 that is 14.83 in.
    EXPECT_EQ(Unwrapped(panel->Info()), "2 pieces  |  14.83 in");
    EXPECT_EQ(panel->HeightCaption()->GetLabel(), "");
    EXPECT_EQ(panel->HeightValue()->GetLabel(), "-");
    EXPECT_EQ(panel->GradeValue()->GetLabel(), "-");
    // The red has to be taken back explicitly, because a control keeps its colour when its text
    // changes.
    EXPECT_EQ(panel->GradeValue()->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    EXPECT_EQ(Unwrapped(panel->Warning()), "");
    // Piece 1 is on level 2 and piece 2 on level 1, so no single level can be shown as selected.
    EXPECT_EQ(panel->LevelChoice()->GetStringSelection(), "(mixed)");
    EXPECT_EQ(panel->Shown().piece, -1);
}

// A warning or info line longer than the panel is wide is broken into lines
// that fit, and joined again when the panel grows.
TEST_F(PropertiesPanelTest, LongLinesAreBrokenToThePanelsWidth) {
    Piece steep = MakeTrack(1, "24188", 0, 0);
    steep.grade = 7;
    Doc().pieces = {steep};
    SelectAll();
    // Checks the width of every line, with 12 pixels kept free, and then that the control is tall
    // enough for all its lines; otherwise the last ones would be cut off.
    auto linesFit = [this](const wxStaticText* text) {
        // The '\0' switches off wxSplit's escape character, so a backslash in the text would not
        // affect the splitting.
        for (const wxString& line : wxSplit(text->GetLabel(), '\n', '\0'))
            EXPECT_LE(text->GetTextExtent(line).x, panel->GetClientSize().x - 12) << line;
        EXPECT_GE(text->GetSize().y, text->GetBestSize().y);
    };
    // Just wide enough for the start of the warning, so the whole sentence cannot fit on one line
    // whatever the font.
    const int narrow = panel->GetTextExtent("WARNING: Grade 7.0").x + 12;
    // Narrow comes first, so the wide pass also proves that breaks made earlier are removed again.
    for (int width : {narrow, 2000}) {
        panel->SetSize(wxSize(width, panel->GetSize().y));
        // Sent by hand so that the panel lays out its text now, not when the platform gets round
        // to reporting the new size.
        wxSizeEvent resized(panel->GetSize(), panel->GetId());
        resized.SetEventObject(panel);
        panel->ProcessWindowEvent(resized);
        linesFit(panel->Warning());
        linesFit(panel->Info());
        EXPECT_EQ(Unwrapped(panel->Warning()), "WARNING: Grade 7.0 deg exceeds 6 deg max!");
        EXPECT_EQ(panel->Warning()->GetLabel().Freq('\n') > 0, width == narrow) << width;
    }
}

TEST_F(PropertiesPanelTest, ApplyPaintsPiecesClearsTheSelectionAndUndoesInOneStep) {
    Doc().pieces = {MakeTrack(1, "24188", 0, 0), MakeTrack(2, "24188", 300, 0)};
    Shape shape;
    shape.id = 3;
    Doc().shapes = {shape};
    SelectAll();
    // Selected directly, so that the shape is certainly part of the selection: Apply must leave
    // its colour alone and still deselect it.
    Doc().shapes[0].selected = true;
    // Counted after selecting, so the difference of one below belongs to Apply alone.
    const size_t steps = Doc().undoStack.size();

    Choose(panel->ColourChoice(), 1);
    Press(panel->ApplyButton());
    EXPECT_TRUE(Doc().pieces[0].hasColor);
    EXPECT_EQ(Doc().pieces[1].r, 220);
    EXPECT_EQ(Doc().shapes[0].r, 120);
    EXPECT_FALSE(Doc().shapes[0].selected);
    EXPECT_FALSE(Doc().pieces[0].selected);
    EXPECT_EQ(panel->Title()->GetLabel(), "No selection");
    EXPECT_TRUE(frame->modified);
    EXPECT_EQ(Doc().undoStack.size(), steps + 1);
    EXPECT_EQ(panel->ColourChoice()->GetSelection(), 1) << "the colour choice is kept";

    Undo();
    EXPECT_FALSE(Doc().pieces[0].hasColor);
    EXPECT_FALSE(Doc().pieces[1].hasColor);

    // Nothing selected: nothing happens at all.
    Doc().ClearSelection();
    // Cleared because the earlier Apply and Undo have touched the document; a true value below
    // could then come only from this press.
    frame->modified = false;
    Press(panel->ApplyButton());
    EXPECT_FALSE(frame->modified);
    EXPECT_EQ(Doc().undoStack.size(), steps);
}

TEST_F(PropertiesPanelTest, LabelGoesToThePendingPointOnceThenToTheOrigin) {
    frame->SetPendingLabelPosition(0, 0);  // a canvas pixel; the point is in mm
    // Read back from the panel instead of being worked out here, as the position in mm depends on
    // the canvas's current view.
    const double x = panel->PendingLabelX(), y = panel->PendingLabelY();
    EXPECT_TRUE(panel->LabelPending());

    // Blanks alone trim to an empty text, which is refused. The point must survive that, or the
    // next label would land at the origin.
    TypeLabel("   ");
    EXPECT_TRUE(Doc().labels.empty());
    EXPECT_TRUE(panel->LabelPending()) << "an empty text leaves the point pending";

    // The trailing blanks go and the leading ones stay. Adding the label uses up the pending point
    // and empties the field, so the next label starts afresh.
    TypeLabel("  Yard  ");
    ASSERT_EQ(Doc().labels.size(), 1u);
    EXPECT_EQ(Doc().labels[0].text, "  Yard");
    EXPECT_EQ(Doc().labels[0].id, 100);
    EXPECT_DOUBLE_EQ(Doc().labels[0].x, x);
    EXPECT_DOUBLE_EQ(Doc().labels[0].y, y);
    EXPECT_EQ(panel->LabelField()->GetValue(), "");
    EXPECT_FALSE(panel->LabelPending());
    EXPECT_TRUE(frame->modified);

    panel->LabelField()->ChangeValue(wxString::FromUTF8("Süd"));
    // This time the text is entered through the OK button. The event carries just the id and goes
    // directly to the panel, which must recognise it by kIdLabelOk.
    wxCommandEvent ok(wxEVT_BUTTON, kIdLabelOk);
    panel->ProcessWindowEvent(ok);
    ASSERT_EQ(Doc().labels.size(), 2u);
    EXPECT_EQ(Doc().labels[1].text, "Süd");
    // The pending point was used by the first label, so this one falls back to 0, 0.
    EXPECT_DOUBLE_EQ(Doc().labels[1].x, 0);
    EXPECT_DOUBLE_EQ(Doc().labels[1].y, 0);

    Undo();
    EXPECT_EQ(Doc().labels.size(), 1u);
}

// A label pasted with line breaks and tabs keeps them as blanks: the layout file
// cannot hold a line break inside a text, and the label reads back as shown.
TEST_F(PropertiesPanelTest, ALabelPastedWithLineBreaksReadsBackAsShown) {
    // Carriage return, line feed and tab each turn into one blank, so the line break leaves two
    // blanks before the 2 and the tab leaves one after it.
    TypeLabel("Platform\r\n2\tEast");
    ASSERT_EQ(Doc().labels.size(), 1u);
    EXPECT_EQ(Doc().labels[0].text, "Platform  2 East");
    const LayoutDocument again = SavedAndReadBack(Doc(), TestHome() + "/label.qrv");
    ASSERT_EQ(again.labels.size(), 1u);
    EXPECT_EQ(again.labels[0].text, "Platform  2 East");
}

TEST_F(PropertiesPanelTest, LevelChoiceMovesWhatIsShown) {
    Doc().pieces = {MakeTrack(1, "24188", 0, 0), MakeTrack(2, "24130", 300, 0)};
    Doc().pieces[1].grade = 2;
    Doc().pieces[1].z = 15;
    SelectAll();
    // Both pieces are on level 1, so the list holds just the two levels and row 1 is level 2.
    ASSERT_EQ(panel->LevelChoice()->GetCount(), 2u);

    Choose(panel->LevelChoice(), 1);
    EXPECT_EQ(Doc().pieces[0].level, 2);
    EXPECT_DOUBLE_EQ(Doc().pieces[0].z, 80);
    EXPECT_EQ(Doc().pieces[1].level, 2);
    // The graded piece changes its level but keeps its height, unlike the flat one above, which
    // goes to the deck's 80.
    EXPECT_DOUBLE_EQ(Doc().pieces[1].z, 15);
    EXPECT_EQ(Doc().activeLevel, 2);
    EXPECT_TRUE(frame->modified);

    Undo();
    EXPECT_EQ(Doc().pieces[0].level, 1);

    // Only the shown scenery item moves.
    Doc().ClearSelection();
    Doc().sceneryItems = {MakeItem(7, "platform_island", 0, 0, true)};
    Shape shape;
    shape.id = 8;
    shape.selected = true;
    Doc().shapes = {shape};
    // The records were changed behind the panel's back. Until this refresh Shown() would still
    // describe the earlier selection, and the level choice would act on that.
    frame->RefreshProperties();
    EXPECT_EQ(panel->Shown().scenery, 7);
    // Scenery 7 is the shown record, so the shape stays on level 1 although it is selected too.
    Choose(panel->LevelChoice(), 1);
    EXPECT_EQ(Doc().sceneryItems[0].level, 2);
    EXPECT_EQ(Doc().shapes[0].level, 1);
}

// The level choice is refilled only when the levels it lists changed (a new
// name, a level more or less).
TEST_F(PropertiesPanelTest, LevelChoiceIsRefilledOnlyWhenTheLevelsChange) {
    Doc().pieces = {MakeTrack(1, "24188", 0, 0, 0, 2)};
    SelectAll();
    wxChoice* choice = panel->LevelChoice();
    ASSERT_EQ(choice->GetCount(), 2u);
    // A mark a refill would wipe out.
    choice->SetString(0, "kept");
    frame->RefreshProperties();
    EXPECT_EQ(choice->GetString(0), "kept");
    EXPECT_EQ(choice->GetStringSelection(), "Level 2");

    // A rename alters the listed names without altering their number, so the panel has to compare
    // the names themselves. The refill also replaces the "kept" mark with "Level 1".
    Doc().levels[1].name = "Upper deck";
    frame->RefreshProperties();
    EXPECT_EQ(choice->GetString(0), "Level 1");
    EXPECT_EQ(choice->GetStringSelection(), "Upper deck");

    // A level removed and its pieces moved: the same names, one fewer.
    Doc().levels.pop_back();
    // The piece must leave level 2 along with it, or it would refer to a level that is no longer
    // in the document.
    Doc().pieces[0].level = 1;
    frame->RefreshProperties();
    // The remaining name equals the first one listed before, so the shorter length is what gives
    // the change away.
    ASSERT_EQ(choice->GetCount(), 1u);
    EXPECT_EQ(choice->GetStringSelection(), "Level 1");
}

TEST_F(PropertiesPanelTest, PieceListFollowsEveryEdit) {
    Doc().pieces = {MakeTrack(1, "24630", 0, 0), MakeTrack(2, "24630", 300, 0)};
    frame->MarkModified();
    // Two turnouts call for four motors and two decoders. The "We Recommend" header has an empty
    // count, and the first name comes from the catalogue, so a changed description there does not
    // break the test.
    const std::vector<std::string> expected = {
        std::string(GetTrackCatalog().Find("24630")->name) + "|2", "We Recommend|", "74491 Turnout Motor|4",
        "74462 Decoder|2"};
    EXPECT_EQ(ListRows(), expected);
    wxListCtrl* list = panel->PieceList();
    EXPECT_EQ(list->GetItemTextColour(1), wxColour(60, 60, 160));
    EXPECT_EQ(list->GetItemFont(1).GetNumericWeight(), 700);
    const wxFont normal = list->GetItemFont(2);
    // A row without a font of its own may return an invalid one, so IsOk is asked before the
    // weight; 700 is bold.
    EXPECT_FALSE(normal.IsOk() && normal.GetNumericWeight() == 700) << "only the header is bold";

    // A move changes no count: the list the user is looking at stays as it is.
    list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Doc().pieces[1].x += 50;
    frame->MarkModified();
    EXPECT_EQ(ListRows(), expected);
    EXPECT_EQ(list->GetItemState(2, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);

    Doc().pieces.clear();
    frame->MarkModified();
    // The recommendations depend on the pieces, so the header goes as well once there are none.
    EXPECT_TRUE(ListRows().empty());
}

TEST_F(PropertiesPanelTest, BuyTrackWithNothingToBuySaysSo) {
    RecordBrowser();
    Doc().pieces = {MakeTrack(1, "62188", 0, 0)};  // the shop sells no TRIX track
    // ShowModal would wait for a user who is not there. wxTEST_DIALOG catches the box, lets the
    // lambda check it and returns the lambda's value as the button pressed; it also fails the test
    // if the box does not appear.
    wxTEST_DIALOG(Press(panel->BuyTrackButton()),
                  Answer<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ(box->GetCaption(), "Buy Track");
                      EXPECT_EQ(box->GetMessage(), "No purchasable track pieces found in your layout.");
                      EXPECT_TRUE(box->GetMessageDialogStyle() & wxICON_INFORMATION);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(urls.empty());
}

TEST_F(PropertiesPanelTest, BuyTrackWarnsOfMissingArticlesThenOpensTheCart) {
    RecordBrowser();
    // The two accessories are on sale here but the turnout 62611 is not, so one order brings both
    // the warning and a cart that can be filled.
    const ShopTable shop({{"74462", "10000000000001"}, {"74492", "10000000000002"}});
    panel->UseShopTable(shop);
    Doc().pieces = {MakeTrack(1, "62611", 0, 0), MakeTrack(2, "62611", 300, 0)};
    wxTEST_DIALOG(Press(panel->BuyTrackButton()),
                  Answer<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ(box->GetCaption(), "Some pieces not available");
                      EXPECT_EQ(box->GetMessage(),
                                "The following pieces are not available in the store and will be skipped:\n  62611\n");
                      EXPECT_TRUE(box->GetMessageDialogStyle() & wxICON_WARNING);
                      return wxID_OK;
                  }));
    ASSERT_EQ(urls.size(), 1u);
    // A cart entry is the shop's number, a colon and the quantity, separated by commas. Two
    // turnouts give two of each accessory; the turnouts themselves are left out, and the order is
    // not that of the table.
    EXPECT_EQ(urls[0], GetWebAddresses().shopCartBase + "/cart/10000000000002:2,10000000000001:2");
    EXPECT_TRUE(urls[0].StartsWith("https://"));
    // The table above is local to this test, so the panel returns to the program's own before it
    // goes.
    panel->UseShopTable(GetShopProductTable());
}

// The explanation's two paragraphs, word for word, with every line inside the
// text's width: the dialog's width is fixed, so a line too long for it would
// leave the last line outside the label.
void ExpectExplanationShownWhole(wxDialog* dialog) {
    wxStaticText* text = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* found = dynamic_cast<wxStaticText*>(child))
            text = found;
    // A failed ASSERT leaves this function but not the caller, so the dialog's remaining checks
    // still run.
    ASSERT_NE(text, nullptr);
    wxString shown = text->GetLabel();
    for (const wxString& line : wxSplit(shown, '\n', '\0'))
        EXPECT_LE(text->GetTextExtent(line).x, text->GetSize().x) << line;
    EXPECT_GE(text->GetSize().y, text->GetBestSize().y);
    wxString expected =
        "Buy all required track and accessories securely and\nconveniently online from Halvick.\n\n"
        "Click Buy Track and you will be taken to the Halvick website with all required track waiting\n"
        "in the shopping cart for you to review and check out.";
    // A written line that fits keeps its break; one that does not is broken, and
    // what it leaves over starts the paragraph's next line rather than standing
    // alone: every other line is full, the next line's first word would not fit.
    const wxArrayString written = wxSplit(expected, '\n', '\0');
    const wxArrayString lines = wxSplit(shown, '\n', '\0');
    // Writing i + 1 on the left keeps the bound right for an empty list too, where size() - 1
    // would wrap round to a huge number.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        // Two kinds of line may be short: one next to the empty line between the paragraphs, and
        // one that matches a written line and so keeps its own break.
        if (lines[i].empty() || lines[i + 1].empty() || written.Index(lines[i]) != wxNOT_FOUND)
            continue;
        // If the next line's first word would still have fitted, the line was broken too early.
        // BeforeFirst returns the whole line when it holds a single word.
        const wxString joined = lines[i] + " " + lines[i + 1].BeforeFirst(' ');
        EXPECT_GT(text->GetTextExtent(joined).x, text->GetSize().x) << joined.utf8_str();
    }
    // Both texts are flattened in the same way, with the paragraph gap becoming two blanks in
    // each. The comparison therefore depends on the words and not on where the lines break.
    shown.Replace("\n", " ");
    expected.Replace("\n", " ");
    EXPECT_EQ(shown, expected);
}

TEST_F(PropertiesPanelTest, BuyTrackExplanationShowsThePictureOnlyWhenPlayful) {
    RecordBrowser();
    for (bool playful : {false, true}) {
        // Set while the frame is already running, so the dialog has to look at the preference each
        // time it opens.
        GetPreferences().playful = playful;
        wxTEST_DIALOG(Press(panel->BuyTrackHelpButton()), Answer<wxDialog>([&](wxDialog* dialog) {
                          EXPECT_EQ(dialog->GetTitle(), "Buy Track - How it works");
                          // The size is the same with and without the picture, so the explanation
                          // must fit in both cases.
                          EXPECT_EQ(dialog->GetSize(), wxSize(480, 840));
                          EXPECT_TRUE(dialog->HasFlag(wxSTAY_ON_TOP));
                          std::vector<wxStaticBitmap*> pictures;
                          wxHyperlinkCtrl* link = nullptr;
                          for (wxWindow* child : dialog->GetChildren()) {
                              if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
                                  pictures.push_back(picture);
                              if (auto* found = dynamic_cast<wxHyperlinkCtrl*>(child))
                                  link = found;
                          }
                          EXPECT_EQ(pictures.size(), playful ? 1u : 0u);
                          if (!pictures.empty()) {
                              EXPECT_EQ(pictures[0]->GetBitmap().GetSize(), wxSize(450, 510));
                          }
                          EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
                          ExpectExplanationShownWhole(dialog);
                          // A missing link is not reported here, but it would leave too few
                          // addresses for the check after the loop.
                          if (link) {
                              EXPECT_EQ(link->GetLabel(), GetWebAddresses().shopHostName);
                              // Sent by hand in place of a mouse click. The address must reach the
                              // openBrowser hook, where it is recorded without a browser starting.
                              wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
                              link->ProcessWindowEvent(click);
                          }
                          return wxID_OK;
                      }));
    }
    // One click in each of the two passes gives two entries, both the shop's home address.
    EXPECT_EQ(urls, std::vector<wxString>(2, GetWebAddresses().shopHome));
}

}  // namespace
