/*
 * Checks which rails are drawn for a track piece and where they land in pixels. The tests draw
 * into a RecordingDC and read back the recorded calls, either through RailsOf, which takes a whole
 * piece and checks every pen, or by calling the arc and straight functions directly. Order matters
 * throughout: two rails follow each other per route, so indexes 0 and 1 belong to the first route,
 * 2 and 3 to the second. Expected pixels are plan millimetres after scale and offset, truncated
 * toward zero.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "render2d/PlanRenderer.h"
#include "render2d/RailLines.h"
#include "RenderTestSupport.h"

namespace {

// One pixel per millimetre and no shift, so expected pixels can be read as truncated millimetres.
const ViewTransform kUnit{1.0, 0, 0};

// Every rail call, lines and polylines, in order.
std::vector<RecordedCall> RailsOf(const Piece& piece, const CatalogEntry& entry, const ViewTransform& view = kUnit) {
    RecordingDC dc;
    DrawPieceRails(dc, piece, entry, view);
    for (const RecordedCall& c : dc.Calls()) {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(c.op == "Line" || c.op == "Lines") << c.op;
        EXPECT_EQ(c.penColour, Wx(RailLine));
        EXPECT_EQ(c.penWidth, 1);
    }
    return dc.Calls();
}

// Straight segments drawn: one per line, points - 1 per polyline.
size_t Segments(const std::vector<RecordedCall>& calls) {
    size_t n = 0;
    // The subtraction is unsigned, so a call recorded without points would wrap to a huge count
    // instead of lowering it.
    for (const RecordedCall& c : calls) n += c.points.size() - 1;
    return n;
}

std::vector<RecordedCall> RailsOf(const std::string& article) {
    const CatalogEntry& e = CatalogArticle(article);
    return RailsOf(StandInPiece(e), e);
}

TEST(RailLinesTest, StraightRailsAreOffsetAndTruncated) {
    const auto lines = RailsOf("24188");
    ASSERT_EQ(lines.size(), 2u);
    // The rails lie 8.25 mm either side of the centre line; truncation toward zero gives 8 and -8,
    // where flooring would give -9 for the second.
    EXPECT_EQ(lines[0].points, (std::vector<wxPoint>{{0, 8}, {188, 8}}));
    EXPECT_EQ(lines[1].points, (std::vector<wxPoint>{{0, -8}, {188, -8}}));
    for (const auto& l : lines) EXPECT_EQ(l.penStyle, wxPENSTYLE_SOLID);
    const auto bumper = RailsOf("24977");
    ASSERT_EQ(bumper.size(), 2u);
    EXPECT_EQ(bumper[0].points[1], wxPoint(48, 8));
}

TEST(RailLinesTest, ArcRailsArePolylinesOfTwentyFourSegmentsAtRadiusPlusMinusOffset) {
    struct Case {
        const char* what;
        double radius;
        double sweep;
        double offset;
        int32_t system;
    };
    for (const Case& c : {Case{"gauge 1 right", 1394, 15, 22.5, kMarklinGauge1},
                          Case{"C track left", 360, -30, 8.25, kMarklinC}, Case{"Z right", 145, 45, 3.25, kMarklinZ}}) {
        CatalogEntry e;
        e.system = c.system;
        RecordingDC dc;
        const ViewTransform view{1.0, 5000, 5000};  // keeps every pixel positive, so truncation is flooring
        DrawArcRails(dc, Point2d{0, 0}, 0, c.radius, c.sweep, e, view);
        const auto rails = dc.CallsOf("Lines");
        ASSERT_EQ(rails.size(), 2u) << c.what;
        EXPECT_EQ(dc.Calls().size(), 2u);
        // The sign of the sweep picks the side of the centre. The first rail starts on the
        // negative y side either way: for the left curve of radius 360 that makes it the inner
        // one, 360 - 8.25 = 351.75, for a right curve the outer one.
        const double s = c.sweep >= 0 ? 1 : -1;
        const double cy = 5000 + s * c.radius;  // centre on the side of the sweep
        for (size_t k = 0; k < 2; ++k) {
            ASSERT_EQ(rails[k].points.size(), 25u);
            const double expected = c.radius + (k == 0 ? s : -s) * c.offset;  // r + s*k*f, k = +1 first
            for (const wxPoint& p : rails[k].points) {
                // Truncation moves each coordinate by less than one pixel, so a point is off by
                // less than the square root of 2, which 1.5 covers.
                EXPECT_NEAR(std::hypot(p.x - 5000.0, p.y - cy), expected, 1.5) << c.what << " rail " << k;
            }
        }
        // The last point lies at the full sweep.
        const wxPoint end = rails[0].points.back();
        const double a = std::atan2(end.y - cy, end.x - 5000.0) * 180 / std::numbers::pi;
        // Seen from the centre, the arc starts at -90 degrees when it turns right and at +90 when
        // it turns left. The left case ends at 90 - 30 = 60.
        EXPECT_NEAR(a, -s * 90 + c.sweep, 0.5) << c.what;
    }
}

TEST(RailLinesTest, DegenerateRoutesDrawNothing) {
    CatalogEntry e;
    RecordingDC dc;
    // One measure at a time is tiny: first the sweep, then the radius, then the length of the
    // straight. All three share one recorder, so a single check at the end covers them.
    DrawArcRails(dc, {0, 0}, 0, 360, 0.005, e, kUnit);
    DrawArcRails(dc, {0, 0}, 0, 0.0005, 30, e, kUnit);
    DrawStraightRails(dc, {1, 1}, {1.0005, 1}, e, kUnit);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(RailLinesTest, SegmentCountsOfEveryKind) {
    struct Case {
        const char* article;
        const char* what;
        size_t lines;
    };
    // Two rails per route: a straight route adds 2 segments, an arc route 2 * 24 = 48. The turnout
    // set is 48 + 2 + 2 = 52, the curved turnout 48 + 48 + 2 = 98.
    const Case cases[] = {
        {"24188", "straight", 2},
        {"24130", "curve", 48},
        {"24611", "turnout: straight and arc", 50},
        {"24630", "three-way: straight and the stored angle's route only", 50},
        {"59083", "turnout set: on to connector 2", 52},
        {"24671", "curved turnout: two arcs and the lead", 98},
        {"24624", "double slip: the two straight routes", 4},
        {"24640", "crossing", 4},
        {"59092", "frog", 4},
        {"74861", "turntable", 0},
        {"2269", "curved turnout by spacing: arc, straight, arc", 98},
        {"24977", "bumper", 2},
        {"5112", "uncoupler", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Segments(RailsOf(c.article)), c.lines) << c.article << ": " << c.what;
}

TEST(RailLinesTest, SlimRightTurnoutBendsRightDespiteItsStoredAngle) {
    const auto rails = RailsOf("24712");
    // The two straight rails come first, then the two of the arc. Positive y is to the right of a
    // piece with heading 0, so both arc rails must end well below the axis.
    ASSERT_EQ(rails.size(), 4u);
    EXPECT_EQ(rails[2].op, "Lines");
    EXPECT_GT(rails[2].points.back().y, 10);
    EXPECT_GT(rails[3].points.back().y, 20);
}

TEST(RailLinesTest, CurvedTurnoutInnerRadiusComesFromConnectorOne) {
    // 24671: connector 1 at x 180 for 30 degrees gives r1 = 360; the second arc starts 77.5 mm on.
    const auto rails = RailsOf("24671");
    ASSERT_EQ(rails.size(), 6u);
    EXPECT_EQ(rails[0].points[0], wxPoint(0, -8));
    EXPECT_EQ(rails[2].points[0], wxPoint(77, -8));
    // The lead comes last. Straight routes start with the rail on the positive side, arcs with the
    // one on the negative side, hence 8 here and -8 above.
    EXPECT_EQ(rails[4].points, (std::vector<wxPoint>{{0, 8}, {77, 8}}));
}

TEST(RailLinesTest, FlexRailsWalkThePath) {
    CatalogEntry e;
    e.article = "flex";
    e.connectors = {{0, 0, 180, 0}, {100, 0, 0, 1}};
    Piece piece = StandInPiece(e, Pose{0, 0, 90});
    // The arc's length agrees with its radius and angle: 360 mm over 30 degrees is 188.4956 mm.
    piece.flex = {FlexSection{false, 100, 0, 0}, FlexSection{true, 188.4956, 360, -30}, FlexSection{false, 50, 0, 0}};
    const auto rails = RailsOf(piece, e, ViewTransform{1.0, 1000, 1000});
    ASSERT_EQ(rails.size(), 6u);
    EXPECT_EQ(Segments(rails), 2u + 48u + 2u);
    // First straight down the screen (heading 90), rails at x = +-8.25.
    EXPECT_EQ(rails[0].points, (std::vector<wxPoint>{{991, 1000}, {991, 1100}}));
    // The arc starts where the straight ended.
    EXPECT_NEAR(std::hypot(rails[2].points[0].x - 1000.0, rails[2].points[0].y - 1100.0), 8.25, 1.5);
    // Heading 90 turned by -30: the last straight runs at 60 degrees.
    const wxPoint a = rails[4].points[0], b = rails[4].points[1];
    // A line of only 50 pixels with truncated ends can tilt by a degree or so, which the tolerance
    // allows for.
    EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi, 60.0, 1.5);
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 50.0, 1.5);
}

}  // namespace
