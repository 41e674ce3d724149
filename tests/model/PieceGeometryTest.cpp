/*
 * Pins down the geometry of track pieces: angle normalization, the local-to-world transform, joint
 * lookups, the walk and sampling of flex paths, connector poses and traced outlines. Small helpers
 * build catalog entries and flex sections; a test puts them on a Piece, calls the method and
 * compares with values worked out by hand. Results that go through sine or cosine are mostly
 * compared within a tolerance, while exact equality marks places where two routes must agree to
 * the last bit. Sizes matter as much as positions, since the sampling tests fix how many points a
 * path may cost for odd steps and lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "model/PieceGeometry.h"
#include "model/Pose.h"

namespace {

constexpr double kEps = 1e-9;
constexpr double kPi = 3.14159265358979323846;

// Connector headings point out of the piece, so the start at the origin faces 180 and the far end
// faces 0. Connector 0 is the piece's own origin.
CatalogEntry Straight(double len) {
    CatalogEntry e;
    e.article = std::string("S");  // GCC 12 -O3 reports a false -Wrestrict on char* assignment
    e.kind = kStraight;
    e.length = len;
    e.connectors = {ConnectorPose(0, 0, 180, 0), ConnectorPose(len, 0, 0, 1)};
    return e;
}

// Starts at the origin heading along +x, with a positive angle bending towards +y. Curve(360, 30)
// puts connector 1 at (360 * sin 30, 360 * (1 - cos 30)) = (180, 48.2309) with heading 30.
CatalogEntry Curve(double r, double a) {
    CatalogEntry e;
    e.article = std::string("C");  // as above
    e.kind = kCurve;
    e.radius = r;
    e.angle = a;
    e.length = r * a * kPi / 180.0;
    const double ar = a * kPi / 180.0;
    e.connectors = {ConnectorPose(0, 0, 180, 0), ConnectorPose(r * std::sin(ar), r * (1 - std::cos(ar)), a, 1)};
    return e;
}

// The third connector lies off the axis and has its own heading, so a test can tell it from the
// two on the straight and can give a piece fewer joints than connectors.
CatalogEntry ThreeWay() {
    CatalogEntry e = Straight(100);
    e.connectors.push_back(ConnectorPose(100, 20, 15, 2));
    return e;
}

// The sign of ang is the turn direction, so the length takes its absolute value: Arc(360, -30) is
// 188.4956 long, the same as Arc(360, 30). Tests overwrite len afterwards to separate what depends
// on it from what depends on r and ang.
FlexSection Arc(double r, double ang) {
    FlexSection s;
    s.arc = true;
    s.r = r;
    s.ang = ang;
    s.len = std::fabs(ang) * r * kPi / 180.0;
    return s;
}

// Relies on the default FlexSection being a straight; nothing but the length is set.
FlexSection Line(double len) {
    FlexSection s;
    s.len = len;
    return s;
}

// The plain stepping loops, for comparison on ordinary values.
double LoopNormalize(double a) {
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    // Suits ordinary values only: 1e300 - 360 rounds back to 1e300, so the loop would never end
    // there, nor for an infinity. Tests of such values therefore don't compare against it.
    return a;
}

}  // namespace

// ---- NormalizeAngle ----

TEST(NormalizeAngle, SpecExamples) {
    EXPECT_EQ(NormalizeAngle(-30.0), 330.0);
    EXPECT_EQ(NormalizeAngle(720.0), 0.0);
    EXPECT_EQ(NormalizeAngle(359.999), 359.999);
    EXPECT_EQ(NormalizeAngle(0.0), 0.0);
    EXPECT_EQ(NormalizeAngle(360.0), 0.0);
    EXPECT_EQ(NormalizeAngle(-360.0), 0.0);
    EXPECT_EQ(NormalizeAngle(450.0), 90.0);
    EXPECT_EQ(NormalizeAngle(-450.0), 270.0);
}

// -0.0 == 0.0 is true, so EXPECT_EQ can't see the sign. It matters because fmod keeps the sign of
// its first argument: fmod(-720, 360) is -0.0.
TEST(NormalizeAngle, NoNegativeZero) {
    EXPECT_FALSE(std::signbit(NormalizeAngle(-720.0)));
    EXPECT_FALSE(std::signbit(NormalizeAngle(-360.0)));
    EXPECT_FALSE(std::signbit(NormalizeAngle(720.0)));
}

// Stepping towards zero is exact for these sizes, since a smaller multiple of the same last bit is
// still representable. Only the final + 360 of a negative value can round, which is why an exact
// remainder followed by one addition can match the loops to the last bit.
TEST(NormalizeAngle, MatchesTheLoopsBitForBit) {
    const double values[] = {-1e-14, -1e-300, -0.1, -30.1, -359.9999999, -360.0000001, -390.1, -1000.7,
                             -3600.25, 1e-14, 0.1, 359.9999999999999, 360.0000000001, 725.3, 10000.125,
                             -12345.678, 7.5 * 47, -7.5 * 47, 180.0 + 30.0, 180.0 - 347.0271};
    for (double v : values) {
        EXPECT_EQ(NormalizeAngle(v), LoopNormalize(v)) << v;
    }
    // Sweeps from -1849.987 to 1850.013, about five turns either way. ASSERT stops at the first
    // mismatch instead of printing thousands.
    for (int i = -5000; i <= 5000; ++i) {
        const double v = i * 0.37 + 0.013;
        ASSERT_EQ(NormalizeAngle(v), LoopNormalize(v)) << v;
    }
}

TEST(NormalizeAngle, TinyNegativeRoundsToZeroNot360) {
    // -1e-20 + 360 rounds to exactly 360, which lies outside the half-open range [0, 360), so the
    // result has to be folded once more to 0.
    const double r = NormalizeAngle(-1e-20);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 360.0);
    EXPECT_EQ(r, 0.0);
}

TEST(NormalizeAngle, HugeValuesReturnAtOnceInRange) {
    const double values[] = {1e300, -1e300, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             1e17, -1e17, 123456789012345.0};
    for (double v : values) {
        const double r = NormalizeAngle(v);
        EXPECT_GE(r, 0.0) << v;
        EXPECT_LT(r, 360.0) << v;
    }
    // Huge values keep the exact remainder.
    EXPECT_EQ(NormalizeAngle(1e17), std::fmod(1e17, 360.0));
}

// NaN never equals itself, so these need isnan rather than EXPECT_EQ.
TEST(NormalizeAngle, NonFiniteGivesNaNAtOnce) {
    EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(NormalizeAngle(-std::numeric_limits<double>::infinity())));
}

// ---- Pose::LocalToWorld ----

TEST(Pose, LocalToWorldRotatesThenMoves) {
    // A turn by 90 takes local +x to world +y and local +y to world -x: (10, 0) becomes (0, 10),
    // then the move gives (100, 60).
    const Pose p{100, 50, 90};
    const Point2d w = p.LocalToWorld(Point2d{10, 0});
    EXPECT_NEAR(w.x, 100, kEps);
    EXPECT_NEAR(w.y, 60, kEps);
    const Point2d w2 = p.LocalToWorld(Point2d{0, 10});
    EXPECT_NEAR(w2.x, 90, kEps);
    EXPECT_NEAR(w2.y, 50, kEps);
    // At heading 0 the cosine is exactly 1 and the sine exactly 0, so no tolerance is needed.
    const Point2d o = Pose{3, 4, 0}.LocalToWorld(Point2d{1, 2});
    EXPECT_EQ(o.x, 4);
    EXPECT_EQ(o.y, 6);
}

// ---- Simple Piece methods ----

TEST(Piece, IsGraded) {
    Piece p;
    EXPECT_FALSE(p.IsGraded());
    // The limit itself still counts as flat, in both directions; a grade must exceed 0.001 in
    // magnitude.
    p.grade = 0.001;
    EXPECT_FALSE(p.IsGraded());
    p.grade = -0.001;
    EXPECT_FALSE(p.IsGraded());
    p.grade = 0.0011;
    EXPECT_TRUE(p.IsGraded());
    p.grade = -2.5;
    EXPECT_TRUE(p.IsGraded());
}

TEST(Piece, IsFlex) {
    Piece p;
    p.article = "24188";
    EXPECT_FALSE(p.IsFlex());
    // These article numbers make a piece flex even with no sections stored. The match is on the
    // whole string: "22050" below begins with "2205" and is not flex.
    for (const char* a : {"2205", "8594", "85941"}) {
        p.article = a;
        EXPECT_TRUE(p.IsFlex()) << a;
    }
    p.article = "22050";
    EXPECT_FALSE(p.IsFlex());
    p.article = "24188";
    // Stored sections are enough by themselves, whatever the article.
    p.flex.push_back(Line(10));
    EXPECT_TRUE(p.IsFlex());
}

// {-1, -1} stands for an open joint. A lookup beyond either end of the list gives that value, so
// callers need not size the list first.
TEST(Piece, JointAtOutsideTheListIsOpen) {
    Piece p;
    EXPECT_EQ(p.JointAt(0), (Joint{-1, -1}));
    EXPECT_EQ(p.JointAt(-1), (Joint{-1, -1}));
    p.joints = {Joint{7, 1}};
    EXPECT_EQ(p.JointAt(0), (Joint{7, 1}));
    EXPECT_EQ(p.JointAt(1), (Joint{-1, -1}));
    EXPECT_EQ(p.JointAt(1000000), (Joint{-1, -1}));
    EXPECT_EQ(p.JointAt(-5), (Joint{-1, -1}));
}

TEST(Piece, EnsureJointCountAppendsOpenJointsOnly) {
    Piece p;
    p.joints = {Joint{7, 1}};
    p.EnsureJointCount(3);
    ASSERT_EQ(p.joints.size(), 3u);
    EXPECT_EQ(p.joints[0], (Joint{7, 1}));
    EXPECT_EQ(p.joints[1], (Joint{-1, -1}));
    EXPECT_EQ(p.joints[2], (Joint{-1, -1}));
    p.EnsureJointCount(2);  // never shrinks
    EXPECT_EQ(p.joints.size(), 3u);
    p.EnsureJointCount(0);
    // A negative count must be handled before any conversion to an unsigned size, where -4 would
    // become an enormous number.
    p.EnsureJointCount(-4);
    EXPECT_EQ(p.joints.size(), 3u);
}

// ---- Flex path ----

TEST(FlexPath, NoSections) {
    Piece p;
    // Preset to a value the walk can't produce here, so the check proves the sweep is written even
    // for an empty path.
    double sweep = 99;
    const Point2d e = p.FlexPathEnd(&sweep);
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.y, 0);
    EXPECT_EQ(sweep, 0);
    EXPECT_EQ(p.FlexPathEnd(), (Point2d{0, 0}));
    // A sampled path begins with its start point, so no sections still give one point.
    const auto pts = p.SampleFlexPath(12);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0], (Point2d{0, 0}));
    EXPECT_EQ(p.FlexLength(), 0);
}

TEST(FlexPath, ArcEndsLikeTheCurve) {
    Piece p;
    p.flex = {Arc(360, 30)};
    double sweep = 0;
    Point2d e = p.FlexPathEnd(&sweep);
    EXPECT_NEAR(e.x, 180, 1e-4);
    EXPECT_NEAR(e.y, 48.2309, 1e-4);
    EXPECT_EQ(sweep, 30);

    // Turning the other way mirrors the end in y and leaves x alone; the sweep keeps its sign.
    p.flex = {Arc(360, -30)};
    e = p.FlexPathEnd(&sweep);
    EXPECT_NEAR(e.x, 180, 1e-4);
    EXPECT_NEAR(e.y, -48.2309, 1e-4);
    EXPECT_EQ(sweep, -30);
}

TEST(FlexPath, StraightThenArcThenStraight) {
    Piece p;
    p.flex = {Line(100), Arc(100, 90), Line(50)};
    double sweep = 0;
    const Point2d e = p.FlexPathEnd(&sweep);
    // 100 along x, quarter circle to (200, 100) heading 90, then 50 down +y.
    EXPECT_NEAR(e.x, 200, kEps);
    EXPECT_NEAR(e.y, 150, kEps);
    EXPECT_EQ(sweep, 90);
    EXPECT_NEAR(p.FlexLength(), 100 + 100 * kPi / 2 + 50, kEps);
}

// The end point comes from r and ang, while FlexLength adds up the stored len values. Sampling
// uses both: len sets the number of points, as the tests below show.
TEST(FlexPath, ArcLenPlaysNoPartInTheEndPoint) {
    Piece p;
    FlexSection a = Arc(360, 30);
    a.len = 5;  // wrong stored length
    p.flex = {a};
    const Point2d e = p.FlexPathEnd();
    EXPECT_NEAR(e.x, 180, 1e-4);
    EXPECT_NEAR(e.y, 48.2309, 1e-4);
    EXPECT_EQ(p.FlexLength(), 5);
}

TEST(FlexPath, SampleArcWithStep12) {
    Piece p;
    p.flex = {Arc(360, 30)};
    EXPECT_NEAR(p.flex[0].len, 188.4956, 1e-4);
    const auto pts = p.SampleFlexPath(12);
    // 188.4956 / 12 is 15.7, rounded up to 16 chords, plus the start point.
    ASSERT_EQ(pts.size(), 1u + 16u);
    EXPECT_EQ(pts[0], (Point2d{0, 0}));
    // The last point is the walk's end point exactly.
    EXPECT_EQ(pts.back(), p.FlexPathEnd());
    // Points lie on the circle around (0, 360).
    for (const Point2d& q : pts) EXPECT_NEAR(std::hypot(q.x, q.y - 360), 360, 1e-9);
}

TEST(FlexPath, SampleStraightAddsOnlyItsEnd) {
    Piece p;
    p.flex = {Line(300)};
    const auto pts = p.SampleFlexPath(12);
    // A straight needs no points in between, so the step is ignored: 300 / 12 would otherwise give
    // 25.
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[1], (Point2d{300, 0}));
}

TEST(FlexPath, SampleShortArcGetsOnePoint) {
    Piece p;
    p.flex = {Arc(360, 1)};  // len 6.28 < step
    EXPECT_EQ(p.SampleFlexPath(12).size(), 2u);
    // ceil(0 / 12) is 0, but a section still contributes its end point, so the count is raised to
    // one.
    p.flex = {Arc(0, 30)};  // degenerate radius: len 0
    const auto pts = p.SampleFlexPath(12);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[1], (Point2d{0, 0}));
}

TEST(FlexPath, SampleMixedSections) {
    Piece p;
    p.flex = {Line(100), Arc(360, 30), Line(10), Arc(360, -30)};
    const auto pts = p.SampleFlexPath(12);
    // The start, then one point for a straight and 16 for an arc, in section order: 35 in total.
    EXPECT_EQ(pts.size(), 1u + 1u + 16u + 1u + 16u);
    const Point2d end = p.FlexPathEnd();
    EXPECT_NEAR(pts.back().x, end.x, 1e-12);
    EXPECT_NEAR(pts.back().y, end.y, 1e-12);
}

TEST(FlexPath, InvalidStepsAreBounded) {
    Piece p;
    p.flex = {Line(100), Arc(360, 30)};
    // Dividing by 0.0 gives infinity, by -0.0 minus infinity, and NaN fails every ordered
    // comparison. The count must be bounded while it is still a double, because converting such a
    // value to an integer is undefined.
    for (double step : {0.0, -0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                        -std::numeric_limits<double>::infinity()}) {
        const auto pts = p.SampleFlexPath(step);
        // A step that is not positive samples the arc at the cap.
        ASSERT_EQ(pts.size(), 2u + static_cast<size_t>(kMaxFlexSamplesPerPiece)) << step;
        // The cap changes how densely the arc is sampled, not where it ends: 100 from the straight
        // plus 180 from the arc.
        EXPECT_NEAR(pts.back().x, 180 + 100, 1e-4);
        EXPECT_NEAR(pts.back().y, 48.2309, 1e-4);
    }
    // An infinite step: one chord.
    EXPECT_EQ(p.SampleFlexPath(std::numeric_limits<double>::infinity()).size(), 3u);
}

TEST(FlexPath, AbsurdPointCountsAreCapped) {
    Piece p;
    p.flex = {Arc(360, 30)};
    EXPECT_EQ(p.SampleFlexPath(1e-300).size(), 1u + static_cast<size_t>(kMaxFlexSamplesPerPiece));
    // Here len / step overflows to infinity, whereas 1e-300 gives a huge but finite quotient.
    EXPECT_EQ(p.SampleFlexPath(std::numeric_limits<double>::denorm_min()).size(),
              1u + static_cast<size_t>(kMaxFlexSamplesPerPiece));
    FlexSection huge = Arc(1e12, 30);
    p.flex = {huge};
    EXPECT_EQ(p.SampleFlexPath(1.0).size(), 1u + static_cast<size_t>(kMaxFlexSamplesPerPiece));
    FlexSection inf = Arc(360, 30);
    inf.len = std::numeric_limits<double>::infinity();
    p.flex = {inf};
    EXPECT_EQ(p.SampleFlexPath(12).size(), 1u + static_cast<size_t>(kMaxFlexSamplesPerPiece));
    // Just below the cap it is still ceil(len / step).
    FlexSection a = Arc(360, 30);
    // ceil(cap - 0.5) is the cap itself, so with the start point the size is cap + 1. With cap -
    // 1.5 below, it is cap - 1 chords and a size equal to the cap.
    a.len = kMaxFlexSamplesPerPiece - 0.5;
    p.flex = {a};
    EXPECT_EQ(p.SampleFlexPath(1.0).size(), 1u + static_cast<size_t>(kMaxFlexSamplesPerPiece));
    a.len = kMaxFlexSamplesPerPiece - 1.5;
    p.flex = {a};
    EXPECT_EQ(p.SampleFlexPath(1.0).size(), static_cast<size_t>(kMaxFlexSamplesPerPiece));
    // Two arcs share the bound: the whole path costs no more than one arc.
    p.flex = {huge, Line(10), huge};
    // The start point, the cap's worth of points for both arcs together, and the end of the
    // straight between them.
    EXPECT_EQ(p.SampleFlexPath(1.0).size(), 1u + static_cast<size_t>(kMaxFlexSamplesPerPiece) + 1u);
}

// A bad length is treated differently from a bad step: with a valid step it falls to a single
// chord, while a step that is not positive goes to the cap.
TEST(FlexPath, NaNAndNegativeLengthsGiveOnePoint) {
    Piece p;
    FlexSection a = Arc(360, 30);
    a.len = std::numeric_limits<double>::quiet_NaN();
    p.flex = {a};
    EXPECT_EQ(p.SampleFlexPath(12).size(), 2u);
    a.len = -50;
    p.flex = {a};
    EXPECT_EQ(p.SampleFlexPath(12).size(), 2u);
}

// ---- Connector world poses ----

TEST(ConnectorWorldPose, StraightTurned90) {
    const CatalogEntry e = Straight(188.3);
    Piece p;
    p.x = 100;
    p.y = 50;
    p.heading = 90;
    // Local (188.3, 0) turned by 90 is (0, 188.3), and moving by (100, 50) gives (100, 238.3).
    // Connector 0 faces 180 + 90 = 270.
    const ConnectorPose c1 = p.ConnectorWorldPose(e, 1);
    EXPECT_NEAR(c1.x, 100, kEps);
    EXPECT_NEAR(c1.y, 238.3, kEps);
    EXPECT_EQ(c1.heading, 90);
    EXPECT_TRUE(c1.free);
    EXPECT_EQ(c1.index, 1);
    const ConnectorPose c0 = p.ConnectorWorldPose(e, 0);
    EXPECT_NEAR(c0.x, 100, kEps);
    EXPECT_NEAR(c0.y, 50, kEps);
    EXPECT_EQ(c0.heading, 270);
    EXPECT_EQ(c0.index, 0);
}

TEST(ConnectorWorldPose, OutOfRangeConnector) {
    const CatalogEntry e = Straight(188.3);
    Piece p;
    p.x = 5;
    p.y = 6;
    p.heading = 7;
    p.joints = {Joint{1, 0}, Joint{2, 0}, Joint{3, 0}};  // longer than the connector list
    // Index 2 has a joint but no connector, and the connector list decides. The pose returned
    // reads as free, so a caller must check for index -1 before using it.
    for (int n : {2, 3, -1, 1000}) {
        const ConnectorPose c = p.ConnectorWorldPose(e, n);
        EXPECT_EQ(c.x, 0) << n;
        EXPECT_EQ(c.y, 0) << n;
        EXPECT_EQ(c.heading, 0) << n;
        EXPECT_TRUE(c.free) << n;
        EXPECT_EQ(c.index, -1) << n;
    }
    EXPECT_EQ(ConnectorWorldPoses(p, e).size(), 2u);
}

// A joint missing from the list reads as open, so a piece with no joints yet has free connectors
// throughout. An open entry in the middle of the list also leaves its connector free.
TEST(ConnectorWorldPose, ShortJointListMeansFree) {
    const CatalogEntry e = ThreeWay();
    Piece p;
    EXPECT_TRUE(p.ConnectorWorldPose(e, 0).free);
    EXPECT_TRUE(p.ConnectorWorldPose(e, 2).free);
    p.joints = {Joint{4, 1}};
    EXPECT_FALSE(p.ConnectorWorldPose(e, 0).free);
    EXPECT_TRUE(p.ConnectorWorldPose(e, 1).free);
    EXPECT_TRUE(p.ConnectorWorldPose(e, 2).free);
    p.joints = {Joint{4, 1}, Joint{-1, -1}, Joint{9, 0}};
    EXPECT_FALSE(p.ConnectorWorldPose(e, 0).free);
    EXPECT_TRUE(p.ConnectorWorldPose(e, 1).free);
    EXPECT_FALSE(p.ConnectorWorldPose(e, 2).free);
}

TEST(ConnectorWorldPose, HeadingsAreNormalized) {
    const CatalogEntry e = Curve(360, 30);
    Piece p;
    p.heading = 350;
    EXPECT_EQ(p.ConnectorWorldPose(e, 1).heading, NormalizeAngle(350.0 + 30.0));
    // 350 + 180 is 530, which normalizes to 170.
    EXPECT_EQ(p.ConnectorWorldPose(e, 0).heading, 170);
    p.heading = -10;  // a pose heading outside [0, 360) still gives normalized connectors
    EXPECT_EQ(p.ConnectorWorldPose(e, 1).heading, 20);
}

TEST(ConnectorWorldPose, FlexConnector1FollowsThePath) {
    const CatalogEntry e = Straight(0);  // two connectors; connector 1 replaced by the path
    Piece p;
    p.x = 10;
    p.y = 20;
    p.heading = 90;
    // The entry's own connector 1 sits at the local origin, so a position away from the piece's
    // own can only have come from the path.
    p.flex = {Arc(360, 30)};
    const ConnectorPose c1 = p.ConnectorWorldPose(e, 1);
    // (180, 48.2309) turned by 90: (-48.2309, 180).
    EXPECT_NEAR(c1.x, 10 - 48.2309, 1e-4);
    EXPECT_NEAR(c1.y, 20 + 180, 1e-4);
    // The piece's heading plus the sweep of the path, 90 + 30.
    EXPECT_EQ(c1.heading, 120);
    EXPECT_TRUE(c1.free);
    EXPECT_EQ(c1.index, 1);
    // Connector 0 stays the catalog connector.
    const ConnectorPose c0 = p.ConnectorWorldPose(e, 0);
    EXPECT_NEAR(c0.x, 10, kEps);
    EXPECT_NEAR(c0.y, 20, kEps);
    EXPECT_EQ(c0.heading, 270);
    // Joint 1 decides freedom; a single joint leaves connector 1 free.
    p.joints = {Joint{3, 0}};
    EXPECT_TRUE(p.ConnectorWorldPose(e, 1).free);
    p.joints = {Joint{3, 0}, Joint{4, 0}};
    EXPECT_FALSE(p.ConnectorWorldPose(e, 1).free);
    // The sweep can take the heading below 0.
    p.heading = 10;
    p.flex = {Arc(360, -30)};
    // 10 - 30 is -20, normalized to 340.
    EXPECT_EQ(p.ConnectorWorldPose(e, 1).heading, 340);
}

// The path has an end, but the entry's connector list still decides whether connector 1 exists.
TEST(ConnectorWorldPose, FlexOnOneConnectorEntryHasNoConnector1) {
    CatalogEntry e = Straight(10);
    e.connectors.resize(1);
    Piece p;
    p.flex = {Line(100)};
    EXPECT_EQ(p.ConnectorWorldPose(e, 1).index, -1);
}

TEST(ConnectorWorldPoses, AllConnectorsInOrder) {
    const CatalogEntry e = ThreeWay();
    Piece p;
    p.x = 1;
    p.y = 2;
    p.heading = 33;
    // One joint for three connectors, so the comparison below covers a taken connector as well as
    // free ones.
    p.joints = {Joint{8, 0}};
    const auto poses = ConnectorWorldPoses(p, e);
    ASSERT_EQ(poses.size(), 3u);
    // Exact equality ties the list version to the single lookup: a change to the arithmetic of one
    // must be made in the other too.
    for (int n = 0; n < 3; ++n) {
        const ConnectorPose one = p.ConnectorWorldPose(e, n);
        EXPECT_EQ(poses[n].x, one.x);
        EXPECT_EQ(poses[n].y, one.y);
        EXPECT_EQ(poses[n].heading, one.heading);
        EXPECT_EQ(poses[n].free, one.free);
        EXPECT_EQ(poses[n].index, n);
    }
    // Rotation agrees with Pose::LocalToWorld bit for bit.
    const Point2d w = p.GetPose().LocalToWorld(Point2d{100, 20});
    EXPECT_EQ(poses[2].x, w.x);
    EXPECT_EQ(poses[2].y, w.y);

    CatalogEntry none;
    EXPECT_TRUE(ConnectorWorldPoses(p, none).empty());
}

TEST(ConnectorWorldPoses, IntoReusesAndClearsTheBuffer) {
    const CatalogEntry e = ThreeWay();
    Piece p;
    // Starts longer than needed and then goes from three connectors to two, so poses left over
    // from an earlier piece would show up in the size.
    std::vector<ConnectorPose> buf(7);
    ConnectorWorldPosesInto(p, e, buf);
    ASSERT_EQ(buf.size(), 3u);
    const CatalogEntry s = Straight(50);
    ConnectorWorldPosesInto(p, s, buf);
    ASSERT_EQ(buf.size(), 2u);
    EXPECT_EQ(buf[1].x, 50);
}

// The point counts fit one chord per 5 degrees plus the start: 30 / 5 + 1 = 7 and 45 / 5 + 1 = 10.
// A single polyline is expected, so a curve gets no extra line to its end connector.
TEST(OutlinePolylines, TracesTheCentreLine) {
    struct Case {
        const char* what;
        double radius;
        double angle;
        size_t points;
        double endY;  // sign of the last point's y, local frame at heading 0
    } cases[] = {
        {"30 degree curve", 360.0, 30.0, 7, 1.0},
        {"45 degree curve", 360.0, 45.0, 10, 1.0},
        {"curve to the right", 360.0, -30.0, 7, -1.0},
    };
    for (const Case& c : cases) {
        Piece piece;
        std::vector<std::vector<Point2d>> lines;
        piece.OutlinePolylines(Curve(c.radius, c.angle), lines);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        ASSERT_EQ(lines[0].size(), c.points) << c.what;
        EXPECT_NEAR(lines[0].front().x, 0.0, kEps) << c.what;
        EXPECT_NEAR(lines[0].front().y, 0.0, kEps) << c.what;
        const double a = c.angle * kPi / 180.0;
        // A curve runs forward whichever way it turns, hence the sine of the absolute angle. 1 -
        // cos is the same for both signs, so the side has to come from endY.
        EXPECT_NEAR(lines[0].back().x, c.radius * std::sin(std::fabs(a)), 1e-6) << c.what;
        EXPECT_NEAR(lines[0].back().y, c.endY * c.radius * (1.0 - std::cos(a)), 1e-6) << c.what;
    }

    // A straight at heading 90, appended to what the list already holds.
    Piece straight;
    straight.x = 10.0;
    straight.y = 20.0;
    straight.heading = 90.0;
    // Begins with one empty polyline; the outline must land behind it at index 1.
    std::vector<std::vector<Point2d>> lines(1);
    straight.OutlinePolylines(Straight(188.0), lines);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[1].size(), 2u);
    EXPECT_NEAR(lines[1][1].x, 10.0, 1e-9);
    EXPECT_NEAR(lines[1][1].y, 208.0, 1e-9);
}

TEST(OutlinePolylines, TurnoutBranchAndLegFlexPathOnly) {
    // A turnout entry carries a radius and an angle: its branch arc and the leg
    // to connector 2 are traced, its straight leg is not.
    CatalogEntry turnout = Curve(437.5, -24.3);
    turnout.connectors.push_back(ConnectorPose(180.04, -38.76, 335.7, 2));
    Piece piece;
    std::vector<std::vector<Point2d>> lines;
    piece.OutlinePolylines(turnout, lines);
    ASSERT_EQ(lines.size(), 2u);
    // The branch arc comes first, and its negative angle bends it towards -y.
    EXPECT_LT(lines[0].back().y, 0.0);
    // The piece is at the origin with heading 0, so the leg ends at connector 2's catalog position
    // unchanged.
    EXPECT_NEAR(lines[1][1].x, 180.04, 1e-9);
    EXPECT_NEAR(lines[1][1].y, -38.76, 1e-9);

    // A flex piece: the sampled path alone, whatever the entry's connectors.
    Piece flex;
    // Initialized by position, so the order of fields matters: arc, len, r, ang. The length is 500
    // * pi / 6, about 261.8, because 30 degrees is pi / 6.
    flex.flex = {FlexSection{true, 500.0 * kPi / 6.0, 500.0, 30.0}};
    // Outlines are appended, so without this the two turnout lines would still be counted.
    lines.clear();
    flex.OutlinePolylines(turnout, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(lines[0].size(), 10u);
}
