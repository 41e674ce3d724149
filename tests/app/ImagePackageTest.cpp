/*
 * Checks the steps behind the image package without opening a window. They are taken in the order
 * the data passes through them: the points a piece reaches, the extent of the layout, the size and
 * scale of the plan, the drawing itself, and then the prompt, the file name and the zip. Most
 * expected coordinates are worked out from plain geometry, so they do not depend on the code under
 * test. The tests that write packages use folders of their own under the test home, emptied by
 * CleanFolder, since leftover files would change the numbering and the file counts.
 */
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "ImagePackageTestSupport.h"
#include "TestHome.h"
#include "app/ImagePackage.h"
#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "canvas/TestRecords.h"
#include "catalog/TrackCatalog.h"
#include "files/DocumentEquality.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Every piece gets id 1, so a layout with more than one has to set the others itself. The heading
// is in degrees.
Piece PieceOf(const std::string& article, double x, double y, double heading, int32_t level = 1) {
    return MakeTrack(1, article, x, y, heading, level);
}

// Returns a reference into the shared catalogue. A test that needs a different article copies the
// entry first.
const CatalogEntry& Entry(const std::string& article) {
    const CatalogEntry* entry = GetTrackCatalog().Find(article);
    EXPECT_NE(entry, nullptr) << article;
    return *entry;
}

// A fresh folder under the test home, emptied of what an earlier test left.
wxString CleanFolder(const std::string& name) {
    const wxString folder = TestHome() + "/" + name;
    // Deletes the folder with everything in it, so the name must be one that only a test uses. The
    // path comes back without a trailing slash, and callers add their own.
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

// Lists hidden files too, so a temporary file with a leading dot would be noticed. Folders are
// left out of the result.
std::vector<wxString> FilesIn(const wxString& folder) {
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

wxImage Filled(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    // The pixels are not cleared on allocation, since the fill that follows sets each of them.
    wxImage image(w, h, false);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    return image;
}

TEST(PieceExtentPoints, ConnectorsInOrderThenSevenPointsAlongACurve) {
    const Piece straight = PieceOf("24188", 100, 50, 90);
    const std::vector<Point2d> s = PieceExtentPoints(straight, Entry("24188"));
    // A straight piece needs nothing beyond its two connectors. Heading 90 points along +y, so the
    // far end keeps x = 100 and moves 188.3 in y.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0].x, 100, 1e-9);
    EXPECT_NEAR(s[0].y, 50, 1e-9);
    EXPECT_NEAR(s[1].x, 100, 1e-9);
    EXPECT_NEAR(s[1].y, 50 + 188.3, 1e-9);

    // 24130: radius 360, 30 degrees. The arc points lie on the circle through
    // both connectors, an eighth of the sweep apart, between them.
    const Piece curve = PieceOf("24130", 100, 50, 90);
    const std::vector<Point2d> c = PieceExtentPoints(curve, Entry("24130"));
    // Two connectors and seven points between them make nine.
    ASSERT_EQ(c.size(), 9u);
    const ConnectorPose end = curve.ConnectorWorldPose(Entry("24130"), 1);
    EXPECT_NEAR(c[1].x, end.x, 1e-9);
    EXPECT_NEAR(c[1].y, end.y, 1e-9);
    // Heading 90 turns the piece's +y (the side it bends to) into -x.
    const Point2d centre{100 - 360, 50};
    for (int i = 1; i <= 7; ++i) {
        // The first two elements are the connectors, so arc point i is at index i + 1.
        const Point2d& p = c[static_cast<size_t>(i) + 1];
        EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 360, 1e-9) << i;
        // The steps are 30 / 8 = 3.75 degrees. Point 1 is at 3.75 and point 7 at 26.25, while 0
        // and 30 degrees are the connectors themselves. Seen from the centre at (-260, 50), the
        // piece starts at angle 0.
        EXPECT_NEAR(std::atan2(p.y - centre.y, p.x - centre.x), i * (30.0 / 8) * kPi / 180, 1e-9) << i;
    }
}

TEST(PieceExtentPoints, CurvesBendingRightGoBelowTheirStart) {
    // A copy of the catalogue entry, so that the changed angle does not reach other tests.
    CatalogEntry right = Entry("24130");
    right.angle = -30;
    const std::vector<Point2d> c = PieceExtentPoints(PieceOf("24130", 0, 0, 0), right);
    ASSERT_EQ(c.size(), 9u);
    for (size_t i = 2; i < 9; ++i) {
        EXPECT_GT(c[i].x, 0) << i;
        EXPECT_LT(c[i].y, 0) << i;
        // A bend to the right puts the centre at (0, -360), so the distance is taken after adding
        // 360 to y.
        EXPECT_NEAR(std::hypot(c[i].x, c[i].y + 360), 360, 1e-9) << i;
    }
}

TEST(PieceExtentPoints, FlexPiecesGiveTheirSampledPathInLayoutSpace) {
    Piece flex = PieceOf("2205", 10, 20, 180);
    // A straight section of 100 mm, then a quarter circle: radius 360 over 90 degrees has the
    // length 360 x pi / 2, about 565.5.
    flex.flex = {FlexSection{false, 100, 0, 0}, FlexSection{true, 360 * kPi / 2, 360, 90}};
    const std::vector<Point2d> points = PieceExtentPoints(flex, Entry("2205"));
    // The points are compared one by one, so PieceExtentPoints has to sample the path with the
    // same argument as here.
    const std::vector<Point2d> local = flex.SampleFlexPath(40);
    ASSERT_EQ(points.size(), local.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Heading 180 reverses both axes, so a local point (x, y) lands at (10 - x, 20 - y).
        EXPECT_NEAR(points[i].x, 10 - local[i].x, 1e-9) << i;
        EXPECT_NEAR(points[i].y, 20 - local[i].y, 1e-9) << i;
    }
    // A flex article laid without sections reaches as far as its connectors.
    EXPECT_EQ(PieceExtentPoints(PieceOf("2205", 0, 0, 0), Entry("2205")).size(), 2u);
}

// One layout and the bounds expected of it. When `empty` is set the four bounds are ignored.
struct ExtentCase {
    const char* what;
    std::function<void(LayoutDocument&)> build;
    bool empty;
    double minX, minY, maxX, maxY;
};

TEST(ComputeImageExtent, FollowsTheLevelAndRecordRules) {
    const SceneryCatalogEntry& scenery = GetSceneryCatalog().Entries().front();
    // Half the diagonal of the footprint after scaling, with the same factors 2 and 0.5 that the
    // scenery row uses. A radius is enough because the extent takes a circle around the item.
    const double sceneryR = std::hypot(scenery.width * 2, scenery.depth * 0.5) / 2;
    const double kitR = FindHelixKit("proses_2_5_r2r3")->r2;
    // Gives the document a visible level 1 and a hidden level 2. A row that needs it has to call
    // it before it touches the levels, because it replaces the whole list.
    auto hiddenLevel2 = [](LayoutDocument& d) { d.levels = {MakeLevel(1, 0), MakeLevel(2, 0, false)}; };
    const std::vector<ExtentCase> cases = {
        {"a straight piece", [](LayoutDocument& d) { d.pieces.push_back(PieceOf("24188", 10, 20, 0)); }, false, 10,
         20, 198.3, 20},
        {"a piece on a hidden level",
         [&](LayoutDocument& d) {
             hiddenLevel2(d);
             d.pieces.push_back(PieceOf("24188", 10, 20, 0, 2));
         },
         true, 0, 0, 0, 0},
        {"a piece whose level is missing counts",
         [&](LayoutDocument& d) {
             hiddenLevel2(d);
             // Level 7 is not in the list. Such a piece is treated as visible, so a wrong level
             // number does not drop it from the picture.
             d.pieces.push_back(PieceOf("24188", 10, 20, 0, 7));
         },
         false, 10, 20, 198.3, 20},
        {"a piece of an unknown article", [](LayoutDocument& d) { d.pieces.push_back(PieceOf("nope", 1, 2, 0)); },
         true, 0, 0, 0, 0},
        {"shapes: the visible one counts",
         [&](LayoutDocument& d) {
             hiddenLevel2(d);
             Shape shown;
             shown.vertices = {{0, 0}, {50, -10}, {20, 30}};
             Shape hidden;
             hidden.level = 2;
             // These points lie far outside the shown shape, so the bounds would visibly grow if
             // the hidden one were counted.
             hidden.vertices = {{-900, -900}, {900, 900}, {0, 900}};
             d.shapes = {shown, hidden};
         },
         false, 0, -10, 50, 30},
        {"the baseboard", [](LayoutDocument& d) { d.baseboard = {{-5, 0}, {2400, 0}, {2400, 1200}}; }, false, -5, 0,
         2400, 1200},
        {"the outline of a visible level only",
         [&](LayoutDocument& d) {
             hiddenLevel2(d);
             d.levels[0].outline = {{1, 2}, {3, 4}, {5, -6}};
             // The outline of the hidden level is much larger for the same reason.
             d.levels[1].outline = {{-900, -900}, {900, 900}, {0, 900}};
         },
         false, 1, -6, 5, 4},
        {"scenery on a hidden level, scaled",
         [&](LayoutDocument& d) {
             hiddenLevel2(d);
             SceneryItem item;
             item.item = scenery.id;
             item.x = 100;
             item.y = 200;
             item.scalex = 2;
             item.scaley = 0.5;
             // Unlike pieces and shapes, scenery counts even when its level is hidden.
             item.level = 2;
             d.sceneryItems.push_back(item);
         },
         false, 100 - sceneryR, 200 - sceneryR, 100 + sceneryR, 200 + sceneryR},
        {"scenery of an unknown id",
         [](LayoutDocument& d) {
             SceneryItem item;
             // Without a catalogue entry there is no size to scale, so a radius of 20 around the
             // item's position is used.
             item.item = "nope";
             d.sceneryItems.push_back(item);
         },
         false, -20, -20, 20, 20},
        {"a label",
         [](LayoutDocument& d) {
             // A label adds only its anchor point and not the width of its text, so the extent has
             // no size but is not empty.
             d.labels.push_back(Label{1, "Yard", -7, 8, false});
         },
         false, -7, 8, -7, 8},
        {"helices: the kit's outer radius, else 500",
         [](LayoutDocument& d) {
             // The known helix spans 1000 - r2 to 1000 + r2 in x, the unknown one -500 to 500. The
             // expected bounds mix the two: the left edge comes from the unknown helix, the other
             // three edges from the kit.
             Helix known;
             known.cx = 1000;
             known.variant = "proses_2_5_r2r3";
             Helix unknown;
             unknown.variant = "nope";
             d.helices = {known, unknown};
         },
         false, -500, -kitR, 1000 + kitR, kitR},
        {"measurements and tunnels add nothing",
         [](LayoutDocument& d) {
             // The measurement is 100 mm long in both directions, yet the extent stays empty.
             d.measurements.push_back(Measurement{1, 0, 0, 100, 100, 0, 0, false});
             d.tunnels.push_back(Tunnel{});
         },
         true, 0, 0, 0, 0},
    };
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each row, so nothing carries over from the one before.
        LayoutDocument document;
        c.build(document);
        const PlanExtent extent = ComputeImageExtent(document);
        // An assertion, because the bounds mean nothing if the emptiness is already wrong.
        ASSERT_EQ(extent.IsEmpty(), c.empty);
        if (c.empty)
            continue;
        EXPECT_NEAR(extent.minX, c.minX, 1e-9);
        EXPECT_NEAR(extent.minY, c.minY, 1e-9);
        EXPECT_NEAR(extent.maxX, c.maxX, 1e-9);
        EXPECT_NEAR(extent.maxY, c.maxY, 1e-9);
    }
}

TEST(PlanImageLayout, LongerSideFillsTheSizeInsideTheMargin) {
    PlanExtent wide;
    wide.Add({0, 0});
    wide.Add({3000, 1000});
    // The margins leave 2800 pixels for 3000 mm, a scale of 0.9333. The height is then 200 +
    // 933.3, which gives 1133.
    PlanImageGeometry g = PlanImageLayout(wide, 3000);
    EXPECT_EQ(g.margin, 100);
    EXPECT_DOUBLE_EQ(g.scale, 2800.0 / 3000.0);
    EXPECT_EQ(g.width, 3000);
    EXPECT_EQ(g.height, 1133);

    // The layout's corner lands on the margin.
    PlanExtent shifted;
    shifted.Add({-500, 200});
    shifted.Add({500, 2200});
    // This layout is 1000 x 2000 mm, so the height is the longer side and the scale is 2800 / 2000
    // = 1.4. The width becomes 200 + 1400.
    g = PlanImageLayout(shifted, 3000);
    EXPECT_EQ(g.width, 200 + 1400);
    EXPECT_EQ(g.height, 3000);
    // At a scale of 1.4 the corner (-500, 200) needs offsets of 800 and -180 to come out at 100 on
    // both axes.
    EXPECT_NEAR(-500 * g.view.scale + g.view.offsetX, 100, 1e-9);
    EXPECT_NEAR(200 * g.view.scale + g.view.offsetY, 100, 1e-9);

    // A side of no length is drawn 1 mm long.
    PlanExtent flat;
    flat.Add({0, 0});
    flat.Add({188.3, 0});
    g = PlanImageLayout(flat, 3000);
    EXPECT_EQ(g.width, 3000);
    EXPECT_EQ(g.height, 200 + 15);  // 2800 / 188.3 = 14.87 pixels

    // A single point: both sides count as 1 mm; small sizes keep a 40-pixel margin.
    PlanExtent point;
    point.Add({5, 5});
    // The two margins take 80 of the 600 pixels, and the remaining 520 show a single millimetre.
    g = PlanImageLayout(point, 600);
    EXPECT_EQ(g.margin, 40);
    EXPECT_EQ(g.width, 600);
    EXPECT_EQ(g.height, 600);
}

// A layout with everything the clean picture hides switched on.
LayoutDocument BusyLayout() {
    LayoutDocument document;
    document.levels = {Level{}};
    document.baseboard = {{0, 0}, {1500, 0}, {1500, 600}, {0, 600}};
    Piece a = PieceOf("24188", 200, 300, 0);
    a.selected = true;
    Piece b = PieceOf("24130", 388.3, 300, 0);
    // PieceOf gives both pieces id 1, so the second one is changed to keep the ids distinct.
    b.id = 2;
    document.pieces = {a, b};
    Shape shape;
    shape.vertices = {{900, 100}, {1300, 100}, {1300, 500}};
    shape.selected = true;
    // The text of a shape is hidden along with the labels, so it can stay in the clean copy that
    // the picture is compared with.
    shape.label = "Hill";
    document.shapes = {shape};
    document.labels.push_back(Label{4, "Yard", 100, 100, true});
    document.measurements.push_back(Measurement{5, 100, 550, 1400, 550, 0, -20, true});
    document.showGrid = true;
    document.showLabels = true;
    return document;
}

TEST(RenderPlanImage, DrawsTheCleanPlanAndPutsTheDocumentBack) {
    LayoutDocument document = BusyLayout();
    // Drawing works on the caller's document and hides things in it for the time being. This copy
    // shows whether everything was put back.
    const LayoutDocument before = document;
    wxImage busy;
    wxString error;
    ASSERT_TRUE(RenderPlanImage(document, 900, busy, error)) << error;
    EXPECT_TRUE(SameDocument(document, before));
    // The extent is computed again from the document after drawing, which also ties the picture
    // size to PlanImageLayout.
    const PlanImageGeometry g = PlanImageLayout(ComputeImageExtent(document), 900);
    EXPECT_EQ(busy.GetSize(), wxSize(g.width, g.height));
    EXPECT_EQ(busy.GetSize(), wxSize(900, 40 * 2 + 328));  // 1500 x 600 mm at 820 / 1500

    // The same layout with nothing to hide gives the same picture, pixel for pixel.
    LayoutDocument clean = before;
    clean.showGrid = false;
    clean.showLabels = false;
    clean.ClearSelection();
    for (Label& label : clean.labels.EditAll())
        label.selected = false;
    // Measurements are removed outright, since the clean picture leaves them out whether selected
    // or not.
    clean.measurements.clear();
    wxImage expected;
    ASSERT_TRUE(RenderPlanImage(clean, 900, expected, error)) << error;
    ASSERT_EQ(busy.GetSize(), expected.GetSize());
    // wxImage keeps three bytes for each pixel, so this is the length of the whole buffer. The
    // sizes were asserted equal first, so it holds for both pictures.
    const size_t bytes = static_cast<size_t>(busy.GetWidth()) * busy.GetHeight() * 3;
    // The buffers are compared as strings with an explicit length, because pixel bytes may be 0.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(busy.GetData()), bytes),
              std::string(reinterpret_cast<const char*>(expected.GetData()), bytes));
    // Two blank pictures would also be equal, so this makes sure that something was drawn.
    EXPECT_FALSE(AllOneColour(busy));
}

TEST(RenderPlanImage, NothingVisibleIsAnEmptyLayout) {
    LayoutDocument document;
    document.levels = {Level{}};
    document.levels[0].visible = false;
    document.pieces.push_back(PieceOf("24188", 0, 0, 0));
    // The piece is selected so that the failing path would be caught if it cleared the selection
    // and returned without restoring it.
    document.pieces[0].selected = true;
    const LayoutDocument before = document;
    wxImage image;
    wxString error;
    EXPECT_FALSE(RenderPlanImage(document, kPlanImageSize, image, error));
    EXPECT_EQ(error, "The layout is empty.");
    // On failure the output image is left without a picture, so a caller can't go on with a
    // partial one.
    EXPECT_FALSE(image.IsOk());
    EXPECT_TRUE(SameDocument(document, before));
}

TEST(BuildImagePrompt, IsTheFixedAsciiText) {
    const std::string prompt = BuildImagePrompt();
    // The exact length, the two ends and the one paragraph break pin the text without repeating
    // all of it. The closing sentence is 41 characters with its line feed.
    EXPECT_EQ(prompt.size(), 298u);
    EXPECT_EQ(prompt.substr(0, 32), "Enhance the supplied 3D.png into");
    EXPECT_EQ(prompt.substr(prompt.size() - 41), "Do not reuse or adapt any earlier image.\n");
    EXPECT_EQ(prompt.find('\r'), std::string::npos);
    EXPECT_NE(prompt.find("zone placement.\n\nThis is a new layout."), std::string::npos);
    for (char c : prompt)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
}

TEST(ImagePackageName, LayoutNameThenFileNameThenNothing) {
    EXPECT_EQ(ImagePackageName("Yard", "/l/Other.qrv"), "Yard");
    // Only the folder and the last extension are removed, so the dot inside "Loop.v2" stays.
    EXPECT_EQ(ImagePackageName("", "/home/u/Layouts/Loop.v2.qrv"), "Loop.v2");
    EXPECT_EQ(ImagePackageName("", ""), "");
}

TEST(MakePackagePath, CleansTheNameAndNumbersTakenOnes) {
    const wxString folder = CleanFolder("packages");
    struct Row {
        const char* name;
        const char* file;
    };
    // White space at the ends is trimmed, so a tab or line feed there vanishes, while a control
    // character elsewhere becomes a dash. A slash becomes a dash too, which keeps "../Loop" a
    // single file name in the folder. A name with nothing left after trimming becomes "Untitled".
    const Row rows[] = {
        {"a/b:c", "a-b-c - AI Package.zip"},
        {"  ", "Untitled - AI Package.zip"},
        {"", "Untitled - AI Package.zip"},
        {"\\/:*?\"<>|", "--------- - AI Package.zip"},
        {" ../Loop ", "..-Loop - AI Package.zip"},
        {"Gare du Nord \xC3\xA9", "Gare du Nord \xC3\xA9 - AI Package.zip"},
        {"\tLoop\n", "Loop - AI Package.zip"},
        {"Lo\x01op\x7f", "Lo-op- - AI Package.zip"},
    };
    for (const Row& row : rows) {
        wxString error;
        EXPECT_EQ(MakePackagePathIn(folder, wxString::FromUTF8(row.name), error),
                  folder + "/" + wxString::FromUTF8(row.file))
            << row.name;
    }
    {
        // A NUL read from a layout file's name would otherwise end the path there.
        wxString error;
        // The NUL is added as a character of its own, because a plain literal would end at it. The
        // length of 5 proves that it is really in the string.
        const wxString withNul = wxString("ab") + wxUniChar(0) + "cd";
        ASSERT_EQ(withNul.length(), 5u);
        EXPECT_EQ(MakePackagePathIn(folder, withNul, error), folder + "/ab-cd - AI Package.zip");
    }

    wxString error;
    // The file's content doesn't matter, only that the name exists. The numbers start at 2, since
    // the unnumbered file counts as the first.
    WriteFileText(std::string((folder + "/Loop - AI Package.zip").utf8_str()), "x");
    EXPECT_EQ(MakePackagePathIn(folder, "Loop", error), folder + "/Loop - AI Package (2).zip");
    WriteFileText(std::string((folder + "/Loop - AI Package (2).zip").utf8_str()), "x");
    EXPECT_EQ(MakePackagePathIn(folder, "Loop", error), folder + "/Loop - AI Package (3).zip");
    // A folder of that name is taken too.
    wxFileName::Mkdir(folder + "/Loop - AI Package (3).zip");
    EXPECT_EQ(MakePackagePathIn(folder, "Loop", error), folder + "/Loop - AI Package (4).zip");
    // The message is set only when no name can be found, so it is still empty after four
    // successful calls.
    EXPECT_TRUE(error.empty());
}

TEST(MakePackagePath, AllNumberedNamesTakenReplacesNothing) {
    const wxString folder = CleanFolder("full");
    WriteFileText(std::string((folder + "/Loop - AI Package.zip").utf8_str()), "x");
    // Takes all the numbered names from 2 up to the last one, so no gap is left to fall into.
    for (int n = 2; n <= kLastPackageNumber; ++n)
        WriteFileText(std::string(wxString::Format("%s/Loop - AI Package (%d).zip", folder, n).utf8_str()), "x");
    wxString error;
    EXPECT_EQ(MakePackagePathIn(folder, "Loop", error), "");
    // An empty path signals the failure. The message has to name the last file tried and the
    // folder, so that the user knows where to clear up.
    EXPECT_NE(error.Find("Loop - AI Package (999).zip"), wxNOT_FOUND) << error;
    EXPECT_NE(error.Find(folder), wxNOT_FOUND) << error;
}

TEST(MakePackagePath, MusicFolderElseDocuments) {
    // This is where a Linux desktop names its standard folders. The test rewrites the file between
    // calls, so the answer has to be worked out anew each time.
    const std::string userDirs = TestHome() + "/.config/user-dirs.dirs";
    wxString error;
    // No Music folder named: the documents folder, which is the home folder here.
    EXPECT_EQ(wxFileName(MakePackagePath("Loop", error)).GetPath(), TestHome());

    // Named but missing: still the documents folder.
    WriteFileText(userDirs, "XDG_MUSIC_DIR=\"$HOME/Tunes\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    wxFileName::Mkdir(TestHome() + "/Docs");
    EXPECT_EQ(wxFileName(MakePackagePath("Loop", error)).GetPath(), TestHome() + "/Docs");

    wxFileName::Mkdir(TestHome() + "/Tunes");
    // The Music folder now exists and wins over Docs, although both are named in the file.
    EXPECT_EQ(MakePackagePath("Loop", error), TestHome() + "/Tunes/Loop - AI Package.zip");

    // Other tests expect their packages in the home folder, so the settings file and both folders
    // have to go again.
    wxRemoveFile(userDirs);
    wxFileName::Rmdir(TestHome() + "/Tunes");
    wxFileName::Rmdir(TestHome() + "/Docs");
}

TEST(WritePackageZip, HoldsThreeEntriesInOrder) {
    const wxString path = CleanFolder("zip") + "/Loop - AI Package.zip";
    wxImage withAlpha = Filled(30, 20, 200, 10, 10);
    // Gives the plan an alpha channel, which would turn it into a 32-bit PNG if it were written as
    // it stands. The colour type checked below shows that it is dropped.
    withAlpha.InitAlpha();
    wxString error;
    ASSERT_TRUE(WritePackageZip(path, withAlpha, Filled(32, 11, 10, 10, 200), BuildImagePrompt(), error)) << error;

    const auto entries = ReadZipEntries(path);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "2D.png");
    EXPECT_EQ(entries[1].first, "3D.png");
    EXPECT_EQ(entries[2].first, "Prompt.txt");
    EXPECT_EQ(entries[2].second, BuildImagePrompt());

    const wxImage plan = DecodePng(entries[0].second);
    const wxImage view = DecodePng(entries[1].second);
    ASSERT_TRUE(plan.IsOk() && view.IsOk());
    EXPECT_EQ(plan.GetSize(), wxSize(30, 20));
    EXPECT_EQ(view.GetSize(), wxSize(32, 11));
    EXPECT_EQ(plan.GetRed(5, 5), 200);
    // The last pixel of the second picture. Its blue value shows that the two pictures were not
    // swapped.
    EXPECT_EQ(view.GetBlue(31, 10), 200);
    // Both are 24-bit RGB: bit depth 8 and colour type 2 in the header chunk.
    for (size_t i = 0; i < 2; ++i) {
        // A PNG begins with an 8-byte signature, then 4 bytes of chunk length, 4 of chunk type, 4
        // of width and 4 of height. That makes 24, so the bit depth is at index 24 and the colour
        // type at 25.
        ASSERT_GT(entries[i].second.size(), 26u);
        EXPECT_EQ(entries[i].second[24], 8) << entries[i].first;
        EXPECT_EQ(entries[i].second[25], 2) << entries[i].first;
    }
    EXPECT_EQ(FilesIn(wxFileName(path).GetPath()).size(), 1u) << "no temporary is left";
}

TEST(WritePackageZip, FailuresLeaveNoFile) {
    const wxString folder = CleanFolder("failures");
    const wxString path = folder + "/Loop - AI Package.zip";
    const wxImage good = Filled(8, 8, 1, 2, 3);
    const std::string prompt = BuildImagePrompt();
    wxString error;

    // Only one of the pictures is invalid in each call, so the message has to name the right
    // entry.
    EXPECT_FALSE(WritePackageZip(path, wxImage(), good, prompt, error));
    EXPECT_EQ(error, "Could not write 2D.png");
    EXPECT_FALSE(WritePackageZip(path, good, wxImage(), prompt, error));
    EXPECT_EQ(error, "Could not write 3D.png");

    // The folder "gone" does not exist and must not be created on the way.
    const wxString missing = folder + "/gone/Loop - AI Package.zip";
    EXPECT_FALSE(WritePackageZip(missing, good, good, prompt, error));
    EXPECT_EQ(error, "Could not create " + missing);
    EXPECT_TRUE(FilesIn(folder).empty());

    // A write that stops half-way (the file-size limit) leaves nothing behind,
    // not even under a hidden name.
    const wxImage big = Filled(600, 600, 0, 0, 0);
    // Noise does not compress, so the zip outgrows the limit.
    wxImage noise(600, 600, false);
    // A fixed seed makes the noise the same in each run. The multiplication wraps around, which is
    // well defined for unsigned numbers.
    uint32_t seed = 1;
    for (size_t i = 0; i < 600u * 600u * 3u; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short periods
        // and would compress. The 1,080,000 bytes end up far above the limit of 4096.
        noise.GetData()[i] = static_cast<unsigned char>(seed >> 24);
    }
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    // Writing past the limit normally raises this signal, which would end the whole test program.
    // Once it is ignored the write just fails with an error, so this has to happen before the
    // limit is set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WritePackageZip(path, noise, big, prompt, error);
    // The limit applies to every file the process writes, so it is lifted before any expectation
    // can produce output. The result is kept in `written` and checked later.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "Could not finish writing " + path);
    // FilesIn sees hidden names as well, so this also covers a temporary file that was only partly
    // written.
    EXPECT_TRUE(FilesIn(folder).empty());
}

}  // namespace
