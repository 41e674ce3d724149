// File > Create AI Image Package: its plain parts in a temporary folder, then
// the command on a real main window under Xvfb with Mesa, every box answered
// through wxTEST_DIALOG, HOME and the XDG folders temporary.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "FailingModalHook.h"
#include "TestHome.h"
#include "app/CommandIds.h"
#include "canvas/TestRecords.h"
#include "app/ImagePackage.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "files/DocumentEquality.h"
#include "platform/Desktop.h"
#include "view3d/View3DFrame.h"

namespace {

class Box : public wxExpectModalBase<wxMessageDialog, Box> {
public:
    Box(std::string text, int answer = wxID_OK, bool prefix = false)
        : text_(std::move(text)), answer_(answer), prefix_(prefix) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override {
        EXPECT_EQ(std::string(box->GetCaption().utf8_str()), "Create AI Image Package");
        const std::string message(box->GetMessage().utf8_str());
        if (prefix_) {
            EXPECT_EQ(message.substr(0, text_.size()), text_);
        } else {
            EXPECT_EQ(message, text_);
        }
        return answer_;
    }

private:
    std::string text_;
    int answer_;
    bool prefix_;
};

wxString TempFolder(const char* name) {
    const wxString folder = wxString::FromUTF8(TestHome()) + "/" + name;
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

struct ZipEntry {
    std::string name;
    std::string bytes;
};

std::vector<ZipEntry> ReadZip(const wxString& path) {
    std::vector<ZipEntry> entries;
    wxFFileInputStream file(path);
    wxZipInputStream zip(file);
    while (std::unique_ptr<wxZipEntry> e{zip.GetNextEntry()}) {
        ZipEntry entry{std::string(e->GetName().utf8_str()), {}};
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0) entry.bytes.append(buffer, zip.LastRead());
        entries.push_back(std::move(entry));
    }
    return entries;
}

wxImage DecodePng(const std::string& bytes) {
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    wxPNGHandler png;
    png.LoadFile(&image, in, false);
    return image;
}

TEST(ImagePackage, PathsAreFreeSafeAndNeverReplaced) {
    const wxString folder = TempFolder("paths");
    struct Case {
        const char* name;
        const char* file;
    };
    for (const Case& c : {Case{"a/b:c", "a-b-c - AI Package.zip"}, Case{"  ", "Untitled - AI Package.zip"},
                          Case{"", "Untitled - AI Package.zip"}, Case{" x*y?\"<>|\\ ", "x-y------ - AI Package.zip"}}) {
        EXPECT_EQ(wxFileName(MakePackagePathIn(folder, wxString::FromUTF8(c.name))).GetFullName(),
                  wxString::FromUTF8(c.file))
            << c.name;
    }
    WriteFileText(std::string((folder + "/Loop - AI Package.zip").utf8_str()), "1");
    EXPECT_EQ(wxFileName(MakePackagePathIn(folder, "Loop")).GetFullName(), "Loop - AI Package (2).zip");
    WriteFileText(std::string((folder + "/Loop - AI Package (2).zip").utf8_str()), "2");
    EXPECT_EQ(wxFileName(MakePackagePathIn(folder, "Loop")).GetFullName(), "Loop - AI Package (3).zip");
    for (int n = 3; n <= 999; ++n)
        WriteFileText(std::string((folder + wxString::Format("/Loop - AI Package (%d).zip", n)).utf8_str()), "x");
    EXPECT_TRUE(MakePackagePathIn(folder, "Loop").empty());
}

TEST(ImagePackage, PictureGeometry) {
    PlanExtent e;
    e.Add(0, 0);
    e.Add(3000, 1000);
    PlanImageGeometry g = ComputePlanImageGeometry(e, 3000);
    EXPECT_EQ(g.margin, 100);
    EXPECT_DOUBLE_EQ(g.scale, 2800.0 / 3000.0);
    EXPECT_EQ(g.width, 3000);
    EXPECT_EQ(g.height, 1133);
    // A straight along the x axis has no height: it is drawn as if 1 mm high.
    PlanExtent flat;
    flat.Add(100, 50);
    flat.Add(288.3, 50);
    g = ComputePlanImageGeometry(flat, 3000);
    EXPECT_EQ(g.height, 200 + static_cast<int>(std::lround(g.scale)));
    EXPECT_DOUBLE_EQ(g.transform.offsetY, 100 - 50 * g.scale);
    EXPECT_EQ(ComputePlanImageGeometry(flat, 600).margin, 40);
}

TEST(ImagePackage, ExtentRules) {
    LayoutDocument doc;
    EXPECT_TRUE(ComputeImageExtent(doc).Empty());
    Level hidden;
    hidden.id = 2;
    hidden.visible = false;
    hidden.outline = {{-9000, 0}, {0, 0}, {0, 10}};
    doc.levels = {Level(), hidden};
    Piece onHidden = MakeTrack(1, "24188", 5000, 5000);
    onHidden.level = 2;
    Piece orphan = MakeTrack(2, "24130", 0, 0);
    orphan.level = 7;  // no such level: counts
    doc.pieces = {onHidden, orphan, MakeTrack(3, "nope", -5000, 0)};
    PlanExtent e = ComputeImageExtent(doc);
    // The R1 curve's arc bulges to its connector 1 at (R sin 30, R (1 - cos 30)).
    EXPECT_NEAR(e.maxX, 360 * 0.5, 1e-6);
    EXPECT_NEAR(e.maxY, 360 * (1 - std::cos(std::numbers::pi / 6)), 1e-6);
    EXPECT_NEAR(e.minX, 0, 1e-9);

    SceneryItem unknown;
    unknown.item = "no_such";
    unknown.x = -100;
    unknown.level = 2;  // scenery counts whatever its level
    Label label;
    label.x = 900;
    label.y = -40;
    Helix helix;
    helix.variant = "none";
    helix.cx = 0;
    helix.cy = 2000;
    doc.sceneryItems = {unknown};
    doc.labels = {label};
    doc.helices = {helix};
    e = ComputeImageExtent(doc);
    EXPECT_DOUBLE_EQ(e.minX, -500);  // the unknown kit's 500 mm square
    EXPECT_DOUBLE_EQ(e.maxY, 2500);
    EXPECT_DOUBLE_EQ(e.maxX, 900);
    EXPECT_DOUBLE_EQ(e.minY, -40);
    doc.helices.clear();
    EXPECT_DOUBLE_EQ(ComputeImageExtent(doc).minX, -120);  // 20 around the unknown item
}

TEST(ImagePackage, ZipHoldsThreeEntriesInOrder) {
    const wxString folder = TempFolder("zip");
    const wxString path = folder + "/Loop - AI Package.zip";
    wxImage plan(300, 113), view(320, 200);
    plan.SetRGB(wxRect(0, 0, 300, 113), 10, 200, 30);
    wxString error;
    ASSERT_TRUE(WritePackageZip(path, plan, view, BuildImagePrompt(), error)) << error;
    const auto entries = ReadZip(path);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "2D.png");
    EXPECT_EQ(entries[1].name, "3D.png");
    EXPECT_EQ(entries[2].name, "Prompt.txt");
    EXPECT_EQ(entries[2].bytes.size(), 298u);
    EXPECT_EQ(entries[2].bytes, BuildImagePrompt());
    EXPECT_EQ(entries[2].bytes.back(), '\n');
    const wxImage plan2 = DecodePng(entries[0].bytes);
    ASSERT_TRUE(plan2.IsOk());
    EXPECT_EQ(plan2.GetSize(), wxSize(300, 113));
    EXPECT_EQ(plan2.GetGreen(5, 5), 200);
    EXPECT_EQ(DecodePng(entries[1].bytes).GetSize(), wxSize(320, 200));

    // Failed writes leave nothing under a valid-looking name.
    const wxString missing = folder + "/no/such/folder/x.zip";
    EXPECT_FALSE(WritePackageZip(missing, plan, view, BuildImagePrompt(), error));
    EXPECT_EQ(error, "Could not create " + missing);
    const wxString second = folder + "/Second - AI Package.zip";
    EXPECT_FALSE(WritePackageZip(second, plan, wxImage(), BuildImagePrompt(), error));
    EXPECT_EQ(error, "Could not write 3D.png");
    EXPECT_FALSE(wxFileExists(second));
    wxArrayString left;
    wxDir::GetAllFiles(folder, &left);
    EXPECT_EQ(left.size(), 1u);  // only the first package; no temporary stays
}

TEST(ImagePackage, PlanPictureHidesAndRestores) {
    LayoutDocument doc;
    doc.pieces = {MakeTrack(1, "24188", 0, 0), MakeTrack(2, "24188", 188.3, 0)};
    doc.pieces[0].selected = true;
    Label label;
    label.selected = true;
    label.text = "Station";
    doc.labels = {label};
    doc.measurements = {Measurement{9, 0, 0, 100, 0, 0, 0, true}};
    const LayoutDocument before = doc;
    wxImage image;
    wxString error;
    ASSERT_TRUE(RenderPlanImage(doc, 900, image, error)) << error;
    EXPECT_TRUE(SameDocument(doc, before));
    EXPECT_EQ(image.GetWidth(), 900);
    for (Piece& p : doc.pieces) p.level = 5;
    doc.levels = {Level()};
    doc.levels[0].id = 5;
    doc.levels[0].visible = false;
    doc.labels.clear();
    EXPECT_FALSE(RenderPlanImage(doc, 900, image, error));
    EXPECT_EQ(error, "The layout is empty.");
}

// The command on the real main window.
class PackageCommand : public testing::Test {
protected:
    void SetUp() override {
        GetPreferences() = Preferences();
        GetPreferences().asked = true;
        const std::string home = TestHome();
        music = TempFolder("Music");
        docs = TempFolder("Documents");
        WriteFileText(home + "/.config/user-dirs.dirs",
                      "XDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
        GetDesktopHooks().runProgram = [this](const std::vector<std::string>& argv) {
            commands.push_back(argv);
            return 0L;
        };
        GetDesktopHooks().openFolder = [this](const wxString& folder) {
            commands.push_back({std::string(folder.utf8_str())});
            return true;
        };
        frame = new MainFrame;
        frame->Show();
        wxTheApp->ProcessPendingEvents();
        frame->layoutName = "Yard";
    }
    void TearDown() override {
        GetDesktopHooks() = DefaultDesktopHooks();
        frame->modified = false;
        frame->Destroy();
        wxTheApp->ProcessIdle();
        wxRemoveFile(wxString::FromUTF8(TestHome()) + "/.config/user-dirs.dirs");
    }
    void Run() {
        wxCommandEvent event(wxEVT_MENU, kIdCreateAIImagePackage);
        frame->ProcessWindowEvent(event);
        wxTheApp->ProcessIdle();
    }
    wxArrayString Packages(const wxString& folder) {
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "*.zip");
        return files;
    }
    void SmallLayout() {
        frame->document.pieces = {MakeTrack(1, "24188", 0, 0), MakeTrack(2, "24130", 188.3, 0)};
        frame->document.pieces[1].selected = true;
    }

    MainFrame* frame = nullptr;
    wxString music, docs;
    std::vector<std::vector<std::string>> commands;
};

TEST_F(PackageCommand, RefusalsWriteNothing) {
    frame->document.labels = {Label{}};
    wxTEST_DIALOG(Run(), Box("There is nothing on the layout yet."));
    // Pieces all on hidden levels, nothing else to show.
    frame->document.labels.clear();
    SmallLayout();
    Level hidden;
    hidden.visible = false;
    frame->document.levels = {hidden};
    wxTEST_DIALOG(Run(), Box("The layout is empty."));
    EXPECT_EQ(frame->view3D, nullptr);
    // One shape passes the first check but gives the 3D view nothing to show.
    frame->document.pieces.clear();
    frame->document.levels = {Level()};
    Shape shape;
    shape.vertices = {{0, 0}, {100, 0}, {100, 100}};
    frame->document.shapes = {shape};
    wxTEST_DIALOG(Run(), Box("There is nothing to show in 3D."));
    EXPECT_EQ(frame->view3D, nullptr);
    EXPECT_TRUE(Packages(music).empty());
    EXPECT_TRUE(Packages(docs).empty());
}

TEST_F(PackageCommand, PacksTheLayoutAndShowsItInTheFolder) {
    SmallLayout();
    const LayoutDocument before = frame->document;
    const wxString expected = music + "/Yard - AI Package.zip";
    wxTEST_DIALOG(Run(), Box("Saved to:\n" + std::string(expected.utf8_str()) + "\n\nUpload this zip", wxID_YES, true));
    EXPECT_EQ(frame->view3D, nullptr);  // the window it opened is gone again
    EXPECT_TRUE(SameDocument(frame->document, before));
    EXPECT_FALSE(frame->modified);
    ASSERT_EQ(commands.size(), 1u);
    bool namesThePackage = false;
    for (const std::string& arg : commands[0]) namesThePackage |= arg.find("AI%20Package.zip") != std::string::npos;
    EXPECT_TRUE(namesThePackage);

    const auto entries = ReadZip(expected);
    ASSERT_EQ(entries.size(), 3u);
    const wxImage plan = DecodePng(entries[0].bytes);
    EXPECT_EQ(plan.GetWidth(), 3000);
    const wxImage view = DecodePng(entries[1].bytes);
    ASSERT_TRUE(view.IsOk());
    EXPECT_EQ(view.GetWidth(), 3200);
    EXPECT_GE(view.GetHeight(), 1066);
    EXPECT_LE(view.GetHeight(), 3200);
    int drawn = 0;
    for (int y = 0; y < view.GetHeight(); y += 16)
        for (int x = 0; x < view.GetWidth(); x += 16)
            drawn += view.GetRed(x, y) != 224 || view.GetGreen(x, y) != 224 || view.GetBlue(x, y) != 219;
    EXPECT_GT(drawn, 10);
}

TEST_F(PackageCommand, AnOpenWindowStaysAndWithoutMusicDocumentsServe) {
    SmallLayout();
    wxCommandEvent open(wxEVT_MENU, kId3DView);
    frame->ProcessWindowEvent(open);
    View3DFrame* window = frame->view3D;
    ASSERT_NE(window, nullptr);
    wxFileName::Rmdir(music, wxPATH_RMDIR_RECURSIVE);
    wxTEST_DIALOG(Run(), Box("Saved to:\n" + std::string(docs.utf8_str()) + "/Yard - AI Package.zip", wxID_OK, true));
    EXPECT_EQ(frame->view3D, window);
    EXPECT_TRUE(commands.empty());
    // The second package of the same layout is numbered.
    wxTEST_DIALOG(Run(), Box("Saved to:\n" + std::string(docs.utf8_str()) + "/Yard - AI Package (2).zip", wxID_OK, true));
    EXPECT_EQ(Packages(docs).size(), 2u);
}

TEST_F(PackageCommand, EventsDuringTheWaitCannotRestartItOrLeaveItDangling) {
    SmallLayout();
    bool ran = false, mainWindowTookInput = true;
    // Runs while the command waits for its 3D window: the user tries the
    // command again, then closes the 3D window.
    frame->CallAfter([&] {
        ran = true;
        mainWindowTookInput = frame->IsEnabled();
        Run();
        ASSERT_NE(frame->view3D, nullptr);
        frame->view3D->Close();
    });
    wxTEST_DIALOG(Run(), Box("The 3D view could not start OpenGL."));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(mainWindowTookInput);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(frame->view3D, nullptr);
    EXPECT_TRUE(Packages(music).empty());
}

TEST_F(PackageCommand, AWriteFailureIsReported) {
    SmallLayout();
    // A folder in the way of the package's name: it cannot be created there.
    const wxString blocked = music + "/Yard - AI Package.zip";
    wxFileName::Mkdir(blocked);
    wxTEST_DIALOG(Run(), Box("Could not create " + std::string(blocked.utf8_str())));
    EXPECT_TRUE(wxDirExists(blocked));
    wxArrayString left;
    wxDir::GetAllFiles(music, &left);
    EXPECT_TRUE(left.empty());
}

}  // namespace
