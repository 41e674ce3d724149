// A small whole plan drawn on a memory context; only the inside of
// axis-parallel fills is sampled, since edges are antialiased.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "render2d/PlanRenderer.h"

namespace {

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST(PlanLayoutPixelsTest, SmallPlanShowsEachLayerInItsColour) {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    doc.showGrid = false;
    doc.showLabels = false;
    doc.showRails = false;
    // At 0.5 px/mm from (20, 20): the board covers pixels 20..520 x 20..270.
    doc.baseboard = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    Shape lake;
    lake.vertices = {{600, 300}, {900, 300}, {900, 450}, {600, 450}};  // pixels 320..470 x 170..245
    lake.r = 40;
    lake.g = 90;
    lake.b = 200;
    doc.shapes.push_back(lake);
    SceneryItem platform;
    platform.id = 1;
    platform.item = "platform";  // 230 x 60 mm round (250, 400): pixels 97..212 x 205..235
    platform.x = 250;
    platform.y = 400;
    doc.sceneryItems.push_back(platform);
    Piece straight;
    straight.id = 2;
    straight.article = "24188";  // 188.3 mm along y = 100: pixels 70..164 x 60..80
    straight.x = 100;
    straight.y = 100;
    straight.joints.assign(2, Joint{});
    doc.pieces.push_back(straight);

    wxBitmap bitmap(600, 320, 24);
    {
        wxMemoryDC dc(bitmap);
        PlanRenderer renderer;
        renderer.DrawLayoutPlan(dc, doc, ViewTransform{0.5, 20, 20}, wxSize(600, 320));
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(At(image, 580, 300), wxColour(255, 255, 255));   // background
    EXPECT_EQ(At(image, 400, 60), wxColour(245, 235, 210));    // baseboard
    EXPECT_EQ(At(image, 400, 200), wxColour(40, 90, 200));     // shape
    EXPECT_EQ(At(image, 150, 215), wxColour(180, 175, 170));   // platform, between its lines
    EXPECT_EQ(At(image, 110, 70), wxColour(210, 210, 205));    // track band
}

}  // namespace
