#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/imagpng.h>

#include <cstdlib>

#include "SceneTestSupport.h"
#include "View3DTestSupport.h"

using namespace scene_test;
using namespace view3d_test;

namespace {

struct PngHandler {
    PngHandler() { wxImage::AddHandler(new wxPNGHandler); }
} const kPngHandler;

bool Reddish(Pixel p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }

// Track along the plan's x axis, a flat red patch below it and a grey
// baseboard under everything.
void FillLayout(LayoutDocument& doc) {
    for (int i = 0; i < 6; ++i) doc.pieces.push_back(MakePiece(i + 1, "24188", 188.3 * i, 0));
    Shape red = MakeShape(Square(200, 300, 200), 0);
    red.r = 255;
    red.g = red.b = 0;
    doc.shapes = {red};
    doc.baseboard = {{-100, -300}, {1300, -300}, {1300, 600}, {-100, 600}};
}

wxImage Render(Window& w, int width, int height = 0) {
    wxImage image;
    wxString error;
    EXPECT_TRUE(w.Canvas().RenderToImage(width, height, image, error)) << error;
    return image;
}

TEST(OffscreenRender, RefusesWithTheThreeTexts) {
    Window w;
    w.doc.shapes = {MakeShape(Square(0, 0, 100), 10)};
    w.doc.baseboard = {{0, 0}, {500, 0}, {500, 500}};
    w.Open(300, 200);
    wxImage image(5, 5);
    wxString error;
    EXPECT_FALSE(w.Canvas().RenderToImage(3200, 0, image, error));
    EXPECT_EQ(error, "There is nothing to show in 3D.");
    EXPECT_EQ(image.GetWidth(), 5);

    w.doc.pieces = {MakePiece(1, "24188", 0, 0)};
    w.frame->RebuildScene(w.doc);
    w.Resize(300, 63);
    ASSERT_EQ(w.Canvas().GetClientSize().y, 63);
    EXPECT_FALSE(w.Canvas().RenderToImage(3200, 0, image, error));
    EXPECT_EQ(error, "The 3D window is too small.");
    w.Resize(300, 64);
    EXPECT_TRUE(w.Canvas().RenderToImage(320, 0, image, error)) << error;
}

TEST(OffscreenRender, PictureShowsThePlanTheRightWayUp) {
    Window w;
    FillLayout(w.doc);
    // A red marker at the plan's top left (small plan y, small x).
    Shape marker = MakeShape(Square(-80, -280, 150), 30);
    marker.r = 255;
    marker.g = marker.b = 0;
    w.doc.shapes.push_back(marker);
    w.Open(300, 200);
    const wxImage image = Render(w, 600);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 600);
    const RenderFraming f = FrameSceneForRender(w.Canvas().scene, 600, 0);
    ASSERT_EQ(image.GetHeight(), f.height);
    for (const wxPoint corner : {wxPoint(0, 0), wxPoint(599, 0), wxPoint(0, f.height - 1), wxPoint(599, f.height - 1)}) {
        const Pixel p = At(image, corner.x, corner.y);
        EXPECT_EQ(p.r, 224);
        EXPECT_EQ(p.g, 224);
        EXPECT_EQ(p.b, 219);
    }
    // The flat red patch shows red where its centre projects.
    const wxPoint patch = PixelOf(f, {300, -400, 0});
    EXPECT_TRUE(Reddish(At(image, patch.x, patch.y))) << patch.x << ", " << patch.y;
    // The marker's top: upper half, left half.
    const wxPoint top = PixelOf(f, {-5, 205, 30});
    EXPECT_LT(top.y, f.height / 2);
    EXPECT_LT(top.x, 300);
    EXPECT_TRUE(Reddish(At(image, top.x, top.y)));
}

TEST(OffscreenRender, OpaqueShapesHideTrackTranslucentOnesDoNot) {
    // The colour where the track lies under a raised blue shape, with and without the track.
    const auto sample = [](uint8_t alpha, bool withTrack) {
        Window w;
        w.doc.pieces = {MakePiece(1, "24188", 0, 0), MakePiece(2, "24188", 1000, 0)};
        if (!withTrack) w.doc.pieces[0].y = 1500;  // off the shape: the green board shows there
        w.doc.baseboard = {{-200, -200}, {1300, -200}, {1300, 1600}, {-200, 1600}};
        Shape blue = MakeShape(Square(40, -60, 120), 40, alpha);
        blue.r = blue.g = 0;
        blue.b = 255;
        w.doc.shapes = {blue};
        w.Open(300, 200);
        const wxImage image = Render(w, 400, 300);
        const RenderFraming f = FrameSceneForRender(w.Canvas().scene, 400, 300);
        const wxPoint p = PixelOf(f, {100, 0, 6.7f});
        return At(image, p.x, p.y);
    };
    const auto differ = [](Pixel a, Pixel b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
    };
    EXPECT_FALSE(differ(sample(255, true), sample(255, false)));
    EXPECT_TRUE(differ(sample(120, true), sample(120, false)));
}

TEST(OffscreenRender, SmallWindowTilesMatchOneLargeTile) {
    const auto render = [](int cw, int ch) {
        Window w;
        FillLayout(w.doc);
        w.Open(cw, ch);
        EXPECT_EQ(w.Canvas().GetClientSize(), wxSize(cw, ch));
        const wxImage image = Render(w, 500);
        // Through a PNG file and back, as the image package stores it.
        const wxString path = wxFileName::CreateTempFileName("sorvane-render");
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        wxImage decoded;
        EXPECT_TRUE(decoded.LoadFile(path, wxBITMAP_TYPE_PNG));
        wxRemoveFile(path);
        return decoded;
    };
    // 500 wide in 3 columns of 170 (last one partial) and rows of 70 (last one partial).
    const wxImage tiled = render(170, 70);
    const wxImage whole = render(600, 500);
    ASSERT_EQ(tiled.GetSize(), whole.GetSize());
    ASSERT_GT(whole.GetHeight() % 70, 0);
    int differing = 0, drawn = 0;
    for (int y = 0; y < whole.GetHeight(); ++y)
        for (int x = 0; x < whole.GetWidth(); ++x) {
            const Pixel a = At(tiled, x, y), b = At(whole, x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) ++differing;
            if (b.r != 224 || b.g != 224 || b.b != 219) ++drawn;
        }
    EXPECT_GT(drawn, whole.GetWidth() * whole.GetHeight() / 4);
    EXPECT_LT(differing, whole.GetWidth() * whole.GetHeight() / 100);
}

TEST(OffscreenRender, DefaultViewStandsUpright) {
    Window w;
    PlaceChurch(w.doc);
    w.Open(300, 200);
    const wxImage image = Render(w, 600);
    ASSERT_TRUE(image.IsOk());
    const Upright church = TopAndBase(w.Canvas().scene);
    // The last tile's matrices are still current: the spire is above its foot.
    EXPECT_GT(ProjectWithGL(church.top)[1], ProjectWithGL(church.base)[1] + 20);
    const RenderFraming f = FrameSceneForRender(w.Canvas().scene, 600, 0);
    EXPECT_LT(PixelOf(f, church.top).y, PixelOf(f, church.base).y - 20);
}

}  // namespace
