// The File menu's layout commands on a real main window under Xvfb, with every
// dialog answered through wxTEST_DIALOG.

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "FrameTest.h"
#include "support/DialogTesting.h"
#include "TestHome.h"
#include "app/CommandIds.h"
#include "app/ExportLayoutDialog.h"
#include "app/ImportLayoutDialog.h"
#include "app/LayoutFileList.h"
#include "app/LayoutsFolder.h"
#include "app/MainFrame.h"
#include "app/OpenLayoutDialog.h"
#include "app/Preferences.h"
#include "canvas/CanvasPanel.h"
#include "canvas/CanvasView.h"
#include "catalog/TrackCatalog.h"
#include "files/DocumentEquality.h"
#include "files/LayoutFile.h"
#include "panels/PalettePanel.h"
#include "tools/BridgeProfiles.h"
#include "tools/PendingBridgeFixture.h"

namespace {

// SetSelection changes the row without sending an event, so the dialog would not react to it. The
// event is therefore made by hand and sent through the list's handler, as a click would do.
void SelectRow(wxListBox* list, int row) {
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->GetEventHandler()->ProcessEvent(event);
}

// The search is case-sensitive. A failed ASSERT returns from this helper only, so the calling
// answer goes on with no row selected and its own checks report that too.
void SelectRowNamed(wxListBox* list, const wxString& text) {
    const int row = list->FindString(text, true);
    ASSERT_NE(row, wxNOT_FOUND) << text;
    SelectRow(list, row);
}

// The Open dialog: picks the row showing `name` and presses Open.
Answer<OpenLayoutDialog> OpenRow(wxString name) {
    // The lambda holds a copy of the name, because it runs when the dialog opens, after this
    // function has returned.
    return Answer<OpenLayoutDialog>([=](OpenLayoutDialog* dialog) {
        SelectRowNamed(dialog->List(), name);
        EXPECT_TRUE(dialog->OpenButton()->IsEnabled());
        return wxID_OK;
    });
}

// Gives the path in the file system's own encoding, the form in which the file helpers of these
// tests take it.
std::string Narrow(const wxString& path) {
    return std::string(path.fn_str());
}

// The name must bring its extension. Nothing is created or checked here; the two parts are only
// joined.
std::string LayoutPath(const std::string& name) {
    return Narrow(GetLayoutsFolder()) + "/" + name;
}

// Searches in catalog order and returns null when no article belongs to the system, so a caller
// has to check before using the result.
const CatalogEntry* FirstEntryOf(int32_t system) {
    const TrackCatalog& catalog = GetTrackCatalog();
    for (int32_t i = 0; i < catalog.Count(); ++i)
        if (catalog.At(i)->system == system)
            return catalog.At(i);
    return nullptr;
}

// A small layout file: one piece of the article and a label holding `marker`.
std::string LayoutText(const std::string& name, const std::string& article, const std::string& marker) {
    // The three values go into the XML unescaped, so they must not hold quotes, ampersands or
    // angle brackets. The text has no baseboard, no measurements and no grade runs, which the
    // tests below use to see whether such records of an earlier layout are left over.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout name=\"" + name +
           "\" version=\"1\" units=\"0\">\n  <pieces>\n    <piece id=\"1\" cat=\"" + article +
           "\" x=\"10.0000\" y=\"20.0000\" heading=\"0.0000\" level=\"1\" sel=\"0\">\n    </piece>\n  </pieces>\n"
           "  <labels>\n    <label id=\"2\" x=\"0.0000\" y=\"0.0000\" text=\"" +
           marker + "\"/>\n  </labels>\n</layout>\n";
}

// Gives each test an empty layouts folder, because the rows of the dialogs and the questions about
// replacing depend on which files exist.
class FileCommandsTest : public FrameTest {
protected:
    void SetUp() override {
        // The folder is emptied before the base set-up runs, so that set-up meets no files of an
        // earlier test either.
        wxFileName::Rmdir(GetLayoutsFolder(), wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(GetLayoutsFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        FrameTest::SetUp();
    }

    // A layout with records of every kind, as the program itself reads it.
    void LoadRichLayout() {
        // The file is read straight into the document, past the Open command, so currentPath stays
        // empty and the next Save asks for a name. The name stored in the file is dropped. The
        // reader returns an empty text on success and the error otherwise.
        std::string name;
        ASSERT_EQ(ReadLayoutFile(frame->document, SORVANE_FILES_TEST_DATA "/every_record.qrv", name), "");
        // With the mark set, a following Open or Close asks about unsaved changes; tests that want
        // no question clear it again.
        frame->MarkModified();
    }
};

// A full round trip: save under a typed name, empty the window with New, then open the file and
// compare the document with a copy taken before the save.
TEST_F(FileCommandsTest, SavedLayoutReopensAsTheSameDocument) {
    LoadRichLayout();
    const LayoutDocument saved = frame->document;

    // The blanks around the typed name are trimmed, so the file, layoutName and the title all get
    // "Station Loop".
    wxTEST_DIALOG(Run(wxID_SAVE), TypeName("Save Layout", "My Layout", "  Station Loop  "));
    EXPECT_EQ(frame->currentPath, GetLayoutsFolder() + "/Station Loop.qrv");
    EXPECT_EQ(frame->layoutName, "Station Loop");
    EXPECT_FALSE(frame->modified);
    EXPECT_EQ(frame->GetTitle(), wxString(kProductTitle) + " - Station Loop");

    // The save has cleared the modified mark, so New asks nothing and no dialog answer is needed
    // here.
    Run(wxID_NEW);
    EXPECT_TRUE(frame->document.pieces.empty());
    EXPECT_TRUE(frame->currentPath.empty());
    EXPECT_EQ(frame->GetTitle(), kProductTitle);
    // New keeps layoutName but leaves it out of the title; the first change brings the name back
    // with a star behind it.
    frame->MarkModified();
    EXPECT_EQ(frame->GetTitle(), wxString(kProductTitle) + " - Station Loop *");

    // The answers are used in the order given. The question comes first because of the mark set
    // above, and No lets the Open dialog follow.
    wxTEST_DIALOG(Run(wxID_OPEN), Box("Unsaved Changes", "You have unsaved changes. Save before continuing?", wxID_NO),
                  OpenRow("Station Loop"));
    LayoutDocument expected = saved;
    // The undo stack is not read from the file, so the expected copy takes the reopened document's
    // stack and the comparison rests on the layout's records.
    expected.undoStack = frame->document.undoStack;
    EXPECT_TRUE(SameDocument(frame->document, expected));
    EXPECT_EQ(frame->currentPath, GetLayoutsFolder() + "/Station Loop.qrv");
    EXPECT_FALSE(frame->modified);
    EXPECT_EQ(frame->GetTitle(), wxString(kProductTitle) + " - Station Loop");
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(kIdUnitsCm));  // the file's unit
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "[ELEV] 2.5 deg -1.2 deg  (right-click piece to stop)");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), wxString::Format("Pieces: %zu", saved.pieces.size()));
}

// The baseboard outline and the measurements belong to the layout they were
// drawn on: an opened file without them shows none, and its next Save writes none.
TEST_F(FileCommandsTest, AnOpenedLayoutShowsAndSavesOnlyWhatItsFileHolds) {
    LoadRichLayout();
    ASSERT_FALSE(frame->document.baseboard.empty());
    // A measurement is added by hand so that the check for none after opening has something to
    // catch.
    frame->document.measurements.push_back(Measurement{});
    // The layout now counts as unchanged, so no question about saving it can come up.
    frame->modified = false;
    const std::string path = LayoutPath("Plain.qrv");
    WriteFileText(path, LayoutText("Plain", "24188", "plain"));

    ASSERT_TRUE(frame->OpenLayoutFile(path));
    EXPECT_TRUE(frame->document.baseboard.empty());
    EXPECT_TRUE(frame->document.measurements.empty());
    EXPECT_EQ(frame->document.pieces.size(), 1u);
    // The view switches stay as they were.
    EXPECT_TRUE(frame->document.showBaseboard && frame->document.snapToConnectors);

    // Opening has set currentPath, so this Save writes back to Plain.qrv without asking for a
    // name.
    frame->MarkModified();
    Run(wxID_SAVE);
    EXPECT_FALSE(frame->modified);
    // Looks at the raw text and not just at what the reader makes of it, so a leftover record
    // would be found even if reading ignored it.
    EXPECT_EQ(ReadFileText(path).find("baseboard"), std::string::npos);
    LayoutDocument again;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(again, path, name), "");
    EXPECT_TRUE(again.baseboard.empty());
    EXPECT_EQ(again.pieces.size(), 1u);

    // An active level the file does not hold gives way to its first level.
    std::string text = ReadFileText(SORVANE_FILES_TEST_DATA "/every_record.qrv");
    // The tag is 19 characters long, and so is its replacement. If the data file no longer held
    // this tag, find would return npos and replace would throw, failing the test instead of
    // passing with an unchanged file.
    text.replace(text.find("<levels active=\"2\">"), 19, "<levels active=\"7\">");
    WriteFileText(path, text);
    ASSERT_TRUE(frame->OpenLayoutFile(path));
    EXPECT_EQ(frame->document.activeLevel, 1);
}

// New, Close and Open each leave nothing of the layout before: no baseboard, no
// measurement, and no bridge composed for it that the next empty click would lay.
TEST_F(FileCommandsTest, NewCloseAndOpenDropThePreviousLayoutsLeftovers) {
    const std::string path = LayoutPath("Plain.qrv");
    WriteFileText(path, LayoutText("Plain", "24188", "plain"));
    // One row for each command: its name for failure messages, the call itself, and the number of
    // pieces that must be there afterwards, including after the click on the canvas.
    struct Case {
        const char* command;
        std::function<void()> run;
        size_t pieces;
    };
    // Plain.qrv holds one piece, hence the 1 for Open. The ASSERT in that lambda leaves just the
    // lambda, so the checks in the loop still run after a failed open.
    const Case cases[] = {
        {"New", [this] { Run(wxID_NEW); }, 0},
        {"Close", [this] { Run(wxID_CLOSE); }, 0},
        {"Open", [this, &path] { ASSERT_TRUE(frame->OpenLayoutFile(path)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case needs the rich layout afresh, since the command of the case before has
        // replaced it.
        LoadRichLayout();
        frame->document.measurements.push_back(Measurement{});
        frame->modified = false;
        // Puts a composed bridge and the matching prompt in place, the state in which the next
        // click on empty canvas would lay the bridge. The command has to clear both the pending
        // bridge and the prompt.
        ComposePendingBridge();
        frame->SetStatusText("Bridge Wizard: click on empty canvas to place the bridge (runs east-west, centered "
                             "on the click).",
                             0);

        c.run();
        EXPECT_FALSE(GetPendingBridge().pending);
        EXPECT_TRUE(frame->document.baseboard.empty());
        EXPECT_TRUE(frame->document.measurements.empty());
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Ready");

        // An empty spot of the canvas.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        // Five pixels in from the bottom right corner. A bridge still pending would be laid by
        // this click and raise the piece count above the expected number.
        press.SetPosition(wxPoint(frame->canvas->GetClientSize().x - 5, frame->canvas->GetClientSize().y - 5));
        press.SetEventObject(frame->canvas);
        frame->canvas->ProcessWindowEvent(press);
        // The release is at the point of the press, so the two make a click and not a drag, and
        // the canvas is not left with a button held for the next case.
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetPosition(press.GetPosition());
        release.SetEventObject(frame->canvas);
        frame->canvas->ProcessWindowEvent(release);
        EXPECT_EQ(frame->document.pieces.size(), c.pieces);
        EXPECT_FALSE(frame->modified);
    }
    // The pending bridge lives outside the window, so a case that failed to drop it would
    // otherwise pass it on to later tests.
    ResetPendingBridge();
}

// The read fails after the user has already answered No to saving, so the document, path, name,
// title and modified mark must all survive that answer.
TEST_F(FileCommandsTest, AFileThatDoesNotReadLeavesTheOpenLayoutAsItWas) {
    LoadRichLayout();
    frame->document.measurements.push_back(Measurement{});
    // This path is only compared as text; nothing is read from it or written to it, so the file
    // need not exist.
    frame->currentPath = "/somewhere/Current.qrv";
    frame->layoutName = "Current";
    // The name was set directly, so the title has to be brought up to date before it is recorded
    // for the comparison.
    frame->UpdateTitle();
    const LayoutDocument before = frame->document;
    const wxString title = frame->GetTitle();
    // The copy goes into the layouts folder because the Open dialog lists the files there.
    WriteFileText(LayoutPath("Broken.qrv"), ReadFileText(SORVANE_FILES_TEST_DATA "/piece_x_missing.qrv"));

    wxTEST_DIALOG(Run(wxID_OPEN), Box("Unsaved Changes", "You have unsaved changes. Save before continuing?", wxID_NO),
                  OpenRow("Broken"), BoxStarting("Open Failed", ""));
    EXPECT_TRUE(SameDocument(frame->document, before));
    EXPECT_EQ(frame->currentPath, "/somewhere/Current.qrv");
    EXPECT_EQ(frame->layoutName, "Current");
    // No gives up the changes only once another layout has taken their place. The mark is still
    // set here, so the next Open or Close asks again.
    EXPECT_TRUE(frame->modified);
    EXPECT_EQ(frame->GetTitle(), title);
}

// Files the program did not make, opened through File > Open: each is refused
// with an error naming it, leaving the open layout as it was, or read so that the
// view stays finite, a paint ends and a save opens again.
TEST_F(FileCommandsTest, HostileFilesAreRefusedOrOpenIntoAFiniteView) {
    LoadRichLayout();
    const LayoutDocument before = frame->document;
    const wxString title = frame->GetTitle();
    // Each of these files must be refused as a whole: after each attempt the document is compared
    // with the copy taken at the start. Because the modified mark survives too, the question about
    // unsaved changes comes up again in each round.
    const char* refused[] = {"piece_id_duplicate", "fsec_more_than_the_tools_make", "joint_conn_beyond_catalog",
                             "piece_id_above_record_limit", "picture_renamed", "piece_x_nan"};
    for (const char* name : refused) {
        const std::string path = LayoutPath(std::string(name) + ".qrv");
        WriteFileText(path, ReadFileText(std::string(SORVANE_FILES_TEST_DATA "/") + name + ".qrv"));
        wxTEST_DIALOG(Run(wxID_OPEN),
                      Box("Unsaved Changes", "You have unsaved changes. Save before continuing?", wxID_NO),
                      OpenRow(name), Answer<wxMessageDialog>([&](wxMessageDialog* box) {
                          EXPECT_EQ(box->GetCaption(), "Open Failed");
                          // The message has to hold the full path, so that the user can tell which
                          // file was refused.
                          EXPECT_NE(std::string(box->GetMessage().utf8_str()).find(path), std::string::npos) << name;
                          return wxID_OK;
                      }));
        EXPECT_TRUE(SameDocument(frame->document, before)) << name;
        EXPECT_EQ(frame->GetTitle(), title);
        // The refused copy is removed, so the list of the next round does not hold it.
        wxRemoveFile(wxString::FromUTF8(path));
    }

    // These files are opened directly, without the dialog, and with no changes that could bring up
    // a question.
    frame->modified = false;
    for (const char* name : {"pieces_far_out", "joint_held_on_one_side_truncated", "ids_near_the_record_limit"}) {
        ASSERT_TRUE(frame->OpenLayoutFile(wxString(SORVANE_FILES_TEST_DATA "/") + name + ".qrv")) << name;
        const ViewTransform view = frame->canvas->View();
        // A NaN offset fails the comparison with the limit, since a comparison with NaN is false;
        // the scale has no such bound here and needs isfinite.
        EXPECT_TRUE(std::isfinite(view.scale) && std::abs(view.offsetX) <= kMaxViewOffset &&
                    std::abs(view.offsetY) <= kMaxViewOffset)
            << name;
        // The way back from screen to plan has to give finite coordinates as well, which a finite
        // scale alone does not show.
        const Point2d corner = frame->canvas->ScreenToWorld(wxPoint(0, 0));
        EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y)) << name;
        // Refresh only marks the canvas as needing a paint; Update carries it out before
        // returning, so a paint that did not end would hang here, in the test that causes it.
        frame->canvas->Refresh();
        frame->canvas->Update();  // returns: the rulers and the grid are bounded by the window

        // A record added after the open takes an id the next open accepts.
        frame->document.AddPiece(Piece{});
        const std::string saved = LayoutPath(std::string(name) + " saved.qrv");
        // Saving to a new file and reading it into a fresh document shows that the added piece got
        // an id within the reader's limit.
        ASSERT_EQ(WriteLayoutFile(frame->document, saved, name), "");
        LayoutDocument again;
        std::string storedName;
        EXPECT_EQ(ReadLayoutFile(again, saved, storedName), "") << name;
    }
}

// After New or Open, Undo has nothing of the previous layout to bring back.
TEST_F(FileCommandsTest, UndoNeverReachesIntoThePreviousLayout) {
    LoadRichLayout();
    // Two pushes and one Undo fill both stacks. The pushes leave two entries for undo, and Undo
    // moves back one step, leaving one entry there and something to redo. The two assertions
    // confirm this before New is tried.
    frame->document.PushUndo();
    frame->document.labels.clear();
    frame->document.PushUndo();
    frame->document.Undo();
    ASSERT_FALSE(frame->document.undoStack.empty());
    ASSERT_FALSE(frame->document.redoStack.empty());
    frame->modified = false;

    Run(wxID_NEW);
    EXPECT_TRUE(frame->document.undoStack.empty() && frame->document.redoStack.empty());
    // With both stacks empty, Undo must do nothing; an entry of the old layout would bring its
    // pieces back.
    Run(kIdUndo);
    EXPECT_TRUE(frame->document.pieces.empty());

    // New has emptied the stack, so an entry is pushed again to give the open something to drop.
    frame->document.PushUndo();
    ASSERT_TRUE(frame->OpenLayoutFile(SORVANE_FILES_TEST_DATA "/every_record.qrv"));
    EXPECT_TRUE(frame->document.undoStack.empty() && frame->document.redoStack.empty());
    Run(kIdUndo);
    // The file holds four pieces. Had the entry pushed before the open survived, Undo would have
    // brought back the empty layout.
    EXPECT_EQ(frame->document.pieces.size(), 4u);
}

// A name the file system cannot hold is refused before anything is written.
TEST_F(FileCommandsTest, ANameTooLongForAFileIsRefusedAtTheNameCheck) {
    frame->MarkModified();
    // With ".qrv" added, 252 letters make 256 bytes, one more than the 255 that common Linux file
    // systems allow in a name. The 251 letters tried below make exactly 255 and are saved.
    wxTEST_DIALOG(Run(wxID_SAVE), TypeName("Save Layout", "My Layout", std::string(252, 'x')),
                  BoxStarting("Save Failed", "The name is too long to be a file name."));
    EXPECT_TRUE(frame->modified);
    // The refused name leaves no path behind, so the next Save asks for a name again instead of
    // trying this one.
    EXPECT_TRUE(frame->currentPath.empty());
    wxTEST_DIALOG(Run(wxID_SAVE), TypeName("Save Layout", "My Layout", std::string(251, 'x')));
    EXPECT_FALSE(frame->modified);
    EXPECT_TRUE(wxFileName::FileExists(GetLayoutsFolder() + "/" + wxString(251, 'x') + ".qrv"));
}

TEST_F(FileCommandsTest, SaveAsOverAnExistingLayoutAsksWithNoPreselected) {
    // The content need not be a layout: the question depends on the file being there, and the word
    // "old" shows whether it was overwritten.
    WriteFileText(LayoutPath("Yard.qrv"), "old");
    frame->layoutName = "Main";
    // Main.qrv is not created. The path only has to stay the same when the user answers No.
    frame->currentPath = GetLayoutsFolder() + "/Main.qrv";
    const std::string question = "A layout named \"Yard\" already exists.\n\nReplace it?";

    wxTEST_DIALOG(Run(wxID_SAVEAS), TypeName("Save Layout", "Main", "Yard"),
                  Box("Confirm Replace", question, wxID_NO, true));
    // After No the file, the name and the path are as before; a name taken over too early would
    // send the next Save to Yard.qrv.
    EXPECT_EQ(ReadFileText(LayoutPath("Yard.qrv")), "old");
    EXPECT_EQ(frame->layoutName, "Main");
    EXPECT_EQ(frame->currentPath, GetLayoutsFolder() + "/Main.qrv");

    wxTEST_DIALOG(Run(wxID_SAVEAS), TypeName("Save Layout", "Main", "Yard"),
                  Box("Confirm Replace", question, wxID_YES, true));
    // The file holds the new name inside as well, so it does not come back as "Main" when opened.
    EXPECT_NE(ReadFileText(LayoutPath("Yard.qrv")).find("name=\"Yard\""), std::string::npos);
    EXPECT_EQ(frame->currentPath, GetLayoutsFolder() + "/Yard.qrv");
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheOldFileAndTheUnsavedMark) {
    // A folder where the layout file should be: the writer cannot replace it.
    wxFileName::Mkdir(GetLayoutsFolder() + "/Blocked.qrv");
    // With a path set, Save goes straight to writing and shows no name dialog, so the failure box
    // is the first dialog to answer.
    frame->currentPath = GetLayoutsFolder() + "/Blocked.qrv";
    frame->layoutName = "Blocked";
    frame->MarkModified();
    const wxString title = frame->GetTitle();
    wxTEST_DIALOG(Run(wxID_SAVE), BoxStarting("Save Failed", "Cannot open file: "));
    EXPECT_TRUE(frame->modified);
    EXPECT_EQ(frame->GetTitle(), title);
    // The failed save must leave what stood at the path in place, here the folder.
    EXPECT_TRUE(wxFileName::DirExists(GetLayoutsFolder() + "/Blocked.qrv"));

    // Closing asks again; Yes then fails the save and keeps the window.
    wxTEST_DIALOG(EXPECT_FALSE(frame->ConfirmSaveChanges()),
                  Box("Unsaved Changes", "You have unsaved changes. Save before continuing?", wxID_YES),
                  BoxStarting("Save Failed", "Cannot open file: "));
}

// The "ü" takes two bytes in UTF-8, so a wrong conversion in the name dialog, the file name or the
// stored name would show in one of these checks.
TEST_F(FileCommandsTest, NamesBeyondAsciiSaveAndReopen) {
    frame->MarkModified();
    wxTEST_DIALOG(Run(wxID_SAVEAS), TypeName("Save Layout", "My Layout", "Bahnhof Süd"));
    EXPECT_FALSE(frame->modified);
    // FromUTF8 states the encoding of the literal; a plain conversion would depend on the locale
    // in which the tests run.
    ASSERT_TRUE(wxFileName::FileExists(GetLayoutsFolder() + "/" + wxString::FromUTF8("Bahnhof Süd.qrv")));
    // The name is cleared so that the last check sees what opening the file brings and not what
    // the save left in the window.
    frame->layoutName.clear();
    ASSERT_TRUE(frame->OpenLayoutFile(frame->currentPath));
    EXPECT_EQ(std::string(frame->layoutName.utf8_str()), "Bahnhof Süd");
}

TEST_F(FileCommandsTest, ClosingWithYesThenCancellingTheNameKeepsTheWindow) {
    frame->MarkModified();
    // Yes starts a save, and since the layout has no path yet, that asks for a name. Cancelling
    // there has to cancel the closing too.
    wxTEST_DIALOG(frame->Close(), Box("Unsaved Changes", "You have unsaved changes. Save before continuing?", wxID_YES),
                  Answer<wxTextEntryDialog>([](wxTextEntryDialog*) { return wxID_CANCEL; }));
    // A closed frame is not deleted at once but put on a list for later, so the pointer is still
    // valid here and the list tells whether the window accepted the close.
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    EXPECT_TRUE(frame->modified);
}

TEST_F(FileCommandsTest, TypedNamesNeverLeaveTheirFolder) {
    frame->MarkModified();
    // Relative parents, a subfolder, a backslash, a name of dots and a leading dot. The backslash
    // is an ordinary character in Linux file names and is refused all the same.
    for (const char* name : {"../Escape", "sub/Escape", "back\\slash", "..", ".hidden"}) {
        // The name is refused, not changed into a usable one, and currentPath stays empty, so each
        // round asks for a name again with the same preset text.
        wxTEST_DIALOG(Run(wxID_SAVEAS), TypeName("Save Layout", "My Layout", name), BoxStarting("Save Failed", "\""));
        EXPECT_TRUE(frame->currentPath.empty()) << name;
        EXPECT_TRUE(frame->modified) << name;
    }
    EXPECT_FALSE(wxFileName::Exists(GetLayoutsFolder() + "/../Escape.qrv"));
    // No file may turn up inside the folder either, for instance under a shortened name.
    EXPECT_TRUE(ListLayoutFiles(GetLayoutsFolder()).empty());

    // Block names go the same way.
    frame->document.pieces.push_back(Piece{});
    // The block command needs a selected piece; without one it would show its message about
    // selecting pieces and not reach the name check.
    frame->document.pieces.back().article = "24188";
    frame->document.pieces.back().selected = true;
    wxTEST_DIALOG(Run(kIdSaveLibraryBlock), TypeName("Save Library Block", "", "../../Escape"),
                  BoxStarting("Save Block Failed", "\""));
    EXPECT_FALSE(wxFileName::Exists(GetLayoutsFolder() + "/Escape.qrv"));
}

// Close empties the document and the title but keeps layoutName, which the next Save offers as its
// preset text.
TEST_F(FileCommandsTest, NewKeepsTheNameForTheNextSave) {
    WriteFileText(LayoutPath("Station Loop.qrv"), LayoutText("Station Loop", "24188", "m"));
    ASSERT_TRUE(frame->OpenLayoutFile(GetLayoutsFolder() + "/Station Loop.qrv"));
    Run(wxID_CLOSE);
    EXPECT_EQ(frame->GetTitle(), kProductTitle);
    // An emptied layout still has one level, so there is a level for new pieces to lie on.
    EXPECT_EQ(frame->document.levels.size(), 1u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Ready");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 0");
    frame->MarkModified();
    // The path was dropped by Close, so this save counts as a new one and asks before replacing
    // the file, although the name is the one it was opened under.
    wxTEST_DIALOG(Run(wxID_SAVE), TypeName("Save Layout", "Station Loop", "Station Loop"),
                  Box("Confirm Replace", "A layout named \"Station Loop\" already exists.\n\nReplace it?", wxID_NO,
                      true));
    EXPECT_TRUE(frame->modified);
}

TEST_F(FileCommandsTest, OpenListsBothExtensionsAndPrefersQrv) {
    // With no layouts to list, a message takes the place of the Open dialog.
    wxTEST_DIALOG(Run(wxID_OPEN), Box("Open Layout", "No layouts found in\n" + Narrow(GetLayoutsFolder()), wxID_OK));
    // The two files share the base name but store different names inside, so layoutName shows
    // afterwards which of them was read.
    WriteFileText(LayoutPath("Twin.xml"), LayoutText("From xml", "24188", "xml"));
    WriteFileText(LayoutPath("Twin.qrv"), LayoutText("From qrv", "24188", "qrv"));
    wxTEST_DIALOG(Run(wxID_OPEN), Answer<OpenLayoutDialog>([](OpenLayoutDialog* dialog) {
                      EXPECT_EQ(dialog->List()->GetCount(), 2u);
                      EXPECT_FALSE(dialog->OpenButton()->IsEnabled());
                      EXPECT_FALSE(dialog->DeleteButton()->IsEnabled());
                      // The row is chosen by number: rows show the name without extension, and a
                      // search for "Twin" would stop at the first of the two.
                      SelectRow(dialog->List(), 1);
                      return wxID_OK;
                  }));
    EXPECT_EQ(frame->layoutName, "From qrv");
}

// Shows a dialog without a modal loop and lets the toolkit map and focus it.
void ShowOnScreen(wxDialog* dialog) {
    dialog->Show();
    // Mapping and focus come as events some time after Show, so twenty rounds of 10 ms each let
    // them arrive. Checking at once would look at the lists before the focus could have changed
    // them.
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

TEST_F(FileCommandsTest, ListDialogsOpenWithNothingChosen) {
    // GTK selects a focused list's first row; the lists must start as the dialogs built them.
    const std::vector<wxString> files = {"/f/Station.qrv", "/f/alpha.qrv"};
    // The paths name no real files, as the lists are built from this vector. The callback does
    // nothing because no layout is deleted in this test.
    auto* open = new OpenLayoutDialog(frame, files, [](const wxString&) {});
    ShowOnScreen(open);
    EXPECT_EQ(open->List()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(open->OpenButton()->IsEnabled());
    EXPECT_FALSE(open->DeleteButton()->IsEnabled());
    open->Destroy();

    auto* plain = new ExportLayoutDialog(frame, files, "", TestHome());
    ShowOnScreen(plain);
    EXPECT_EQ(plain->List()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(plain->NameField()->GetValue(), "");
    EXPECT_FALSE(plain->ExportButton()->IsEnabled());
    plain->Destroy();

    // The given name is matched regardless of case, and the field takes the spelling of the row:
    // "STATION" selects and shows "Station".
    auto* named = new ExportLayoutDialog(frame, files, "STATION", TestHome());
    ShowOnScreen(named);
    EXPECT_EQ(named->List()->GetStringSelection(), "Station");
    EXPECT_EQ(named->NameField()->GetValue(), "Station");
    EXPECT_TRUE(named->ExportButton()->IsEnabled());
    named->Destroy();
    // Destroy only schedules the dialogs for deletion; an idle pass carries it out here, while the
    // frame that is their parent still exists.
    wxTheApp->ProcessIdle();
}

// The layout in the window outlives its file: the pieces and the name stay, and just the path is
// cleared, so a later Save asks for a name.
TEST_F(FileCommandsTest, DeletingTheOpenLayoutsFileForgetsOnlyItsPath) {
    WriteFileText(LayoutPath("Gone.qrv"), LayoutText("Gone", "24188", "m"));
    WriteFileText(LayoutPath("Stays.qrv"), LayoutText("Stays", "24188", "m"));
    ASSERT_TRUE(frame->OpenLayoutFile(GetLayoutsFolder() + "/Gone.qrv"));
    const wxString question = "Delete layout \"Gone\"?\n\nThis cannot be undone.";
    wxTEST_DIALOG(Run(wxID_OPEN), Answer<OpenLayoutDialog>([&](OpenLayoutDialog* dialog) {
                      SelectRowNamed(dialog->List(), "Gone");
                      // The question opens while the Open dialog is still being answered, so it
                      // gets an expectation of its own, nested in the outer one. The first answer
                      // is No and must leave both rows.
                      wxTEST_DIALOG(dialog->DeleteSelected(),
                                    Box("Delete Layout", std::string(question.utf8_str()), wxID_NO, true));
                      EXPECT_EQ(dialog->List()->GetCount(), 2u);
                      wxTEST_DIALOG(dialog->DeleteSelected(),
                                    Box("Delete Layout", std::string(question.utf8_str()), wxID_YES, true));
                      // After Yes the row is gone and nothing is selected, so Open is disabled
                      // again and cannot act on the deleted file.
                      EXPECT_EQ(dialog->List()->GetCount(), 1u);
                      EXPECT_EQ(dialog->List()->GetString(0), "Stays");
                      EXPECT_FALSE(dialog->OpenButton()->IsEnabled());
                      // The dialog is cancelled, so what changes in the window comes from the
                      // deletion and not from opening another layout.
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(wxFileName::Exists(LayoutPath("Gone.qrv")));
    EXPECT_TRUE(frame->currentPath.empty());
    EXPECT_EQ(frame->layoutName, "Gone");
    EXPECT_EQ(frame->document.pieces.size(), 1u);
}

TEST_F(FileCommandsTest, OpeningAZTrackLayoutShowsActualSizeAndFollowsItsTrackSystem) {
    const CatalogEntry* z = FirstEntryOf(kMarklinZ);
    // Checked before the article is read from it, because the search returns null for a system
    // without articles.
    ASSERT_NE(z, nullptr);
    WriteFileText(LayoutPath("Z.qrv"), LayoutText("Z", z->article, "m"));
    // A zoom unlike the expected one, so that the 1.0 below can only come from opening the file.
    frame->canvas->zoom = 3.0;
    ASSERT_TRUE(frame->OpenLayoutFile(GetLayoutsFolder() + "/Z.qrv"));
    EXPECT_DOUBLE_EQ(frame->canvas->zoom, 1.0);
    EXPECT_DOUBLE_EQ(frame->canvas->offsetX, 60.0);
    EXPECT_DOUBLE_EQ(frame->canvas->offsetY, 60.0);
    EXPECT_EQ(frame->palette->GetSelectedTrackSystem(), kMarklinZ);

    // A layout of another system turns the palette again, which shows that the first change was no
    // leftover choice. Having no grade runs, it also leaves the status text at "Ready".
    WriteFileText(LayoutPath("C.qrv"), LayoutText("C", "24188", "m"));
    ASSERT_TRUE(frame->OpenLayoutFile(GetLayoutsFolder() + "/C.qrv"));
    EXPECT_EQ(frame->palette->GetSelectedTrackSystem(), kMarklinC);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Ready");
}

// The plan is drawn once per Open, on the paint after the command, never
// while the palette (here turning to K-Track), the piece count and the status
// texts are brought up to date (a status text repaints the window at once).
TEST_F(FileCommandsTest, OpenDrawsThePlanOnceAfterTheWindowIsUpToDate) {
    LayoutDocument rows;
    rows.EnsureDefaultLevel();
    // Twenty pieces to a row, ten rows. Integer division gives the row: piece 45 has column 5 and
    // row 2 and so lies at x 1000, y 600.
    for (int i = 0; i < 200; ++i) {
        Piece piece;
        // The pieces are pushed directly and not through AddPiece, so the ids are taken from
        // nextId here. They have to differ, because the reader refuses a file with duplicate ids.
        piece.id = rows.nextId++;
        piece.article = "2200";
        piece.x = 200.0 * (i % 20);
        piece.y = 300.0 * (i / 20);
        piece.joints.assign(2, Joint{});
        rows.pieces.push_back(piece);
    }
    // The grade run makes the open write a status text of its own, and with it comes the immediate
    // repaint in which a plan drawn too early would show.
    rows.gradeRuns.push_back(GradeRun{2.0, 1, 1});
    ASSERT_EQ(WriteLayoutFile(rows, LayoutPath("Rows.qrv"), "Rows"), "");
    // The window on the screen and painted, as a user has it.
    for (int i = 0; i < 20 && frame->canvas->PlanDrawCount() == 0; ++i) {
        // Waits until the first plan has been drawn, at most twenty rounds. Without this, that
        // first paint could be counted as the one caused by the open.
        wxYield();
        wxMilliSleep(10);
    }
    ASSERT_GT(frame->canvas->PlanDrawCount(), 0u);

    const unsigned before = frame->canvas->PlanDrawCount();
    ASSERT_TRUE(frame->OpenLayoutFile(GetLayoutsFolder() + "/Rows.qrv"));
    // The count is unchanged when the call returns: the open has requested a paint but not drawn
    // the plan while bringing the window up to date.
    EXPECT_EQ(frame->canvas->PlanDrawCount(), before);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Pieces: 200");
    // Open writes "[ELEV] 2.0 deg"; a paint of the canvas that the status bar's update
    // lets through (damage still pending from before) writes the canvas's own grade text.
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).StartsWith("[ELEV] "));
    EXPECT_NE(frame->canvas->zoom, 0.4);  // fitted to the rows
    EXPECT_EQ(frame->palette->GetSelectedTrackSystem(), kMarklinK);

    // Ten more rounds let the requested paint happen and leave time for a second one to show; the
    // count must have risen by exactly one.
    for (int i = 0; i < 10; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_EQ(frame->canvas->PlanDrawCount(), before + 1);
}

TEST_F(FileCommandsTest, LibraryBlocksAskBeforeReplacing) {
    Shape shape;
    shape.selected = true;
    // A selected shape is enough for the command to ask for a name, but a block takes pieces and
    // scenery only, so the save fails after the name was typed. With nothing selected, as at the
    // end of this test, no name is asked for.
    frame->document.shapes.push_back(shape);
    wxTEST_DIALOG(Run(kIdSaveLibraryBlock), TypeName("Save Library Block", "", "Only Shape"),
                  Box("Save Block Failed", "No pieces or scenery selected", wxID_OK));

    Piece piece;
    piece.article = "24188";
    piece.selected = true;
    frame->document.pieces.push_back(piece);
    wxTEST_DIALOG(Run(kIdSaveLibraryBlock), TypeName("Save Library Block", "", "Siding"),
                  Box("Save Block", "Block saved: Siding", wxID_OK));
    const std::string path = Narrow(frame->palette->GetSystemLibraryFolder()) + "/Siding.qrv";
    ASSERT_TRUE(wxFileName::FileExists(path));
    // The new block appears in the palette's list at once, without the palette being reopened.
    EXPECT_NE(frame->palette->LibraryList()->FindString("Siding"), wxNOT_FOUND);
    // Writing a block does not change the layout, so it must not set the modified mark. The piece
    // was pushed directly, which does not set it either.
    EXPECT_FALSE(frame->modified);

    // A known text in place of the block shows whether No left the file alone and Yes replaced it.
    WriteFileText(path, "kept");
    const std::string question = "A library block named \"Siding\" already exists.\n\nReplace it?";
    wxTEST_DIALOG(Run(kIdSaveLibraryBlock), TypeName("Save Library Block", "", "Siding"),
                  Box("Confirm Replace", question, wxID_NO, true));
    EXPECT_EQ(ReadFileText(path), "kept");
    wxTEST_DIALOG(Run(kIdSaveLibraryBlock), TypeName("Save Library Block", "", "Siding"),
                  Box("Confirm Replace", question, wxID_YES, true), Box("Save Block", "Block saved: Siding", wxID_OK));
    EXPECT_NE(ReadFileText(path).find("<block name=\"Siding\""), std::string::npos);

    frame->document.ClearSelection();
    wxTEST_DIALOG(Run(kIdSaveLibraryBlock),
                  Box("Save Block", "Select pieces first to save as library block.", wxID_OK));
}

TEST_F(FileCommandsTest, ASavedBlockLoadsFromTheLibraryPage) {
    Piece piece;
    piece.article = "24188";
    // The piece lies away from the origin so that centring can be seen: a block of one piece at x
    // 500 has to arrive with x 0.
    piece.x = 500.0;
    piece.selected = true;
    frame->document.pieces.push_back(piece);
    wxTEST_DIALOG(Run(kIdSaveLibraryBlock), TypeName("Save Library Block", "", "Spur"),
                  Box("Save Block", "Block saved: Spur", wxID_OK));

    wxListBox* library = frame->palette->LibraryList();
    // The selection and the double-click event are set by hand, since SetSelection sends no event
    // and the palette loads a block on the double click.
    library->SetSelection(library->FindString("Spur"));
    wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, library->GetId());
    doubleClick.SetEventObject(library);
    doubleClick.SetInt(library->GetSelection());
    library->GetEventHandler()->ProcessEvent(doubleClick);
    // The block is not in the plan yet: its pieces wait in blockPieces until the user places them.
    EXPECT_TRUE(frame->canvas->placingBlock);
    ASSERT_EQ(frame->canvas->blockPieces.size(), 1u);
    EXPECT_EQ(frame->canvas->blockPieces[0].article, "24188");
    EXPECT_DOUBLE_EQ(frame->canvas->blockPieces[0].x, 0.0);  // centred for placing
    // Ends placing, so the window is not taken down in the middle of it.
    frame->canvas->CancelPlacement();
}

// Adds a second folder beside the layouts folder as source of imports and target of exports. It is
// removed after each test, so the next one starts with it empty.
class ImportExportTest : public FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        wxFileName::Mkdir(outside, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    void TearDown() override {
        wxFileName::Rmdir(outside, wxPATH_RMDIR_RECURSIVE);
        FileCommandsTest::TearDown();
    }

    std::string Outside(const std::string& name) const { return Narrow(outside) + "/" + name; }

    // The Import dialog: the source folder, the row showing `row`, then `name`.
    Answer<ImportLayoutDialog> ImportRow(wxString row, wxString name) {
        // The two texts are copied because the answer runs after this function has returned;
        // `this` is needed for the folder and must outlive the dialog, which it does within one
        // test.
        return Answer<ImportLayoutDialog>([=, this](ImportLayoutDialog* dialog) {
            // The order matters: the folder text fills the list, the row chosen from it presets
            // the name, and just then is the wanted name typed. Typed earlier, it would be
            // overwritten by the preset.
            dialog->FolderField()->SetValue(outside);
            SelectRowNamed(dialog->List(), row);
            EXPECT_EQ(dialog->NameField()->GetValue(), wxFileName(row).GetName());
            dialog->NameField()->SetValue(name);
            EXPECT_TRUE(dialog->ImportButton()->IsEnabled());
            return wxID_OK;
        });
    }

    // Set when the fixture is built, before SetUp creates the folder. The test home already exists
    // by then, because main makes it before running the tests.
    wxString outside = TestHome() + "/exchange";
};

TEST_F(ImportExportTest, EachSortedRowImportsItsOwnFile) {
    // Made in reverse order, so the folder lists them unlike the sorted rows.
    for (const char* name : {"zeta", "Mid", "alpha"})
        WriteFileText(Outside(std::string(name) + ".qrv"), LayoutText(name, "24188", std::string("from ") + name));
    const std::vector<wxString> listed = ListLayoutFiles(outside);
    ASSERT_EQ(listed.size(), 3u);
    // A guard for the test itself: if the directory happened to list the files in sorted order, a
    // mix-up between row number and file number would go unnoticed.
    ASSERT_NE(RowsByFullName(listed).front().path, listed.front()) << "directory order equals the sorted order";

    for (const char* row : {"alpha", "Mid", "zeta"}) {
        const std::string target = LayoutPath(std::string("In ") + row + ".qrv");
        wxTEST_DIALOG(Run(kIdImportLayout), ImportRow(wxString(row) + ".qrv", wxString("In ") + row),
                      Box("Import", std::string("Imported successfully.\n\nOpen \"In ") + row + "\" now?", wxID_NO));
        const std::string text = ReadFileText(target);
        // The label tells which source was copied and the name how it was stored: row "alpha"
        // gives "In alpha.qrv" with the label "from alpha" and the name "In alpha". The content is
        // kept while the stored name follows the typed one.
        EXPECT_NE(text.find(std::string("text=\"from ") + row + "\""), std::string::npos) << row;
        EXPECT_NE(text.find(std::string("name=\"In ") + row + "\""), std::string::npos) << row;
    }
    // The answer to opening was No each time, so the window still has no file.
    EXPECT_TRUE(frame->currentPath.empty());
}

TEST_F(ImportExportTest, ImportAsksBeforeReplacingAndThenChecksTheSource) {
    WriteFileText(Outside("bad.qrv"), ReadFileText(SORVANE_FILES_TEST_DATA "/piece_x_missing.qrv"));
    WriteFileText(Outside("good.xml"), LayoutText("Old name", "24188", "good"));
    WriteFileText(LayoutPath("Yard.qrv"), "existing");
    const std::string question = "A layout named \"Yard\" already exists.\n\nReplace it?";

    // After No the import ends without a failure box, so the unreadable source has not been
    // reported at that point.
    wxTEST_DIALOG(Run(kIdImportLayout), ImportRow("bad.qrv", "Yard"), Box("Confirm Replace", question, wxID_NO, true));
    // After Yes the source is checked before the target is written, so the old Yard.qrv survives
    // the failed import.
    wxTEST_DIALOG(Run(kIdImportLayout), ImportRow("bad.qrv", "Yard"),
                  Box("Confirm Replace", question, wxID_YES, true),
                  BoxStarting("Import Failed", "This file does not appear to be a Sorvane layout:\n\n"));
    EXPECT_EQ(ReadFileText(LayoutPath("Yard.qrv")), "existing");

    // A name leading out of the folder is refused before any question about replacing.
    wxTEST_DIALOG(Run(kIdImportLayout), ImportRow("good.xml", "../Yard"), BoxStarting("Import Failed", "\""));
    EXPECT_FALSE(wxFileName::Exists(GetLayoutsFolder() + "/../Yard.qrv"));

    // The imported layout is to be opened this time, so with the mark set the question about
    // unsaved changes follows as the third dialog.
    frame->MarkModified();
    wxTEST_DIALOG(Run(kIdImportLayout), ImportRow("good.xml", "Yard"),
                  Box("Confirm Replace", question, wxID_YES, true),
                  Box("Import", "Imported successfully.\n\nOpen \"Yard\" now?", wxID_YES),
                  Box("Unsaved Changes", "You have unsaved changes. Save before continuing?", wxID_NO));
    EXPECT_EQ(frame->currentPath, GetLayoutsFolder() + "/Yard.qrv");
    EXPECT_EQ(frame->layoutName, "Yard");
    ASSERT_EQ(frame->document.labels.size(), 1u);
    // The label comes from good.xml, so a source with the other extension was read and stored as a
    // .qrv layout.
    EXPECT_EQ(frame->document.labels[0].text, "good");
}

TEST_F(ImportExportTest, ANewFolderEmptiesTheListAndBlankNamesImportNothing) {
    WriteFileText(Outside("yard.qrv"), LayoutText("Yard", "24188", "m"));

    // The list follows the folder field (trimmed); the button keeps its state
    // until the next selection or edit, and Import without a row imports nothing.
    wxTEST_DIALOG(Run(kIdImportLayout), Answer<ImportLayoutDialog>([this](ImportLayoutDialog* dialog) {
                      // The blanks around the folder are trimmed before the folder is listed, so
                      // its one file still appears.
                      dialog->FolderField()->SetValue("  " + outside + " ");
                      EXPECT_EQ(dialog->List()->GetCount(), 1u);
                      SelectRowNamed(dialog->List(), "yard.qrv");
                      EXPECT_TRUE(dialog->ImportButton()->IsEnabled());
                      // A folder that does not exist empties the list and the selection with it,
                      // but the button stays enabled. Import can thus be pressed without a row and
                      // has to end without a file or a message.
                      dialog->FolderField()->SetValue(outside + "/missing");
                      EXPECT_EQ(dialog->List()->GetCount(), 0u);
                      EXPECT_TRUE(dialog->ImportButton()->IsEnabled());
                      return wxID_OK;
                  }));
    EXPECT_TRUE(ListLayoutFiles(GetLayoutsFolder()).empty());

    // Blanks count as text for the button, but name nothing to import.
    wxTEST_DIALOG(Run(kIdImportLayout), Answer<ImportLayoutDialog>([this](ImportLayoutDialog* dialog) {
                      dialog->FolderField()->SetValue(outside);
                      SelectRowNamed(dialog->List(), "yard.qrv");
                      dialog->NameField()->SetValue("");
                      EXPECT_FALSE(dialog->ImportButton()->IsEnabled());
                      // The button looks at the text as typed, while the import trims it first.
                      // Three blanks therefore enable the button and still leave no name, and the
                      // import ends silently.
                      dialog->NameField()->SetValue("   ");
                      EXPECT_TRUE(dialog->ImportButton()->IsEnabled());
                      return wxID_OK;
                  }));
    EXPECT_TRUE(ListLayoutFiles(GetLayoutsFolder()).empty());
    EXPECT_TRUE(frame->currentPath.empty());
}

TEST_F(ImportExportTest, ExportPreselectsTheOpenLayoutAndCopiesItOut) {
    // With nothing saved yet, a message takes the place of the export dialog.
    wxTEST_DIALOG(Run(kIdExportLayout),
                  Box("Export Layout", "No layouts to export. Save a layout first.", wxID_OK));

    WriteFileText(LayoutPath("Station.qrv"), LayoutText("Station", "24188", "m"));
    WriteFileText(LayoutPath("Other.qrv"), LayoutText("Other", "24188", "m"));
    // Written in lower case on purpose: the open layout has to be found in the list regardless of
    // case, and the name field then shows the file's own spelling.
    frame->layoutName = "station";
    auto exportAs = [this](wxString folder, wxString name) {
        return Answer<ExportLayoutDialog>([=](ExportLayoutDialog* dialog) {
            EXPECT_EQ(dialog->List()->GetStringSelection(), "Station");
            EXPECT_EQ(dialog->NameField()->GetValue(), "Station");
            // Both fields are replaced after the preset values have been checked, so each export
            // below starts from the same preselected layout.
            dialog->DestinationField()->SetValue(folder);
            dialog->NameField()->SetValue(name);
            EXPECT_TRUE(dialog->ExportButton()->IsEnabled());
            return wxID_OK;
        });
    };

    // A missing destination is reported and not created, and the message names the folder.
    wxTEST_DIALOG(Run(kIdExportLayout), exportAs(outside + "/missing", "v2"),
                  Box("Export Failed", std::string("Destination folder does not exist:\n") + Outside("missing"),
                      wxID_OK));
    wxTEST_DIALOG(Run(kIdExportLayout), exportAs(outside, "back\\slash"), BoxStarting("Export Failed", "\""));
    EXPECT_TRUE(ListLayoutFiles(outside).empty());

    // What follows the dot is taken as an extension and replaced: "v2.final" becomes "v2.qrv" and
    // not "v2.final.qrv".
    wxTEST_DIALOG(Run(kIdExportLayout), exportAs(outside, "v2.final"),
                  Box("Export", "Exported to:\n" + Outside("v2.qrv"), wxID_OK));
    // The export copies the file unchanged, so the name stored inside is still "Station", whereas
    // an import rewrites it.
    EXPECT_EQ(ReadFileText(Outside("v2.qrv")), ReadFileText(LayoutPath("Station.qrv")));

    WriteFileText(Outside("v2.qrv"), "kept");
    // The question shows the name with its extension, as the file would stand in the destination
    // folder, and No leaves that file untouched.
    wxTEST_DIALOG(Run(kIdExportLayout), exportAs(outside, "v2"),
                  Box("Confirm Replace", "\"v2.qrv\" already exists in that folder.\n\nReplace it?", wxID_NO, true));
    EXPECT_EQ(ReadFileText(Outside("v2.qrv")), "kept");
}

}  // namespace
