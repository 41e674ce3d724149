/*
 * Checks how scenery items are turned into drawing calls: geometry, pens and brushes, the point
 * count of ellipses, text, the selected look, the placement ghost and the skipping of items
 * outside the picture. Most tests build an entry with a single primitive, pass it through the
 * fixture's Draw and inspect what the RecordingDC holds. Items are centred on their pose, so
 * primitive coordinates, which count from a footprint corner, are first shifted by half the
 * footprint, then stretched, turned and scaled. The last test compares the item drawn alone with
 * the whole plan drawn by the same renderer.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "catalog/SceneryCatalog.h"
#include "model/LayoutDocument.h"
#include "render2d/PlanRenderer.h"
#include "RenderTestSupport.h"

namespace {

// A hand-made entry of one primitive on a 100 x 50 mm footprint.
SceneryCatalogEntry OnePrimitive(SceneryPrimitive primitive) {
    // The footprint size matters even for tiny primitives, since its centre (50, 25) is the point
    // that lands on the pose.
    SceneryCatalogEntry e;
    e.id = "test";
    e.width = 100;
    e.depth = 50;
    e.primitives = {std::move(primitive)};
    return e;
}

// Text takes its size from h and sits at (50, 25), the centre of the footprint made by
// OnePrimitive, so neither heading nor stretch moves the anchor off the pose.
SceneryPrimitive TextPrimitive(double size) {
    SceneryPrimitive p;
    p.kind = kPrimitiveText;
    p.fill = Rgba8{20, 30, 40, 255};
    p.x = 50;
    p.y = 25;
    p.h = size;
    p.text = "Stop";
    return p;
}

// Recorder and renderer are made anew for each test but shared by the draws within one, which is
// why Draw empties the recorder first.
class SceneryDrawingTest : public testing::Test {
protected:
    void Draw(const SceneryCatalogEntry& e, const Pose& pose, double scale, bool selected = false, double sx = 1,
              double sy = 1) {
        // Without this, calls of an earlier draw would be counted again and the size checks in the
        // loops would fail from the second case on.
        dc.ClearCalls();
        renderer.DrawSceneryItem(dc, e, pose, ViewTransform{scale, 0, 0}, selected, sx, sy);
    }

    RecordingDC dc;
    PlanRenderer renderer;
};

TEST_F(SceneryDrawingTest, RectangleCornersFollowScaleAndHeading) {
    const SceneryCatalogEntry e = OnePrimitive(MakeRectPrimitive(0, 0, 100, 50, PackRgba(1, 2, 3, 255), 0, 0));
    struct Case {
        Pose pose;
        double sx, sy;
        std::vector<wxPoint> corners;
    };
    // Upright, the first corner is (500 - 50, 500 - 25) = (450, 475). In the second case the
    // stretch comes before the turn: half sizes become 100 and 25, and corner (-100, -25) turned
    // by 90 degrees is (25, -100), giving (525, 400).
    for (const Case& c : {Case{{500, 500, 0}, 1, 1, {{450, 475}, {550, 475}, {550, 525}, {450, 525}}},
                          // Heading 90 and 2 x 1: twice as long along the turned x axis.
                          Case{{500, 500, 90}, 2, 1, {{525, 400}, {525, 600}, {475, 600}, {475, 400}}}}) {
        Draw(e, c.pose, 1.0, false, c.sx, c.sy);
        const auto polygons = dc.CallsOf("Polygon");
        ASSERT_EQ(polygons.size(), 1u);
        ASSERT_EQ(polygons[0].points.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            // One pixel of slack, because the sine and cosine of 90 degrees are not exact and a
            // value just under a whole number truncates to the one below.
            EXPECT_NEAR(polygons[0].points[i].x, c.corners[i].x, 1) << i;
            EXPECT_NEAR(polygons[0].points[i].y, c.corners[i].y, 1) << i;
        }
        EXPECT_EQ(polygons[0].brushColour, wxColour(1, 2, 3, 255));
        EXPECT_EQ(polygons[0].penStyle, wxPENSTYLE_TRANSPARENT);
        EXPECT_EQ(polygons[0].fillMode, wxODDEVEN_RULE);
    }
}

TEST_F(SceneryDrawingTest, PensAndBrushesFromThePrimitiveColours) {
    struct Case {
        SceneryPrimitive p;
        bool brush;  // solid brush expected
        bool pen;    // solid pen expected
        int width;
    };
    const uint32_t fill = PackRgba(10, 20, 30, 128), line = PackRgba(40, 50, 60, 200);
    // An outline needs both a colour and a width: line colour with width 0 and width 4 with colour
    // 0 both give no solid pen. A fill of 0 likewise gives no solid brush while the outline is
    // still drawn.
    for (const Case& c : {Case{MakeRectPrimitive(0, 0, 10, 10, fill, line, 3), true, true, 3},
                          Case{MakeRectPrimitive(0, 0, 10, 10, 0, line, 2), false, true, 2},
                          Case{MakeRectPrimitive(0, 0, 10, 10, fill, line, 0), true, false, 0},
                          Case{MakeRectPrimitive(0, 0, 10, 10, fill, 0, 4), true, false, 0},
                          Case{MakeOutlinePrimitive(0, 0, 10, 10, line, 2), false, true, 2},
                          Case{MakeEllipsePrimitive(0, 0, 10, 10, fill, line, 1), true, true, 1},
                          Case{MakePolygonPrimitive({{0, 0}, {5, 0}, {5, 5}}, fill, line, 1), true, true, 1}}) {
        Draw(OnePrimitive(c.p), Pose{200, 200, 0}, 1.0);
        const auto polygons = dc.CallsOf("Polygon");
        ASSERT_EQ(polygons.size(), 1u) << c.p.kind;
        const RecordedCall& d = polygons[0];
        EXPECT_EQ(d.brushStyle == wxBRUSHSTYLE_SOLID, c.brush) << c.p.kind;
        // Colour and width are compared only where a solid brush or pen is expected; for the other
        // cases the style alone counts.
        if (c.brush) {
            EXPECT_EQ(d.brushColour, wxColour(10, 20, 30, 128));
        }
        EXPECT_EQ(d.penStyle == wxPENSTYLE_SOLID, c.pen) << c.p.kind;
        if (c.pen) {
            EXPECT_EQ(d.penColour, wxColour(40, 50, 60, 200));
            EXPECT_EQ(d.penWidth, c.width);
        }
    }
    // A polygon without points draws nothing.
    Draw(OnePrimitive(MakePolygonPrimitive({}, fill, line, 1)), Pose{}, 1.0);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(SceneryDrawingTest, LineIsDrawnInItsFillOrElseItsLineColour) {
    SceneryPrimitive p = MakeLinePrimitive(0, 0, 100, 50, PackRgba(9, 8, 7, 255), 4);
    Draw(OnePrimitive(p), Pose{100, 100, 0}, 1.0);
    auto lines = dc.CallsOf("Line");
    ASSERT_EQ(lines.size(), 1u);
    // The line runs from corner to corner of the footprint: the centre (50, 25) lands on (100,
    // 100), so (0, 0) becomes (50, 75) and (100, 50) becomes (150, 125).
    EXPECT_EQ(lines[0].points, (std::vector<wxPoint>{{50, 75}, {150, 125}}));
    EXPECT_EQ(lines[0].penColour, wxColour(9, 8, 7, 255));
    EXPECT_EQ(lines[0].penWidth, 4);
    // With the fill cleared, the line colour takes over; both colours are never set together here.
    p.fill = Rgba8{};
    p.line = Rgba8{1, 1, 1, 255};
    Draw(OnePrimitive(p), Pose{100, 100, 0}, 1.0);
    lines = dc.CallsOf("Line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penColour, wxColour(1, 1, 1, 255));
}

TEST_F(SceneryDrawingTest, EllipsePointsFollowTheZoomWithinTwelveAndSixtyFour) {
    struct Case {
        double size;
        double scale;
        double sx;
        size_t points;
    };
    // 40 mm at 0.4 is 16 pixels and gets the lower bound of 12 points, 278 pixels get the upper
    // bound of 64, and 100 pixels give 50. The stretch of 5 or 0.1 leaves the count as it was, so
    // only size times zoom decides.
    for (const Case& c : {Case{40, 0.4, 1, 12}, Case{40, 0.4, 5, 12}, Case{278, 1.0, 1, 64}, Case{100, 1.0, 1, 50},
                          Case{100, 1.0, 0.1, 50}}) {
        Draw(OnePrimitive(MakeEllipsePrimitive(0, 0, c.size, c.size, PackRgba(1, 1, 1, 255), 0, 0)), Pose{}, c.scale,
             false, c.sx, 1);
        const auto polygons = dc.CallsOf("Polygon");
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0].points.size(), c.points) << c.size << " mm at " << c.scale;
    }
}

TEST_F(SceneryDrawingTest, TextSizeFollowsTheZoomNotTheItemScale) {
    struct Case {
        double scale;
        double sx;
        int points;
    };
    // 10 mm text at zoom 2 gives 20 points, with or without a stretch of 3. At zoom 0.5 it would
    // be 5 points, but 8 is expected, so small text stays readable.
    for (const Case& c : {Case{0.5, 1, 8}, Case{2.0, 1, 20}, Case{2.0, 3, 20}, Case{1.0, 1, 10}}) {
        Draw(OnePrimitive(TextPrimitive(10)), Pose{500, 500, 45}, c.scale, false, c.sx, c.sx);
        const auto texts = dc.CallsOf("Text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].fontPointSize, c.points) << c.scale;
        EXPECT_EQ(texts[0].fontWeight, wxFONTWEIGHT_BOLD);
        EXPECT_EQ(texts[0].textForeground, wxColour(20, 30, 40, 255));
        EXPECT_EQ(texts[0].backgroundMode, wxBRUSHSTYLE_TRANSPARENT);
        EXPECT_EQ(texts[0].text, "Stop");
    }
    // The anchor is the footprint's centre here: the text is centred on the pose.
    Draw(OnePrimitive(TextPrimitive(10)), Pose{500, 500, 45}, 1.0);
    // Kept as a copy, so it does not depend on how long the list returned by CallsOf lives.
    const RecordedCall t = dc.CallsOf("Text")[0];
    // The expected extent is 6 pixels per character and 13 in height: four characters are 24 wide,
    // half of that is 12, and 13 / 2 is 6 in integers. The text therefore starts at (488, 494).
    EXPECT_EQ(t.points[0], wxPoint(500 - 4 * 6 / 2, 500 - 13 / 2));
}

TEST_F(SceneryDrawingTest, SelectedPlatformIsTintedAndFramed) {
    const SceneryCatalogEntry* platform = GetSceneryCatalog().Find("platform");
    ASSERT_NE(platform, nullptr);
    Draw(*platform, Pose{300, 300, 0}, 1.0, true);
    const auto polygons = dc.CallsOf("Polygon");
    ASSERT_FALSE(polygons.empty());
    // The first polygon belongs to the item itself. Its untinted colour is the one checked in the
    // unselected draw below, so the pair shows that selection changes the fill.
    EXPECT_EQ(polygons.front().brushColour, wxColour(156, 170, 185, 255));
    const auto lines = dc.CallsOf("Line");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().penColour, wxColour(135, 149, 164, 80));
    // The selection frame is the last polygon, drawn over the item. It spans 230 by 60 pixels
    // around the pose (300, 300).
    const RecordedCall& frame = polygons.back();
    EXPECT_EQ(frame.penStyle, wxPENSTYLE_DOT);
    EXPECT_EQ(frame.penColour, wxColour(40, 100, 200));
    EXPECT_EQ(frame.brushStyle, wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_EQ(frame.points, (std::vector<wxPoint>{{185, 270}, {415, 270}, {415, 330}, {185, 330}}));

    // The same item drawn again without selection must show its own colour and end without a
    // dotted frame.
    Draw(*platform, Pose{300, 300, 0}, 1.0, false);
    EXPECT_EQ(dc.CallsOf("Polygon").front().brushColour, wxColour(180, 175, 170, 255));
    EXPECT_NE(dc.CallsOf("Polygon").back().penStyle, wxPENSTYLE_DOT);
}

TEST_F(SceneryDrawingTest, GhostIsTheUnscaledItemInAGreenDottedFootprint) {
    const SceneryCatalogEntry e = OnePrimitive(MakeRectPrimitive(0, 0, 100, 50, PackRgba(1, 2, 3, 255), 0, 0));
    // Called directly rather than through Draw; the recorder is still empty because the fixture is
    // new for this test.
    renderer.DrawSceneryGhost(dc, e, Pose{500, 500, 90}, ViewTransform{1.0, 0, 0});
    const auto polygons = dc.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].brushColour, wxColour(1, 2, 3, 255));
    EXPECT_EQ(polygons[1].penColour, wxColour(80, 150, 80));
    EXPECT_EQ(polygons[1].penStyle, wxPENSTYLE_DOT);
    EXPECT_EQ(polygons[1].brushStyle, wxBRUSHSTYLE_TRANSPARENT);
    // Footprint and item coincide: 100 mm along the turned x axis (now plan y).
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(polygons[1].points[i].x, polygons[0].points[i].x, 1);
        EXPECT_NEAR(polygons[1].points[i].y, polygons[0].points[i].y, 1);
    }
    // Corners 0 and 1 span the 100 mm width. At heading 90 that edge runs along plan y, so it is
    // the y values that differ by 100.
    EXPECT_NEAR(std::abs(polygons[1].points[0].y - polygons[1].points[1].y), 100, 1);
}

// The plan skips items outside the picture: whatever an item of any catalog
// entry draws, turned and stretched, must keep it from being skipped.
TEST_F(SceneryDrawingTest, PlanNeverSkipsAnItemThatWouldShow) {
    LayoutDocument doc;
    // Grid lines would add calls of their own and could pass for a drawn item in the count below.
    doc.showGrid = false;
    SceneryItem item;
    item.id = 1;
    item.x = 600;
    item.y = 500;
    item.heading = 30;
    item.scalex = 1.5;
    item.scaley = 0.75;
    const double scale = 2.0;
    for (const SceneryCatalogEntry& entry : GetSceneryCatalog()) {
        // The id must be set before the item goes into the document, because the list holds a
        // copy.
        item.item = entry.id;
        doc.sceneryItems = {item};
        // Draws the entry alone with the same pose, stretch and zoom as the plan uses, but without
        // an offset, to learn which pixels its calls name.
        Draw(entry, Pose{item.x, item.y, item.heading}, scale, false, item.scalex, item.scaley);
        // Collected into a list of its own, since the recorder is emptied inside the loop that
        // walks these points.
        std::vector<wxPoint> touched;
        for (const RecordedCall& c : dc.Calls()) touched.insert(touched.end(), c.points.begin(), c.points.end());
        // An entry that recorded no points would leave the loop below with nothing to test and
        // pass unnoticed.
        ASSERT_FALSE(touched.empty()) << entry.id;
        for (const wxPoint& q : touched) {
            // Only the one pixel q is in the picture.
            dc.ClearCalls();
            // An offset of minus q moves that pixel to (0, 0), the only one in a picture of 1 by
            // 1. This is the tightest picture in which the item still has a point.
            renderer.DrawLayoutPlan(dc, doc, ViewTransform{scale, -static_cast<double>(q.x), -static_cast<double>(q.y)},
                                    wxSize(1, 1));
            // A single call is not accepted as proof that the item was drawn. ASSERT stops at the
            // first miss, as one entry can name many points.
            ASSERT_GT(dc.Calls().size(), 1u) << entry.id << " at " << q.x << "," << q.y;
        }
    }
}

}  // namespace
