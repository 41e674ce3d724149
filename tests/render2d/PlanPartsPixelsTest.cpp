// Drawing part of a plan, and texts drawn past the toolkit's DrawText, against
// the whole drawing on a memory context: the pixels must be the same.

#include <cstring>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/affinematrix2d.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "model/LayoutDocument.h"
#include "render2d/PlanPrimitives.h"
#include "render2d/PlanRenderer.h"

namespace {

// How many pixels differ inside the rectangle.
int Differing(const wxImage& a, const wxImage& b, const wxRect& inside) {
    int count = 0;
    for (int y = inside.y; y < inside.GetBottom() + 1; ++y)
        for (int x = inside.x; x < inside.GetRight() + 1; ++x)
            if (std::memcmp(a.GetData() + 3 * (y * a.GetWidth() + x), b.GetData() + 3 * (y * b.GetWidth() + x), 3))
                ++count;
    return count;
}

// Drawn again on other pictures, in other colours, with other texts between
// and on a context that scales (whose text layouts differ) and back: a text's
// layout is kept from one drawing to the next.
TEST(PlanPartsPixelsTest, PlainTextDrawsWhatDrawTextDraws) {
    for (const bool solid : {false, true}) {
        for (const int points : {7, 11}) {
            for (int round = 0; round < 4; ++round) {
                SCOPED_TRACE(std::to_string(points) + (solid ? " solid" : " transparent") + " round " +
                             std::to_string(round));
                const wxSize size(240 + 10 * round, 80);
                wxBitmap a(size), b(size);
                for (wxBitmap* bitmap : {&a, &b}) {
                    wxMemoryDC dc(*bitmap);
                    dc.SetBackground(*wxWHITE_BRUSH);
                    dc.Clear();
                    if (round == 2) {
                        wxAffineMatrix2D turned;
                        turned.Rotate(0.35);
                        turned.Scale(1.3, 1.3);
                        ASSERT_TRUE(dc.SetTransformMatrix(turned));
                    }
                    dc.SetFont(wxFont(wxFontInfo(points).Family(wxFONTFAMILY_DEFAULT).Bold(round != 1)));
                    dc.SetTextForeground(wxColour(40, 80 + 60 * round, 200, round == 2 ? 180 : 255));
                    dc.SetTextBackground(wxColour(255, 255, 220, 200));
                    dc.SetBackgroundMode(solid ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
                    for (const char* text : {"Bahnhof Süd 1200 mm", "12'", "Bahnhof Süd 1200 mm"}) {
                        const wxString shown = wxString::FromUTF8(text);
                        const int y = text[0] == '1' ? 40 : 13 + 3 * round;
                        if (bitmap == &a)
                            dc.DrawText(shown, 7 + round, y);
                        else
                            DrawPlainText(dc, shown, 7 + round, y);
                    }
                }
                EXPECT_EQ(Differing(a.ConvertToImage(), b.ConvertToImage(), wxRect(size)), 0);
            }
        }
    }
}

// A plan of every kind of record drawn once whole and once only where an area
// reaches: inside the area both show the same pixels, and the records wholly
// outside it are not drawn at all.
TEST(PlanPartsPixelsTest, APartDrawsTheWholePlansPixelsInsideIt) {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    doc.baseboard = {{0, 0}, {1400, 0}, {1400, 800}, {0, 800}};
    for (int i = 0; i < 30; ++i) {
        Piece piece;
        piece.id = doc.nextId++;
        piece.article = i % 3 == 0 ? "24130" : "24188";
        piece.x = 40.0 + 190.0 * (i % 7);
        piece.y = 60.0 + 150.0 * (i / 7);
        piece.heading = 23.0 * i;
        piece.joints.resize(2);
        piece.selected = i % 5 == 0;
        doc.pieces.push_back(piece);
    }
    Shape shape;
    shape.id = doc.nextId++;
    shape.vertices = {{300, 500}, {900, 480}, {950, 760}, {280, 740}};
    shape.label = "Lake";
    doc.shapes.push_back(shape);
    Label label;
    label.id = doc.nextId++;
    label.text = "Goods yard";
    label.x = 600;
    label.y = 300;
    doc.labels.push_back(label);
    Measurement tape;
    tape.id = doc.nextId++;
    tape.x1 = 100;
    tape.y1 = 700;
    tape.x2 = 1300;
    tape.y2 = 650;
    doc.measurements.push_back(tape);
    SceneryItem item;
    item.id = doc.nextId++;
    item.item = "platform";
    item.x = 700;
    item.y = 420;
    doc.sceneryItems.push_back(item);

    const wxSize size(720, 420);
    const ViewTransform view{0.5, 10.5, 10.25};
    PlanRenderer renderer;
    wxBitmap whole(size), part(size);
    {
        wxMemoryDC dc(whole);
        renderer.DrawLayoutPlan(dc, doc, view, size);
    }
    PlanArea area = PlanArea::None(size);
    area.Add(wxRect(100, 60, 90, 40));
    area.Add(wxRect(300, 250, 150, 100));
    area.Add(wxRect(690, 0, 30, 420));
    {
        wxMemoryDC dc(part);
        renderer.DrawLayoutPlan(dc, doc, view, size, area);
    }
    const wxImage a = whole.ConvertToImage(), b = part.ConvertToImage();
    int drawnRects = 0;
    for (const wxRect& rect : area.Rects()) {
        EXPECT_EQ(Differing(a, b, rect), 0) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        ++drawnRects;
    }
    EXPECT_GE(drawnRects, 3);
    // Far from the area the part lacks the records the whole shows.
    EXPECT_GT(Differing(a, b, wxRect(450, 30, 200, 80)), 0);
}

}  // namespace
