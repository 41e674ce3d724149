/*
 * Runs the image package command through the main window, from the menu event to the zip on disk,
 * and checks the ways it can end: nothing to pack, a failed 3D step, a saved package, a name
 * already taken or a failed write. The fixture replaces the global desktop hooks with recorders
 * and removes zips from the test home before and after each test, so counts of files and recorded
 * commands start at zero. The command blocks in its message boxes, so each call is wrapped in
 * wxTEST_DIALOG with an answer from PackageBox or SavedBox that also checks the text. The last
 * tests call SaveImagePackage directly with plain pictures, which leaves out the drawing and the
 * 3D window.
 */
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/toplevel.h>

#include "FrameTest.h"
#include "ImagePackageTestSupport.h"
#include "TestHome.h"
#include "app/CommandIds.h"
#include "app/ImagePackage.h"
#include "app/MainFrame.h"
#include "canvas/TestRecords.h"
#include "files/DocumentEquality.h"
#include "platform/Desktop.h"
#include "support/DialogTesting.h"
#include "view3d/TrackGLCanvas.h"
#include "view3d/View3DFrame.h"

namespace {

const std::string kTitle = "Create AI Image Package";

// A message box of the command: title, text and icon, answered with OK.
Answer<wxMessageDialog> PackageBox(const std::string& text, long icon) {
    // Captures by value, because the answer runs after this function has returned and its
    // parameters are gone.
    return Answer<wxMessageDialog>([=](wxMessageDialog* box) {
        EXPECT_EQ(std::string(box->GetCaption().utf8_str()), kTitle);
        EXPECT_EQ(std::string(box->GetMessage().utf8_str()), text);
        // The style also holds button flags, so only the icon bits are compared.
        EXPECT_EQ(box->GetMessageDialogStyle() & wxICON_MASK, icon) << text;
        return wxID_OK;
    });
}

// The 3D windows that are still open (a closed one waits for the next idle
// time to be deleted).
int Open3DWindows() {
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows) {
        // The label of a top-level window is its title, so a 3D window is recognised by this text
        // alone. If the title changed, the count would stay at 0.
        if (window->GetLabel() == "3D View - Sorvane" && !wxTheApp->IsScheduledForDestruction(window))
            ++count;
    }
    return count;
}

// Returns bare names without the folder, in whatever order the file system gives them. Subfolders
// are not searched.
std::vector<wxString> ZipsIn(const wxString& folder) {
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    // Hidden files are included so that a zip left under a name with a leading dot is counted and
    // removed as well.
    for (bool more = dir.GetFirst(&name, "*.zip", wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

// The main window with the desktop replaced by recorders.
class ImagePackageCommandTest : public FrameTest {
protected:
    // The recorders are in place before the base fixture sets up, so nothing done from there on
    // reaches the real desktop through these three hooks.
    void SetUp() override {
        RemoveZips();
        DesktopHooks& hooks = GetDesktopHooks();
        hooks.runProgram = [this](const std::vector<std::string>& argv) {
            commands.push_back(argv);
            return 0L;
        };
        hooks.openFolder = [this](const wxString& folder) {
            folders.push_back(folder);
            return true;
        };
        // No test in this class expects a web page, so a call here is itself a failure.
        hooks.openBrowser = [](const wxString&) {
            ADD_FAILURE() << "no web address is opened";
            return false;
        };
        FrameTest::SetUp();
    }

    // Undoes SetUp in reverse. The base fixture goes first, while the recorders still work, and
    // the defaults follow because the recorders hold a pointer to this test object.
    void TearDown() override {
        FrameTest::TearDown();
        GetDesktopHooks() = DefaultDesktopHooks();
        RemoveZips();
    }

    // Without a Music folder the packages go to the documents folder, here the home.
    static void RemoveZips() {
        for (const wxString& name : ZipsIn(TestHome()))
            wxRemoveFile(TestHome() + "/" + name);
    }

    void RunCommand() { Run(kIdCreateAIImagePackage); }

    // A small layout: a baseboard with two joined pieces on it.
    void PlaceSmallLayout() {
        LayoutDocument& d = frame->document;
        d.levels = {MakeLevel(1, 0)};
        d.baseboard = {{0, 0}, {900, 0}, {900, 500}, {0, 500}};
        // The first piece is 188.3 mm long and starts at x = 100, so the second one starts exactly
        // at its end, 288.3.
        d.pieces = {MakeTrack(1, "24188", 100, 250), MakeTrack(2, "24130", 288.3, 250)};
        // The joints mirror each other: connector 1 of piece 1 names piece 2 and its connector 0,
        // and connector 0 of piece 2 names piece 1 and its connector 1. The outer ends stay free.
        d.pieces[0].joints = {Joint{}, Joint{2, 0}};
        d.pieces[1].joints = {Joint{1, 1}, Joint{}};
        // Ids 1 and 2 are taken, so the next record has to get 3.
        d.nextId = 3;
    }

    // One argument list for each program the command asked to start, in order. `folders` does the
    // same for requests to open a folder.
    std::vector<std::vector<std::string>> commands;
    std::vector<wxString> folders;
};

// Only pieces and shapes count as content. Scenery, labels, helices and a baseboard alone lead to
// the same notice as a blank document, and it comes before any 3D window is opened.
TEST_F(ImagePackageCommandTest, ALayoutWithoutPiecesOrShapesIsNotPacked) {
    struct Row {
        const char* what;
        std::function<void(LayoutDocument&)> fill;
    };
    const Row rows[] = {
        {"nothing", [](LayoutDocument&) {}},
        {"scenery only", [](LayoutDocument& d) { d.sceneryItems = {MakeItem(1, "nope", 0, 0)}; }},
        {"a label only", [](LayoutDocument& d) { d.labels = {Label{1, "Yard", 0, 0, false}}; }},
        {"a helix and a baseboard only",
         [](LayoutDocument& d) {
             d.helices = {Helix{}};
             d.baseboard = {{0, 0}, {900, 0}, {900, 500}};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one frame, so what the previous row added has to be removed first.
        frame->document.Clear();
        row.fill(frame->document);
        wxTEST_DIALOG(RunCommand(), PackageBox("There is nothing on the layout yet.", wxICON_INFORMATION));
        EXPECT_EQ(frame->view3D, nullptr);
        EXPECT_EQ(Open3DWindows(), 0);
    }
    EXPECT_TRUE(ZipsIn(TestHome()).empty());
}

// The records exist, so the first check lets them through, but none is on a visible level and the
// plan has nothing to draw. This is reported as an error with another text, not as the notice for
// a blank layout.
TEST_F(ImagePackageCommandTest, EverythingOnHiddenLevelsIsAnEmptyLayoutAndNoThreeDWindowOpens) {
    LayoutDocument& d = frame->document;
    d.levels = {MakeLevel(1, 0, false), MakeLevel(2, 50, false)};
    d.pieces = {MakeTrack(1, "24188", 0, 0, 0, 1), MakeTrack(2, "24188", 0, 100, 0, 2)};
    Shape shape;
    shape.level = 2;
    shape.vertices = {{0, 0}, {10, 0}, {10, 10}};
    d.shapes = {shape};
    // A copy to compare with afterwards, so that the failing path is also shown to leave the
    // document unchanged.
    const LayoutDocument before = d;
    wxTEST_DIALOG(RunCommand(), PackageBox("The layout is empty.", wxICON_ERROR));
    EXPECT_EQ(frame->view3D, nullptr);
    EXPECT_EQ(Open3DWindows(), 0);
    EXPECT_TRUE(SameDocument(frame->document, before));
    EXPECT_TRUE(ZipsIn(TestHome()).empty());
}

wxImage Plain(int w, int h) {
    // The image is allocated without clearing its pixels, so the fill has to cover the whole of
    // it.
    wxImage image(w, h, false);
    image.SetRGB(wxRect(0, 0, w, h), 90, 120, 60);
    return image;
}

// Spells out the whole message, so a change of wording in the command has to be repeated here.
std::string SavedText(const wxString& path) {
    return "Saved to:\n" + std::string(path.utf8_str()) +
           "\n\nUpload this zip to ChatGPT (or another AI image tool) and ask it to follow Prompt.txt. The zip holds "
           "the plan (2D.png), a 3D view (3D.png) and the prompt.\n\nStart a new chat for each package, so the AI "
           "does not reuse an earlier picture.";
}

// The success box, answered with the button `answer` (wxID_YES is "Show in Folder").
Answer<wxMessageDialog> SavedBox(const wxString& path, int answer) {
    return Answer<wxMessageDialog>([=](wxMessageDialog* box) {
        EXPECT_EQ(std::string(box->GetCaption().utf8_str()), kTitle);
        EXPECT_EQ(std::string(box->GetMessage().utf8_str()), SavedText(path));
        const long style = box->GetMessageDialogStyle();
        EXPECT_EQ(style & wxICON_MASK, wxICON_INFORMATION);
        // The box is a Yes/No box with renamed buttons. The one labelled "OK" is really No, which
        // is why tests that just dismiss it answer wxID_NO.
        EXPECT_EQ(style & (wxYES_NO | wxOK | wxCANCEL), wxYES_NO);
        EXPECT_EQ(style & wxNO_DEFAULT, 0) << "Show in Folder is the default";
        EXPECT_EQ(box->GetYesLabel(), "Show in Folder");
        EXPECT_EQ(box->GetNoLabel(), "OK");
        return answer;
    });
}

TEST_F(ImagePackageCommandTest, ASmallLayoutIsPackedAndTheDocumentIsLeftAsItWas) {
    PlaceSmallLayout();
    frame->layoutName = "Loop";
    frame->UpdateTitle();
    // A selected piece and a selected measurement are marks that the clean picture hides. The
    // command therefore has to put them back for the comparison with `before` to hold.
    frame->document.pieces[0].selected = true;
    frame->document.measurements = {Measurement{4, 0, 0, 300, 0, 0, 0, true}};
    const LayoutDocument before = frame->document;
    const wxString path = TestHome() + "/Loop - AI Package.zip";
    wxTEST_DIALOG(RunCommand(), SavedBox(path, wxID_YES));

    const auto entries = ReadZipEntries(path);
    ASSERT_EQ(entries.size(), 3u);
    const wxImage plan = DecodePng(entries[0].second);
    const wxImage view = DecodePng(entries[1].second);
    ASSERT_TRUE(plan.IsOk() && view.IsOk());
    // The margin is 100 pixels on each side, and 500 mm x 2800 / 900 = 1555.6, which rounds to
    // 1556.
    EXPECT_EQ(plan.GetSize(), wxSize(3000, 200 + 1556));  // 900 x 500 mm at 2800 / 900
    EXPECT_EQ(view.GetWidth(), 3200);
    // The width is fixed while the height depends on the view. It may lie between about a third of
    // the width and a square picture.
    EXPECT_GE(view.GetHeight(), 1066);
    EXPECT_LE(view.GetHeight(), 3200);
    EXPECT_FALSE(AllOneColour(view)) << "the 3D picture shows the layout";
    EXPECT_EQ(entries[2].second, BuildImagePrompt());

    ASSERT_EQ(commands.size(), 1u) << "Show in Folder asks the file manager once";
    EXPECT_EQ(commands[0], ShowItemsCommand(FileUriFromPath(path)));
    EXPECT_TRUE(SameDocument(frame->document, before));
    // The document is compared separately from its modified flag, because a change that was undone
    // could still have set the flag and marked the title.
    EXPECT_FALSE(frame->modified);
    EXPECT_EQ(frame->GetTitle(), FormatWindowTitle("Loop", "", false)) << "not marked modified";
    // The 3D window the command opened is gone again.
    EXPECT_EQ(frame->view3D, nullptr);
    EXPECT_EQ(Open3DWindows(), 0);
}

// A shape counts as content and can be drawn in the plan, so both earlier checks pass. The 3D step
// then finds nothing to show, and the command ends without writing the plan alone.
TEST_F(ImagePackageCommandTest, ALayoutOfOneShapeHasNothingToShowInThreeD) {
    Shape shape;
    shape.vertices = {{0, 0}, {400, 0}, {400, 300}};
    frame->document.shapes = {shape};
    frame->document.baseboard = {{0, 0}, {900, 0}, {900, 500}};
    wxTEST_DIALOG(RunCommand(), PackageBox("There is nothing to show in 3D.", wxICON_ERROR));
    EXPECT_EQ(frame->view3D, nullptr);
    EXPECT_EQ(Open3DWindows(), 0);
    EXPECT_TRUE(ZipsIn(TestHome()).empty());
}

TEST_F(ImagePackageCommandTest, AThreeDWindowOpenBeforeIsRebuiltAndStaysOpen) {
    PlaceSmallLayout();
    wxCommandEvent open(wxEVT_MENU, kId3DView);
    frame->ProcessWindowEvent(open);
    // Kept to prove later that it is still the same window and not a new one opened in its place.
    View3DFrame* const window = frame->view3D;
    ASSERT_NE(window, nullptr);
    TrackGLCanvas& canvas = *window->GetCanvas();
    const size_t instances = canvas.scene.pieceInstances.size();
    // An edit the open window has not seen yet.
    frame->document.pieces.push_back(MakeTrack(3, "24188", 100, 400));

    // The counter shows that the command rebuilds the scene exactly once. The instance count then
    // shows that the rebuilt scene holds the added piece.
    const unsigned builds = canvas.sceneBuilds;
    // The layout has no name, so the file is called "Untitled".
    wxTEST_DIALOG(RunCommand(), SavedBox(TestHome() + "/Untitled - AI Package.zip", wxID_NO));
    EXPECT_EQ(canvas.sceneBuilds, builds + 1);
    EXPECT_EQ(canvas.scene.pieceInstances.size(), instances + 1);
    EXPECT_EQ(frame->view3D, window);
    EXPECT_EQ(Open3DWindows(), 1);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(commands.empty());

    // Made too small by the user, it cannot render; it still stays open.
    window->SetClientSize(300, 63 + window->GetClientSize().y - canvas.GetClientSize().y);
    // The client height set above is 63 plus whatever the window's other parts take up, which
    // leaves 63 for the canvas. The layout and the yield let that size arrive before it is
    // asserted.
    window->Layout();
    wxTheApp->Yield(true);
    ASSERT_EQ(canvas.GetClientSize().y, 63);
    wxTEST_DIALOG(RunCommand(), PackageBox("The 3D window is too small.", wxICON_ERROR));
    EXPECT_EQ(frame->view3D, window);
    // The one zip comes from the first run. The failed run added none.
    EXPECT_EQ(ZipsIn(TestHome()).size(), 1u);
}

TEST_F(ImagePackageCommandTest, TheCommandCannotStartAgainWhileItWaitsForTheThreeDWindow) {
    PlaceSmallLayout();
    // Queued calls run while the command waits for the 3D window to show.
    int queuedRuns = 0;
    // The queued call runs inside the outer RunCommand, while that one handles events during its
    // wait, so the locals it refers to still exist.
    frame->CallAfter([&] {
        ++queuedRuns;
        EXPECT_FALSE(frame->IsEnabled()) << "the main window takes no input meanwhile";
        // This inner call has to return without a box. Only one answer is supplied below, so a
        // second box would go unanswered and fail the test.
        RunCommand();
    });
    // One box and one package: the second run neither draws nor reports anything.
    wxTEST_DIALOG(RunCommand(), SavedBox(TestHome() + "/Untitled - AI Package.zip", wxID_NO));
    EXPECT_EQ(queuedRuns, 1);
    // The window was disabled only for the length of the command and takes input again afterwards.
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(ZipsIn(TestHome()).size(), 1u);
    EXPECT_EQ(Open3DWindows(), 0);

    // Once it has ended the command runs again.
    wxTEST_DIALOG(RunCommand(), SavedBox(TestHome() + "/Untitled - AI Package (2).zip", wxID_NO));
}

TEST_F(ImagePackageCommandTest, ClosingTheThreeDWindowDuringTheWaitFailsTheThreeDStep) {
    PlaceSmallLayout();
    // Closes the window in the middle of the wait. The command has to notice that it is gone and
    // not go on using it, and it reports this with the same text as a missing OpenGL context.
    frame->CallAfter([&] {
        ASSERT_NE(frame->view3D, nullptr);
        frame->view3D->Close();
    });
    wxTEST_DIALOG(RunCommand(), PackageBox("The 3D view could not start OpenGL.", wxICON_ERROR));
    EXPECT_EQ(frame->view3D, nullptr);
    EXPECT_EQ(Open3DWindows(), 0);
    EXPECT_TRUE(ZipsIn(TestHome()).empty());
}

TEST_F(ImagePackageCommandTest, ThePackageIsSavedAndShownInItsFolderOnRequest) {
    const wxString first = TestHome() + "/Loop - AI Package.zip";
    // The return value is checked inside the macro, because the call returns only after the box
    // has been answered. The two pictures differ in size so that they can be told apart in the
    // zip.
    wxTEST_DIALOG(EXPECT_TRUE(SaveImagePackage(frame, "Loop", Plain(40, 20), Plain(64, 30))),
                  SavedBox(first, wxID_NO));
    EXPECT_TRUE(commands.empty()) << "OK shows nothing";
    const auto entries = ReadZipEntries(first);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(DecodePng(entries[1].second).GetSize(), wxSize(64, 30));

    // The second package of the same layout is numbered; Show in Folder asks the
    // file manager once, for that file.
    const wxString second = TestHome() + "/Loop - AI Package (2).zip";
    wxTEST_DIALOG(EXPECT_TRUE(SaveImagePackage(frame, "Loop", Plain(40, 20), Plain(64, 30))),
                  SavedBox(second, wxID_YES));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], ShowItemsCommand(FileUriFromPath(second)));
    EXPECT_TRUE(folders.empty());
    EXPECT_EQ(ZipsIn(TestHome()).size(), 2u);
}

TEST_F(ImagePackageCommandTest, WhenEveryNameIsTakenNothingIsReplaced) {
    WriteFileText(TestHome() + "/Loop - AI Package.zip", "old");
    // Together with the file above, this takes every name the command may try, from the unnumbered
    // one up to the last number.
    for (int n = 2; n <= kLastPackageNumber; ++n)
        WriteFileText(std::string(wxString::Format("%s/Loop - AI Package (%d).zip", TestHome(), n).utf8_str()),
                      "old");
    wxString expected;
    // This call supplies the error text for the full folder, so the box is compared with the
    // message MakePackagePath itself gives.
    MakePackagePath("Loop", expected);
    wxTEST_DIALOG(EXPECT_FALSE(SaveImagePackage(frame, "Loop", Plain(4, 4), Plain(4, 4))),
                  PackageBox(std::string(expected.utf8_str()), wxICON_ERROR));
    EXPECT_EQ(ReadFileText(TestHome() + "/Loop - AI Package (999).zip"), "old");
    EXPECT_EQ(ReadFileText(TestHome() + "/Loop - AI Package.zip"), "old");
    EXPECT_TRUE(commands.empty());
}

TEST_F(ImagePackageCommandTest, AFailedWriteIsReportedAndLeavesNoFile) {
    // A default wxImage holds no picture, so the first entry cannot be written. The call returns
    // false after the box, and no partial zip stays behind.
    wxTEST_DIALOG(EXPECT_FALSE(SaveImagePackage(frame, "Loop", wxImage(), Plain(4, 4))),
                  PackageBox("Could not write 2D.png", wxICON_ERROR));
    EXPECT_TRUE(ZipsIn(TestHome()).empty());
}

}  // namespace
