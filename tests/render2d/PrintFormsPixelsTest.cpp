// The forms the plan takes for printer surfaces, drawn on a memory context and
// compared pixel for pixel with the forms they replace: text on a box against
// the toolkit's solid text background, and the greyscale context against the
// colour picture turned grey afterwards.

#include <cstdlib>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "render2d/GreyscaleDC.h"
#include "render2d/PlanPrimitives.h"
#include "render2d/PlanRenderer.h"

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 260;

// A picture drawn over a striped background, so that a box with alpha shows
// what it is blended with.
template <typename F>
wxImage Paint(F draw) {
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        for (int x = 0; x < kWidth; x += 40) {
            dc.SetBrush(wxBrush(wxColour(static_cast<unsigned char>(x / 2), 120, 200)));
            dc.DrawRectangle(x, 0, 20, kHeight);
        }
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// The number of pixels that differ by more than `tolerance` in any channel.
int Differences(const wxImage& a, const wxImage& b, int tolerance = 0) {
    int count = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; ++i)
        if (std::abs(p[i] - q[i]) > tolerance) ++count;
    return count;
}

TEST(PrintFormsPixelsTest, TextOnABoxLooksLikeTextOnASolidBackground) {
    struct Case {
        const char* text;
        wxColour box;
        int points;
    };
    const Case cases[] = {
        {"Station", wxColour(255, 255, 220, 200), 11},  // a label: a box with alpha
        {"300 mm", *wxWHITE, 10},                        // an edge length
        {"Upper yard\nGoods shed\n\nEnd", wxColour(255, 255, 220, 200), 15},
        {"Wg", wxColour(200, 40, 40), 33},
    };
    for (const Case& c : cases) {
        const wxFont font(wxFontInfo(c.points).Family(wxFONTFAMILY_SWISS).Bold());
        const auto setUp = [&](wxDC& dc) {
            dc.SetFont(font);
            dc.SetTextForeground(wxColour(20, 20, 20));
        };
        const wxImage solid = Paint([&](wxDC& dc) {
            setUp(dc);
            dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
            dc.SetTextBackground(c.box);
            dc.DrawText(wxString::FromUTF8(c.text), 37, 41);
        });
        const wxImage boxed = Paint([&](wxDC& dc) {
            setUp(dc);
            DrawTextOnBox(dc, wxString::FromUTF8(c.text), wxPoint(37, 41), c.box);
        });
        EXPECT_EQ(Differences(solid, boxed), 0) << c.text;
        EXPECT_GT(Differences(solid, Paint([](wxDC&) {})), 100) << c.text << ": nothing was drawn";
    }
}

// A plan with every kind of thing: track, a shape with edge lengths, a label,
// a measurement, scenery, a baseboard with its edge lengths, a grid.
LayoutDocument EveryKind() {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    doc.baseboard = {{0, 0}, {1200, 0}, {1200, 700}, {0, 700}};
    for (int i = 0; i < 3; ++i) {
        Piece p;
        p.id = doc.nextId++;
        p.article = i == 1 ? "24130" : "24188";
        p.x = 100 + 200.0 * i;
        p.y = 150;
        p.heading = 10.0 * i;
        p.joints.assign(2, Joint{});
        doc.pieces.push_back(p);
    }
    Shape lake;
    lake.id = doc.nextId++;
    lake.vertices = {{700, 350}, {1000, 380}, {950, 600}, {720, 560}};
    lake.dims = true;
    lake.label = "Lake";
    doc.shapes.push_back(lake);
    doc.labels.push_back(Label{doc.nextId++, "Station", 150, 450, false});
    Measurement m;
    m.id = doc.nextId++;
    m.x1 = 100;
    m.y1 = 620;
    m.x2 = 600;
    m.y2 = 640;
    doc.measurements.push_back(m);
    SceneryItem tree;
    tree.id = doc.nextId++;
    tree.item = "tree";
    tree.x = 450;
    tree.y = 400;
    doc.sceneryItems.push_back(tree);
    return doc;
}

TEST(PrintFormsPixelsTest, APlanOnTheGreyscaleContextIsTheColourPlanTurnedGrey) {
    const LayoutDocument doc = EveryKind();
    const ViewTransform view{0.33, 10, 10};
    const wxSize size(kWidth, kHeight);
    const wxImage colour = Paint([&](wxDC& dc) { PlanRenderer().DrawLayoutPlan(dc, doc, view, size); });
    const wxImage grey = Paint([&](wxDC& dc) {
        GreyscaleDC greyscale(dc);
        PlanRenderer().DrawLayoutPlan(greyscale, doc, view, size);
    });
    const wxImage expected = colour.ConvertToGreyscale();
    // Blending grey colours instead of greying blended ones rounds differently
    // by a level or so at antialiased edges and under boxes with alpha.
    EXPECT_EQ(Differences(grey, expected, 2), 0);
    EXPECT_GT(Differences(colour, expected), 1000);  // the picture has colour to lose
}

TEST(PrintFormsPixelsTest, AFilledBackgroundDrawsTheSamePlanAsAClearedOne) {
    const LayoutDocument doc = EveryKind();
    const ViewTransform view{0.33, 10, 10};
    const wxSize size(kWidth, kHeight);
    const wxImage cleared = Paint([&](wxDC& dc) { PlanRenderer().DrawLayoutPlan(dc, doc, view, size); });
    const wxImage filled = Paint([&](wxDC& dc) {
        PlanRenderer renderer;
        renderer.fillBackground = true;
        renderer.DrawLayoutPlan(dc, doc, view, size);
    });
    EXPECT_EQ(Differences(cleared, filled), 0);
}

}  // namespace
