/*
 * Tests the geometry that joins two end poses with straights and arcs. ComputeFlexRun returns the
 * sections, their total length and, on failure, a message. A table of gaps fixes the expected
 * outcomes, and each fitted run is also laid as a piece to see that it really arrives at the
 * second end. A second test compares gaps with their mirror images, and the last ones cover the
 * building of single sections and the flex track known for each system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "model/Snapping.h"
#include "tools/FlexFit.h"

namespace {

// Marks a run without arcs. It exceeds the radius of every arc expected here, so SmallestRadius
// can start from it and std::min replaces it at the first arc.
constexpr double kNoArcRadius = 1e18;

// The numbers come in as text, so the rounding in the message is tested too: 900.6 has to appear
// as 901.
std::string TooLong(const char* needed, const char* length) {
    return std::string("This gap needs ") + needed + " mm of flex track, more than one " + length +
           " mm length. Move the ends closer together, or add a piece of track in between.";
}

std::string TooTight(const char* radius, const char* minimum) {
    return std::string("This gap needs a ") + radius + "mm radius, tighter than the " + minimum +
           "mm minimum for this track. Move the ends apart or ease their angle.";
}

const std::string kPointAway =
    "These two ends point away from each other, so no flex run can join them. Reverse one of them or pick a "
    "different pair.";

struct FlexCase {
    const char* name;
    const char* flexArticle;
    ConnectorPose a;  // outward pose of the first connector
    ConnectorPose b;  // outward pose of the second connector
    bool ok;
    std::string message;
    // A refused run that is not too long is expected to report 0.
    double length;            // expected run length (also for a run that is too long); < 0: not checked
    double radius;            // smallest radius of the run's arcs, kNoArcRadius for a straight
    int sections;             // expected count; -1 where it is rounding noise
    std::vector<double> sweeps;  // the arcs' sweeps in order, when given
};

ConnectorPose At(double x, double y, double heading) { return ConnectorPose(x, y, heading, 0); }

double SmallestRadius(const std::vector<FlexSection>& sections) {
    double r = kNoArcRadius;
    for (const FlexSection& s : sections)
        if (s.arc) r = std::min(r, s.r);
    return r;
}

}  // namespace

TEST(ComputeFlexRun, OutcomesOfStraightCornerOffsetAndUTurnGaps) {
    // Both poses point out of their tracks, so ends that face each other have headings 180 degrees
    // apart. The corner is a quarter circle: 500 * pi / 2 = 785.4 mm. The offset is two equal arcs
    // of 2 * atan(50 / 400) = 14.25 degrees with radius (400 * 400 + 50 * 50) / (4 * 50) = 812.5.
    // The rows near a limit allow for rounding: 900.4 passes for 900 and 900.6 does not, while a
    // U-turn of radius 144.6 passes for 145 and 144.4 does not. The K U-turn of 720 mm meets the
    // radius of 360 but needs 360 * pi = 1131 mm.
    const std::vector<FlexCase> cases = {
        {"K straight", "2205", At(0, 0, 0), At(500, 0, 180), true, "", 500.0, kNoArcRadius, 1, {}},
        {"K straight at the length limit", "2205", At(0, 0, 0), At(900.4, 0, 180), true, "", 900.4, kNoArcRadius, 1, {}},
        {"K straight too long", "2205", At(0, 0, 0), At(900.6, 0, 180), false, TooLong("901", "900"), 900.6, 0, 0, {}},
        {"K 950 mm too long", "2205", At(0, 0, 0), At(950, 0, 180), false, TooLong("950", "900"), 950.0, 0, 0, {}},
        {"K corner is one arc", "2205", At(0, 0, 0), At(500, 500, 270), true, "", 785.4, 500.0, 1, {90.0}},
        {"K offset is two arcs", "2205", At(0, 0, 0), At(400, 50, 180), true, "", 404.2, 812.5, 2, {14.25, -14.25}},
        {"Z U-turn toward +y", "8594", At(0, 0, 0), At(0, 300, 0), true, "", 471.2, 150.0, -1, {}},
        {"Z U-turn toward -y", "8594", At(0, 0, 0), At(0, -300, 0), true, "", 471.2, 150.0, -1, {}},
        {"Z U-turn heading west", "8594", At(0, 0, 180), At(0, 300, 180), true, "", 471.2, 150.0, -1, {}},
        {"Z U-turn at the radius limit", "8594", At(0, 0, 0), At(0, 289.2, 0), true, "", -1, 144.6, -1, {}},
        {"Z U-turn too tight", "8594", At(0, 0, 0), At(0, 288.8, 0), false, TooTight("144", "145"), 0, 0, 0, {}},
        {"Z U-turn too tight toward -y", "8594", At(0, 0, 0), At(0, -288.8, 0), false, TooTight("144", "145"), 0, 0,
         0, {}},
        {"K U-turn too tight", "2205", At(0, 0, 0), At(0, 700, 0), false, TooTight("350", "360"), 0, 0, 0, {}},
        {"K U-turn too long", "2205", At(0, 0, 0), At(0, 720, 0), false, TooLong("1131", "900"), 1131.0, 0, 0, {}},
        {"same place", "2205", At(10, 10, 0), At(10, 10, 180), false, "The two ends are in the same place.", 0, 0, 0,
         {}},
        {"end behind the start", "2205", At(0, 0, 0), At(-500, 0, 0), false, kPointAway, 0, 0, 0, {}},
    };

    for (const FlexCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogEntry& flex = *GetTrackCatalog().Find(c.flexArticle);
        // The result is used without a null check, so each row must name an article whose system
        // has flex track.
        const double minRadius = FindFlexTrack(flex.system)->smallestRadius;
        std::vector<FlexSection> sections{FlexSection{}};  // emptied by the call
        // Starts at a value that no row expects, so a refused call has to write the length as
        // well.
        double length = -1.0;
        std::string message;
        const bool ok = ComputeFlexRun(c.a, c.b, minRadius, flex.length, sections, length, message);
        // A wrong outcome ends the whole test here, because the checks below make sense only for
        // the expected one.
        ASSERT_EQ(ok, c.ok) << message;
        if (!ok) {
            EXPECT_EQ(message, c.message);
            EXPECT_TRUE(sections.empty());
            if (c.length >= 0) {
                EXPECT_NEAR(length, c.length, 0.1);
            }
            continue;
        }
        if (c.length >= 0) {
                EXPECT_NEAR(length, c.length, 0.1);
            }
        double sum = 0.0;
        for (const FlexSection& s : sections) sum += s.len;
        EXPECT_NEAR(sum, length, 1e-9);
        // Without arcs the marker value comes back unchanged, so it is compared exactly; real
        // radii may differ by 0.1 mm.
        EXPECT_NEAR(SmallestRadius(sections), c.radius, c.radius == kNoArcRadius ? 0.0 : 0.1);
        if (c.sections >= 0) {
            ASSERT_EQ(static_cast<int>(sections.size()), c.sections);
        }
        // A row that lists sweeps must also give its section count, since the check on that count
        // keeps `sections[k]` in range.
        for (size_t k = 0; k < c.sweeps.size(); ++k) {
            EXPECT_TRUE(sections[k].arc);
            EXPECT_NEAR(sections[k].ang, c.sweeps[k], 0.01);
        }

        // A flex piece laid on pose A with these sections ends on pose B, facing it.
        Piece piece;
        piece.article = c.flexArticle;
        piece.x = c.a.x;
        piece.y = c.a.y;
        piece.heading = c.a.heading;
        piece.flex = sections;
        const ConnectorPose end = piece.ConnectorWorldPose(flex, 1);
        EXPECT_LE(std::hypot(end.x - c.b.x, end.y - c.b.y), 0.5);
        // The second pose points back at the flex piece, so the outward heading at the flex end is
        // the opposite one, hence the 180 degrees.
        EXPECT_LE(FoldedHeadingDifference(end.heading, c.b.heading + 180.0), 0.5);
    }
}

TEST(ComputeFlexRun, MirrorImagesFitAlike) {
    // Every gap and its reflection in the start's heading line give the same run, mirrored.
    const std::vector<std::pair<ConnectorPose, ConnectorPose>> gaps = {
        {At(0, 0, 0), At(400, 50, 180)},  {At(0, 0, 0), At(500, 500, 270)}, {At(0, 0, 0), At(0, 300, 0)},
        {At(0, 0, 0), At(250, 300, 30)},  {At(0, 0, 0), At(120, 400, 0)},  {At(0, 0, 0), At(-100, 350, 300)},
    };
    for (const auto& [a, b] : gaps) {
        SCOPED_TRACE(testing::Message() << "end " << b.x << ", " << b.y << " heading " << b.heading);
        // The start lies at the origin with heading 0, so the mirror line is the x axis: y and the
        // heading change sign and the start pose stays as it is.
        const ConnectorPose mirrored = At(b.x, -b.y, NormalizeAngle(-b.heading));
        std::vector<FlexSection> s1, s2;
        double l1 = 0, l2 = 0;
        std::string m1, m2;
        const bool ok1 = ComputeFlexRun(a, b, 145.0, 660.0, s1, l1, m1);
        const bool ok2 = ComputeFlexRun(a, mirrored, 145.0, 660.0, s2, l2, m2);
        // Some gaps may be refused at these limits. Then both sides must be refused, and their
        // lengths are still compared.
        ASSERT_EQ(ok1, ok2) << m1 << " / " << m2;
        EXPECT_NEAR(l1, l2, 0.05);
        // A refused run has no sections, so there are no radii to compare.
        if (ok1) {
            EXPECT_NEAR(SmallestRadius(s1), SmallestRadius(s2), 0.05);
        }
    }
}

TEST(FlexFit, AppendFlexSection) {
    std::vector<FlexSection> sections;
    double total = 0.0;
    AppendFlexSection(sections, total, 30.0, 1e-7);  // vanishing chord: nothing
    EXPECT_TRUE(sections.empty());
    // With angle 0 the section is a straight and its length is the chord itself.
    AppendFlexSection(sections, total, 0.0, 250.0);
    // The angle passed in is the one between the heading and the chord, half of the arc's sweep.
    // So -30 sweeps -60 degrees with r = 100 / (2 * sin 30) = 100. The sign stays with the sweep
    // and the radius is positive.
    AppendFlexSection(sections, total, -30.0, 100.0);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_FALSE(sections[0].arc);
    EXPECT_EQ(sections[0].len, 250.0);
    EXPECT_TRUE(sections[1].arc);
    EXPECT_NEAR(sections[1].r, 100.0, 1e-9);  // chord 100 over a 60-degree arc
    EXPECT_NEAR(sections[1].ang, -60.0, 1e-12);
    EXPECT_NEAR(sections[1].len, 100.0 * std::numbers::pi / 3.0, 1e-9);
    // The total runs on over the calls and sums arc lengths, not chords.
    EXPECT_NEAR(total, 250.0 + 100.0 * std::numbers::pi / 3.0, 1e-9);
}

TEST(FlexFit, FlexTracksOfTheSystems) {
    ASSERT_NE(FindFlexTrack(kMarklinK), nullptr);
    EXPECT_STREQ(FindFlexTrack(kMarklinK)->article, "2205");
    EXPECT_EQ(FindFlexTrack(kMarklinK)->smallestRadius, 360.0);
    EXPECT_STREQ(FindFlexTrack(kMarklinZ)->article, "8594");
    EXPECT_EQ(FindFlexTrack(kMarklinZ)->smallestRadius, 145.0);
    // Systems without flex track give null, which a caller has to check before using the result.
    for (int32_t system : {kMarklinC, kTrixC, kMarklinGauge1, kMarklinM, kRokuhanZ}) EXPECT_EQ(FindFlexTrack(system), nullptr);
}
