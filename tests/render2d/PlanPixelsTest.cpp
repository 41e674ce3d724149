// Real drawing on a memory context. Edges are antialiased, so only the inside
// of axis-parallel fills is sampled.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "catalog/TrackCatalog.h"
#include "render2d/PlanRenderer.h"

namespace {

class PlanPixelsTest : public testing::Test {
protected:
    // Draws with a callback onto a white 400 x 200 bitmap and returns its pixels.
    template <typename F>
    wxImage Paint(F draw) {
        wxBitmap bitmap(400, 200, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(wxColour(255, 255, 255)));
            dc.Clear();
            draw(dc);
        }
        return bitmap.ConvertToImage();
    }

    static wxColour At(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    const CatalogEntry& straight = *GetTrackCatalog().Find("24188");
    PlanRenderer renderer;
    const ViewTransform view{2.0, 10, 100};  // the band spans x 10..386, y 63..137
};

TEST_F(PlanPixelsTest, StraightBandInsideIsFilledInItsStateColour) {
    struct Case {
        bool selected;
        bool dimmed;
        wxColour fill;
    };
    for (const Case& c : {Case{false, false, wxColour(210, 210, 205)}, Case{true, false, wxColour(180, 200, 230)},
                          Case{false, true, wxColour(216, 216, 214)}}) {
        const wxImage image = Paint([&](wxDC& dc) {
            renderer.DrawTrackPiece(dc, StandInPiece(straight), straight, view, c.selected, false, c.dimmed);
        });
        for (const wxPoint& p : {wxPoint(50, 100), wxPoint(200, 75), wxPoint(350, 125)}) {
            EXPECT_EQ(At(image, p.x, p.y), c.fill) << p.x << "," << p.y;
        }
        EXPECT_EQ(At(image, 200, 30), wxColour(255, 255, 255));
        EXPECT_EQ(At(image, 395, 100), wxColour(255, 255, 255));
    }
}

TEST_F(PlanPixelsTest, GhostAndSideBoxFills) {
    const wxImage ghost = Paint([&](wxDC& dc) { renderer.DrawPieceGhost(dc, straight, Pose{}, view); });
    EXPECT_EQ(At(ghost, 200, 100), wxColour(200, 225, 200));

    // The 2262 drive box lies 19.7 .. 31.7 mm beside the band: pixels y 139..163 at this view.
    const CatalogEntry& turnout = *GetTrackCatalog().Find("2262");
    const wxImage boxed = Paint([&](wxDC& dc) {
        renderer.DrawTrackPiece(dc, StandInPiece(turnout), turnout, view, false, false, false);
    });
    EXPECT_EQ(At(boxed, 60, 151), wxColour(120, 120, 128));
}

}  // namespace
