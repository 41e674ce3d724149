/*
 * Drives a real main window through Google Test and reads back its menus, tool bar, status bar,
 * document and dialogs. Most tests share a fixture that writes a preferences file, builds and
 * shows a frame, drains its queued calls, and afterwards destroys the frame. Commands reach the
 * frame as synchronous toolkit events, while deferred work stays queued until a test runs it, so
 * the queue length can be checked in between. The preferences object and file outlive a frame, so
 * both must be set before the frame is built.
 */
#include <cstdio>
#include <functional>
#include <utility>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/stockitem.h>
#include <wx/toolbar.h>

#include "DialogRecorder.h"
#include "support/DialogTesting.h"
#include "TestHome.h"
#include "app/CommandIds.h"
#include "app/LayoutsFolder.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "panels/PropertiesPanel.h"
#include "view3d/View3DFrame.h"
#include "canvas/CanvasPanel.h"
#include "panels/PalettePanel.h"

namespace {

// Gives the tests the number of calls queued on the frame's event loop.
class ProbeFrame : public MainFrame {
public:
    // The list belongs to wxEvtHandler and is protected, hence the subclass. It is null until
    // something is first queued, which counts as zero here.
    size_t QueuedCalls() const { return m_pendingEvents ? m_pendingEvents->GetCount() : 0; }
};

// Runs what was deferred with CallAfter or a queued event without entering an event loop. No idle
// processing happens, so update handlers and delayed deletions are not triggered by this.
void RunQueuedCalls() {
    wxTheApp->ProcessPendingEvents();
}

// Owns one shown frame per test. Tests that need other starting conditions destroy that frame and
// put a new one into the same pointer, which TearDown then cleans up.
class MainFrameTest : public testing::Test {
protected:
    void SetUp() override {
        // The experience question was answered on an earlier start.
        WriteFileText(std::string(GetPrefsFilePath().fn_str()), "playful=1\nasked=1\nunits=0\n");
        // The preferences object is shared by the whole test program, so values left by an earlier
        // test are dropped before the frame is built.
        GetPreferences() = Preferences();
        frame = new ProbeFrame;
        frame->Show();
        // Building and showing the frame queues calls of its own. Draining them here lets a test
        // count only what it caused, starting from zero.
        RunQueuedCalls();
    }

    // Leaves no window and no changed preferences for the next test. The frame pointer is null
    // when the test has already closed the window.
    void TearDown() override {
        if (frame) {
            frame->modified = false;
            frame->Destroy();
        }
        // Destroy only puts a top-level window on the list of objects to delete; the idle step is
        // what deletes it.
        wxTheApp->ProcessIdle();
        GetPreferences() = Preferences();
    }

    // A menu command or tool press as the toolkit sends it.
    void Command(int id, bool checked = false) {
        // Tools send the same event type as menu items, so this one helper serves both. The int
        // carries the check state that IsChecked reports. The item's own check mark is not
        // touched; a test that needs it set must do so itself.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(checked ? 1 : 0);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    // Presses or releases a check tool.
    void ToggleTool(int id, bool pressed) {
        // Changing a tool's state from code sends no event, so the command has to follow. The
        // state is set first, as it would be after a real click.
        frame->GetToolBar()->ToggleTool(id, pressed);
        Command(id, pressed);
    }

    // Asks the window to close and tells whether it agreed. A handler may veto the close unless
    // force is true; an accepted close shows up as a scheduled destruction. The pointer is then
    // cleared so that TearDown leaves the dying window alone.
    bool CloseFrame(bool force = false) {
        frame->Close(force);
        const bool closed = wxTheApp->IsScheduledForDestruction(frame);
        if (closed)
            frame = nullptr;
        return closed;
    }

    // Null once the window has agreed to close. The toolkit deletes the object, never the test.
    ProbeFrame* frame = nullptr;
};

// One expected menu entry. For a separator neither kind nor text is compared, and for a submenu
// the kind is not.
struct MenuRow {
    int id;  // wxID_SEPARATOR for a separator, wxID_NONE for a submenu
    wxItemKind kind;
    const char* text;
};

// Compares a menu row by row, position included. The title only labels failures. The count check
// returns from this helper alone, so the calling test goes on with its other menus.
void ExpectMenu(const wxMenu* menu, const std::vector<MenuRow>& rows, const std::string& title) {
    const wxMenuItemList& items = menu->GetMenuItems();
    // Equal counts are needed before the loop, which indexes rows by the number of items seen.
    ASSERT_EQ(items.GetCount(), rows.size()) << title;
    size_t i = 0;
    for (const wxMenuItem* item : items) {
        const MenuRow& row = rows[i++];
        // The index has already been raised, so entries are numbered from one: the first row of
        // the File menu is reported as item 1, and separators count too.
        SCOPED_TRACE(title + " item " + std::to_string(i) + " " + row.text);
        if (row.id == wxID_SEPARATOR) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        // A submenu row has no id to compare, so only the presence of a submenu is checked before
        // its label.
        if (row.id == wxID_NONE) {
            EXPECT_TRUE(item->IsSubMenu());
        } else {
            EXPECT_EQ(item->GetId(), row.id);
            EXPECT_EQ(item->GetKind(), row.kind);
        }
        EXPECT_EQ(item->GetItemLabel(), row.text);
        // The program gives no help strings; the toolkit adds its own to stock ids.
        if (!wxIsStockID(row.id)) {
            // Submenu rows get here as well, because wxID_NONE is not a stock id.
            EXPECT_EQ(item->GetHelp(), "");
        }
    }
}

// Ids are written as plain numbers, so giving a command constant another value fails here even
// when the menu still looks the same.
TEST_F(MainFrameTest, MenusHoldTheirItemsInOrder) {
    const wxMenuBar* bar = frame->GetMenuBar();
    // Stops the test on a wrong count, since the code below fetches menus by index.
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    const char* titles[] = {"&File", "&Edit", "&View", "&Layout", "&Help"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

    constexpr int sep = wxID_SEPARATOR;
    constexpr wxItemKind normal = wxITEM_NORMAL;
    ExpectMenu(bar->GetMenu(0),
               {{5002, normal, "&New Layout\tCtrl+N"},
                {5000, normal, "&Open Layout...\tCtrl+O"},
                {sep, normal, ""},
                {5003, normal, "&Save\tCtrl+S"},
                {5004, normal, "Save &As...\tCtrl+Shift+S"},
                {sep, normal, ""},
                {1900, normal, "&Import Layout..."},
                {1901, normal, "&Export Layout..."},
                {sep, normal, ""},
                {5001, normal, "&Close Layout\tCtrl+W"},
                {sep, normal, ""},
                {5012, normal, "Page Set&up..."},
                {5013, normal, "Print Pre&view..."},
                {5010, normal, "&Print...\tCtrl+P"},
                {sep, normal, ""},
                {2030, normal, "Create AI &Image Package"},
                {sep, normal, ""},
                {2001, normal, "Save as &Library Block..."},
                {sep, normal, ""},
                {5006, normal, "E&xit"}},
               "File");
    ExpectMenu(bar->GetMenu(1),
               {{2002, normal, "&Undo\tCtrl+Z"},
                {2003, normal, "&Redo\tCtrl+Y"},
                {sep, normal, ""},
                {2004, normal, "&Delete\tDel"},
                {2005, normal, "Select &All\tCtrl+A"}},
               "Edit");
    ExpectMenu(bar->GetMenu(2),
               {{2006, normal, "Zoom &In\t+"},
                {2007, normal, "Zoom &Out\t-"},
                {2008, normal, "Zoom to &Fit\tCtrl+0"},
                {sep, normal, ""},
                {2009, wxITEM_CHECK, "Show &Grid\tCtrl+G"},
                {2010, wxITEM_CHECK, "&Snap\tCtrl+Shift+G"},
                {2012, wxITEM_CHECK, "Show &Rails"}},
               "View");
    ExpectMenu(bar->GetMenu(3),
               {{wxID_NONE, normal, "Units of Measure"},
                {sep, normal, ""},
                {2020, normal, "Layout &Shape..."},
                {2018, normal, "Layout &Wizard (Experimental)..."},
                {2019, normal, "&Bridge Wizard (Experimental)..."}},
               "Layout");
    // The units submenu is reached by position 0, which is the first row expected in the Layout
    // menu above.
    ExpectMenu(bar->GetMenu(3)->FindItemByPosition(0)->GetSubMenu(),
               {{2021, wxITEM_RADIO, "Millimetres (mm)"},
                {2022, wxITEM_RADIO, "Centimetres (cm)"},
                {2023, wxITEM_RADIO, "Inches (in)"}},
               "Units of Measure");
    ExpectMenu(bar->GetMenu(4),
               {{2027, normal, "&Help\tF1"},
                {2028, normal, "Layout &Wizard Help"},
                {sep, normal, ""},
                {2029, normal, "&Options..."}},
               "Help");

    // The three view switches start on. Of the radio items only 2021 is on, which agrees with
    // units=0 in the file SetUp writes.
    for (int id : {2009, 2010, 2012, 2021})
        EXPECT_TRUE(bar->IsChecked(id)) << id;
    EXPECT_FALSE(bar->IsChecked(2022));
    EXPECT_FALSE(bar->IsChecked(2023));
}

// Here too the ids are plain numbers. Two help texts are told apart for each tool: the short one
// is the tooltip, the long one goes to the status bar.
TEST_F(MainFrameTest, ToolBarShowsTextToolsInOrder) {
    const wxToolBar* bar = frame->GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->HasFlag(wxTB_TEXT));
    EXPECT_TRUE(bar->HasFlag(wxTB_NOICONS));
    EXPECT_TRUE(bar->HasFlag(wxTB_HORIZONTAL));

    const struct {
        int id;
        wxItemKind kind;
        const char* label;
        const char* tip;
        const char* statusHelp;
    } tools[] = {
        {2002, wxITEM_NORMAL, "Undo", "", ""},
        {2003, wxITEM_NORMAL, "Redo", "", ""},
        {wxID_SEPARATOR, wxITEM_SEPARATOR, "", "", ""},
        {2024, wxITEM_NORMAL, "Levels", "Manage layout levels (decks): height, color, and shape", ""},
        {wxID_SEPARATOR, wxITEM_SEPARATOR, "", "", ""},
        {2000, wxITEM_NORMAL, "3D View", "", ""},
        {wxID_SEPARATOR, wxITEM_SEPARATOR, "", "", ""},
        {2008, wxITEM_NORMAL, "Fit", "", ""},
        {wxID_SEPARATOR, wxITEM_SEPARATOR, "", "", ""},
        {2011, wxITEM_CHECK, "Hide Labels", "Toggle track labels and join dots", ""},
        {wxID_SEPARATOR, wxITEM_SEPARATOR, "", "", ""},
        {2013, wxITEM_NORMAL, "Tunnel", "Place tunnel portals on the selected chain (or remove if already in a tunnel)",
         ""},
        {2014, wxITEM_CHECK, "Measure",
         "Measuring tape: click two points on the canvas to lay down a length annotation", ""},
        {2015, wxITEM_CHECK, "Polygon", "Draw a free-form polygon (access hatch, river, mountain, etc.)", ""},
        {2016, wxITEM_NORMAL, "Rectangle", "Rectangle",
         "Place a rectangle of an exact size -- easier than drawing one by hand"},
        {2017, wxITEM_NORMAL, "Elevation", "Elevation",
         "Open the Elevation Wizard to set up track grades and inclines"},
        {wxID_SEPARATOR, wxITEM_SEPARATOR, "", "", ""},
    };
    // The tool bar counts separators as tools, so the table lists them too, including the one at
    // the very end.
    ASSERT_EQ(bar->GetToolsCount(), std::size(tools));
    for (size_t i = 0; i < std::size(tools); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        SCOPED_TRACE("tool " + std::to_string(i) + " " + tools[i].label);
        if (tools[i].id == wxID_SEPARATOR) {
            EXPECT_TRUE(tool->IsSeparator());
            continue;
        }
        EXPECT_EQ(tool->GetId(), tools[i].id);
        EXPECT_EQ(tool->GetKind(), tools[i].kind);
        EXPECT_EQ(tool->GetLabel(), tools[i].label);
        EXPECT_EQ(tool->GetShortHelp(), tools[i].tip);
        EXPECT_EQ(tool->GetLongHelp(), tools[i].statusHelp);
        // The bar is styled to show text without icons, and its tools carry no bitmap at all.
        EXPECT_FALSE(tool->GetNormalBitmap().IsOk());
        // As the update handler leaves them for a new layout: no undo, no tunnel.
        EXPECT_EQ(tool->IsEnabled(), tools[i].id != 2013 && tools[i].id != 2002 && tools[i].id != 2003);
    }
}

// Hovering a menu item, with the menu opened and closed around it as the toolkit
// does, leaves status field 0 alone: the toolkit's stock help texts of the File
// items ("Create new document", ...) are not the program's. The tool bar still
// shows its own help there.
TEST_F(MainFrameTest, MenuItemsWriteNothingIntoTheStatusBar) {
    // A text that neither the toolkit nor a menu item would write, so any overwriting shows.
    frame->SetStatusText("Elevation Wizard cancelled", 0);
    wxMenu* file = frame->GetMenuBar()->GetMenu(0);
    // The wx ids are enumerators, and the braces turn every entry into an int so that the list has
    // one element type.
    for (int id : {int{wxID_NEW}, int{wxID_OPEN}, int{wxID_SAVE}, int{wxID_SAVEAS}, int{wxID_CLOSE}, int{wxID_EXIT},
                   int{wxID_PRINT}, int{kIdUndo}}) {
        SCOPED_TRACE(id);
        wxMenuEvent opened(wxEVT_MENU_OPEN, 0, file);
        frame->ProcessWindowEvent(opened);
        wxMenuEvent highlighted(wxEVT_MENU_HIGHLIGHT, id, file);
        frame->ProcessWindowEvent(highlighted);
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Elevation Wizard cancelled");
        wxMenuEvent closed(wxEVT_MENU_CLOSE, 0, file);
        frame->ProcessWindowEvent(closed);
        // Checked again after closing, because wxFrame may also write to the status bar then, when
        // it puts back the text it saved before showing help.
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Elevation Wizard cancelled");
    }
    // Stands in for the pointer moving onto a tool. The call with wxID_ANY further down means it
    // has left the tools, which brings the earlier text back.
    frame->GetToolBar()->OnMouseEnter(kIdRectangle);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Place a rectangle of an exact size -- easier than drawing one by hand");
    frame->GetToolBar()->OnMouseEnter(wxID_ANY);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Elevation Wizard cancelled");
}

TEST_F(MainFrameTest, StartsReadyWithTheProductTitle) {
    EXPECT_EQ(frame->GetTitle(), "Sorvane v1.8 by Halvick");
    const wxStatusBar* status = frame->GetStatusBar();
    // The fields are read by index next, so a wrong count ends the test here.
    ASSERT_EQ(status->GetFieldsCount(), 3);
    EXPECT_EQ(status->GetStatusText(0), "Ready");
    EXPECT_EQ(status->GetStatusText(1), "Pieces: 0");
    EXPECT_EQ(status->GetStatusText(2), "x: 0  y: 0 mm");
    EXPECT_NE(frame->palette, nullptr);
    EXPECT_NE(frame->canvas, nullptr);
    EXPECT_NE(frame->properties, nullptr);
    EXPECT_FALSE(frame->modified);
    EXPECT_EQ(frame->printData->GetOrientation(), wxLANDSCAPE);
    // The desktop's paper (the print tests check which), the same in Page Setup.
    EXPECT_EQ(frame->pageSetupData->GetPrintData().GetPaperId(), frame->printData->GetPaperId());
    // Page setup margins are in millimetres, so this is 15 mm on each side.
    EXPECT_EQ(frame->pageSetupData->GetMarginTopLeft(), wxPoint(15, 15));
    EXPECT_EQ(frame->pageSetupData->GetMarginBottomRight(), wxPoint(15, 15));
    // Made at start, when old files are looked for; no Documents folder here.
    EXPECT_EQ(GetLayoutsFolder(), TestHome() + "/Sorvane");
    EXPECT_TRUE(wxFileName::DirExists(GetLayoutsFolder()));
}

// Lets the toolkit size the windows; GTK does it on its own loop.
void SettleLayout() {
    // Twenty rounds of handling events and sleeping 10 ms take at least 200 ms. Yielding also runs
    // queued calls, so a test that counts those must not call this first.
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

// Nothing draws the plan while the window is built; its first paint draws it once.
TEST(MainFrameStart, ThePlanIsDrawnOnceByTheFirstPaint) {
    // The fixture is not used because it shows its frame in SetUp, and the count has to be read
    // before the window is first shown.
    GetPreferences() = Preferences();
    // Set before the frame is built, since the frame decides during construction whether to queue
    // the experience question.
    GetPreferences().asked = true;
    auto* frame = new MainFrame;
    EXPECT_EQ(frame->canvas->PlanDrawCount(), 0u);
    frame->Show();
    SettleLayout();
    // Still one after all the rounds of SettleLayout, so later layout and idle work caused no
    // second drawing.
    EXPECT_EQ(frame->canvas->PlanDrawCount(), 1u);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    GetPreferences() = Preferences();
}

// Takes widths at a known window size, widens the window by 60 pixels and expects the canvas to
// gain all of them.
TEST_F(MainFrameTest, WideningTheWindowWidensOnlyTheCanvas) {
    frame->SetSize(wxSize(1200, 800));
    SettleLayout();
    const int palette = frame->palette->GetSize().x;
    const int properties = frame->properties->GetSize().x;
    const int canvas = frame->canvas->GetSize().x;
    // The side panels may be up to 5 pixels off their nominal widths. The comparison after
    // widening is exact, since it uses the measured values.
    EXPECT_NEAR(palette, 235, 5);
    EXPECT_NEAR(properties, 280, 5);

    frame->SetSize(wxSize(1260, 800));
    SettleLayout();
    EXPECT_EQ(frame->palette->GetSize().x, palette);
    EXPECT_EQ(frame->properties->GetSize().x, properties);
    EXPECT_EQ(frame->canvas->GetSize().x, canvas + 60);
}

// A layout name wins over the path. Without one, the file name is used with its folder and last
// extension removed, so yard.v2.qrv gives yard.v2. The star follows the modified flag in each
// case, even when there is no name.
TEST(WindowTitle, NameThenFileNameThenNothing) {
    const struct {
        const char* name;
        const char* path;
        bool modified;
        const char* title;
    } cases[] = {
        {"", "", false, "Sorvane v1.8 by Halvick"},
        {"", "", true, "Sorvane v1.8 by Halvick *"},
        {"Station Loop", "", true, "Sorvane v1.8 by Halvick - Station Loop *"},
        {"Station Loop", "/home/u/Documents/Sorvane/other.qrv", false, "Sorvane v1.8 by Halvick - Station Loop"},
        {"", "/home/u/Documents/Sorvane/yard.v2.qrv", false, "Sorvane v1.8 by Halvick - yard.v2"},
        {"", "/home/u/old layout.xml", true, "Sorvane v1.8 by Halvick - old layout *"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatWindowTitle(c.name, c.path, c.modified), c.title) << c.name << "|" << c.path;
}

TEST_F(MainFrameTest, MarkModifiedMarksTheTitle) {
    frame->layoutName = "Station Loop";
    frame->MarkModified();
    EXPECT_TRUE(frame->modified);
    EXPECT_EQ(frame->GetTitle(), "Sorvane v1.8 by Halvick - Station Loop *");
}

// The first edit sets tunnelRefreshPending and queues a pass; the other nine find the flag set and
// queue nothing. Running the pass clears the flag, so a later edit can queue again.
TEST_F(MainFrameTest, ManyEditsInOneTurnQueueOneTunnelPass) {
    ASSERT_EQ(frame->QueuedCalls(), 0u);
    for (int i = 0; i < 10; ++i)
        frame->MarkModified();
    EXPECT_TRUE(frame->tunnelRefreshPending);
    EXPECT_EQ(frame->QueuedCalls(), 1u);

    RunQueuedCalls();
    EXPECT_FALSE(frame->tunnelRefreshPending);
    EXPECT_FALSE(frame->tunnelRebuildRunning);
    EXPECT_EQ(frame->QueuedCalls(), 0u);

    // The next edit queues the next pass; none is queued while one runs.
    frame->MarkModified();
    EXPECT_EQ(frame->QueuedCalls(), 1u);
    RunQueuedCalls();
    // Set by hand to imitate an edit made by the pass itself. Were it to queue another pass, each
    // pass could lead to the next without end.
    frame->tunnelRebuildRunning = true;
    frame->ScheduleTunnelRefresh();
    EXPECT_FALSE(frame->tunnelRefreshPending);
    EXPECT_EQ(frame->QueuedCalls(), 0u);
    // No real pass is running that would clear the flag, so the test does.
    frame->tunnelRebuildRunning = false;
}

// The wanted size is 1400 by 900. In a 1920 by 1040 area the offsets are (1920-1400)/2 = 260 and
// (1040-900)/2 = 70, plus the area's own origin: 360 and 100 when it starts at 100, 30. An odd
// pixel is rounded down, so 1401 gives 0. Each side is limited on its own: 1280 by 1024 cuts the
// width only and leaves y at 62.
TEST(FrameSize, ShrinksToTheWorkAreaAndCentres) {
    const struct {
        wxRect area;
        wxRect frame;
    } cases[] = {
        {wxRect(0, 0, 1280, 720), wxRect(0, 0, 1280, 720)},
        {wxRect(0, 0, 1920, 1040), wxRect(260, 70, 1400, 900)},
        {wxRect(100, 30, 1920, 1040), wxRect(360, 100, 1400, 900)},
        {wxRect(0, 0, 1401, 901), wxRect(0, 0, 1400, 900)},
        {wxRect(0, 0, 1280, 1024), wxRect(0, 62, 1280, 900)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitToWorkArea(wxSize(1400, 900), c.area), c.frame)
            << c.area.x << "," << c.area.y << " " << c.area.width << "x" << c.area.height;
}

// The tool bar's first picture is its settled one: with nothing to undo, Undo
// and Redo are off before the event loop has had an idle turn.
TEST_F(MainFrameTest, ToolsShowTheirStatesBeforeTheFirstIdle) {
    frame->Destroy();
    wxTheApp->ProcessIdle();
    // Neither shown nor given queued calls or idle time, so the states read below come from the
    // construction itself.
    frame = new ProbeFrame;
    wxToolBar* bar = frame->GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->GetToolEnabled(kIdUndo));
    EXPECT_FALSE(bar->GetToolEnabled(kIdRedo));
    EXPECT_FALSE(bar->GetToolEnabled(kIdTunnel));
    EXPECT_TRUE(bar->GetToolEnabled(kIdLevels));
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(kIdUndo));
}

TEST_F(MainFrameTest, PreferredUnitIsAppliedAtStart) {
    frame->Destroy();
    // Written before the new frame exists, because the unit is taken over while it is being built;
    // units=2 stands for inches.
    WriteFileText(std::string(GetPrefsFilePath().fn_str()), "playful=0\nasked=1\nunits=2\n");
    frame = new ProbeFrame;
    EXPECT_EQ(frame->document.units, kUnitInches);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(kIdUnitsIn));
    // The count belongs to the new frame alone; each window has its own queue.
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(kIdUnitsMm));
    // Only the window's icons, which follow its first picture.
    EXPECT_EQ(frame->QueuedCalls(), 1u) << "the experience question was answered before";
}

TEST_F(MainFrameTest, FirstStartQueuesTheExperienceQuestion) {
    frame->Destroy();
    // Both the file and the values in memory are reset, so nothing says that the question was
    // answered before.
    std::remove(GetPrefsFilePath().fn_str());
    GetPreferences() = Preferences();
    frame = new ProbeFrame;
    EXPECT_EQ(frame->QueuedCalls(), 2u) << "the window's icons and the question";
    // The question comes up once the event loop runs, over the main window.
    std::vector<wxString> asked;
    // Runs the queue while expecting a modal dialog. The lambda acts in place of the user: it
    // notes the title, checks the parent and returns the button pressed.
    wxTEST_DIALOG(RunQueuedCalls(), Answer<wxDialog>([this, &asked](wxDialog* dialog) {
                      asked.push_back(dialog->GetTitle());
                      EXPECT_EQ(dialog->GetParent(), static_cast<wxWindow*>(frame));
                      return wxID_YES;
                  }));
    // Comparing the whole list also proves that only one dialog came up.
    EXPECT_EQ(asked, std::vector<wxString>{"Choose Your Experience"});
    // The Yes answer is on disk as soon as the queued call has returned, as playful=1 and asked=1.
    EXPECT_EQ(ReadFileText(std::string(GetPrefsFilePath().fn_str())), "playful=1\nasked=1\nunits=0\n");
}

TEST_F(MainFrameTest, ChoosingAUnitSavesItWithoutMarkingTheLayout) {
    // Checking the item from code sends no event, so the command is sent separately, in the order
    // of a real click.
    frame->GetMenuBar()->Check(kIdUnitsIn, true);
    Command(kIdUnitsIn, true);
    EXPECT_EQ(frame->document.units, kUnitInches);
    EXPECT_EQ(GetPreferences().units, 2);
    // Only the units line differs from what SetUp wrote; the other preferences survive the
    // rewrite.
    EXPECT_EQ(ReadFileText(std::string(GetPrefsFilePath().fn_str())), "playful=1\nasked=1\nunits=2\n");
    EXPECT_FALSE(frame->modified);
    EXPECT_EQ(frame->GetTitle(), "Sorvane v1.8 by Halvick");

    Command(kIdUnitsCm, true);
    EXPECT_EQ(frame->document.units, kUnitCentimetres);
}

TEST_F(MainFrameTest, ViewSwitchesSetTheDocumentFlags) {
    // The handlers take the state carried by the event and do not flip the old value, which is why
    // Show Rails can be sent off and then on.
    Command(kIdShowGrid, false);
    EXPECT_FALSE(frame->document.showGrid);
    Command(kIdSnap, false);
    EXPECT_FALSE(frame->document.snapToConnectors);
    Command(kIdShowRails, false);
    EXPECT_FALSE(frame->document.showRails);
    Command(kIdShowRails, true);
    EXPECT_TRUE(frame->document.showRails);
    EXPECT_FALSE(frame->modified);

    wxToolBar* bar = frame->GetToolBar();
    // This tool works the other way round: pressed means labels are hidden. Its caption names what
    // the next press will do, so it changes along with the state.
    ToggleTool(kIdToggleLabels, true);
    EXPECT_FALSE(frame->document.showLabels);
    EXPECT_EQ(bar->FindById(kIdToggleLabels)->GetLabel(), "Show Labels");
    ToggleTool(kIdToggleLabels, false);
    EXPECT_TRUE(frame->document.showLabels);
    EXPECT_EQ(bar->FindById(kIdToggleLabels)->GetLabel(), "Hide Labels");
}

TEST_F(MainFrameTest, MeasureAndPolygonReleaseEachOther) {
    wxToolBar* bar = frame->GetToolBar();
    // The last value marks the label as selected, so that picking up the polygon tool has a
    // selection to drop.
    frame->document.labels.push_back(Label{1, "x", 0, 0, true});

    ToggleTool(kIdPolygon, true);
    EXPECT_EQ(frame->document.tool, kToolDrawShape);
    EXPECT_FALSE(frame->document.labels[0].selected);

    // Polygon is still pressed at this point. Pressing Measure has to release it, because the
    // document holds only one current tool.
    ToggleTool(kIdMeasure, true);
    EXPECT_EQ(frame->document.tool, kToolMeasure);
    EXPECT_FALSE(bar->GetToolState(kIdPolygon));
    EXPECT_TRUE(frame->canvas->GetCursor().IsOk());

    ToggleTool(kIdMeasure, false);
    EXPECT_EQ(frame->document.tool, kToolNone);
    // A valid cursor means the tool has set its own on the canvas; an invalid one means the canvas
    // is back to the default.
    EXPECT_FALSE(frame->canvas->GetCursor().IsOk());
}

// One object of each kind is added, and all of them start unselected. Selecting is not an edit, so
// the layout stays unmodified.
TEST_F(MainFrameTest, SelectAllTakesPiecesAndSceneryOnly) {
    LayoutDocument& doc = frame->document;
    doc.pieces.push_back(Piece{});
    doc.sceneryItems.push_back(SceneryItem{});
    doc.shapes.push_back(Shape{});
    doc.labels.push_back(Label{});
    Command(kIdSelectAll);
    EXPECT_TRUE(doc.pieces[0].selected);
    EXPECT_TRUE(doc.sceneryItems[0].selected);
    EXPECT_FALSE(doc.shapes[0].selected);
    EXPECT_FALSE(doc.labels[0].selected);
    EXPECT_FALSE(frame->modified);
}

TEST_F(MainFrameTest, PendingLabelPositionIsHandedOnInMillimetres) {
    frame->canvas->zoom = 2.0;
    frame->canvas->offsetX = 100.0;
    frame->canvas->offsetY = -40.0;
    // The arguments are canvas pixels. The offset is subtracted and the result divided by the
    // zoom: (300-100)/2 = 100 and (60+40)/2 = 50. Zoom and offsets must therefore be set before
    // the call.
    frame->SetPendingLabelPosition(300, 60);
    EXPECT_TRUE(frame->properties->LabelPending());
    EXPECT_DOUBLE_EQ(frame->properties->PendingLabelX(), 100.0);
    EXPECT_DOUBLE_EQ(frame->properties->PendingLabelY(), 50.0);
    EXPECT_FALSE(frame->modified);
}

TEST_F(MainFrameTest, UndoAndRedoMarkTheLayoutAndCountPieces) {
    Piece piece;
    piece.article = "24188";
    // Adding through the document records an undo step, which the command below then takes back.
    frame->document.AddPiece(piece);
    Command(kIdUndo);
    EXPECT_TRUE(frame->document.pieces.empty());
    EXPECT_TRUE(frame->modified);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 0");
    // Undo changes the track plan, so it queues a tunnel pass just as an edit does.
    EXPECT_EQ(frame->QueuedCalls(), 1u);

    Command(kIdRedo);
    EXPECT_EQ(frame->document.pieces.size(), 1u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 1");
}

TEST_F(MainFrameTest, UpdateUIFollowsTheDocument) {
    // Asks the frame's update handler directly, with no need for idle time. The event starts out
    // enabled, so a false result must come from the handler.
    auto enabled = [&](int id) {
        wxUpdateUIEvent event(id);
        event.Enable(true);
        frame->ProcessWindowEvent(event);
        return event.GetEnabled();
    };
    EXPECT_FALSE(enabled(kIdUndo));
    EXPECT_FALSE(enabled(kIdRedo));
    EXPECT_FALSE(enabled(kIdDelete));
    frame->document.AddPiece(Piece{});
    frame->document.pieces[0].selected = true;
    EXPECT_TRUE(enabled(kIdUndo));
    EXPECT_TRUE(enabled(kIdDelete));
    // Undone on the document itself, without the frame's command, to show that the handler reads
    // the document's state each time it is asked.
    frame->document.Undo();
    EXPECT_TRUE(enabled(kIdRedo));
}

TEST_F(MainFrameTest, ThreeDViewIsOpenedOnceAndForgottenWhenClosed) {
    Command(kId3DView);
    View3DFrame* first = frame->view3D;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), "3D View - Sorvane");
    Command(kId3DView);
    // A second command keeps the open window and does not build another.
    EXPECT_EQ(frame->view3D, first);

    first->Close();
    // The pointer is cleared during the close, before the idle step below deletes the window, so
    // it never refers to a deleted one.
    EXPECT_EQ(frame->view3D, nullptr);
    wxTheApp->ProcessIdle();
    Command(kId3DView);
    EXPECT_NE(frame->view3D, nullptr);
}

TEST_F(MainFrameTest, ClosingWithoutChangesAsksNothing) {
    // The recorder answers Cancel, so an unexpected question would also keep the window open and
    // fail the next check.
    DialogRecorder dialogs(wxID_CANCEL);
    EXPECT_TRUE(CloseFrame());
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(MainFrameTest, UnsavedChangesAreAskedAbout) {
    frame->MarkModified();
    {
        // Each block has its own recorder, so the count of questions starts at zero each time. The
        // window survives the first two blocks and is used again by the next.
        DialogRecorder dialogs(wxID_CANCEL);
        EXPECT_FALSE(CloseFrame()) << "Cancel keeps the program open";
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].title, "Unsaved Changes");
        EXPECT_EQ(dialogs.asked[0].message, "You have unsaved changes. Save before continuing?");
        const long style = dialogs.asked[0].style;
        // wxYES_NO is two bits, so it is compared as a whole; a plain test would pass with just
        // one of the buttons.
        EXPECT_TRUE((style & wxYES_NO) == wxYES_NO && (style & wxCANCEL) && (style & wxICON_QUESTION));
    }
    {
        // Yes saves first; the name dialog is not answered with OK here, so
        // nothing is written and the window stays.
        DialogRecorder dialogs(wxID_YES);
        EXPECT_FALSE(CloseFrame());
        EXPECT_TRUE(frame->modified);
    }
    {
        DialogRecorder dialogs(wxID_NO);
        // Leaves through the Exit command this time, to show that it asks the same question as
        // closing the window.
        Command(wxID_EXIT);
        EXPECT_EQ(dialogs.asked.size(), 1u);
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame)) << "No discards the changes";
        // CloseFrame was not used, so the pointer is cleared here to keep TearDown away from the
        // window.
        frame = nullptr;
    }
}

// A forced close cannot be vetoed, so a question would be pointless. Cancel is the prepared
// answer, yet the window goes and nothing is recorded.
TEST_F(MainFrameTest, AForcedCloseDoesNotAsk) {
    frame->MarkModified();
    DialogRecorder dialogs(wxID_CANCEL);
    EXPECT_TRUE(CloseFrame(true));
    EXPECT_TRUE(dialogs.asked.empty());
}

}  // namespace
