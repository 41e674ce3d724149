/*
 * Checks the preview that PlanRenderer::DrawPieceGhost paints for a catalogue piece: its fills and
 * outlines, its connector dots, and the details it leaves out. Each test draws into a RecordingDC
 * and reads the recorded device calls back by operation name, in drawing order. The Ghost helper
 * puts the piece at the origin without panning, so that pixel values are millimetres times the
 * scale. Calls pile up in the recorder, so a test that draws more than once clears them in
 * between.
 */
#include <gtest/gtest.h>

#include "model/Snapping.h"
#include "render2d/PlanRenderer.h"
#include "RenderTestSupport.h"

namespace {

class PieceGhostTest : public testing::Test {
protected:
    void Ghost(const std::string& article, double scale = 1.0) {
        renderer.DrawPieceGhost(dc, CatalogArticle(article), Pose{0, 0, 0}, ViewTransform{scale, 0, 0});
    }

    RecordingDC dc;
    PlanRenderer renderer;
    const wxColour outline{80, 150, 80};
};

TEST_F(PieceGhostTest, TurnoutGhostHasTwoGreenBandsAndOrangeDots) {
    Ghost("24611", 0.4);
    const auto polygons = dc.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].brushColour, Wx(GhostFill));
    EXPECT_EQ(polygons[0].points.size(), 4u);
    EXPECT_EQ(polygons[1].brushColour, wxColour(185, 210, 190));
    for (const auto& p : polygons) {
        EXPECT_EQ(p.penColour, outline);
        EXPECT_EQ(p.penWidth, 1);
    }
    const auto dots = dc.CallsOf("Ellipse");
    ASSERT_EQ(dots.size(), 3u);
    for (const auto& d : dots) EXPECT_EQ(d.brushColour, Wx(FreeConnectorDot));

    // The same piece again, further zoomed out: at 0.4 px/mm it has its dots, at 0.15 they are
    // gone while both bands stay.
    dc.ClearCalls();
    Ghost("24611", 0.15);
    EXPECT_EQ(Count(dc, "Ellipse"), 0u);
    EXPECT_EQ(Count(dc, "Polygon"), 2u);
}

TEST_F(PieceGhostTest, DrawnAtThePoseSnappedOrFree) {
    const CatalogEntry& straight = CatalogArticle("24188");
    const CatalogEntry& turnout = CatalogArticle("24612");
    const ViewTransform view{0.5, 100, 100};
    Piece placed = StandInPiece(straight, Pose{200, 300, 30});
    // Connector 1 is the straight's far end. Taking the placed piece's own pose (200, 300) instead
    // would put the dot 94 pixels off at this scale.
    const ConnectorPose target = placed.ConnectorWorldPose(straight, 1);

    // Snapped: connector 0 of the ghost sits on the placed piece's open end.
    renderer.DrawPieceGhost(dc, turnout, PoseForConnector(turnout, 0, target), view);
    auto dots = dc.CallsOf("Ellipse");
    ASSERT_EQ(dots.size(), 3u);
    const wxPoint end = view.ToPixel({target.x, target.y});
    EXPECT_LE(std::abs(dots[0].CircleCentre().x - end.x), 1);
    EXPECT_LE(std::abs(dots[0].CircleCentre().y - end.y), 1);

    // Free: wherever the pointer put it.
    dc.ClearCalls();
    renderer.DrawPieceGhost(dc, turnout, Pose{-40, 20, 90}, view);
    dots = dc.CallsOf("Ellipse");
    ASSERT_EQ(dots.size(), 3u);
    // Connector 0 is the pose itself: -40 * 0.5 + 100 = 80 and 20 * 0.5 + 100 = 110. Heading 90
    // points to larger y, so connector 1 lies 188.3 mm further down: 208.3 * 0.5 + 100 = 204.15.
    EXPECT_EQ(dots[0].CircleCentre(), wxPoint(80, 110));
    EXPECT_EQ(dots[1].CircleCentre(), wxPoint(80, 204));
}

TEST_F(PieceGhostTest, WhichKindsShowConnectorDots) {
    struct Case {
        const char* article;
        size_t dots;
    };
    // At 0.4 px/mm the first test does see dots, so a zero here comes from the kind of piece and
    // not from the zoom.
    for (const Case& c : {Case{"24188", 0}, Case{"24130", 0}, Case{"24977", 0}, Case{"24671", 3}, Case{"24624", 4},
                          Case{"24640", 4}, Case{"2269", 3}, Case{"24630", 4}}) {
        dc.ClearCalls();
        Ghost(c.article, 0.4);
        EXPECT_EQ(Count(dc, "Ellipse"), c.dots) << c.article;
    }
}

TEST_F(PieceGhostTest, TurntableGhostIsSurroundPitAndBridgeOnly) {
    Ghost("74861", 0.5);
    const auto circles = dc.CallsOf("Ellipse");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].brushColour, wxColour(220, 215, 210, 180));
    EXPECT_EQ(circles[0].CircleRadius(), 94);
    EXPECT_EQ(circles[0].penColour, outline);
    EXPECT_EQ(circles[1].brushColour, Wx(GhostFill));
    EXPECT_EQ(circles[1].CircleRadius(), 69);
    const auto lines = dc.CallsOf("Line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penColour, wxColour(80, 60, 40));
    EXPECT_EQ(lines[0].penWidth, 3);
    // The bridge spans the pit's full diameter through the pose, from +69 to -69 pixels at heading
    // 0.
    EXPECT_EQ(lines[0].points, (std::vector<wxPoint>{{69, 0}, {-69, 0}}));
}

TEST_F(PieceGhostTest, ThreeWayWithCurvedRoutesShowsBothCurves) {
    Ghost("5214");
    const auto polygons = dc.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[0].points.size(), 4u);
    EXPECT_EQ(polygons[1].brushColour, Wx(GhostFill));
    EXPECT_EQ(polygons[2].brushColour, wxColour(185, 210, 190));
    // Far ends of the two curves' outer edges lie on opposite sides.
    EXPECT_GT(polygons[1].points[16].y, 0);
    // The view does not flip y, so a positive y is below the straight route on screen and a
    // negative one above it.
    EXPECT_LT(polygons[2].points[16].y, 0);
}

TEST_F(PieceGhostTest, MarksButNoArchesNoTextNoRails) {
    Ghost("24997");
    const auto polygons = dc.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 2u);
    // The mark is 32 by 8 pixels, centred at x = 47 on the track's axis.
    EXPECT_EQ(polygons[1].points, (std::vector<wxPoint>{{63, 4}, {63, -4}, {31, -4}, {31, 4}}));
    EXPECT_EQ(polygons[1].penWidth, 1);

    for (const char* bridge : {"74636", "74613"}) {
        dc.ClearCalls();
        Ghost(bridge);
        EXPECT_EQ(Count(dc, "EllipticArc"), 0u) << bridge;
        EXPECT_EQ(Count(dc, "Text"), 0u) << bridge;
        EXPECT_EQ(Count(dc, "Line"), 0u) << bridge;
    }

    dc.ClearCalls();
    Ghost("24294");
    EXPECT_EQ(Count(dc, "Rectangle"), 1u);

    dc.ClearCalls();
    Ghost("24977", 2.5);
    const auto bar = dc.CallsOf("Line");
    ASSERT_EQ(bar.size(), 1u);
    // 10 pixels at 2.5 px/mm is 4 mm on the plan.
    EXPECT_EQ(bar[0].penWidth, 10);
}

TEST_F(PieceGhostTest, DoubleSlipGhostUsesTheGhostShades) {
    Ghost("24624", 0.1);
    const auto polygons = dc.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 4u);
    EXPECT_EQ(polygons[1].brushColour, wxColour(192, 217, 196));
    EXPECT_EQ(polygons[2].brushColour, wxColour(210, 235, 218));
    // Pen and brush share a colour here, so this patch gets no green edge like the bands.
    EXPECT_EQ(polygons[2].penColour, wxColour(210, 235, 218));
    EXPECT_EQ(polygons[2].penWidth, 0);
    for (const auto& l : dc.CallsOf("Line")) EXPECT_EQ(l.penColour, outline);
    // Lines is the polyline operation, recorded apart from the single segments called Line.
    EXPECT_EQ(Count(dc, "Lines"), 2u);
}

TEST_F(PieceGhostTest, EveryCatalogEntryHasAGhost) {
    const TrackCatalog& catalog = GetTrackCatalog();
    // Walking the catalogue by index takes in new articles without a change here.
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry& e = *catalog.At(i);
        dc.ClearCalls();
        renderer.DrawPieceGhost(dc, e, Pose{100, 200, 45}, ViewTransform{0.4, 60, 60});
        EXPECT_FALSE(dc.Calls().empty()) << e.article;
        EXPECT_EQ(Count(dc, "Text"), 0u) << e.article;
        EXPECT_TRUE(WithPen(dc.Calls(), Wx(RailLine)).empty()) << e.article;
    }
}

}  // namespace
