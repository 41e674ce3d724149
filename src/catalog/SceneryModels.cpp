// The shared scenery model builders. Coordinates are written at
// s = 1; SceneryPainter multiplies every one of them by the builder's scale.

#include "catalog/SceneryModels.h"

#include <utility>

#include "catalog/SceneryPainter.h"

using scenery_detail::Rgb;
using scenery_detail::SceneryPainter;

namespace {
// Changing this outline affects both stations and the row house. The church takes its outline from
// ChurchColours, and the piers use a local edge colour.
constexpr uint32_t kOutline = Rgb(60, 60, 60);
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kGlass = Rgb(160, 190, 220);
}  // namespace

// ---------------------------------------------------------------------------
// Small station "station_small", 308 x 140 at s = 1, 41 primitives.

void BuildSmallStation(SceneryCatalogEntry& entry, double s) {
    // The painter holds a reference to the entry and only appends to its primitives, so the caller
    // has to set id, category, width and depth, and has to scale the size with the same s. For s =
    // 87/220 the 308 units of width become 121.8. Calling the builder twice on one entry would add
    // the drawing twice.
    SceneryPainter p(entry, s);
    const uint32_t timber = Rgb(95, 65, 40);
    const uint32_t roofRed = Rgb(150, 70, 55);
    const uint32_t roofDark = Rgb(110, 50, 40);
    const uint32_t slate = Rgb(110, 105, 110);
    const uint32_t chimney = Rgb(100, 80, 60);
    const uint32_t shutter = Rgb(110, 130, 145);

    // Left wing
    p.Rect(0, 90, 70, 50, Rgb(180, 175, 170), kOutline);                                    // 1
    p.Polygon({{0, 80}, {70, 80}, {60, 70}, {10, 70}}, slate, kOutline);                     // 2
    // Fill and outline share one colour, so each post reads as a solid bar without a grey edge.
    for (double x : {8.0, 33.0, 58.0}) p.Rect(x, 90, 4, 50, timber, timber);                // 3
    // Main building
    p.Rect(70, 20, 125, 120, Rgb(235, 215, 175), kOutline);                                 // 4
    p.Polygon({{70, 20}, {195, 20}, {182, 5}, {83, 5}}, roofRed, kOutline);                  // 5
    // The gable goes over the finished wall. Its trapezoid narrows from 55 wide at y = 140 to 25
    // wide at y = 80, and the triangle that follows starts from the same two points (120, 80) and
    // (145, 80), so the two shapes meet without a gap. Move these points in both calls together.
    p.Polygon({{105, 140}, {160, 140}, {145, 80}, {120, 80}}, roofRed, kOutline);            // 6
    p.Polygon({{120, 80}, {145, 80}, {132, 50}}, roofDark, kOutline);                        // 7
    // The width 2 is not multiplied by s, so this ridge looks heavier relative to the building in
    // a reduced copy.
    p.Line(83, 12, 182, 12, roofDark, 2);                                                   // 8
    p.Rect(110, 4, 7, 14, chimney, kBlack);                                                 // 9
    p.Rect(155, 4, 7, 14, chimney, kBlack);
    p.Rect(120, 88, 22, 18, kGlass, kOutline);                                              // 10
    p.Ellipse(124, 70, 16, 16, chimney, kBlack);                                            // 11
    // The loop runs four times, with n = 80, 118, 156 and 194. The last window spans x 194 to 212
    // and its right shutter 212 to 217, and the goods wing painted afterwards from x = 195 hides
    // nearly all of that, leaving the left shutter at 189 to 194 in view. The fourth pass still
    // counts towards the 41 primitives.
    for (double n = 80; n < 195; n += 38) {                                                 // 12
        p.Rect(n, 72, 18, 26, kGlass, kOutline);
        p.Rect(n - 5, 72, 5, 26, shutter, kOutline);
        p.Rect(n + 18, 72, 5, 26, shutter, kOutline);
    }
    p.Rect(108, 105, 50, 12, Rgb(245, 240, 225), kOutline);                                 // 13
    // The door is 20 wide in a glass panel of 28, which leaves 4 units of glass on either side.
    // For q = 78 the panel covers 78 to 106 and the door 82 to 102, so the glass must be painted
    // first.
    for (double q : {78.0, 116.0, 154.0}) {                                                 // 14
        p.Rect(q, 120, 28, 20, kGlass, kOutline);
        p.Rect(q + 4, 120, 20, 20, timber, kOutline);
    }
    // Goods wing
    p.Rect(195, 60, 113, 80, Rgb(220, 195, 155), kOutline);                                 // 15
    p.Polygon({{195, 60}, {308, 60}, {295, 48}, {208, 48}}, slate, kOutline);                // 16
    p.Line(208, 54, 295, 54, kOutline);                                                     // 17
    p.Rect(285, 46, 6, 12, chimney, kBlack);                                                // 18
    p.Rect(212, 100, 22, 30, kGlass, kOutline);                                             // 19
    p.Rect(260, 100, 22, 30, kGlass, kOutline);
    // The door overlaps the right-hand window by one unit, x 260 to 261, and is painted later so
    // that its edge stays whole.
    p.Rect(241, 105, 20, 35, timber, kOutline);                                             // 20
    p.Rect(195, 138, 113, 4, Rgb(120, 115, 110), Rgb(120, 115, 110));                       // 21
}

// ---------------------------------------------------------------------------
// Large station "station_large", 550 x 185 at s = 1, 61 primitives.

void BuildLargeStation(SceneryCatalogEntry& entry, double s) {
    SceneryPainter p(entry, s);
    const uint32_t wall = Rgb(230, 215, 185);
    const uint32_t stone = Rgb(190, 180, 165);
    const uint32_t roof = Rgb(135, 70, 60);
    const uint32_t band = Rgb(90, 60, 40);
    const uint32_t chimney = Rgb(100, 80, 60);

    // This wall is a backdrop for the full width, from y = 30 to 185. The wings, the tower and the
    // hall are painted over it, so it has to stay first.
    p.Rect(0, 30, 550, 155, wall, kOutline);                                               // 1
    // Left wing
    p.Rect(0, 70, 130, 115, stone, kOutline);                                              // 2
    p.Polygon({{0, 70}, {130, 70}, {115, 55}, {15, 55}}, roof, kOutline);                   // 3
    p.Rect(8, 90, 114, 4, band, band);                                                     // 4
    // Five windows, at x = 12, 34, 56, 78 and 100. The last one ends at 112, and the clock tower,
    // which starts at 110, covers its final 2 units.
    for (double x = 12; x < 120; x += 22) p.Rect(x, 130, 12, 30, kGlass, kOutline);        // 5
    // Clock tower
    p.Rect(110, 40, 60, 130, stone, kOutline);                                             // 6
    p.Polygon({{110, 40}, {170, 40}, {140, 0}}, Rgb(80, 45, 35), kOutline);                 // 7
    p.Rect(125, 60, 8, 25, kGlass, kOutline);                                              // 8
    p.Rect(147, 60, 8, 25, kGlass, kOutline);
    p.Ellipse(125, 95, 30, 30, Rgb(240, 235, 210), kBlack);                                // 9
    p.Rect(110, 130, 60, 4, band, band);                                                   // 10
    // Main hall
    p.Rect(170, 20, 230, 165, wall, kOutline);                                             // 11
    p.Polygon({{170, 20}, {400, 20}, {380, 0}, {190, 0}}, roof, kOutline);                  // 12
    p.Line(190, 5, 380, 5, Rgb(100, 50, 45), 2);                                           // 13
    for (double x : {220.0, 308.0}) {                                                      // 14
        p.Rect(x, 30, 22, 18, wall, kOutline);
        p.Rect(x, 30, 22, 6, roof, kOutline);
    }
    p.Rect(250, 12, 8, 14, chimney, kBlack);                                               // 15
    p.Rect(345, 12, 8, 14, chimney, kBlack);
    // Eight posts, from x = 178 to 374. They come before the windows because some cross them: the
    // post at 206 runs behind the window spanning 185 to 211 and shows again below y = 90.
    for (double x = 178; x < 400; x += 28) p.Line(x, 60, x, 175, band, 2);                 // 16
    p.Line(170, 95, 400, 95, band, 2);                                                     // 17
    p.Line(170, 130, 400, 130, band, 2);
    // The strict limit matters here. The starts are 185, 227, 269, 311 and 353, and the next would
    // be exactly 395, so a comparison with <= would add a sixth window and change the primitive
    // count.
    for (double x = 185; x < 395; x += 42) p.Rect(x, 65, 26, 25, kGlass, kOutline);        // 18
    // The ground-floor windows leave a gap for the door. This loop ends with the window at 255 to
    // 277, the door takes 282 to 317, and the second loop resumes at 322.
    for (double x = 185; x < 280; x += 35) p.Rect(x, 135, 22, 38, kGlass, kOutline);       // 19
    p.Rect(282, 125, 35, 60, Rgb(100, 70, 40), kOutline);                                  // 20
    p.Polygon({{275, 125}, {325, 125}, {315, 115}, {285, 115}}, Rgb(100, 50, 45), kOutline); // 21
    // Three windows, at x = 322, 357 and 392. The last reaches 414, but the right wing is painted
    // later from x = 400, so 8 units of it remain visible.
    for (double x = 322; x < 395; x += 35) p.Rect(x, 135, 22, 38, kGlass, kOutline);       // 22
    // Right wing
    p.Rect(490, 60, 60, 125, stone, kOutline);                                             // 23
    p.Rect(400, 70, 90, 115, Rgb(200, 190, 170), kOutline);                                // 24
    // One roof spans both parts of the wing, x 400 to 550, and is painted after both walls because
    // the taller one, starting at y = 60, reaches up behind it.
    p.Polygon({{400, 70}, {550, 70}, {535, 50}, {415, 50}}, roof, kOutline);                // 25
    p.Rect(400, 88, 150, 4, band, band);                                                   // 26
    p.Rect(410, 92, 75, 12, Rgb(240, 230, 210), kOutline);                                 // 27
    // Six canopy posts, at x = 408 to 478. They start at y = 105, just under the canopy, which
    // ends at 104.
    for (double x = 408; x < 488; x += 14) p.Rect(x, 105, 4, 80, chimney, chimney);        // 28
    p.Rect(500, 110, 18, 30, kGlass, kOutline);                                            // 29
    p.Rect(525, 110, 18, 30, kGlass, kOutline);
    p.Rect(520, 38, 8, 14, chimney, kBlack);                                               // 30
}

// ---------------------------------------------------------------------------
// Church "church_130490", 240 x 129 at s = 1, 53 primitives; one colour set of
// twelve colours shared by the full-size and the Z call.

namespace {
// The defaults are the palette itself, and the builder reads them through kChurch. The painter
// scales coordinates and not colours, so one set serves every size.
struct ChurchColours {
    uint32_t wall = Rgb(238, 236, 230);
    uint32_t roofLight = Rgb(96, 99, 106);
    uint32_t roofDark = Rgb(68, 70, 77);
    uint32_t seam = Rgb(116, 119, 126);
    uint32_t window = Rgb(126, 112, 144);
    uint32_t door = Rgb(92, 66, 46);
    uint32_t step = Rgb(186, 184, 178);
    uint32_t corner = Rgb(158, 156, 152);
    uint32_t roofEast = Rgb(85, 88, 95);
    uint32_t roofWest = Rgb(78, 81, 88);
    uint32_t clock = Rgb(52, 74, 124);
    uint32_t outline = Rgb(90, 90, 90);
};
const ChurchColours kChurch;
}  // namespace

void BuildChurch(SceneryCatalogEntry& entry, double s) {
    // Nave, tower and transept stand side by side along x: 0 to 140, 140 to 196 and 196 to 240.
    // Moving one of these borders means moving its neighbour too. The steps reach down to y = 129,
    // which sets the depth.
    SceneryPainter p(entry, s);
    const ChurchColours& c = kChurch;
    const uint32_t o = c.outline;

    // Nave
    p.Rect(0, 20, 140, 80, c.wall, o);                                                     // 1
    // The two roof halves are inset by 3 units and meet at y = 60, so the wall stays visible as a
    // rim. The nave windows are 3 deep and lie in that rim, at y 20 to 23 and 97 to 100.
    p.Rect(3, 23, 134, 37, c.roofLight, o);                                                // 2
    p.Rect(3, 60, 134, 37, c.roofDark, o);                                                 // 3
    // Each roof half gets four seams, here at y = 32, 41, 50 and 59. The ridge line is drawn after
    // them because the seam at 59 lies only one unit from it.
    for (double y = 32; y < 60; y += 9) p.Line(3, y, 137, y, c.seam);                      // 4
    for (double y = 69; y < 97; y += 9) p.Line(3, y, 137, y, c.seam);
    p.Line(3, 60, 137, 60, c.seam, 2);                                                     // 5
    for (double x = 14; x < 130; x += 24) {                                                // 6
        p.Rect(x, 20, 11, 3, c.window, o);
        p.Rect(x, 97, 11, 3, c.window, o);
    }
    // Transept
    p.Rect(196, 8, 44, 104, c.wall, o);                                                    // 7
    p.Rect(199, 11, 19, 98, c.roofDark, o);                                                // 8
    p.Rect(218, 11, 19, 98, c.roofLight, o);                                               // 9
    // Seams at x = 205, 214, 223 and 232 cross both roof halves, so they follow the two roof
    // rectangles. The ridge at x = 218 is drawn last and thicker.
    for (double x = 205; x < 237; x += 9) p.Line(x, 11, x, 109, c.seam);                   // 10
    p.Line(218, 11, 218, 109, c.seam, 2);                                                  // 11
    p.Rect(207, 109, 22, 3, c.window, o);                                                  // 12
    p.Rect(207, 8, 22, 3, c.window, o);                                                    // 13
    // Porch and steps
    p.Rect(205, 112, 28, 11, c.wall, o);                                                   // 14
    p.Rect(207, 114, 24, 7, c.roofDark, o);                                                // 15
    p.Rect(212, 121, 14, 2, c.door, o);                                                    // 16
    // Three steps, at y = 123, 125 and 127, each 2 deep, so they touch one another and the door
    // strip above them.
    for (double y = 123; y < 129; y += 2) p.Rect(209, y, 20, 2, c.step, o);                // 17
    // Crossing tower
    p.Rect(140, 55, 56, 56, c.wall, o);                                                    // 18
    p.Rect(140, 55, 10, 10, c.corner, o);                                                  // 19
    p.Rect(140, 101, 10, 10, c.corner, o);
    p.Rect(186, 55, 10, 10, c.corner, o);
    p.Rect(186, 101, 10, 10, c.corner, o);
    // Four triangles form the tower roof. They share the apex (168, 83), the centre of both the
    // 56-unit tower and the 38-unit roof square, and each side has its own shade. If the tower
    // moves, the apex has to be changed in all four calls.
    p.Polygon({{149, 64}, {187, 64}, {168, 83}}, c.roofLight, o);                            // 20
    p.Polygon({{187, 64}, {187, 102}, {168, 83}}, c.roofEast, o);
    p.Polygon({{187, 102}, {149, 102}, {168, 83}}, c.roofDark, o);
    p.Polygon({{149, 102}, {149, 64}, {168, 83}}, c.roofWest, o);
    // The four discs sit 4.5 units inside the middle of each tower side. The top one has its
    // centre at y = 55.5 + 4 = 59.5, against a wall edge at 55. They overlap the roof edge and so
    // come after the triangles.
    p.Ellipse(164, 55.5, 8, 8, c.clock, o);                                                // 21
    p.Ellipse(164, 102.5, 8, 8, c.clock, o);
    p.Ellipse(140.5, 79, 8, 8, c.clock, o);
    p.Ellipse(187.5, 79, 8, 8, c.clock, o);
    p.Line(168, 76, 168, 90, c.corner, 2);                                                 // 22
    p.Line(163, 80, 173, 80, c.corner, 2);
}

// ---------------------------------------------------------------------------
// Row house "row_house", 100 x 80 at s = 1, 25 primitives; one colour set of
// seven colours (besides the outlines) shared by both calls.

namespace {
struct RowHouseColours {
    uint32_t wall = Rgb(205, 196, 176);
    uint32_t roof = Rgb(105, 96, 90);
    uint32_t trim = Rgb(176, 168, 150);
    uint32_t chimney = Rgb(110, 60, 52);
    uint32_t front = Rgb(150, 66, 58);
    uint32_t window = Rgb(90, 108, 120);
    uint32_t sill = Rgb(214, 206, 188);
};
// The same palette is used for each scale. The chimney and the walls take their outlines from
// kBlack and kOutline instead.
const RowHouseColours kRowHouse;
}  // namespace

void BuildRowHouse(SceneryCatalogEntry& entry, double s) {
    SceneryPainter p(entry, s);
    const RowHouseColours& c = kRowHouse;

    p.Rect(0, 0, 100, 80, c.wall, kOutline);                                              // 1
    p.Rect(4, 4, 92, 72, c.roof, kOutline);                                               // 2
    // Five lines, at y = 16, 30, 44, 58 and 72. The chimney is painted afterwards and interrupts
    // the first one between x = 60 and 72.
    for (double y = 16; y < 76; y += 14) p.Line(4, y, 96, y, c.trim);                     // 3
    p.Rect(60, 8, 12, 10, c.chimney, kBlack);                                             // 4
    p.Rect(0, 0, 8, 8, c.trim, kOutline);                                                 // 5
    p.Rect(0, 72, 8, 8, c.trim, kOutline);
    p.Rect(92, 0, 8, 8, c.trim, kOutline);
    p.Rect(92, 72, 8, 8, c.trim, kOutline);
    // The front strip covers the lower half of the two bottom corner blocks, so it must follow
    // them; their part from y = 72 to 76 stays visible.
    p.Rect(0, 76, 100, 4, c.front, kOutline);                                             // 6
    // Six windows, at x = 10 to 90 in steps of 16. Each sill is one unit wider on both sides, so
    // the last one spans 89 to 100 and ends exactly at the house edge. Its height range 75.5 to
    // 76.5 straddles the top of the front strip.
    for (double x = 10; x < 96; x += 16) {                                                // 7
        p.Rect(x, 76.5, 9, 3, c.window, kOutline);
        p.Rect(x - 1, 75.5, 11, 1, c.sill, c.sill);
    }
}

// ---------------------------------------------------------------------------
// Signals

void BuildSignalPrimitives(SceneryCatalogEntry& entry, const std::string& text, uint32_t aspectColour, double s,
                           bool arrow) {
    // Unlike the buildings, the signal is written in fractions of s, where s is the diameter of
    // the disc, so it does not go through SceneryPainter. The disc comes first because everything
    // else lies on it.
    const uint32_t dark = Rgb(20, 20, 20);
    auto& out = entry.primitives;
    out.push_back(MakeEllipsePrimitive(0, 0, s, s, Rgb(255, 255, 255), dark, 1));
    // For s = 20 the light starts at 14.8 and is 3.2 wide, ending at 18. It stays inside the s by
    // s square, although it crosses the rim of the disc.
    out.push_back(MakeEllipsePrimitive(0.74 * s, 0.74 * s, 0.16 * s, 0.16 * s, aspectColour, dark, 1));
    if (arrow) {
        // The arrow points left. For s = 20 the tip is at (2, 15.6), the head ends at x = 6.4 and
        // the shaft runs on to x = 11, halfway up the head.
        out.push_back(MakePolygonPrimitive({{0.1 * s, 0.78 * s}, {0.32 * s, 0.70 * s}, {0.32 * s, 0.86 * s}}, dark,
                                           dark, 1));
        out.push_back(MakeLinePrimitive(0.32 * s, 0.78 * s, 0.55 * s, 0.78 * s, dark, 1));
    }
    // The text is filled in by hand and added last, so it lies on top. Its anchor moves with s,
    // (10, 8.4) for 20 and (6, 5.04) for 12, while its size stays fixed.
    SceneryPrimitive t;
    t.kind = kPrimitiveText;
    t.fill = Rgba8::FromPacked(dark);
    t.line = Rgba8{};
    t.lineWidth = 0;
    t.x = 0.5 * s;
    t.y = 0.42 * s;
    t.w = 0.0;
    t.h = 10.0;  // the same text size for both signal sizes
    t.text = text;
    out.push_back(std::move(t));
}

namespace {
void AddSignal(SceneryCatalog& catalog, const std::string& id, const std::string& name, bool clear, bool z,
               const char* text, bool arrow) {
    SceneryCatalogEntry e;
    e.id = id;
    e.name = name;
    e.category = kScenerySignals;
    e.width = z ? 12.0 : 20.0;
    e.depth = e.width;
    e.zScale = z;
    e.flag = true;
    const uint32_t aspect = clear ? Rgb(60, 200, 80) : Rgb(220, 40, 40);
    // Passing the entry's width as the drawing size makes the disc fill the entry exactly. The
    // drawing must be complete before the entry is moved into the catalogue.
    BuildSignalPrimitives(e, text, aspect, e.width, arrow);
    catalog.Add(std::move(e));
}
}  // namespace

void AddSemaphoreSignal(SceneryCatalog& catalog, const std::string& id, const std::string& name, bool clear,
                        bool z) {
    AddSignal(catalog, id, name, clear, z, "SS", false);
}

void AddColorLightSignal(SceneryCatalog& catalog, const std::string& id, const std::string& name, bool clear,
                         bool z) {
    AddSignal(catalog, id, name, clear, z, "SL", true);
}

// ---------------------------------------------------------------------------
// Bridge piers "pier_7250" to "pier_7253", 70 x 34, 5 primitives each.

void AddBridgePier(SceneryCatalog& catalog, const std::string& id, const std::string& name) {
    SceneryCatalogEntry e;
    e.id = id;
    e.name = name;
    e.category = kSceneryBridges;
    e.width = 70.0;
    e.depth = 34.0;
    e.flag = true;
    e.zScale = false;
    const uint32_t edge = Rgb(120, 122, 130);
    // The painter refers to this local entry and uses its default scale of 1, so the drawing has
    // to finish before the move below.
    SceneryPainter p(e);
    p.Ellipse(0, 0, 70, 34, Rgb(168, 170, 176), edge);
    // The details mirror each other about the centre (35, 17): the squares cover x 4 to 12 and 58
    // to 66, the small circles 26 to 32 and 38 to 44.
    p.Rect(4, 13, 8, 8, Rgb(140, 142, 150), edge);
    p.Rect(58, 13, 8, 8, Rgb(140, 142, 150), edge);
    p.Ellipse(26, 14, 6, 6, Rgb(90, 92, 100), edge);
    p.Ellipse(38, 14, 6, 6, Rgb(90, 92, 100), edge);
    catalog.Add(std::move(e));
}
