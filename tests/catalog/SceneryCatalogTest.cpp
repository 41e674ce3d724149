// Scenery catalog (Parts 1.110, 1.111, 1.112). The expectations below are a
// second list written by hand, not taken from the catalog's own tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "catalog/SceneryCatalog.h"

namespace {

// ---------------------------------------------------------------------------
// Expected primitives

struct Col {
    // Plain ints that default to zero, so a Col left unset equals kNo.
    int r = 0, g = 0, b = 0, a = 0;
};
// Opaque colour; use c4 where the expected alpha is not 255.
Col c3(int r, int g, int b) { return {r, g, b, 255}; }
Col c4(int r, int g, int b, int a) { return {r, g, b, a}; }
// Marks a missing fill or outline. All four channels are compared, so the catalog must hold zero
// in each, not just a zero alpha.
const Col kNo{0, 0, 0, 0};

struct Exp {
    // The helpers below fill this struct by position, so a field added or moved here means
    // changing every one of them. The kind is kept as a bare number, which makes a renumbering of
    // the catalog's kinds fail the tests.
    int kind = 0;
    Col fill;
    Col line;
    int lineWidth = 0;
    // The meaning depends on the kind. Rects, ellipses and frames hold position and size, a line
    // holds its end point in w and h, a text holds its size in h with w at 0, and a polygon leaves
    // all four at 0.
    double x = 0, y = 0, w = 0, h = 0;
    std::vector<Point2d> points;
    std::string text;
    double tol = 0.0;  // 0: compare with EXPECT_DOUBLE_EQ, else absolute tolerance
};

Exp Rect(double x, double y, double w, double h, Col fill, Col line, int lw) {
    return {0, fill, line, lw, x, y, w, h, {}, {}, 0.0};
}
Exp Ellipse(double x, double y, double w, double h, Col fill, Col line, int lw) {
    return {1, fill, line, lw, x, y, w, h, {}, {}, 0.0};
}
// Points are compared by index, so the same outline started at another corner or walked the other
// way round does not match. Pass a tolerance when the points come from sines and cosines.
Exp Polygon(std::vector<Point2d> pts, Col fill, Col line, int lw, double tol = 0.0) {
    return {2, fill, line, lw, 0, 0, 0, 0, std::move(pts), {}, tol};
}
// A frame has an outline but no fill, so it takes a single colour.
Exp Frame(double x, double y, double w, double h, Col line, int lw) {
    return {3, kNo, line, lw, x, y, w, h, {}, {}, 0.0};
}
// The second pair is an end point, not an extent: a vertical line from (190, 0) to (190, 60) is
// expected with w = 190 and h = 60. The one colour goes into both fill and line.
Exp Line(double x1, double y1, double x2, double y2, Col colour, int lw) {
    return {5, colour, colour, lw, x1, y1, x2, y2, {}, {}, 0.0};
}
// The text's colour goes into fill; line colour and line width stay empty.
Exp Text(double x, double y, double size, Col fill, const std::string& text) {
    return {6, fill, kNo, 0, x, y, 0, size, {}, text, 0.0};
}

// Every coordinate times s (colours and widths untouched).
Exp Scaled(Exp e, double s) {
    // The copy is scaled about the origin, which is right for lines too because their w and h are
    // coordinates. A first rect at y 90 and 70 wide lands at 35.59 and 27.68 under kZ. The
    // tolerance is left as it was.
    e.x *= s;
    e.y *= s;
    e.w *= s;
    e.h *= s;
    for (Point2d& p : e.points) {
        p.x *= s;
        p.y *= s;
    }
    return e;
}

// With no tolerance the values may differ by at most four units in the last place. That suits
// literals and single products, but is too tight for rotated points, where the order of the
// operations changes the last digits.
void ExpectDouble(double actual, double expected, double tol, const char* what) {
    if (tol > 0.0) {
        EXPECT_NEAR(actual, expected, tol) << what;
    } else {
        EXPECT_DOUBLE_EQ(actual, expected) << what;
    }
}

// The label is joined with the channel, so a failure reads for instance "fill.g".
void ExpectColour(const Rgba8& actual, const Col& expected, const char* what) {
    EXPECT_EQ(actual.r, expected.r) << what << ".r";
    EXPECT_EQ(actual.g, expected.g) << what << ".g";
    EXPECT_EQ(actual.b, expected.b) << what << ".b";
    EXPECT_EQ(actual.a, expected.a) << what << ".a";
}

// Compares every field, including those a kind does not use, so a stray width on a text or a stray
// point on a rect also fails. Callers add a SCOPED_TRACE where the primitive would otherwise be
// hard to tell from the message.
void ExpectPrimitive(const SceneryPrimitive& p, const Exp& e) {
    EXPECT_EQ(p.kind, e.kind);
    ExpectColour(p.fill, e.fill, "fill");
    ExpectColour(p.line, e.line, "line");
    EXPECT_EQ(p.lineWidth, e.lineWidth);
    ExpectDouble(p.x, e.x, e.tol, "x");
    ExpectDouble(p.y, e.y, e.tol, "y");
    ExpectDouble(p.w, e.w, e.tol, "w");
    ExpectDouble(p.h, e.h, e.tol, "h");
    // Guards the indexing below. A failed ASSERT leaves only this function, so the calling test
    // carries on with its next check.
    ASSERT_EQ(p.points.size(), e.points.size());
    for (size_t i = 0; i < e.points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        ExpectDouble(p.points[i].x, e.points[i].x, e.tol, "px");
        ExpectDouble(p.points[i].y, e.points[i].y, e.tol, "py");
    }
    EXPECT_EQ(p.text, e.text);
}

// Looks an entry up by id for tests that need a reference. An unknown id is recorded as a failure
// and answered with an empty entry, so the caller does not dereference null.
const SceneryCatalogEntry& Entry(const std::string& id) {
    const SceneryCatalogEntry* e = GetSceneryCatalog().Find(id);
    // ASSERT macros return without a value and so work only in void functions; here the failure
    // has to be recorded with EXPECT and the fallback returned by hand.
    EXPECT_NE(e, nullptr) << id;
    // Static, because the returned reference must outlive the call.
    static const SceneryCatalogEntry kEmpty;
    return e ? *e : kEmpty;
}

// Bounds-checked access to one primitive. An index past the end, or an unknown id, fails the test
// and yields an empty primitive, which the comparison that follows can read.
const SceneryPrimitive& Prim(const std::string& id, size_t i) {
    const SceneryCatalogEntry& e = Entry(id);
    EXPECT_LT(i, e.primitives.size()) << id;
    static const SceneryPrimitive kEmpty;
    return i < e.primitives.size() ? e.primitives[i] : kEmpty;
}

// Takes the full-size models to their Z copies: the 308 by 140 station becomes 121.8 by 55.36, and
// the 100 by 80 row house 39.55 by 31.64.
constexpr double kZ = 0.39545454545454545;  // 87/220
// The church is fitted by its width, so its depth follows as 129 * 110 / 240 = 59.125 and not the
// rounded 60 in the entry's name.
constexpr double kChurchZ = 0.4583333333333333;  // 110/240

double Rad(double deg) { return deg * std::numbers::pi / 180.0; }

// Roundhouse stall point (a, b) on the ray at t degrees.
Point2d Stall(double t, double a, double b) {
    // The rays start at (193, -349.6), which is half the 386 width across and above the footprint.
    // Here a is the distance along the ray and b the offset to its side, so at t = 0 the point is
    // simply (193 + b, a - 349.6).
    return {std::sin(Rad(t)) * a + std::cos(Rad(t)) * b + 193.0, std::cos(Rad(t)) * a - std::sin(Rad(t)) * b - 349.6};
}

Point2d Portal(double radius, double deg) {
    // A point on a circle around (40, 40). With radius 40, 90 degrees gives (40, 80), 180 gives
    // (0, 40) and 270 gives (40, 0), so the range from 90 to 270 stays within the 40 by 80
    // footprint.
    return {40.0 + radius * std::cos(Rad(deg)), 40.0 + radius * std::sin(Rad(deg))};
}

// ---------------------------------------------------------------------------
// The catalog table with counts and first / last primitives

struct EntryExp {
    std::string id;
    std::string name;
    int category;
    double width;
    double depth;
    bool z;
    // The number of primitives. Only the first and last are written out for each entry; those in
    // between are counted here and spot-checked by the model and drawing tests further down.
    size_t count;
    Exp first;
    Exp last;
};

const Col g60 = c3(60, 60, 60);
const Col blk = c3(0, 0, 0);

// Builds the hand-written table anew on each call. Rows stand in the catalog's order, because the
// order test compares them by index. A new catalog entry needs a row here as well as new totals in
// the tests that state them.
std::vector<EntryExp> ExpectedEntries() {
    // P is one sixth of the 188 mm span, about 31.33, and H is half of that. The truss bridge's
    // last line therefore runs from x = 6P = 188 back to 5P + H = 172.33.
    const double P = 188.0 / 6.0;
    const double H = P / 2.0;

    // Full-size firsts and lasts of the scaled builders.
    const Exp smallFirst = Rect(0, 90, 70, 50, c3(180, 175, 170), g60, 1);
    // The Z row of this station scales only this last primitive; its first is written there as
    // finished numbers, which checks the factor without going through Scaled.
    const Exp smallLast = Rect(195, 138, 113, 4, c3(120, 115, 110), c3(120, 115, 110), 1);
    const Exp largeFirst = Rect(0, 30, 550, 155, c3(230, 215, 185), g60, 1);
    const Exp largeLast = Rect(520, 38, 8, 14, c3(100, 80, 60), blk, 1);
    const Exp churchFirst = Rect(0, 20, 140, 80, c3(238, 236, 230), c3(90, 90, 90), 1);
    // A line's width does not scale, so the Z church expects 2 here as well.
    const Exp churchLast = Line(163, 80, 173, 80, c3(158, 156, 152), 2);
    const Exp rowFirst = Rect(0, 0, 100, 80, c3(205, 196, 176), g60, 1);
    const Exp rowLast = Rect(89, 75.5, 11, 1, c3(214, 206, 188), c3(214, 206, 188), 1);

    const Col sigDark = c3(20, 20, 20);
    // The signals exist on boards of 20 and 12, with one first ellipse for each size shared by all
    // signals of that size.
    const Exp sigFirst20 = Ellipse(0, 0, 20, 20, c3(255, 255, 255), sigDark, 1);
    const Exp sigFirst12 = Ellipse(0, 0, 12, 12, c3(255, 255, 255), sigDark, 1);
    // The text's place is a fraction of the board while its size stays 10: (10, 8.4) on the larger
    // board and (6, 5.04) on the smaller one.
    const Exp ss20 = Text(0.5 * 20, 0.42 * 20, 10, sigDark, "SS");
    const Exp sl20 = Text(0.5 * 20, 0.42 * 20, 10, sigDark, "SL");
    const Exp ss12 = Text(0.5 * 12, 0.42 * 12, 10, sigDark, "SS");
    const Exp sl12 = Text(0.5 * 12, 0.42 * 12, 10, sigDark, "SL");

    // All four pier rows use this same pair, as the piers share one drawing.
    const Exp pierFirst = Ellipse(0, 0, 70, 34, c3(168, 170, 176), c3(120, 122, 130), 1);
    const Exp pierLast = Ellipse(38, 14, 6, 6, c3(90, 92, 100), c3(120, 122, 130), 1);

    // The stalls lie at -12, 0 and 12 degrees. This one is 100 wide, from b = 50 to -50, and 325
    // long, from a = 368 to 693. The rotation calls for the 1e-9 tolerance.
    Exp roundFirst = Polygon({Stall(-12, 368, 50), Stall(-12, 368, -50), Stall(-12, 693, -50), Stall(-12, 693, 50)},
                             c3(170, 75, 80), c3(70, 55, 50), 2, 1e-9);
    // The last primitive belongs to the stall at 12 degrees, 36 wide and 60 long.
    Exp roundLast = Polygon({Stall(12, 588, 18), Stall(12, 588, -18), Stall(12, 648, -18), Stall(12, 648, 18)},
                            c3(70, 55, 50), c3(70, 55, 50), 1, 1e-9);

    std::vector<Point2d> arch;
    // Out along the radius of 40 and back along 26. The second loop must run backwards, otherwise
    // the outline would cross itself instead of closing into a half ring. Each loop gives 19
    // points.
    for (int d = 90; d <= 270; d += 10) arch.push_back(Portal(40, d));
    for (int d = 270; d >= 90; d -= 10) arch.push_back(Portal(26, d));
    Exp portalFirst = Polygon(arch, c3(140, 130, 118), c3(40, 35, 30), 1, 1e-9);
    Exp portalLast = Polygon({Portal(40, 255), Portal(40, 270), Portal(26, 270), Portal(26, 255)}, c3(95, 85, 75),
                             c3(95, 85, 75), 1, 1e-9);

    // Columns are id, name, category, width, depth, Z flag, primitive count, first and last. A
    // primitive may reach past the width and depth: the road's last rect ends at 178 + 16 = 194 on
    // a 188 wide entry.
    return {
        {"platform", "Platform", 0, 230, 60, false, 7, Rect(0, 0, 230, 60, c3(180, 175, 170), c3(120, 115, 110), 1),
         Line(190, 0, 190, 60, c4(150, 145, 140, 80), 1)},
        {"platform_island", "Island platform 460mm", 0, 460, 120, false, 16,
         Rect(0, 0, 460, 120, c3(180, 175, 170), c3(120, 115, 110), 1), Frame(115, 20, 230, 80, c4(80, 80, 80, 180), 2)},
        {"station_small", "Station Gueglingen", 2, 308, 140, false, 41, smallFirst, smallLast},
        {"station_small_z", "Station Gueglingen Z", 2, 121.8, 55.36363636363636, true, 41,
         Rect(0, 35.59090909090909, 27.68181818181818, 19.772727272727273, c3(180, 175, 170), g60, 1),
         Scaled(smallLast, kZ)},
        {"station_large", "Station Schwarzburg", 2, 550, 185, false, 61, largeFirst, largeLast},
        {"station_large_z", "Station Schwarzburg Z", 2, 217.5, 73.1590909090909, true, 61, Scaled(largeFirst, kZ),
         Scaled(largeLast, kZ)},
        {"signal_box", "Signal box", 1, 60, 50, false, 8, Rect(5, 25, 50, 25, c3(100, 80, 60), g60, 1),
         Rect(22, 35, 16, 15, c3(100, 70, 40), g60, 1)},
        {"shed_1road", "Engine shed (1 road)", 1, 300, 80, false, 10, Rect(0, 0, 300, 80, c3(170, 165, 160), g60, 1),
         Rect(130, 45, 40, 35, c3(150, 110, 60), g60, 1)},
        {"shed_2road", "Engine shed (2 roads)", 1, 300, 160, false, 17,
         Rect(0, 0, 300, 160, c3(170, 165, 160), g60, 1), Rect(230, 95, 25, 20, c3(160, 190, 220), g60, 1)},
        {"goods_shed", "Goods shed", 1, 200, 80, false, 7, Rect(0, 0, 200, 80, c3(150, 110, 60), g60, 1),
         Line(75, 24, 125, 24, c3(150, 150, 155), 2)},
        {"warehouse", "Warehouse", 1, 400, 200, false, 22, Rect(0, 0, 400, 200, c3(170, 165, 160), g60, 1),
         Rect(375, 35, 28, 22, c3(160, 190, 220), g60, 1)},
        {"signal_semaphore_stop", "Semaphore (Stop)", 3, 20, 20, false, 3, sigFirst20, ss20},
        {"signal_semaphore_clear", "Semaphore (Clear)", 3, 20, 20, false, 3, sigFirst20, ss20},
        {"signal_color_stop", "Color light (Stop)", 3, 20, 20, false, 5, sigFirst20, sl20},
        {"signal_color_clear", "Color light (Clear)", 3, 20, 20, false, 5, sigFirst20, sl20},
        {"signal_z_semaphore_stop", "Semaphore Z (Stop)", 3, 12, 12, true, 3, sigFirst12, ss12},
        {"signal_z_semaphore_clear", "Semaphore Z (Clear)", 3, 12, 12, true, 3, sigFirst12, ss12},
        {"signal_z_color_stop", "Color light Z (Stop)", 3, 12, 12, true, 5, sigFirst12, sl12},
        {"signal_z_color_clear", "Color light Z (Clear)", 3, 12, 12, true, 5, sigFirst12, sl12},
        {"bridge_truss_scenery", "Truss bridge (scenery)", 4, 188, 64, false, 27,
         Rect(0, 6, 188, 52, c3(110, 115, 120), g60, 1), Line(5 * P + P, 64, 5 * P + H, 61, c3(140, 145, 152), 1)},
        {"bridge_arch_scenery", "Arch bridge (scenery)", 4, 360, 64, false, 17,
         Rect(0, 14, 360, 36, c3(110, 115, 120), g60, 1), Line(315, 50, 315, 54, c3(175, 178, 184), 1)},
        {"pier_7250", "7250 Base Plate (2.5mm, ground first)", 4, 70, 34, false, 5, pierFirst, pierLast},
        {"pier_7251", "7251 Base Plate (3mm, atop 7250)", 4, 70, 34, false, 5, pierFirst, pierLast},
        {"pier_7252", "7252 Pillar (6mm, C & K)", 4, 70, 34, false, 5, pierFirst, pierLast},
        {"pier_7253", "7253 High Pillar (30mm, C & K)", 4, 70, 34, false, 5, pierFirst, pierLast},
        {"crossing_1track", "Level crossing (1 track)", 6, 120, 80, false, 27,
         Rect(0, 0, 120, 80, c3(100, 100, 100), g60, 1), Rect(112, 55, 8, 14, c3(255, 150, 0), kNo, 0)},
        {"crossing_2track", "Level crossing (2 tracks)", 6, 120, 160, false, 13,
         Rect(0, 0, 120, 160, c3(100, 100, 100), g60, 1), Rect(105, 77, 12, 5, c3(240, 220, 0), kNo, 0)},
        {"road_straight", "Road straight 188mm", 6, 188, 60, false, 10, Rect(0, 0, 188, 60, c3(100, 100, 100), g60, 1),
         Rect(178, 27, 16, 6, c3(240, 220, 0), kNo, 0)},
        {"74861", "Turntable 74861 (pit 278mm)", 9, 278, 278, false, 6,
         Ellipse(0, 0, 278, 278, c3(60, 60, 65), c3(40, 40, 40), 1), Frame(0, 0, 278, 278, c3(80, 80, 85), 3)},
        {"72886", "Roundhouse 72886 (3-stall)", 10, 386, 343, false, 33, roundFirst, roundLast},
        {"church_130490", "Church 130490 (Faller, 240x129mm)", 10, 240, 129, false, 53, churchFirst, churchLast},
        {"church_z_282775", "Church 282775 Z (Faller, 110x60mm)", 10, 110, 59.125, true, 53,
         Scaled(churchFirst, kChurchZ), Scaled(churchLast, kChurchZ)},
        {"row_house", "Row house", 10, 100, 80, false, 25, rowFirst, rowLast},
        {"row_house_z", "Row house Z", 10, 39.54545454545455, 31.636363636363637, true, 25, Scaled(rowFirst, kZ),
         Scaled(rowLast, kZ)},
        {"water_tower", "Water tower", 9, 50, 50, false, 7, Rect(5, 25, 6, 25, c3(100, 80, 60), g60, 1),
         Rect(22, 35, 6, 12, c3(100, 80, 60), g60, 1)},
        {"coaling_tower", "Coaling tower", 9, 80, 80, false, 6,
         Polygon({{0, 80}, {80, 80}, {80, 40}, {40, 10}, {0, 40}}, c3(170, 165, 160), g60, 1),
         Rect(52, 35, 8, 45, c3(100, 80, 60), g60, 1)},
        {"tree_sm_dec", "Deciduous tree (small)", 7, 34, 34, false, 5, Ellipse(4, 18, 26, 12, c4(100, 130, 60, 120), kNo, 0),
         Ellipse(8, 3, 12, 10, c4(100, 170, 70, 180), kNo, 0)},
        {"tree_lg_dec", "Deciduous tree (large)", 7, 57, 57, false, 5, Ellipse(6, 32, 45, 18, c4(80, 110, 50, 120), kNo, 0),
         Ellipse(10, 4, 22, 18, c4(100, 170, 70, 180), kNo, 0)},
        {"tree_conifer", "Conifer tree", 7, 23, 40, false, 6, Ellipse(4, 32, 15, 6, c4(60, 90, 40, 120), kNo, 0),
         Polygon({{11, 5}, {18, 24}, {4, 24}}, c4(70, 140, 55, 200), kNo, 0)},
        {"tree_group", "Tree group (3 mixed)", 7, 115, 80, false, 10, Ellipse(10, 50, 95, 25, c4(80, 130, 50, 150), kNo, 0),
         Ellipse(69, 26, 34, 27, c3(80, 150, 60), c4(40, 80, 30, 200), 1)},
        {"bush", "Bush / shrub", 7, 23, 17, false, 4, Ellipse(0, 8, 23, 9, c4(60, 100, 40, 150), kNo, 0),
         Ellipse(11, 1, 11, 12, c3(80, 150, 55), c4(40, 80, 30, 200), 1)},
        {"car", "Car", 8, 50, 20, false, 10, Rect(0, 5, 50, 15, c3(200, 50, 40), g60, 1),
         Rect(46, 9, 4, 5, c3(220, 60, 60), kNo, 0)},
        {"truck", "Truck", 8, 80, 25, false, 10, Rect(20, 3, 60, 17, c3(170, 165, 160), g60, 1),
         Ellipse(57, 18, 5, 5, c3(160, 160, 160), kNo, 0)},
        {"parking_lot", "Parking lot (10 spaces)", 9, 250, 120, false, 24, Rect(0, 0, 250, 120, c3(90, 90, 90), g60, 1),
         Rect(2, 72, 22, 46, c4(30, 80, 180, 80), kNo, 0)},
        {"ped_zone", "Pedestrian zone", 9, 115, 57, false, 20, Rect(0, 0, 115, 57, c3(195, 185, 170), g60, 1),
         Rect(57, 26, 3, 8, c3(100, 70, 40), kNo, 0)},
        {"bridge_truss", "Steel truss bridge (1 track)", 9, 188, 80, false, 18,
         Rect(0, 28, 188, 24, c3(100, 105, 110), g60, 1), Rect(182, 8, 6, 64, c3(70, 75, 80), g60, 1)},
        {"viaduct_pier", "Viaduct pier (concrete)", 9, 40, 60, false, 4, Rect(0, 48, 40, 12, c3(175, 168, 160), g60, 1),
         Line(20, 0, 20, 48, c4(160, 155, 148, 150), 1)},
        {"tunnel_portal_single", "Tunnel portal (1 track)", 5, 40, 80, false, 7, portalFirst, portalLast},
        {"retaining_wall", "Retaining wall 188mm", 9, 188, 30, false, 22, Rect(0, 0, 188, 30, c3(145, 138, 130), g60, 1),
         Line(160, 24, 160, 30, c4(120, 114, 107, 200), 1)},
    };
}

}  // namespace

// ---------------------------------------------------------------------------
// Catalog as a whole

TEST(SceneryCatalog, HoldsTheFortyNineEntriesInOrder) {
    const SceneryCatalog& cat = GetSceneryCatalog();
    const std::vector<EntryExp> expected = ExpectedEntries();
    // The three size checks guard expected[i] below, where the index is stepped by hand beside the
    // catalog's own iterator.
    ASSERT_EQ(expected.size(), 49u);
    ASSERT_EQ(cat.Size(), 49u);
    ASSERT_EQ(cat.Entries().size(), 49u);
    size_t i = 0;
    for (const SceneryCatalogEntry& e : cat) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(e.id, expected[i].id);
        EXPECT_EQ(e.name, expected[i].name);
        EXPECT_EQ(e.category, expected[i].category);
        EXPECT_DOUBLE_EQ(e.width, expected[i].width);
        EXPECT_DOUBLE_EQ(e.depth, expected[i].depth);
        EXPECT_EQ(e.zScale, expected[i].z);
        EXPECT_TRUE(e.flag);
        // Comparing with the address of e shows that the lookup leads back to this very entry,
        // which it could not do for both of two entries sharing an id.
        EXPECT_EQ(cat.Find(e.id), &e);
        ++i;
    }
}

TEST(SceneryCatalog, EveryEntryHasItsPrimitiveCountAndFirstAndLastPrimitive) {
    size_t total = 0;
    for (const EntryExp& x : ExpectedEntries()) {
        SCOPED_TRACE(x.id);
        const SceneryCatalogEntry& e = Entry(x.id);
        // Stops before front() and back(), which are undefined on an empty vector; no count in the
        // table is zero.
        ASSERT_EQ(e.primitives.size(), x.count);
        total += e.primitives.size();
        {
            // The braces end this trace before the next begins, so a failure is labelled either
            // first or last and not both.
            SCOPED_TRACE("first");
            ExpectPrimitive(e.primitives.front(), x.first);
        }
        {
            SCOPED_TRACE("last");
            ExpectPrimitive(e.primitives.back(), x.last);
        }
    }
    // Every count has matched its row by now, so the sum is a second check on the hand-written
    // counts themselves.
    EXPECT_EQ(total, 790u);
}

TEST(SceneryCatalog, PerCategoryCounts) {
    // The whole maps are compared, so an entry in a category outside 0 to 10 shows up as an extra
    // key. The expected counts add up to 49.
    std::map<int, int> counts;
    for (const SceneryCatalogEntry& e : GetSceneryCatalog()) ++counts[e.category];
    const std::map<int, int> expected{{0, 2}, {1, 5}, {2, 4}, {3, 8}, {4, 6}, {5, 1},
                                      {6, 3}, {7, 5}, {8, 2}, {9, 8}, {10, 5}};
    EXPECT_EQ(counts, expected);
}

TEST(SceneryCatalog, CategoryNames) {
    const char* names[] = {"Platforms", "Buildings", "Stations", "Signals", "Bridges", "Tunnels",
                           "Roads",     "Nature",    "Vehicles", "Special", "Other"};
    // The name is looked up by number through the static form; the check on the car uses the
    // member form, which takes the entry's own category.
    for (int c = 0; c <= 10; ++c) EXPECT_EQ(SceneryCatalogEntry::CategoryName(c), names[c]);
    // Numbers outside the range fall back to the same name as category 10, on both sides.
    EXPECT_EQ(SceneryCatalogEntry::CategoryName(11), "Other");
    EXPECT_EQ(SceneryCatalogEntry::CategoryName(-1), "Other");
    EXPECT_EQ(Entry("car").CategoryName(), "Vehicles");
}

TEST(SceneryCatalog, FindMatchesExactly) {
    const SceneryCatalog& cat = GetSceneryCatalog();
    // The first and last entries are compared by address, which covers both ends of the table.
    EXPECT_EQ(cat.Find("platform"), &cat.Entries().front());
    EXPECT_EQ(cat.Find("retaining_wall"), &cat.Entries().back());
    // These would match if the lookup ignored case or trimmed spaces.
    EXPECT_EQ(cat.Find("Platform"), nullptr);
    EXPECT_EQ(cat.Find("platform "), nullptr);
    EXPECT_EQ(cat.Find(""), nullptr);
    // A track article, which the helix tests find in the track catalog; scenery ids are kept apart
    // from it.
    EXPECT_EQ(cat.Find("24188"), nullptr);
    const SceneryCatalogEntry* pit = cat.Find("74861");
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->category, 9);
    EXPECT_DOUBLE_EQ(pit->width, 278);
    EXPECT_DOUBLE_EQ(pit->depth, 278);
}

TEST(SceneryCatalog, IdsAreUnique) {
    std::set<std::string> ids;
    // insert() returns false in second when the id is already in the set, and the id is printed to
    // name the repeat.
    for (const SceneryCatalogEntry& e : GetSceneryCatalog()) EXPECT_TRUE(ids.insert(e.id).second) << e.id;
}

TEST(SceneryCatalog, SingletonIsBuiltOnceAndStaysPut) {
    SceneryCatalog& a = GetSceneryCatalog();
    // Taken before the second access, so a rebuild that moved the entries would show as a
    // different address at the end. Code that keeps entry pointers relies on this.
    const SceneryCatalogEntry* first = a.Find("platform");
    SceneryCatalog& b = GetSceneryCatalog();
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(b.IsBuilt());
    EXPECT_EQ(b.Size(), 49u);
    EXPECT_EQ(b.Find("platform"), first);
}

TEST(SceneryCatalog, ExactlyEightZScaleEntries) {
    // The ids are gathered in catalog order and compared as a list, so moving a Z entry past
    // another one fails here too.
    std::vector<std::string> z;
    for (const SceneryCatalogEntry& e : GetSceneryCatalog())
        if (e.zScale) z.push_back(e.id);
    const std::vector<std::string> expected{"station_small_z",         "station_large_z",          "signal_z_semaphore_stop",
                                            "signal_z_semaphore_clear", "signal_z_color_stop",      "signal_z_color_clear",
                                            "church_z_282775",          "row_house_z"};
    EXPECT_EQ(z, expected);
    // Both sizes are the full ones times the factor: 308 * 87 / 220 = 121.8 and 140 * 87 / 220 =
    // 55.36.
    EXPECT_DOUBLE_EQ(Entry("station_small_z").width, 121.8);
    EXPECT_DOUBLE_EQ(Entry("station_small_z").depth, 55.36363636363636);
    EXPECT_DOUBLE_EQ(Entry("church_z_282775").width, 110);
    EXPECT_DOUBLE_EQ(Entry("church_z_282775").depth, 59.125);
}

// Field conventions that hold for every primitive of every entry.
TEST(SceneryCatalog, PrimitiveConventions) {
    for (const SceneryCatalogEntry& e : GetSceneryCatalog()) {
        SCOPED_TRACE(e.id);
        EXPECT_FALSE(e.primitives.empty());
        for (const SceneryPrimitive& p : e.primitives) {
            // Kind 4 occurs in no entry. An entry that brings in another kind has to extend this
            // list and, where its fields differ, the rules below.
            EXPECT_TRUE(p.kind == 0 || p.kind == 1 || p.kind == 2 || p.kind == 3 || p.kind == 5 || p.kind == 6)
                << p.kind;
            // A polygon lives entirely in its points and leaves the box at zero; the other kinds
            // have no points at all.
            if (p.kind == 2) {
                EXPECT_FALSE(p.points.empty());
                EXPECT_EQ(p.x, 0.0);
                EXPECT_EQ(p.y, 0.0);
                EXPECT_EQ(p.w, 0.0);
                EXPECT_EQ(p.h, 0.0);
            } else {
                EXPECT_TRUE(p.points.empty());
            }
            if (p.kind == 6) {
                EXPECT_FALSE(p.text.empty());
                // The text's size is in h, so w must stay empty.
                EXPECT_EQ(p.w, 0.0);
            } else {
                EXPECT_TRUE(p.text.empty());
            }
            // Both colours are set alike for a line, so either field gives the colour it is drawn
            // in.
            if (p.kind == 5) {
                EXPECT_TRUE(p.fill == p.line);
            }
            if (p.kind == 3) {
                // The packed value takes in all four channels, which is stricter than asking for a
                // zero alpha.
                EXPECT_EQ(p.fill.Packed(), 0u);
            }
            // Without an outline colour there is no outline width, and the other way round.
            if (p.kind != 5 && p.kind != 6) {
                // Comparing the two conditions covers both directions at once: an outline with
                // alpha 255 and width 0 fails, and so does kNo with width 1.
                EXPECT_EQ(p.line.a == 0, p.lineWidth == 0);
            }
            EXPECT_GE(p.lineWidth, 0);
        }
    }
}

// ---------------------------------------------------------------------------
// Colours and makers

TEST(SceneryPrimitives, PackRgbaPutsRedLowest) {
    const uint32_t v = PackRgba(180, 175, 170, 255);
    // Each channel takes one byte, from red in the lowest to alpha in the highest, and the four
    // values differ so that swapped channels are noticed.
    EXPECT_EQ(v & 0xFFu, 180u);
    EXPECT_EQ((v >> 8) & 0xFFu, 175u);
    EXPECT_EQ((v >> 16) & 0xFFu, 170u);
    EXPECT_EQ((v >> 24) & 0xFFu, 255u);
    // The same layout as a sum. The unsigned suffixes matter: 255 * 16777216 is 4278190080, too
    // large for a signed 32-bit int.
    EXPECT_EQ(v, 180u + 175u * 256u + 170u * 65536u + 255u * 16777216u);
    // Unpacking must be the exact inverse, which the last line of the test confirms by packing
    // again.
    const Rgba8 c = Rgba8::FromPacked(v);
    EXPECT_EQ(c.r, 180);
    EXPECT_EQ(c.g, 175);
    EXPECT_EQ(c.b, 170);
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(c.Packed(), v);
}

TEST(SceneryPrimitives, Makers) {
    const uint32_t red = PackRgba(255, 0, 0, 255);
    const uint32_t blue = PackRgba(0, 0, 255, 128);

    // The four numbers differ, and so do the two colours, so an argument passed in the wrong order
    // shows up.
    SceneryPrimitive r = MakeRectPrimitive(1, 2, 3, 4, red, blue, 2);
    EXPECT_EQ(r.kind, kPrimitiveRect);
    EXPECT_EQ(r.fill.Packed(), red);
    EXPECT_EQ(r.line.Packed(), blue);
    EXPECT_EQ(r.lineWidth, 2);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.w, 3);
    EXPECT_EQ(r.h, 4);
    EXPECT_TRUE(r.points.empty());
    EXPECT_TRUE(r.text.empty());

    // A packed colour of 0 with width 0 means no outline, in keeping with the conventions tested
    // above.
    SceneryPrimitive el = MakeEllipsePrimitive(1, 2, 3, 4, red, 0, 0);
    EXPECT_EQ(el.kind, kPrimitiveEllipse);
    EXPECT_EQ(el.line.Packed(), 0u);

    // The maker takes no box, so the position and size fields keep their zeros.
    SceneryPrimitive pg = MakePolygonPrimitive({{1, 2}, {3, 4}, {5, 6}}, red, blue, 1);
    EXPECT_EQ(pg.kind, kPrimitivePolygon);
    ASSERT_EQ(pg.points.size(), 3u);
    EXPECT_EQ(pg.points[2].x, 5);
    EXPECT_EQ(pg.x, 0);
    EXPECT_EQ(pg.h, 0);

    // There is no fill argument; the maker leaves the fill at zero.
    SceneryPrimitive fr = MakeOutlinePrimitive(1, 2, 3, 4, blue, 3);
    EXPECT_EQ(fr.kind, kPrimitiveOutline);
    EXPECT_EQ(fr.fill.Packed(), 0u);
    EXPECT_EQ(fr.line.Packed(), blue);
    EXPECT_EQ(fr.lineWidth, 3);

    // One colour goes in and is stored twice, as both fill and line.
    SceneryPrimitive ln = MakeLinePrimitive(1, 2, 30, 40, blue, 2);
    EXPECT_EQ(ln.kind, kPrimitiveLine);
    EXPECT_EQ(ln.fill.Packed(), blue);
    EXPECT_EQ(ln.line.Packed(), blue);
    EXPECT_EQ(ln.x, 1);
    EXPECT_EQ(ln.y, 2);
    EXPECT_EQ(ln.w, 30);  // the end point sits in the size fields
    EXPECT_EQ(ln.h, 40);
}

// ---------------------------------------------------------------------------
// Model builder details

TEST(SceneryModels, SmallStationZIsTheScaledCopy) {
    const SceneryCatalogEntry& full = Entry("station_small");
    const SceneryCatalogEntry& z = Entry("station_small_z");
    // Required before the loop, which uses one index for both entries.
    ASSERT_EQ(full.primitives.size(), z.primitives.size());
    for (size_t i = 0; i < full.primitives.size(); ++i) {
        SCOPED_TRACE(i);
        const SceneryPrimitive& a = full.primitives[i];
        const SceneryPrimitive& b = z.primitives[i];
        EXPECT_EQ(a.kind, b.kind);
        // Colours, kinds and line widths are carried over unchanged; only the geometry below is
        // multiplied.
        EXPECT_TRUE(a.fill == b.fill);
        EXPECT_TRUE(a.line == b.line);
        EXPECT_EQ(a.lineWidth, b.lineWidth);
        // The factor applies to w and h of every kind, so a line's end point shrinks together with
        // its start.
        EXPECT_DOUBLE_EQ(b.x, a.x * kZ);
        EXPECT_DOUBLE_EQ(b.y, a.y * kZ);
        EXPECT_DOUBLE_EQ(b.w, a.w * kZ);
        EXPECT_DOUBLE_EQ(b.h, a.h * kZ);
        ASSERT_EQ(a.points.size(), b.points.size());
        for (size_t k = 0; k < a.points.size(); ++k) {
            EXPECT_DOUBLE_EQ(b.points[k].x, a.points[k].x * kZ);
            EXPECT_DOUBLE_EQ(b.points[k].y, a.points[k].y * kZ);
        }
    }
    // The first rect, each value the double product with the factor, bit for bit.
    EXPECT_EQ(z.primitives[0].x, 0.0);
    // EXPECT_EQ allows no rounding difference, unlike the comparison in the loop. The values are
    // 90, 70 and 50 times kZ.
    EXPECT_EQ(z.primitives[0].y, 35.59090909090909);
    EXPECT_EQ(z.primitives[0].w, 27.68181818181818);
    EXPECT_EQ(z.primitives[0].h, 19.772727272727273);
    EXPECT_EQ(z.primitives[0].lineWidth, 1);
    // The ridge line (item 8, the tenth primitive) keeps width 2.
    ExpectPrimitive(full.primitives[9], Line(83, 12, 182, 12, c3(110, 50, 40), 2));
    ExpectPrimitive(z.primitives[9], Scaled(Line(83, 12, 182, 12, c3(110, 50, 40), 2), kZ));
    // The fourth window group (N = 194) reaches into the goods wing.
    ExpectPrimitive(full.primitives[23], Rect(194, 72, 18, 26, c3(160, 190, 220), g60, 1));
    // The two 5 wide strips touch the window on either side: 194 - 5 = 189 and 194 + 18 = 212.
    ExpectPrimitive(full.primitives[24], Rect(189, 72, 5, 26, c3(110, 130, 145), g60, 1));
    ExpectPrimitive(full.primitives[25], Rect(212, 72, 5, 26, c3(110, 130, 145), g60, 1));
    // The very next primitive is something else, so the window loop must stop after this group.
    ExpectPrimitive(full.primitives[26], Rect(108, 105, 50, 12, c3(245, 240, 225), g60, 1));
}

TEST(SceneryModels, LargeStationLoops) {
    const SceneryCatalogEntry& e = Entry("station_large");
    // Item 16: eight lines from x = 178 to 374 (primitives 24 to 31).
    ExpectPrimitive(e.primitives[24], Line(178, 60, 178, 175, c3(90, 60, 40), 2));
    // The eight lines are 28 apart: 178 + 7 * 28 = 374. Checking both ends fixes the start, the
    // step and the count.
    ExpectPrimitive(e.primitives[31], Line(374, 60, 374, 175, c3(90, 60, 40), 2));
    // Item 18: five windows, the last at 353.
    ExpectPrimitive(e.primitives[38], Rect(353, 65, 26, 25, c3(160, 190, 220), g60, 1));
    // Comes directly after the fifth window, so one window more or less would shift it away from
    // index 39.
    ExpectPrimitive(e.primitives[39], Rect(185, 135, 22, 38, c3(160, 190, 220), g60, 1));
}

TEST(SceneryModels, ChurchZ) {
    const SceneryCatalogEntry& e = Entry("church_z_282775");
    // Item 19: the four corner towers, primitives 39 to 42.
    for (size_t i = 39; i <= 42; ++i) {
        // A full-size side of 10 times 110 / 240 gives 4.5833.
        EXPECT_DOUBLE_EQ(e.primitives[i].w, 4.583333333333333);
        EXPECT_DOUBLE_EQ(e.primitives[i].h, 4.583333333333333);
        ExpectColour(e.primitives[i].fill, c3(158, 156, 152), "corner");
    }
    // The last two of the 53 primitives are lines whose width stays 2 although the model shrinks
    // to less than half.
    EXPECT_EQ(e.primitives[51].lineWidth, 2);
    EXPECT_EQ(e.primitives[52].lineWidth, 2);
    ExpectPrimitive(e.primitives[51], Scaled(Line(168, 76, 168, 90, c3(158, 156, 152), 2), kChurchZ));
    // Item 20 of the full-size church: the east roof face.
    ExpectPrimitive(Prim("church_130490", 44), Polygon({{187, 64}, {187, 102}, {168, 83}}, c3(85, 88, 95), c3(90, 90, 90), 1));
}

TEST(SceneryModels, RowHouseWindows) {
    ExpectPrimitive(Prim("row_house", 13), Rect(10, 76.5, 9, 3, c3(90, 108, 120), g60, 1));
    // The strip sticks out by 1 on each side of the 9 wide rect before it, from 10 - 1 = 9 to 19 +
    // 1 = 20.
    ExpectPrimitive(Prim("row_house", 14), Rect(9, 75.5, 11, 1, c3(214, 206, 188), c3(214, 206, 188), 1));
    ExpectPrimitive(Prim("row_house_z", 14), Scaled(Rect(9, 75.5, 11, 1, c3(214, 206, 188), c3(214, 206, 188), 1), kZ));
}

TEST(SceneryModels, Signals) {
    const Col dark = c3(20, 20, 20);
    const Col red = c3(220, 40, 40);
    const Col green = c3(60, 200, 80);
    // Places and sizes are fractions of the board: 0.74 * 20 = 14.8 and 0.16 * 20 = 3.2. Stop and
    // clear differ here only in the fill colour.
    ExpectPrimitive(Prim("signal_semaphore_stop", 1), Ellipse(0.74 * 20, 0.74 * 20, 0.16 * 20, 0.16 * 20, red, dark, 1));
    ExpectPrimitive(Prim("signal_semaphore_clear", 1),
                    Ellipse(0.74 * 20, 0.74 * 20, 0.16 * 20, 0.16 * 20, green, dark, 1));
    ExpectPrimitive(Prim("signal_color_stop", 2),
                    Polygon({{0.1 * 20, 0.78 * 20}, {0.32 * 20, 0.70 * 20}, {0.32 * 20, 0.86 * 20}}, dark, dark, 1));
    // The line starts at 0.32 of the width, where the triangle before it ends, so the two join.
    ExpectPrimitive(Prim("signal_color_stop", 3), Line(0.32 * 20, 0.78 * 20, 0.55 * 20, 0.78 * 20, dark, 1));

    const SceneryPrimitive& lamp = Prim("signal_z_color_clear", 1);
    // The same fractions on the 12 board: 0.74 * 12 = 8.88 and 0.16 * 12 = 1.92.
    EXPECT_DOUBLE_EQ(lamp.x, 8.88);
    EXPECT_DOUBLE_EQ(lamp.y, 8.88);
    EXPECT_DOUBLE_EQ(lamp.w, 1.92);
    EXPECT_DOUBLE_EQ(lamp.h, 1.92);
    ExpectColour(lamp.fill, green, "lamp");
    // The text's size is the exception and stays 10 on the small board.
    EXPECT_DOUBLE_EQ(Prim("signal_z_color_clear", 4).h, 10.0);
    EXPECT_DOUBLE_EQ(Entry("signal_z_color_clear").width, 12);
}

TEST(SceneryModels, PiersDifferOnlyInIdAndName) {
    // The first pier serves as the model for the other three. Kind, fill, x and w are compared for
    // each primitive; the first and last are compared in full by the table test.
    const SceneryCatalogEntry& a = Entry("pier_7250");
    for (const char* id : {"pier_7251", "pier_7252", "pier_7253"}) {
        const SceneryCatalogEntry& b = Entry(id);
        EXPECT_EQ(a.category, b.category);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.depth, b.depth);
        ASSERT_EQ(a.primitives.size(), b.primitives.size());
        for (size_t i = 0; i < a.primitives.size(); ++i) {
            EXPECT_EQ(a.primitives[i].kind, b.primitives[i].kind);
            EXPECT_TRUE(a.primitives[i].fill == b.primitives[i].fill);
            EXPECT_EQ(a.primitives[i].x, b.primitives[i].x);
            EXPECT_EQ(a.primitives[i].w, b.primitives[i].w);
        }
    }
    ExpectPrimitive(a.primitives[2], Rect(58, 13, 8, 8, c3(140, 142, 150), c3(120, 122, 130), 1));
}

// ---------------------------------------------------------------------------
// Direct drawing details

TEST(SceneryDrawings, PlatformLinesAreTranslucent) {
    ExpectPrimitive(Prim("platform", 1), Rect(0, 52, 230, 8, c3(220, 200, 100), kNo, 0));
    // The lines are 30 apart, the next and last one being at 190. Their alpha of 80 has to be
    // given through c4, as c3 would expect an opaque colour.
    ExpectPrimitive(Prim("platform", 5), Line(160, 0, 160, 60, c4(150, 145, 140, 80), 1));
    ExpectPrimitive(Prim("platform_island", 14), Line(440, 0, 440, 120, c4(150, 145, 140, 80), 1));
}

TEST(SceneryDrawings, CrossingStripesAlternate) {
    // Eight stripes to a row, 16 apart, pale at even places and orange at odd ones. The first row
    // fills indexes 11 to 18 and the second starts at 19, which takes the colours up again from
    // pale. The last stripe, at 7 * 16 = 112, is the entry's final primitive.
    ExpectPrimitive(Prim("crossing_1track", 11), Rect(0, 5, 8, 14, c3(240, 240, 240), kNo, 0));
    ExpectPrimitive(Prim("crossing_1track", 12), Rect(16, 5, 8, 14, c3(255, 150, 0), kNo, 0));
    ExpectPrimitive(Prim("crossing_1track", 19), Rect(0, 55, 8, 14, c3(240, 240, 240), kNo, 0));
    // The two dark bands are 14 deep with a gap of 4 between them: 104 + 14 = 118, and the next
    // starts at 122.
    ExpectPrimitive(Prim("crossing_2track", 5), Rect(0, 104, 120, 14, c3(50, 50, 50), kNo, 0));
    ExpectPrimitive(Prim("crossing_2track", 6), Rect(0, 122, 120, 14, c3(50, 50, 50), kNo, 0));
}

TEST(SceneryDrawings, WarehouseRoofBays) {
    // The last bay, 100 wide, ends exactly at the warehouse's width of 400. The pale rect that
    // goes with it follows at the next index.
    ExpectPrimitive(Prim("warehouse", 7),
                    Polygon({{300, 0}, {400, 0}, {400, 20}, {380, 5}, {300, 20}}, c3(100, 80, 60), g60, 1));
    ExpectPrimitive(Prim("warehouse", 8), Rect(302, 5, 75, 12, c3(160, 190, 220), kNo, 0));
}

TEST(SceneryDrawings, SteelTrussBridgeReachesPastTheFootprint) {
    // Ends at 188 + 4 = 192 on a 188 wide entry, and the goods shed below starts at -5. Width and
    // depth are therefore no bounding box of the drawing.
    ExpectPrimitive(Prim("bridge_truss", 7), Rect(188, 8, 4, 64, c3(80, 85, 90), g60, 1));
    ExpectPrimitive(Prim("bridge_truss", 14), Line(143, 12, 190, 68, c4(70, 75, 80, 200), 1));
    // Mirrors the line before it, making a cross over the same stretch.
    ExpectPrimitive(Prim("bridge_truss", 15), Line(143, 68, 190, 12, c4(70, 75, 80, 200), 1));
    ExpectPrimitive(Prim("goods_shed", 1), Polygon({{-5, 0}, {205, 0}, {205, 12}, {-5, 12}}, c3(100, 80, 60), g60, 1));
}

TEST(SceneryDrawings, RoundhouseMiddleStallWall) {
    // The middle stall needs no rotation, so its corners can be written as plain numbers: b = 50
    // and a = 368 give (193 + 50, 368 - 349.6) = (243, 18.4).
    Exp wall = Polygon({{243, 18.4}, {143, 18.4}, {143, 343.4}, {243, 343.4}}, c3(170, 75, 80), c3(70, 55, 50), 2, 1e-9);
    ExpectPrimitive(Prim("72886", 1), wall);
    // Index 3 is back at the stall at -12 degrees, so the walls of all three stalls come before
    // this part. It is inset by 4 at both ends of the wall, from 368 to 372 and from 693 to 689.
    ExpectPrimitive(Prim("72886", 3), Polygon({Stall(-12, 372, 20), Stall(-12, 372, -20), Stall(-12, 689, -20),
                                               Stall(-12, 689, 20)},
                                              c3(85, 85, 90), kNo, 0, 1e-9));
    // Windows: stall -12 first, c = 428 on both sides.
    ExpectPrimitive(Prim("72886", 9), Polygon({Stall(-12, 418, 48), Stall(-12, 438, 48), Stall(-12, 438, 44),
                                               Stall(-12, 418, 44)},
                                              c3(170, 190, 210), c3(70, 55, 50), 1, 1e-9));
    // The same shape with b negated, which keeps the corner order but reverses the direction in
    // which the points turn.
    ExpectPrimitive(Prim("72886", 10), Polygon({Stall(-12, 418, -48), Stall(-12, 438, -48), Stall(-12, 438, -44),
                                                Stall(-12, 418, -44)},
                                               c3(170, 190, 210), c3(70, 55, 50), 1, 1e-9));
    // The outer aprons reach about 0.33 mm above the top edge.
    double minY = 0.0;
    // Starting from 0 means the minimum stays 0 if no point lies above the edge, and the check
    // below then fails.
    for (const SceneryPrimitive& p : Entry("72886").primitives)
        for (const Point2d& q : p.points) minY = std::min(minY, q.y);
    EXPECT_NEAR(minY, -0.33, 0.005);
}

TEST(SceneryDrawings, TunnelPortalFirstStone) {
    // The first stone spans 105 to 120 degrees, outer edge first and then back along the inner
    // one: at 120 degrees the outer point is (40 - 20, 40 + 34.641).
    const SceneryPrimitive& stone = Prim("tunnel_portal_single", 1);
    ASSERT_EQ(stone.points.size(), 4u);
    const double expected[4][2] = {{29.6472, 78.637}, {20, 74.641}, {27, 62.5167}, {33.2707, 65.1141}};
    for (int i = 0; i < 4; ++i) {
        // The expected values carry at most four decimals, so the tolerance is half of the last
        // one.
        EXPECT_NEAR(stone.points[i].x, expected[i][0], 5e-5);
        EXPECT_NEAR(stone.points[i].y, expected[i][1], 5e-5);
    }
    const SceneryPrimitive& arch = Prim("tunnel_portal_single", 0);
    // Two arcs of 19 points. Index 18 ends the outer arc at y = 40 - 40 = 0, index 19 starts the
    // inner one at 40 - 26 = 14, and index 37 ends it at 40 + 26 = 66.
    ASSERT_EQ(arch.points.size(), 38u);
    EXPECT_NEAR(arch.points[0].x, 40, 1e-12);
    EXPECT_NEAR(arch.points[0].y, 80, 1e-12);
    EXPECT_NEAR(arch.points[18].x, 40, 1e-12);
    EXPECT_NEAR(arch.points[18].y, 0, 1e-12);
    EXPECT_NEAR(arch.points[19].y, 14, 1e-12);
    EXPECT_NEAR(arch.points[37].y, 66, 1e-12);
}

TEST(SceneryDrawings, PedestrianZoneGrid) {
    const SceneryCatalogEntry& e = Entry("ped_zone");
    // The grid step is 11.5. Ten vertical lines take indexes 1 to 10, the last at 9 * 11.5 =
    // 103.5; none is drawn at 115, the entry's far edge.
    ExpectPrimitive(e.primitives[1], Line(0, 0, 0, 57, c4(160, 150, 138, 150), 1));
    ExpectPrimitive(e.primitives[10], Line(103.5, 0, 103.5, 57, c4(160, 150, 138, 150), 1));
    ExpectPrimitive(e.primitives[11], Line(0, 0, 115, 0, c4(160, 150, 138, 150), 1));
    // Five horizontal lines, the last at 4 * 11.5 = 46; one more would be at 57.5, past the depth
    // of 57.
    ExpectPrimitive(e.primitives[15], Line(0, 46, 115, 46, c4(160, 150, 138, 150), 1));
    ExpectPrimitive(e.primitives[18], Ellipse(52, 18, 12, 12, c3(60, 130, 50), kNo, 0));
}

TEST(SceneryDrawings, ParkingLotBays) {
    // Ten frames to a row, 25 apart: 1 + 9 * 25 = 226. The first row takes indexes 2 to 11 and the
    // second 12 to 21, lying 70 further down.
    ExpectPrimitive(Prim("parking_lot", 2), Frame(1, 1, 23, 48, c3(240, 240, 240), 1));
    ExpectPrimitive(Prim("parking_lot", 11), Frame(226, 1, 23, 48, c3(240, 240, 240), 1));
    ExpectPrimitive(Prim("parking_lot", 21), Frame(226, 71, 23, 48, c3(240, 240, 240), 1));
}

TEST(SceneryDrawings, TruckBeforeWheels) {
    // Reaches to 17 + 9 = 26, one past the truck's depth of 25.
    ExpectPrimitive(Prim("truck", 4), Ellipse(5, 17, 9, 9, c3(30, 30, 30), g60, 1));
}
