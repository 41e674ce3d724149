// The drawings of the 29 scenery entries given directly, unscaled,
// in the item frame (millimetres, origin at a corner of the footprint).

#include "catalog/SceneryDrawings.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "catalog/SceneryPainter.h"

using scenery_detail::Rgb;
using scenery_detail::Rgba;
using scenery_detail::SceneryPainter;

namespace {
// Several drawings share these colours, so a change here recolours them all. The roundhouse keeps
// its own glass and brown.
constexpr uint32_t kOutline = Rgb(60, 60, 60);
constexpr uint32_t kGlass = Rgb(160, 190, 220);
constexpr uint32_t kTimber = Rgb(100, 80, 60);

// The drawings give angles in degrees, while std::sin and std::cos expect radians.
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
}  // namespace

// ---------------------------------------------------------------------------
// Platforms and buildings

void DrawPlatform(SceneryCatalogEntry& e) {  // 7 primitives
    SceneryPainter p(e);
    // The slab has to come first: it fills the whole footprint and would hide the strip and the
    // lines if painted after them.
    p.Rect(0, 0, 230, 60, Rgb(180, 175, 170), Rgb(120, 115, 110));
    p.Rect(0, 52, 230, 8, Rgb(220, 200, 100));
    // The last line stands at 190, not 200.
    for (double x : {40.0, 80.0, 120.0, 160.0, 190.0}) p.Line(x, 0, x, 60, Rgba(150, 145, 140, 80));
}

// Unlike the plain platform, this one has a strip along both long edges, at y 0 to 8 and 112 to
// 120, and a middle band centred on y 60.
void DrawIslandPlatform(SceneryCatalogEntry& e) {  // 16 primitives
    SceneryPainter p(e);
    p.Rect(0, 0, 460, 120, Rgb(180, 175, 170), Rgb(120, 115, 110));
    p.Rect(0, 0, 460, 8, Rgb(220, 200, 100));
    p.Rect(0, 112, 460, 8, Rgb(220, 200, 100));
    p.Rect(0, 54, 460, 12, Rgb(200, 195, 190));
    // Eleven lines, from 40 to 440; the next would stand at 480, past the slab.
    for (double x = 40; x < 460; x += 40) p.Line(x, 0, x, 120, Rgba(150, 145, 140, 80));
    // Centred by its numbers: 115 + 230 + 115 = 460 and 20 + 80 + 20 = 120. It has to be
    // recalculated if the slab changes size.
    p.Frame(115, 20, 230, 80, Rgba(80, 80, 80, 180), 2);
}

// A side view with the roof at y 0. The upper storey ends at y 27 and the lower one starts at 25,
// so the upper, painted later, covers the seam.
void DrawSignalBox(SceneryCatalogEntry& e) {  // 8 primitives
    SceneryPainter p(e);
    p.Rect(5, 25, 50, 25, kTimber, kOutline);
    p.Rect(0, 5, 60, 22, Rgb(220, 200, 170), kOutline);
    p.Polygon({{0, 5}, {60, 5}, {55, 0}, {5, 0}}, Rgb(140, 80, 60), kOutline);
    // The windows are 12 wide at a pitch of 15, which leaves 3 mm between them; the last ends on
    // the right edge, 48 + 12 = 60.
    for (double x : {3.0, 18.0, 33.0, 48.0}) p.Rect(x, 7, 12, 16, kGlass, kOutline);
    p.Rect(22, 35, 16, 15, Rgb(100, 70, 40), kOutline);
}

// The dark openings at the two short ends share one y range, 20 to 62, so they face each other
// across the shed; 288 is 300 less their depth of 12.
void DrawShed1Road(SceneryCatalogEntry& e) {  // 10 primitives
    SceneryPainter p(e);
    p.Rect(0, 0, 300, 80, Rgb(170, 165, 160), kOutline);
    p.Polygon({{0, 0}, {300, 0}, {300, 8}, {0, 8}}, kTimber, kOutline);
    p.Rect(0, 20, 12, 42, Rgb(30, 30, 30));
    p.Rect(288, 20, 12, 42, Rgb(30, 30, 30));
    // Five windows, from 30 to 230; 280 fails the strict test.
    for (double x = 30; x < 280; x += 50) p.Rect(x, 15, 25, 20, kGlass, kOutline);
    p.Rect(130, 45, 40, 35, Rgb(150, 110, 60), kOutline);
}

// Two halves of 80 mm on either side of the line at y 80. What the second half repeats lies 80
// further down: openings at 20 and 100, windows at 15 and 95.
void DrawShed2Road(SceneryCatalogEntry& e) {  // 17 primitives
    SceneryPainter p(e);
    p.Rect(0, 0, 300, 160, Rgb(170, 165, 160), kOutline);
    p.Polygon({{0, 0}, {300, 0}, {300, 8}, {0, 8}}, kTimber, kOutline);
    p.Rect(0, 20, 12, 42, Rgb(30, 30, 30));
    p.Rect(0, 100, 12, 42, Rgb(30, 30, 30));
    p.Rect(288, 20, 12, 42, Rgb(30, 30, 30));
    p.Rect(288, 100, 12, 42, Rgb(30, 30, 30));
    p.Line(0, 80, 300, 80, Rgba(100, 100, 100, 200), 2);
    for (double x = 30; x < 280; x += 50) {
        p.Rect(x, 15, 25, 20, kGlass, kOutline);
        p.Rect(x, 95, 25, 20, kGlass, kOutline);
    }
}

// The roof strip overhangs the 200 mm footprint by 5 mm at each end, so the drawing is wider than
// the entry's width.
void DrawGoodsShed(SceneryCatalogEntry& e) {  // 7 primitives
    SceneryPainter p(e);
    p.Rect(0, 0, 200, 80, Rgb(150, 110, 60), kOutline);
    p.Polygon({{-5, 0}, {205, 0}, {205, 12}, {-5, 12}}, kTimber, kOutline);
    // Doors 50 wide at a pitch of 65 leave 10 mm at both walls: the first starts at 10 and the
    // last ends at 190.
    for (double x : {10.0, 75.0, 140.0}) p.Rect(x, 25, 50, 55, Rgb(60, 45, 30), kOutline);
    // The third door has no such line.
    p.Line(10, 24, 60, 24, Rgb(150, 150, 155), 2);
    p.Line(75, 24, 125, 24, Rgb(150, 150, 155), 2);
}

// Four roof bays of 100 mm make up the width of 400, so the loop bound and the bay size have to
// change together.
void DrawWarehouse(SceneryCatalogEntry& e) {  // 22 primitives
    SceneryPainter p(e);
    p.Rect(0, 0, 400, 200, Rgb(170, 165, 160), kOutline);
    for (int m = 0; m < 4; ++m) {
        const double X = 100.0 * m;
        // The lower edge rises from (X, 20) to (X + 80, 5) and drops back to (X + 100, 20), where
        // the next bay begins, so the teeth join without a gap.
        p.Polygon({{X, 0}, {X + 100, 0}, {X + 100, 20}, {X + 80, 5}, {X, 20}}, kTimber, kOutline);
        p.Rect(X + 2, 5, 75, 12, kGlass);
    }
    // Gives four doors, at 20, 110, 200 and 290; 380 fails the strict test.
    for (double x = 20; x < 380; x += 90) p.Rect(x, 120, 60, 80, Rgb(60, 50, 40), kOutline);
    for (double x = 15; x < 390; x += 45) p.Rect(x, 35, 28, 22, kGlass, kOutline);
}

// ---------------------------------------------------------------------------
// Bridges, crossings and road

void DrawTrussBridgeScenery(SceneryCatalogEntry& e) {  // 27 primitives
    SceneryPainter p(e);
    // P is the length of one of six equal panels, about 31.33 mm, and H is half a panel.
    const double P = 188.0 / 6.0;
    const double H = P / 2.0;
    p.Rect(0, 6, 188, 52, Rgb(110, 115, 120), kOutline);
    p.Rect(0, 0, 188, 6, Rgb(95, 100, 108), Rgb(95, 100, 108));
    p.Rect(0, 58, 188, 6, Rgb(95, 100, 108), Rgb(95, 100, 108));
    const uint32_t strut = Rgb(140, 145, 152);
    // Each panel gets a V on both long edges, its legs meeting in mid-panel. For m = 0 they run
    // from (0, 0) and (31.33, 0) to (15.67, 3); the second pair is the mirror image about y 32,
    // hence 64 - 3 = 61.
    for (int m = 0; m <= 5; ++m) {
        const double X = m * P;
        p.Line(X, 0, X + H, 3, strut);
        p.Line(X + P, 0, X + H, 3, strut);
        p.Line(X, 64, X + H, 61, strut);
        p.Line(X + P, 64, X + H, 61, strut);
    }
}

// Symmetric about y 32, the middle of the 64 mm depth: a number changed on one side needs its
// counterpart 64 - y changed on the other.
void DrawArchBridgeScenery(SceneryCatalogEntry& e) {  // 17 primitives
    SceneryPainter p(e);
    p.Rect(0, 14, 360, 36, Rgb(110, 115, 120), kOutline);
    p.Rect(0, 6, 360, 4, Rgb(140, 145, 152), Rgb(140, 145, 152));
    p.Rect(0, 54, 360, 4, Rgb(140, 145, 152), Rgb(140, 145, 152));
    // Seven pairs of short ties, at 45 to 315, bridge the 4 mm gaps between the deck and the side
    // bars. m = 0 and m = 8 would fall on the ends and are left out.
    for (int m = 1; m <= 7; ++m) {
        const double X = 45.0 * m;
        p.Line(X, 10, X, 14, Rgb(175, 178, 184));
        p.Line(X, 50, X, 54, Rgb(175, 178, 184));
    }
}

void DrawCrossing1Track(SceneryCatalogEntry& e) {  // 27 primitives
    SceneryPainter p(e);
    p.Rect(0, 0, 120, 80, Rgb(100, 100, 100), kOutline);
    p.Rect(0, 0, 120, 5, Rgb(240, 240, 240));
    p.Rect(0, 75, 120, 5, Rgb(240, 240, 240));
    for (double x = 5; x < 115; x += 20) p.Rect(x, 37, 12, 5, Rgb(240, 220, 0));
    // Painted after the yellow dashes, which span y 37 to 42: this strip covers their first
    // millimetre, and the next one starts where they end.
    p.Rect(0, 24, 120, 14, Rgb(50, 50, 50));
    p.Rect(0, 42, 120, 14, Rgb(50, 50, 50));
    for (double y : {5.0, 55.0}) {
        // The counter restarts for each row, so both rows begin with white. Eight blocks fit, at x
        // 0 to 112, and the last, n = 7, is orange and ends on the edge at 120.
        int n = 0;
        for (double x = 0; x < 120; x += 16, ++n) {
            p.Rect(x, y, 8, 14, n % 2 == 0 ? Rgb(240, 240, 240) : Rgb(255, 150, 0));
        }
    }
}

void DrawCrossing2Track(SceneryCatalogEntry& e) {  // 13 primitives
    SceneryPainter p(e);
    p.Rect(0, 0, 120, 160, Rgb(100, 100, 100), kOutline);
    p.Rect(0, 0, 120, 5, Rgb(240, 240, 240));
    p.Rect(0, 155, 120, 5, Rgb(240, 240, 240));
    // The second pair of strips is the first shifted by 80, to y 104 and 122. The yellow dashes
    // below lie between the two pairs, at y 77 to 82.
    for (int k = 0; k <= 1; ++k) {
        p.Rect(0, 80.0 * k + 24, 120, 14, Rgb(50, 50, 50));
        p.Rect(0, 80.0 * k + 42, 120, 14, Rgb(50, 50, 50));
    }
    for (double x = 5; x < 115; x += 20) p.Rect(x, 77, 12, 5, Rgb(240, 220, 0));
}

// The edge strips are 4 mm deep, and the dashes, at y 27 to 33, are centred on the 60 mm road.
void DrawRoadStraight(SceneryCatalogEntry& e) {  // 10 primitives
    SceneryPainter p(e);
    p.Rect(0, 0, 188, 60, Rgb(100, 100, 100), kOutline);
    p.Rect(0, 0, 188, 4, Rgb(180, 180, 180));
    p.Rect(0, 56, 188, 4, Rgb(180, 180, 180));
    // The last dash (178 to 194) reaches past the footprint.
    for (double x = 10; x < 180; x += 28) p.Rect(x, 27, 16, 6, Rgb(240, 220, 0));
}

void DrawSteelTrussBridge(SceneryCatalogEntry& e) {  // 18 primitives
    SceneryPainter p(e);
    const uint32_t steel = Rgb(80, 85, 90);
    p.Rect(0, 28, 188, 24, Rgb(100, 105, 110), kOutline);
    p.Rect(0, 8, 188, 6, steel, kOutline);
    p.Rect(0, 66, 188, 6, steel, kOutline);
    // The inclusive bound gives five posts, the last at 188. The step of 47 is a whole number, so
    // the sum reaches 188 exactly and the comparison holds.
    for (double x = 0; x <= 188; x += 47) p.Rect(x, 8, 4, 64, steel, kOutline);
    // One cross per bay between neighbouring posts. The 2 is half the post width of 4, so the
    // braces run from post centre to post centre: bay 0 goes from 2 to 49.
    for (int k = 0; k <= 3; ++k) {
        const double A = 47.0 * k + 2;
        const double B = 47.0 * (k + 1) + 2;
        p.Line(A, 12, B, 68, Rgba(70, 75, 80, 200));
        p.Line(A, 68, B, 12, Rgba(70, 75, 80, 200));
    }
    // The end frames are 6 mm wide and painted last, so the left one covers the 4 mm post at 0 and
    // the brace ends that start there.
    p.Rect(0, 8, 6, 64, Rgb(70, 75, 80), kOutline);
    p.Rect(182, 8, 6, 64, Rgb(70, 75, 80), kOutline);
}

void DrawViaductPier(SceneryCatalogEntry& e) {  // 4 primitives
    SceneryPainter p(e);
    p.Rect(0, 48, 40, 12, Rgb(175, 168, 160), kOutline);
    // The shaft tapers from 32 mm at y 48 to 24 mm at y 0. The slab drawn next covers its upper 8
    // mm.
    p.Polygon({{4, 48}, {36, 48}, {32, 0}, {8, 0}}, Rgb(185, 178, 170), kOutline);
    p.Rect(0, 0, 40, 8, Rgb(165, 158, 150), kOutline);
    p.Line(20, 0, 20, 48, Rgba(160, 155, 148, 150));
}

void DrawRetainingWall(SceneryCatalogEntry& e) {  // 22 primitives
    SceneryPainter p(e);
    const uint32_t joint = Rgba(120, 114, 107, 200);
    p.Rect(0, 0, 188, 30, Rgb(145, 138, 130), kOutline);
    // These lines split the wall into courses of 8 mm, with 6 mm left for the last. The upright
    // joints are 40 mm apart and shift by 20 from one course to the next, so no joint continues
    // straight into the neighbouring course.
    for (double y : {8.0, 16.0, 24.0}) p.Line(0, y, 188, y, joint);
    for (double x : {20.0, 60.0, 100.0, 140.0, 180.0}) p.Line(x, 0, x, 8, joint);
    for (double x : {40.0, 80.0, 120.0, 160.0}) p.Line(x, 8, x, 16, joint);
    for (double x : {20.0, 60.0, 100.0, 140.0, 180.0}) p.Line(x, 16, x, 24, joint);
    for (double x : {40.0, 80.0, 120.0, 160.0}) p.Line(x, 24, x, 30, joint);
}

// ---------------------------------------------------------------------------
// Turntable pit and roundhouse

void DrawTurntablePit(SceneryCatalogEntry& e) {  // 6 primitives
    SceneryPainter p(e);
    p.Ellipse(0, 0, 278, 278, Rgb(60, 60, 65), Rgb(40, 40, 40));
    // The parts are centred on (139, 139): 7.5 + 263 + 7.5 = 278 and 122 + 34 + 122 = 278. The two
    // light strips mirror each other about y 139.
    p.Rect(7.5, 122, 263, 34, Rgb(130, 130, 135), kOutline);
    p.Rect(7.5, 124, 263, 5, Rgb(150, 150, 155));
    p.Rect(7.5, 149, 263, 5, Rgb(150, 150, 155));
    p.Ellipse(124, 124, 30, 30, Rgb(80, 100, 140), kOutline);
    p.Frame(0, 0, 278, 278, Rgb(80, 80, 85), 3);  // a square frame around the round pit
}

namespace {
// A stall point (a along the ray at angle t degrees, b to its side) in the
// item frame; the rays start at the pivot (193, -349.6).
struct StallPoint {
    double a;
    double b;
};

// Turns each corner by t degrees about the pivot and shifts it into the item frame. At t = 0 the
// corner (368, 50) becomes x = 50 + 193 = 243, y = 368 - 349.6 = 18.4; at t = 12 the corner (693,
// 50) reaches x of about 386, the width of the footprint. Corners keep their order, so the caller
// lists them along the outline.
std::vector<Point2d> StallPolygon(double t, std::initializer_list<StallPoint> corners) {
    const double st = std::sin(Radians(t));
    const double ct = std::cos(Radians(t));
    std::vector<Point2d> out;
    out.reserve(corners.size());
    for (const StallPoint& c : corners) out.push_back({st * c.a + ct * c.b + 193.0, ct * c.a - st * c.b - 349.6});
    return out;
}

// Each loop of DrawRoundhouse runs over this list, so one more angle would add 11 polygons.
constexpr double kStallAngles[] = {-12.0, 0.0, 12.0};
}  // namespace

// Paints layer by layer, not stall by stall. At a = 368 neighbouring rays are only about 77 mm
// apart while the walls are 100 wide, so the wall shapes overlap there; with all walls painted
// first, none can cover a neighbour's floor or windows.
void DrawRoundhouse(SceneryCatalogEntry& e) {  // 33 primitives
    SceneryPainter p(e);
    const uint32_t brown = Rgb(70, 55, 50);
    const uint32_t glass = Rgb(170, 190, 210);
    for (double t : kStallAngles)  // walls
        p.Polygon(StallPolygon(t, {{368, 50}, {368, -50}, {693, -50}, {693, 50}}), Rgb(170, 75, 80), brown, 2);
    // The floor stops 4 mm short of the walls at both ends, 372 against 368 and 689 against 693.
    for (double t : kStallAngles)  // floors
        p.Polygon(StallPolygon(t, {{372, 20}, {372, -20}, {689, -20}, {689, 20}}), Rgb(85, 85, 90));
    for (double t : kStallAngles)  // inner aprons
        p.Polygon(StallPolygon(t, {{366, 42}, {366, -42}, {376, -42}, {376, 42}}), Rgb(225, 225, 220), brown);
    for (double t : kStallAngles) {  // windows
        // c is the middle of a 20 mm window. Each one is drawn on both sides of the ray, from 44
        // to 48, just inside the wall edge at 50.
        for (double c : {428.0, 508.0, 588.0}) {
            p.Polygon(StallPolygon(t, {{c - 10, 48}, {c + 10, 48}, {c + 10, 44}, {c - 10, 44}}), glass, brown);
            p.Polygon(StallPolygon(t, {{c - 10, -48}, {c + 10, -48}, {c + 10, -44}, {c - 10, -44}}), glass, brown);
        }
    }
    // These lie on the last 4 mm of the floor, 685 to 689, and so have to follow it.
    for (double t : kStallAngles)  // outer doors
        p.Polygon(StallPolygon(t, {{685, 30}, {685, -30}, {689, -30}, {689, 30}}), glass, brown);
    for (double t : kStallAngles)  // roof vents
        p.Polygon(StallPolygon(t, {{588, 18}, {588, -18}, {648, -18}, {648, 18}}), brown, brown);
}

// ---------------------------------------------------------------------------
// Special items

void DrawWaterTower(SceneryCatalogEntry& e) {  // 7 primitives
    // The legs come first so that the tank covers their tops; the pipe at x 22 comes last and
    // stays visible in front of the tank. The legs are mirrored about x 25.
    SceneryPainter p(e);
    p.Rect(5, 25, 6, 25, kTimber, kOutline);
    p.Rect(39, 25, 6, 25, kTimber, kOutline);
    p.Rect(14, 30, 5, 20, kTimber, kOutline);
    p.Rect(31, 30, 5, 20, kTimber, kOutline);
    p.Ellipse(5, 10, 40, 30, Rgb(80, 100, 140), kOutline);
    p.Polygon({{5, 22}, {45, 22}, {42, 12}, {8, 12}}, Rgb(140, 80, 60), kOutline);
    p.Rect(22, 35, 6, 12, kTimber, kOutline);
}

// Mirrored about x 40: the outer legs stand at 5 to 13 and 67 to 75, the inner ones at 20 to 28
// and 52 to 60. All four are painted over the body.
void DrawCoalingTower(SceneryCatalogEntry& e) {  // 6 primitives
    SceneryPainter p(e);
    p.Polygon({{0, 80}, {80, 80}, {80, 40}, {40, 10}, {0, 40}}, Rgb(170, 165, 160), kOutline);
    p.Polygon({{25, 10}, {55, 10}, {65, 35}, {15, 35}}, Rgb(80, 80, 85), kOutline);
    p.Rect(5, 40, 8, 40, kTimber, kOutline);
    p.Rect(67, 40, 8, 40, kTimber, kOutline);
    p.Rect(20, 35, 8, 45, kTimber, kOutline);
    p.Rect(52, 35, 8, 45, kTimber, kOutline);
}

void DrawParkingLot(SceneryCatalogEntry& e) {  // 24 primitives
    SceneryPainter p(e);
    p.Rect(0, 0, 250, 120, Rgb(90, 90, 90), kOutline);
    p.Rect(0, 50, 250, 20, Rgb(80, 80, 80));
    // Ten bays at a pitch of 25; a frame 23 wide that starts 1 mm in leaves 2 mm between
    // neighbours, and the last ends at 249.
    for (int k = 0; k <= 9; ++k) p.Frame(25.0 * k + 1, 1, 23, 48, Rgb(240, 240, 240));
    for (int k = 0; k <= 9; ++k) p.Frame(25.0 * k + 1, 71, 23, 48, Rgb(240, 240, 240));
    // Marks the first bay of each row. An alpha of 80 out of 255 lets the ground show through.
    p.Rect(2, 2, 22, 46, Rgba(30, 80, 180, 80));
    p.Rect(2, 72, 22, 46, Rgba(30, 80, 180, 80));
}

void DrawPedestrianZone(SceneryCatalogEntry& e) {  // 20 primitives
    SceneryPainter p(e);
    const uint32_t joint = Rgba(160, 150, 138, 150);
    p.Rect(0, 0, 115, 57, Rgb(195, 185, 170), kOutline);
    // The pitch is a tenth of the width and exact in binary, so the sum meets 115 exactly and the
    // strict test drops it: ten upright joints. Across the depth there are five, the last at 46.
    for (double x = 0; x < 115; x += 11.5) p.Line(x, 0, x, 57, joint);
    for (double y = 0; y < 57; y += 11.5) p.Line(0, y, 115, y, joint);
    p.Rect(10, 20, 20, 6, Rgb(150, 110, 60), kOutline);
    p.Rect(85, 20, 20, 6, Rgb(150, 110, 60), kOutline);
    p.Ellipse(52, 18, 12, 12, Rgb(60, 130, 50));
    p.Rect(57, 26, 3, 8, Rgb(100, 70, 40));
}

void DrawTunnelPortalSingle(SceneryCatalogEntry& e) {  // 7 primitives
    SceneryPainter p(e);
    const double cx = 40.0;
    const double cy = 40.0;
    // A point on a circle about (40, 40): with radius 40, 90 degrees gives (40, 80), 180 gives (0,
    // 40) and 270 gives (40, 0). The half ring therefore fills the 40 by 80 footprint.
    auto at = [&](double radius, double degrees) {
        return Point2d{cx + radius * std::cos(Radians(degrees)), cy + radius * std::sin(Radians(degrees))};
    };
    std::vector<Point2d> arch;
    // Two arcs of 19 points each, both ends included.
    arch.reserve(38);
    for (int k = 0; k <= 18; ++k) arch.push_back(at(40.0, 90.0 + 10.0 * k));   // outer arc 90 .. 270
    // Runs backwards so that the outline returns along the inside without crossing itself;
    // straight edges at x 40 join the two arcs.
    for (int k = 0; k <= 18; ++k) arch.push_back(at(26.0, 270.0 - 10.0 * k));  // inner arc 270 .. 90
    p.Polygon(std::move(arch), Rgb(140, 130, 118), Rgb(40, 35, 30));
    // The half circle has twelve wedges of 15 degrees, and only the odd ones are painted, so the
    // ring's own colour shows between them. k = 1 covers 105 to 120 degrees, k = 11 covers 255 to
    // 270.
    for (int k = 1; k <= 11; k += 2) {  // the six dark stones
        const double t1 = 90.0 + 15.0 * k;
        const double t2 = 90.0 + 15.0 * (k + 1);
        p.Polygon({at(40.0, t1), at(40.0, t2), at(26.0, t2), at(26.0, t1)}, Rgb(95, 85, 75), Rgb(95, 85, 75));
    }
}

// ---------------------------------------------------------------------------
// Nature

void DrawSmallDeciduousTree(SceneryCatalogEntry& e) {  // 5 primitives
    // Layers from back to front: a translucent patch on the ground, the trunk, a dark crown that
    // hides the trunk's top, a lighter crown and a highlight.
    SceneryPainter p(e);
    p.Ellipse(4, 18, 26, 12, Rgba(100, 130, 60, 120));
    p.Rect(15, 20, 4, 14, Rgb(100, 70, 40), kOutline);
    p.Ellipse(3, 4, 28, 24, Rgb(40, 100, 35));
    p.Ellipse(5, 2, 24, 20, Rgb(60, 130, 50), Rgba(40, 80, 30, 200));
    p.Ellipse(8, 3, 12, 10, Rgba(100, 170, 70, 180));
}

// Has the same five layers in the same order as the small tree, so a change of style belongs in
// both.
void DrawLargeDeciduousTree(SceneryCatalogEntry& e) {  // 5 primitives
    SceneryPainter p(e);
    p.Ellipse(6, 32, 45, 18, Rgba(80, 110, 50, 120));
    p.Rect(25, 34, 7, 23, Rgb(100, 70, 40), kOutline);
    p.Ellipse(4, 6, 49, 42, Rgb(40, 100, 35));
    p.Ellipse(6, 3, 45, 38, Rgb(60, 130, 50), Rgba(40, 80, 30, 200));
    p.Ellipse(10, 4, 22, 18, Rgba(100, 170, 70, 180));
}

void DrawConiferTree(SceneryCatalogEntry& e) {  // 6 primitives
    SceneryPainter p(e);
    p.Ellipse(4, 32, 15, 6, Rgba(60, 90, 40, 120));
    p.Rect(10, 28, 3, 12, Rgb(100, 70, 40), kOutline);
    // Four triangles, each painted over the last and narrower than it: 23, 20, 16 and 14 mm at the
    // base. The first hides the trunk down to y 35.
    p.Polygon({{11, 0}, {23, 35}, {0, 35}}, Rgb(40, 100, 35));
    p.Polygon({{11, 0}, {21, 30}, {1, 30}}, Rgb(30, 90, 40), Rgba(40, 80, 30, 200));
    p.Polygon({{11, 5}, {19, 27}, {3, 27}}, Rgb(50, 110, 45));
    p.Polygon({{11, 5}, {18, 24}, {4, 24}}, Rgba(70, 140, 55, 200));
}

void DrawTreeGroup(SceneryCatalogEntry& e) {  // 10 primitives
    SceneryPainter p(e);
    const uint32_t rim = Rgba(40, 80, 30, 200);
    // The ground patch and all three trunks precede the crowns, which cover the trunk tops. Each
    // crown is a dark ellipse with a lighter rimmed one on it; the pair painted last overlaps the
    // first and stands in front of it.
    p.Ellipse(10, 50, 95, 25, Rgba(80, 130, 50, 150));
    p.Rect(22, 50, 4, 25, Rgb(100, 70, 40), kOutline);
    p.Rect(55, 48, 5, 28, Rgb(100, 70, 40), kOutline);
    p.Rect(87, 52, 4, 22, Rgb(100, 70, 40), kOutline);
    p.Ellipse(62, 18, 42, 36, Rgb(40, 100, 35));
    p.Ellipse(64, 15, 38, 32, Rgb(60, 130, 50), rim);
    p.Ellipse(0, 22, 48, 40, Rgb(40, 95, 35));
    p.Ellipse(2, 20, 44, 36, Rgb(70, 140, 55), rim);
    p.Ellipse(67, 28, 38, 30, Rgb(40, 100, 35));
    p.Ellipse(69, 26, 34, 27, Rgb(80, 150, 60), rim);
}

// The two clumps overlap between x 10 and 12, and the right one, painted later, lies in front.
void DrawBush(SceneryCatalogEntry& e) {  // 4 primitives
    SceneryPainter p(e);
    const uint32_t rim = Rgba(40, 80, 30, 200);
    p.Ellipse(0, 8, 23, 9, Rgba(60, 100, 40, 150));
    p.Ellipse(2, 2, 10, 12, Rgb(60, 130, 50), rim);
    p.Ellipse(10, 0, 12, 14, Rgb(40, 100, 35));
    p.Ellipse(11, 1, 11, 12, Rgb(80, 150, 55), rim);
}

// ---------------------------------------------------------------------------
// Vehicles

void DrawCar(SceneryCatalogEntry& e) {  // 10 primitives
    SceneryPainter p(e);
    p.Rect(0, 5, 50, 15, Rgb(200, 50, 40), kOutline);
    p.Polygon({{10, 5}, {40, 5}, {37, 0}, {13, 0}}, Rgb(180, 40, 30), kOutline);
    p.Rect(13, 1, 10, 4, Rgb(180, 210, 230), kOutline);
    p.Rect(27, 1, 10, 4, Rgb(180, 210, 230), kOutline);
    p.Ellipse(6, 16, 9, 9, Rgb(30, 30, 30), kOutline);
    p.Ellipse(35, 16, 9, 9, Rgb(30, 30, 30), kOutline);
    // Each hub sits 2 mm in from the left of its wheel, 6 + 2 = 8 and 35 + 2 = 37, and has to
    // follow the wheels or they would hide it.
    p.Ellipse(8, 17, 5, 5, Rgb(160, 160, 160));
    p.Ellipse(37, 17, 5, 5, Rgb(160, 160, 160));
    p.Rect(0, 9, 4, 5, Rgb(255, 240, 150));
    p.Rect(46, 9, 4, 5, Rgb(220, 60, 60));
}

void DrawTruck(SceneryCatalogEntry& e) {  // 10 primitives
    SceneryPainter p(e);
    p.Rect(20, 3, 60, 17, Rgb(170, 165, 160), kOutline);
    // The cab reaches 2 mm into the load body, which starts at 20, and covers its edge by being
    // painted later.
    p.Rect(0, 5, 22, 15, Rgb(80, 100, 140), kOutline);
    p.Polygon({{0, 5}, {22, 5}, {22, 0}, {5, 0}}, Rgb(80, 100, 140), kOutline);
    p.Rect(5, 1, 14, 4, Rgb(180, 210, 230), kOutline);
    for (double x : {5.0, 35.0, 55.0}) p.Ellipse(x, 17, 9, 9, Rgb(30, 30, 30), kOutline);
    // Every hub x is its wheel's x plus 2, so the two lists have to change together.
    for (double x : {7.0, 37.0, 57.0}) p.Ellipse(x, 18, 5, 5, Rgb(160, 160, 160));
}
