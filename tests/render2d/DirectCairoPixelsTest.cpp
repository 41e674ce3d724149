// Outlines and lines drawn with cairo's own calls against the toolkit's
// drawing of the same on a memory context: every pixel must agree.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "render2d/DirectCairo.h"
#include "render2d/PlanRenderer.h"

namespace {

// Compares the three colour bytes of each pixel; a picture's alpha is stored apart and is not
// looked at. Only the size of a sets the range, so both pictures must be equally large.
int Differing(const wxImage& a, const wxImage& b) {
    int count = 0;
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i)
        if (std::memcmp(a.GetData() + 3 * i, b.GetData() + 3 * i, 3)) ++count;
    return count;
}

// Draws twice on a white picture, the toolkit's way and then cairo's, and
// counts the pixels that differ.
template <class Draw>
int DifferenceOfWays(const wxSize& size, const Draw& draw) {
    wxBitmap toolkit(size), direct(size);
    for (wxBitmap* bitmap : {&toolkit, &direct}) {
        // Has to come before draw runs, because draw makes its own DirectCairo and asks it which
        // way to go. In the first pass that object must test false, which sends the drawing to the
        // toolkit's calls.
        DirectCairo::Allow(bitmap == &direct);
        // Made inside the loop so that it lets go of the bitmap at the end of each pass, before
        // the bitmaps are turned into images.
        wxMemoryDC dc(*bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    DirectCairo::Allow(true);
    return Differing(toolkit.ConvertToImage(), direct.ConvertToImage());
}

// Small polygons of 3 to 9 corners, some ending on their first point, some
// with a corner repeated, overlapping one another.
std::vector<std::vector<wxPoint>> Polygons() {
    std::vector<std::vector<wxPoint>> polygons;
    for (int i = 0; i < 24; ++i) {
        std::vector<wxPoint> p;
        // The corner count runs from 3 to 9. Each step turns 2.4 radians, about 137 degrees, so
        // edges leap across the middle and outlines cross themselves, which makes the fill rule
        // matter. Around the centre 60,60 the reach is at most 31 across and 14 down, well inside
        // the 120 pixel picture.
        for (int j = 0; j < 3 + i % 7; ++j)
            p.emplace_back(static_cast<int>(60 + (8 + i) * std::cos(j * 2.4 + i)),
                           static_cast<int>(60 + (10 + i % 5) * std::sin(j * 2.4 + 0.7 * i)));
        // Polygons 0 and 20 meet both conditions. Polygon 0 has three corners, gains its first
        // point at the end and then a doubled second one, five points in all.
        if (i % 4 == 0) p.push_back(p.front());
        if (i % 5 == 0) p.insert(p.begin() + 1, p[1]);
        polygons.push_back(p);
    }
    return polygons;
}

TEST(DirectCairoPixelsTest, DrawsWhatTheToolkitDraws) {
    ASSERT_TRUE(wxBitmap(4, 4).IsOk());
    {
        wxBitmap probe(4, 4);
        wxMemoryDC dc(probe);
        // Guards the comparisons below: if cairo could not be used here, both passes would take
        // the toolkit's way and agree without testing anything.
        ASSERT_TRUE(static_cast<bool>(DirectCairo(dc))) << "a memory context draws through cairo";
    }
    const std::vector<std::vector<wxPoint>> polygons = Polygons();
    // Odd widths are shifted half a pixel, even ones not; width 0 is one device pixel.
    for (const int width : {0, 1, 2, 3}) {
        // At alpha 200 the order and number of layers show: a stroke over a fill, or a spot
        // painted twice, gets another colour than a single coat. Opaque colours would hide such a
        // difference.
        for (const int alpha : {255, 200}) {
            SCOPED_TRACE("width " + std::to_string(width) + " alpha " + std::to_string(alpha));
            const wxColour pen(10, 40, 90, alpha), fill(200, 150, 60, alpha);
            EXPECT_EQ(DifferenceOfWays(wxSize(120, 120),
                                       [&](wxDC& dc) {
                                           DirectCairo cairo(dc);
                                           for (const auto& p : polygons) {
                                               if (cairo) {
                                                   cairo.Polygon(p.data(), p.size(), fill, pen, width);
                                                   continue;
                                               }
                                               dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
                                               dc.SetPen(wxPen(pen, width, wxPENSTYLE_SOLID));
                                               // The odd-even rule is named here, so the cairo call
                                               // has to leave the same holes where an outline
                                               // crosses itself.
                                               dc.DrawPolygon(static_cast<int>(p.size()), p.data(), 0, 0,
                                                              wxODDEVEN_RULE);
                                           }
                                       }),
                      0)
                << "polygons";
            EXPECT_EQ(DifferenceOfWays(wxSize(120, 120),
                                       [&](wxDC& dc) {
                                           DirectCairo cairo(dc);
                                           for (const auto& p : polygons) {
                                               if (cairo) {
                                                   cairo.Lines(p.data(), p.size(), pen, width);
                                                   // Drawn in the other colour so that it stands out
                                                   // from the polyline. For the polygons closed on
                                                   // their first point, front and back are the same, so
                                                   // this also compares a line of no length.
                                                   cairo.Line(p.front(), p.back(), fill, width);
                                                   continue;
                                               }
                                               dc.SetPen(wxPen(pen, width, wxPENSTYLE_SOLID));
                                               dc.DrawLines(static_cast<int>(p.size()), p.data());
                                               dc.SetPen(wxPen(fill, width, wxPENSTYLE_SOLID));
                                               dc.DrawLine(p.front(), p.back());
                                           }
                                       }),
                      0)
                << "polylines and lines";
        }
    }
}

// Every kind of track body, side boxes, rails, the boxes under labels and the
// outlines of the plan's other layers, selected, dimmed by a tunnel and plain, at the fitted view's
// scale, the opening view's and one where rails, texts and dots all show.
TEST(DirectCairoPixelsTest, APlanDrawsWhatTheToolkitDraws) {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    doc.baseboard = {{0, 0}, {2400, 0}, {2400, 1300}, {0, 1300}};
    const char* articles[] = {"24188", "24130", "24611", "24612", "24624", "24640", "24630",
                              "24771", "24977", "7263M", "74861", "24172", "24720"};
    // 39 is three rounds of the 13 articles, so each appears at three headings. The pieces stand
    // in a grid of eight columns and five rows.
    for (int i = 0; i < 39; ++i) {
        Piece piece;
        piece.id = doc.nextId++;
        piece.article = articles[i % 13];
        piece.x = 80.0 + 300.0 * (i % 8);
        piece.y = 100.0 + 240.0 * (i / 8);
        piece.heading = 37.0 * i;
        // The lookup is used without a check, so an article added to the list must be in the
        // catalog. The joints are sized to match its connectors.
        piece.joints.resize(GetTrackCatalog().Find(piece.article)->connectors.size());
        // True for i = 0, 14 and 28: one selected piece in each round, each time of a different
        // article.
        piece.selected = i % 13 == i / 13;
        doc.pieces.push_back(piece);
    }
    Piece flex;
    flex.id = doc.nextId++;
    flex.article = "24188";
    flex.x = 200;
    flex.y = 1200;
    flex.joints.resize(2);
    // A straight part followed by a curved one. The numbers of the curve agree with each other: an
    // arc of radius 300 over 30 degrees is 300 * pi / 6 = 157.08 long.
    flex.flex = {FlexSection{false, 120.0, 0.0, 0.0}, FlexSection{true, 157.08, 300.0, 30.0}};
    doc.pieces.push_back(flex);
    Tunnel tunnel;
    tunnel.id = doc.nextId++;
    // These eight pieces are the whole second row of the grid. Piece 14 is among them, so one
    // piece is both selected and covered.
    for (int i = 8; i < 16; ++i) tunnel.covers.push_back(doc.pieces[static_cast<size_t>(i)].id);
    doc.tunnels.push_back(tunnel);
    Shape shape;
    shape.id = doc.nextId++;
    shape.vertices = {{1300, 900}, {2000, 880}, {2050, 1250}, {1280, 1240}};
    shape.label = "Lake";
    doc.shapes.push_back(shape);
    for (int i = 0; i < 6; ++i) {
        Label label;
        label.id = doc.nextId++;
        label.text = "Siding " + std::to_string(i);
        label.x = 150.0 + 370.0 * i;
        label.y = 180.0 + 90.0 * i;
        label.selected = i == 2;
        doc.labels.push_back(label);
    }
    Measurement tape;
    tape.id = doc.nextId++;
    tape.x1 = 100;
    tape.y1 = 1280;
    tape.x2 = 2300;
    tape.y2 = 1100;
    doc.measurements.push_back(tape);
    GradeRun run;
    // The anchor is the id of an existing piece, so this has to follow the loop that places them.
    run.anchor = doc.pieces.front().id;
    run.deg = 1.5;
    doc.gradeRuns.push_back(run);

    const wxSize size(700, 420);
    // At 0.05 the 2400 wide board is only 120 pixels across; at 1.0 it is far wider than the 700
    // pixel picture, so pieces are also cut off or left out at the edges.
    for (const double scale : {0.05, 0.28, 0.4, 1.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const ViewTransform view{scale, 10.5, 12.0};
        // New for each scale but shared by the two passes, so the second pass also meets anything
        // the renderer kept from the first.
        PlanRenderer renderer;
        EXPECT_EQ(DifferenceOfWays(size, [&](wxDC& dc) { renderer.DrawLayoutPlan(dc, doc, view, size); }), 0);
    }
}

}  // namespace
