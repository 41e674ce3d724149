#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "model/LayoutDocument.h"
#include "render2d/PlanPrimitives.h"
#include "render2d/PlanRenderer.h"
#include "RenderTestSupport.h"
#include "support/WxAssertFailure.h"

namespace {

// GoogleTest builds a fresh fixture for each test, so recorded calls, document settings and the
// renderer's document pointer never carry over between tests. Within one test they do persist,
// which is why loops set or clear them per case.
class TrackPieceDrawingTest : public testing::Test {
protected:
    // Draws a stand-in piece of the article at the origin, heading 0.
    void Draw(const std::string& article, double scale = 1.0, bool selected = false, bool labels = false,
              bool dimmed = false) {
        Piece piece = StandInPiece(CatalogArticle(article));
        DrawPiece(piece, CatalogArticle(article), scale, selected, labels, dimmed);
    }
    void DrawPiece(const Piece& piece, const CatalogEntry& entry, double scale = 1.0, bool selected = false,
                   bool labels = false, bool dimmed = false) {
        // The view offset is zero, so a device coordinate is the plan coordinate times the scale.
        // Expected points can then be worked out by hand, and a shift comes only from the piece's
        // own pose.
        renderer.DrawTrackPiece(dc, piece, entry, ViewTransform{scale, 0, 0}, selected, labels, dimmed);
    }
    std::vector<RecordedCall> Polygons() const { return dc.CallsOf("Polygon"); }

    RecordingDC dc;
    PlanRenderer renderer;
    LayoutDocument doc;
};

TEST_F(TrackPieceDrawingTest, BodyIsOneFilledBandInTheStateColours) {
    struct Case {
        bool selected;
        bool dimmed;
        Rgb fill;
        Rgb outline;
    };
    // The last case sets both flags: selection wins over dimming, so a selected piece keeps its
    // full colours even when dimmed.
    for (const Case& c : {Case{false, false, TrackFillDefault, TrackOutline},
                          Case{true, false, TrackFillSelected, SelectionBlue},
                          Case{false, true, Rgb{216, 216, 214}, Rgb{180, 180, 178}},
                          Case{true, true, TrackFillSelected, SelectionBlue}}) {
        dc.ClearCalls();
        Draw("24188", 1.0, c.selected, false, c.dimmed);
        const auto polygons = Polygons();
        ASSERT_EQ(polygons.size(), 1u);
        const RecordedCall& p = polygons[0];
        EXPECT_EQ(p.points.size(), 4u);
        EXPECT_EQ(p.brushColour, Wx(c.fill));
        EXPECT_EQ(p.brushStyle, wxBRUSHSTYLE_SOLID);
        EXPECT_EQ(p.penColour, Wx(c.outline));
        EXPECT_EQ(p.penWidth, 1);
        EXPECT_EQ(p.penStyle, wxPENSTYLE_SOLID);
        EXPECT_EQ(p.fillMode, wxODDEVEN_RULE);
    }
}

TEST_F(TrackPieceDrawingTest, LevelTrackColourNeedsTheDocument) {
    Level level;
    level.id = 3;
    level.trackcolor = true;
    level.r = 200;
    level.g = 10;
    level.b = 10;
    doc.levels = {level};
    Piece piece = StandInPiece(CatalogArticle("24188"));
    piece.level = 3;
    // The same piece is drawn twice without clearing the calls. The first drawing has no document,
    // so level 3 can't be looked up and the default fill is used; the second finds the level and
    // takes its colour. Polygon 0 and polygon 1 are therefore the before and after.
    DrawPiece(piece, CatalogArticle("24188"));
    renderer.document = &doc;
    DrawPiece(piece, CatalogArticle("24188"));
    const auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].brushColour, Wx(TrackFillDefault));
    EXPECT_EQ(polygons[1].brushColour, wxColour(200, 10, 10));
}

TEST_F(TrackPieceDrawingTest, SecondRoutesUseShadesOfTheRampColour) {
    Piece piece = StandInPiece(CatalogArticle("24611"));
    piece.z = 120;
    DrawPiece(piece, CatalogArticle("24611"));
    const auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 2u);
    // The height of 120 gives the first route the ramp colour. The second route's fill is 15 lower
    // per channel, 180 to 165 and 110 to 95, and its outline is 60 below the first fill, giving
    // 120 and 50. Blue stays at 0 instead of going negative.
    EXPECT_EQ(polygons[0].brushColour, wxColour(180, 110, 0));
    EXPECT_EQ(polygons[1].brushColour, wxColour(165, 95, 0));
    EXPECT_EQ(polygons[1].penColour, wxColour(120, 50, 0));
}

TEST_F(TrackPieceDrawingTest, DoubleSlipCurvesAreSoftAndOutlinedByLines) {
    Draw("24624");
    const auto& calls = dc.Calls();
    std::vector<std::string> ops;
    for (const RecordedCall& c : calls) ops.push_back(c.op);
    // Two bands come first, then two soft curve fills, and the line work last so that the fills
    // can't cover it. This comparison must stop the test on a mismatch, because the checks below
    // index the calls by position.
    const std::vector<std::string> expected = {"Polygon", "Polygon", "Polygon", "Polygon", "Lines",
                                               "Lines",   "Line",    "Line",    "Line",    "Line"};
    ASSERT_EQ(ops, expected);
    EXPECT_EQ(calls[0].brushColour, Wx(TrackFillDefault));
    EXPECT_EQ(calls[1].brushColour, wxColour(202, 202, 201));
    const wxColour light(220, 220, 223);
    // The curve fills use one colour for pen and brush and a pen width of 0, so they show no
    // outline of their own. Their edges come from the separate line calls that follow.
    for (int i : {2, 3}) {
        EXPECT_EQ(calls[i].brushColour, light);
        EXPECT_EQ(calls[i].penColour, light);
        EXPECT_EQ(calls[i].penWidth, 0);
    }
    for (size_t i = 4; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].penColour, Wx(TrackOutline));
        EXPECT_EQ(calls[i].penWidth, 1);
    }
    // A curved edge is sampled in 16 steps, which takes 17 points including both ends.
    EXPECT_EQ(calls[4].points.size(), 17u);
}

TEST_F(TrackPieceDrawingTest, CircuitAndUncouplerMarks) {
    struct Case {
        const char* article;
        std::vector<wxPoint> corners;
    };
    // Centred 47.1 mm along the 94.2 mm piece, 16 x 8 and 32 x 8 mm.
    for (const Case& c : {Case{"24994", {{55, 4}, {55, -4}, {39, -4}, {39, 4}}},
                          Case{"24997", {{63, 4}, {63, -4}, {31, -4}, {31, 4}}}}) {
        dc.ClearCalls();
        Draw(c.article);
        const auto polygons = Polygons();
        ASSERT_EQ(polygons.size(), 2u) << c.article;
        // Corner order matters, since the whole point list is compared. For the first article the
        // far edge is 47.1 + 8 = 55.1, cut to 55, and the near edge 47.1 - 8 = 39.1, cut to 39.
        // The longer mark reaches 16 mm each way, giving 63 and 31.
        EXPECT_EQ(polygons[1].points, c.corners) << c.article;
        EXPECT_EQ(polygons[1].penColour, wxColour(60, 60, 160));
        EXPECT_EQ(polygons[1].penWidth, 1);
        EXPECT_EQ(polygons[1].brushColour, wxColour(100, 120, 220));
    }
}

TEST_F(TrackPieceDrawingTest, CircuitCurveMarkIsAxisParallelAndGrowsWithTheZoom) {
    // The mark sits at the middle of the arc, so half the curve's 15 degree sweep is used. A curve
    // leaving the origin at heading 0 has that point at radius * sin(half) along and radius * (1 -
    // cos(half)) aside.
    const double half = 7.5 * std::numbers::pi / 180;
    struct Case {
        double scale;
        int hx;
        int hy;
    };
    // The half sizes are 8 and 4 pixels times the scale, but not below 3 and 2. At 0.2 the plain
    // product would be 1.6 by 0.8, so the minimum applies. At 1.0 the middle is cut to (57, 3),
    // which gives a rectangle at (49, -1) of 16 by 8.
    for (const Case& c : {Case{0.2, 3, 2}, Case{1.0, 8, 4}, Case{2.0, 16, 8}}) {
        dc.ClearCalls();
        Draw("24294", c.scale);
        const auto rects = dc.CallsOf("Rectangle");
        ASSERT_EQ(rects.size(), 1u);
        const int mx = static_cast<int>(437.5 * std::sin(half) * c.scale);
        const int my = static_cast<int>(437.5 * (1 - std::cos(half)) * c.scale);
        EXPECT_EQ(rects[0].rect, wxRect(mx - c.hx, my - c.hy, 2 * c.hx, 2 * c.hy)) << c.scale;
        EXPECT_EQ(rects[0].penColour, wxColour(60, 60, 160));
    }
}

TEST_F(TrackPieceDrawingTest, BumperEndBar) {
    struct Case {
        double scale;
        int width;
    };
    // The bar's length follows the zoom, while its pen is 4 pixels times the scale with a minimum
    // of 4. At 0.4 the product 1.6 is raised to 4; at 2.5 it gives 10.
    for (const Case& c : {Case{0.4, 4}, Case{1.0, 4}, Case{2.5, 10}}) {
        dc.ClearCalls();
        Draw("24977", c.scale);
        const auto lines = dc.CallsOf("Line");
        ASSERT_EQ(lines.size(), 1u);
        const int x = static_cast<int>(48.3 * c.scale);
        const int y = static_cast<int>(8 * c.scale);
        EXPECT_EQ(lines[0].points, (std::vector<wxPoint>{{x, y}, {x, -y}}));
        EXPECT_EQ(lines[0].penColour, wxColour(40, 40, 40));
        EXPECT_EQ(lines[0].penWidth, c.width) << c.scale;
    }
}

TEST_F(TrackPieceDrawingTest, BridgeArches) {
    Draw("74636");
    auto arcs = dc.CallsOf("EllipticArc");
    ASSERT_EQ(arcs.size(), 1u);
    // On a straight the arch spans the full 360 mm, and its box is a quarter of that in height,
    // centred on the track: 45 above and 45 below. The angles pick one half of the ellipse.
    EXPECT_EQ(arcs[0].rect, wxRect(0, -45, 360, 90));
    EXPECT_EQ(arcs[0].startAngle, 180.0);
    EXPECT_EQ(arcs[0].endAngle, 360.0);
    EXPECT_EQ(arcs[0].penColour, wxColour(80, 100, 130, 180));
    EXPECT_EQ(arcs[0].penWidth, 1);
    EXPECT_EQ(arcs[0].brushStyle, wxBRUSHSTYLE_TRANSPARENT);

    dc.ClearCalls();
    Draw("74613", 2.0);
    arcs = dc.CallsOf("EllipticArc");
    ASSERT_EQ(arcs.size(), 1u);
    const double half = 15 * std::numbers::pi / 180;
    const int mx = static_cast<int>(360 * std::sin(half) * 2), my = static_cast<int>(360 * (1 - std::cos(half)) * 2);
    const int k = static_cast<int>(360 * 0.22 * 2);
    // On a curve the box is centred on the arc's middle, here (186, 24). With k = 158 it starts at
    // (28, -28) and measures 316 by 105. The height is 2 * k divided by 3 in whole numbers, which
    // is not the same as twice k / 3: that would give 104.
    EXPECT_EQ(arcs[0].rect, wxRect(mx - k, my - k / 3, 2 * k, 2 * k / 3));
    EXPECT_EQ(arcs[0].startAngle, 90.0);
    EXPECT_EQ(arcs[0].endAngle, 270.0);
    EXPECT_EQ(arcs[0].penColour, wxColour(80, 100, 130, 200));
    EXPECT_EQ(arcs[0].penWidth, 3);

    // A plain straight has no arch.
    dc.ClearCalls();
    Draw("24188");
    EXPECT_EQ(Count(dc, "EllipticArc"), 0u);
}

TEST_F(TrackPieceDrawingTest, Turntable) {
    const CatalogEntry& e = CatalogArticle("74861");
    Piece piece = StandInPiece(e, Pose{100, 100, 0});
    // A nonzero target marks a connector as joined. Two of the 30 are joined, so two tracks are
    // expected to leave the pit.
    piece.joints[0].target = 9;
    piece.joints[5].target = 10;
    DrawPiece(piece, e);
    const auto ellipses = dc.CallsOf("Ellipse");
    // Rim and pit circle come first, then one small dot per connector on the pit's edge. Connector
    // dots are a separate set that needs the labels flag, which is off here.
    ASSERT_EQ(ellipses.size(), 2u + 30u);
    EXPECT_EQ(ellipses[0].CircleCentre(), wxPoint(100, 100));
    EXPECT_EQ(ellipses[0].CircleRadius(), 189);
    EXPECT_EQ(ellipses[0].brushColour, wxColour(220, 215, 210));
    EXPECT_EQ(ellipses[0].penColour, Wx(TrackOutline));
    EXPECT_EQ(ellipses[1].CircleRadius(), 139);
    EXPECT_EQ(ellipses[1].brushColour, Wx(TrackFillDefault));
    for (size_t i = 2; i < ellipses.size(); ++i) {
        EXPECT_EQ(ellipses[i].CircleRadius(), 3);
        EXPECT_EQ(ellipses[i].brushColour, wxColour(160, 140, 100));
        EXPECT_EQ(ellipses[i].penStyle, wxPENSTYLE_TRANSPARENT);
    }
    EXPECT_EQ(ellipses[2].CircleCentre(), wxPoint(239, 100));

    const auto lines = dc.CallsOf("Line");
    ASSERT_EQ(lines.size(), 3u);
    // The bridge spans the pit's diameter: 100 + 139 = 239 down to 100 - 139 = -39.
    EXPECT_EQ(lines[0].points, (std::vector<wxPoint>{{239, 100}, {-39, 100}}));
    EXPECT_EQ(lines[0].penColour, wxColour(80, 60, 40));
    EXPECT_EQ(lines[0].penWidth, 3);
    // Tracks leaving the pit from the joined connectors 0 and 5 (60 degrees) to the rim.
    EXPECT_EQ(lines[1].points, (std::vector<wxPoint>{{239, 100}, {289, 100}}));
    // The end lies on the rim at 60 degrees, with cosine 0.5 and sine sqrt(0.75). That is 100 +
    // 94.5 and 100 + 163.7, cut to (194, 263).
    EXPECT_EQ(lines[2].points[1], wxPoint(static_cast<int>(100 + 189 * 0.5), static_cast<int>(100 + 189 * std::sqrt(0.75))));
    EXPECT_EQ(lines[1].penColour, wxColour(100, 80, 60));
    EXPECT_EQ(lines[1].penWidth, 2);

    dc.ClearCalls();
    DrawPiece(piece, e, 1.0, true);
    // Selection recolours the bridge and the pit, the first line and the second ellipse.
    EXPECT_EQ(dc.CallsOf("Line")[0].penColour, Wx(SelectionBlue));
    EXPECT_EQ(dc.CallsOf("Ellipse")[1].brushColour, Wx(TrackFillSelected));
}

TEST_F(TrackPieceDrawingTest, FlexPieceBandFollowsItsPath) {
    CatalogEntry flex;
    flex.article = "flex";
    // The catalog length is deliberately unlike the 200 mm path below, so a band, label or dot
    // that used it would land in the wrong place.
    flex.length = 900;
    flex.connectors = {{0, 0, 180, 0}, {900, 0, 0, 1}};
    Piece piece = StandInPiece(flex, Pose{10, 20, 0});
    piece.flex = {FlexSection{false, 100, 0, 0}, FlexSection{false, 100, 0, 0}};
    DrawPiece(piece, flex, 1.0, false, true);
    auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u);
    // Left points (10, 38.7), (110, 38.7), (210, 38.7), then right points back.
    const std::vector<wxPoint> expected = {{10, 38}, {110, 38}, {210, 38}, {210, 1}, {110, 1}, {10, 1}};
    // The band reaches 18.7 mm to either side of the path at y = 20, so the edges are 38.7 and
    // 1.3, cut to 38 and 1. The second edge runs backwards to close the outline without crossing
    // itself.
    EXPECT_EQ(polygons[0].points, expected);
    const auto texts = dc.CallsOf("Text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, wxString("flex  200 mm"));
    // Centred on the middle sample (110, 20): 12 characters of 5 px, 12 px high.
    EXPECT_EQ(texts[0].points[0], wxPoint(110 - 30, 20 - 6));
    // Connector 1 at the end of the path, not at the catalog's 900 mm.
    const auto dots = dc.CallsOf("Ellipse");
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[1].CircleCentre(), wxPoint(210, 20));

    // An arc section: two edges of 1 + 16 samples.
    dc.ClearCalls();
    // The section's length agrees with its radius and angle: 360 * 30 * pi / 180 = 188.4956.
    piece.flex = {FlexSection{true, 188.4956, 360, 30}};
    DrawPiece(piece, flex);
    polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points.size(), 34u);
}

TEST_F(TrackPieceDrawingTest, WhatAppearsAtWhichScale) {
    struct Case {
        double scale;
        size_t railLines;
        size_t texts;
        size_t dots;
    };
    doc.showRails = true;
    renderer.document = &doc;
    // The scales sit on both sides of two thresholds: rails appear from 0.15 on, the article
    // number and the connector dots from 0.2 on. The limits themselves count as visible.
    for (const Case& c : {Case{0.14, 0, 0, 0}, Case{0.15, 2, 0, 0}, Case{0.19, 2, 0, 0}, Case{0.2, 2, 1, 2},
                          Case{1.0, 2, 1, 2}}) {
        dc.ClearCalls();
        Draw("24188", c.scale, false, true);
        EXPECT_EQ(WithPen(dc.CallsOf("Line"), Wx(RailLine)).size(), c.railLines) << c.scale;
        EXPECT_EQ(Count(dc, "Text"), c.texts) << c.scale;
        EXPECT_EQ(Count(dc, "Ellipse"), c.dots) << c.scale;
    }
}

TEST_F(TrackPieceDrawingTest, RailsNeedTheDocumentFlagAndAnUndimmedPiece) {
    struct Case {
        bool withDocument;
        bool showRails;
        bool dimmed;
        size_t lines;
    };
    // The first case has everything rails need; each later one takes away a single condition and
    // must leave no line at all. Plain lines can be counted here because this piece draws no
    // others.
    for (const Case& c : {Case{true, true, false, 2}, Case{false, true, false, 0}, Case{true, false, false, 0},
                          Case{true, true, true, 0}}) {
        dc.ClearCalls();
        doc.showRails = c.showRails;
        renderer.document = c.withDocument ? &doc : nullptr;
        Draw("24188", 1.0, false, false, c.dimmed);
        EXPECT_EQ(Count(dc, "Line"), c.lines);
    }
}

TEST_F(TrackPieceDrawingTest, ArticleNumberFontColourAndPlace) {
    struct Case {
        double scale;
        bool selected;
        int pointSize;
        wxColour colour;
    };
    // The point size is 9 times the scale with a minimum of 6: at 0.2 the product 1.8 is raised to
    // 6, at 2.0 it is 18.
    for (const Case& c : {Case{0.2, false, 6, wxColour(50, 50, 50)}, Case{1.0, false, 9, wxColour(50, 50, 50)},
                          Case{2.0, true, 18, Wx(SelectionBlue)}}) {
        dc.ClearCalls();
        Draw("24188", c.scale, c.selected, true);
        const auto texts = dc.CallsOf("Text");
        ASSERT_EQ(texts.size(), 1u);
        const RecordedCall& t = texts[0];
        EXPECT_EQ(t.text, wxString("24188"));
        EXPECT_EQ(t.fontPointSize, c.pointSize);
        EXPECT_EQ(t.fontWeight, wxFONTWEIGHT_BOLD);
        EXPECT_EQ(t.textForeground, c.colour);
        EXPECT_EQ(t.backgroundMode, wxBRUSHSTYLE_TRANSPARENT);
        // Text extents are 3/5 of the point size per character and 4/3 of it in height, in whole
        // numbers. At 9 points five characters are 25 wide and 12 high, so the text centred on x =
        // 94 starts at (82, -6).
        const int tw = 5 * std::max(1, c.pointSize * 3 / 5), th = c.pointSize * 4 / 3;
        const int px = static_cast<int>(94.15 * c.scale);
        EXPECT_EQ(t.points[0], wxPoint(px - tw / 2, -(th / 2))) << c.scale;
    }

    // A curve is labelled at its arc's middle; a left curve on its own side.
    for (const double angle : {30.0, -30.0}) {
        dc.ClearCalls();
        CatalogEntry curve = CatalogArticle("24130");
        curve.angle = angle;
        DrawPiece(StandInPiece(curve), curve, 1.0, false, true);
        const auto texts = dc.CallsOf("Text");
        ASSERT_EQ(texts.size(), 1u);
        // The angle from the curve's centre to the arc's middle is 15 degrees short of the
        // perpendicular, half of the 30 degree sweep. The centre lies at y = 360 or -360 depending
        // on the sign, which puts the anchor at (93, 12) or (93, -12).
        const double phi = (angle > 0 ? -75.0 : 75.0) * std::numbers::pi / 180;
        const double s = angle > 0 ? 1.0 : -1.0;
        const wxPoint anchor(static_cast<int>(360 * std::cos(phi)), static_cast<int>(360 * std::sin(phi) + s * 360));
        EXPECT_EQ(texts[0].points[0], wxPoint(anchor.x - 12, anchor.y - 6)) << angle;
    }
}

TEST_F(TrackPieceDrawingTest, ArticleFontKeepsTheContextsFamily) {
    // The context starts with a size the label never uses and a family that is easy to recognise.
    // Size and weight must be replaced while the family survives both drawings.
    dc.SetFont(wxFont(wxFontInfo(13).Family(wxFONTFAMILY_TELETYPE)));
    Draw("24188", 1.0, false, true);
    Draw("24188", 3.0, false, true);
    const auto texts = dc.CallsOf("Text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].fontPointSize, 9);
    EXPECT_EQ(texts[1].fontPointSize, 27);
    EXPECT_EQ(dc.GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
    EXPECT_EQ(dc.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(TrackPieceDrawingTest, ConnectorDots) {
    struct Case {
        double scale;
        int radius;
    };
    const CatalogEntry& e = CatalogArticle("24188");
    Piece piece = StandInPiece(e);
    piece.joints[1].target = 5;
    // The radius is 2.5 times the scale with a minimum of 3: 2.5 becomes 3 at scale 1.0, and 4.0
    // gives 10. A radius of 0 in this table means that no dots are drawn, below scale 0.2.
    for (const Case& c : {Case{0.19, 0}, Case{0.2, 3}, Case{1.0, 3}, Case{4.0, 10}, Case{10.0, 25}}) {
        dc.ClearCalls();
        DrawConnectorDots(renderer, dc, piece, e, ViewTransform{c.scale, 0, 0});
        const auto dots = dc.CallsOf("Ellipse");
        if (c.radius == 0) {
            EXPECT_TRUE(dots.empty());
            continue;
        }
        ASSERT_EQ(dots.size(), 2u);
        for (const auto& d : dots) EXPECT_EQ(d.CircleRadius(), c.radius) << c.scale;
        EXPECT_EQ(dots[0].brushColour, Wx(FreeConnectorDot));
        EXPECT_EQ(dots[1].brushColour, Wx(JoinedConnectorDot));
        EXPECT_EQ(dots[0].penColour, Wx(FreeConnectorDot).ChangeLightness(70));
        EXPECT_EQ(dots[1].penColour, Wx(JoinedConnectorDot).ChangeLightness(70));
        EXPECT_EQ(dots[0].penWidth, 1);
        EXPECT_EQ(dots[1].CircleCentre(), wxPoint(static_cast<int>(188.3 * c.scale), 0));
    }
}

TEST_F(TrackPieceDrawingTest, ConnectorBandAndFillPolygonPrimitives) {
    const CatalogEntry& crossing = CatalogArticle("24640");
    const Piece piece = StandInPiece(crossing, Pose{0, 100, 0});
    ConnectorBand(dc, piece, crossing, ViewTransform{}, 0, 1, 10, Rgb{1, 2, 3}, Rgb{4, 5, 6}, 2);
    auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u);
    // The width argument is half the band: 10 to each side of y = 100 gives 110 and 90. The length
    // of 188 is the distance between connectors 0 and 1.
    EXPECT_EQ(polygons[0].points, (std::vector<wxPoint>{{0, 110}, {188, 110}, {188, 90}, {0, 90}}));
    EXPECT_EQ(polygons[0].brushColour, wxColour(1, 2, 3));
    EXPECT_EQ(polygons[0].penColour, wxColour(4, 5, 6));
    EXPECT_EQ(polygons[0].penWidth, 2);

    // A missing connector, two connectors on one spot, or fewer than three points draw nothing.
    dc.ClearCalls();
    ConnectorBand(dc, piece, crossing, ViewTransform{}, 0, 4, 10, Rgb{}, Rgb{}, 1);
    // Using the same connector twice leaves no direction from which to work out the band's sides.
    ConnectorBand(dc, piece, crossing, ViewTransform{}, 2, 2, 10, Rgb{}, Rgb{}, 1);
    FillPolygon(dc, {{0, 0}, {10, 10}}, Rgb{}, Rgb{}, 1);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(TrackPieceDrawingTest, SideBoxesAfterTheBodyInTheirGreys) {
    struct Case {
        bool selected;
        bool dimmed;
        wxColour brush;
        wxColour pen;
    };
    // As with the track body, selection overrides dimming: the last case expects the normal greys
    // although the piece is dimmed.
    for (const Case& c : {Case{false, false, wxColour(120, 120, 128), wxColour(70, 70, 78)},
                          Case{false, true, wxColour(180, 180, 184), wxColour(150, 150, 154)},
                          Case{true, true, wxColour(120, 120, 128), wxColour(70, 70, 78)}}) {
        dc.ClearCalls();
        Draw("2262", 1.0, c.selected, false, c.dimmed);
        const auto polygons = Polygons();
        ASSERT_EQ(polygons.size(), 3u);
        EXPECT_EQ(polygons[2].brushColour, c.brush);
        EXPECT_EQ(polygons[2].penColour, c.pen);
        EXPECT_EQ(polygons[2].penWidth, 1);
        // 8.445 .. 92.895 along, 19.7 .. 31.7 beside.
        EXPECT_EQ(polygons[2].points, (std::vector<wxPoint>{{8, 19}, {92, 19}, {92, 31}, {8, 31}}));
    }
}

TEST_F(TrackPieceDrawingTest, DrawingOrderIsBodySideBoxesRailsTextDots) {
    doc.showRails = true;
    renderer.document = &doc;
    Draw("2297", 1.0, false, true);
    std::vector<std::string> ops;
    for (const RecordedCall& c : dc.Calls()) ops.push_back(c.op);
    // Later calls paint over earlier ones, so text and dots must stay last to remain readable. The
    // document is set because the two rail lines would otherwise be missing.
    const std::vector<std::string> expected = {"Polygon", "Polygon", "Polygon", "Line",
                                               "Line",    "Text",    "Ellipse", "Ellipse"};
    EXPECT_EQ(ops, expected);
}

TEST_F(TrackPieceDrawingTest, PaletteIconCallDrawsOnlyTheBody) {
    // As the palette calls it: a stand-in piece, no document, every flag off.
    const TrackCatalog& catalog = GetTrackCatalog();
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry& e = *catalog.At(i);
        dc.ClearCalls();
        DrawPiece(StandInPiece(e), e);
        EXPECT_FALSE(dc.Calls().empty()) << e.article;
        EXPECT_EQ(Count(dc, "Text"), 0u) << e.article;
        EXPECT_TRUE(WithPen(dc.Calls(), Wx(RailLine)).empty()) << e.article;
        // Dots are recognised by their outline colour instead of by counting ellipses, since a
        // turntable draws ellipses as part of its body.
        EXPECT_TRUE(WithPen(dc.Calls(), Wx(FreeConnectorDot).ChangeLightness(70)).empty()) << e.article;
        const auto polygons = Polygons();
        // A turntable's body is made of circles, so the polygon checks don't apply to it.
        if (e.kind == kTurntable) continue;
        ASSERT_FALSE(polygons.empty()) << e.article;
        EXPECT_EQ(polygons[0].penColour, Wx(TrackOutline)) << e.article;
    }
}

TEST_F(TrackPieceDrawingTest, EveryCatalogEntryDrawsWithEverythingOn) {
    doc.showRails = true;
    renderer.document = &doc;
    const TrackCatalog& catalog = GetTrackCatalog();
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry& e = *catalog.At(i);
        dc.ClearCalls();
        DrawPiece(StandInPiece(e, Pose{500, 400, 33}), e, 1.0, false, true);
        EXPECT_EQ(Count(dc, "Text"), 1u) << e.article;
        // An ordinary piece has one dot per connector. A turntable adds its two large circles and
        // a pit dot per connector, so 30 connectors make 2 * 30 + 2 = 62 ellipses.
        EXPECT_EQ(Count(dc, "Ellipse"), static_cast<size_t>(e.ConnectorCount()) * (e.kind == kTurntable ? 2 : 1) +
                                            (e.kind == kTurntable ? 2 : 0))
            << e.article;
        if (e.kind != kTurntable) {
            EXPECT_FALSE(WithPen(dc.Calls(), Wx(RailLine)).empty()) << e.article;
        }
    }
}

}  // namespace
