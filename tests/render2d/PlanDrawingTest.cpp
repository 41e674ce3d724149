/*
 * Checks whole plans drawn by PlanRenderer::DrawLayoutPlan: which records of a LayoutDocument
 * appear, in what order, with which colours and at which pixels. A test fills the fixture's
 * document, mostly through the Add helpers, draws it, and searches the recorded calls with
 * predicates such as PolygonFilled or TextOf. Where gives positions for questions of order,
 * Matching gives copies for questions of content. A recorded call is not traced back to its
 * record, so records are told apart by colour, text or position.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "model/LayoutDocument.h"
#include "render2d/HelixGroups.h"
#include "render2d/PlanRenderer.h"
#include "RenderTestSupport.h"

namespace {

using Calls = std::vector<RecordedCall>;
using Match = std::function<bool(const RecordedCall&)>;

// The solid style matters, because an outline-only polygon has a transparent brush that may still
// carry a colour. The colour is captured by value, since the predicate outlives the argument it
// was made from.
Match PolygonFilled(const wxColour& colour) {
    return [colour](const RecordedCall& c) {
        return c.op == "Polygon" && c.brushStyle == wxBRUSHSTYLE_SOLID && c.brushColour == colour;
    };
}
// Matches single segments by pen colour, whatever their width or style.
Match LineIn(const wxColour& colour) {
    return [colour](const RecordedCall& c) { return c.op == "Line" && c.penColour == colour; };
}
// The whole text must be equal, so "100 mm" does not find "2100 mm".
Match TextOf(const wxString& text) {
    return [text](const RecordedCall& c) { return c.op == "Text" && c.text == text; };
}

// Positions of the calls that match, in drawing order.
std::vector<size_t> Where(const Calls& calls, const Match& match) {
    // Positions come out in ascending order, so front is the first drawing of a thing and back the
    // last; the order tests rely on that. No match gives an empty list, which a caller must rule
    // out before using front or back.
    std::vector<size_t> at;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (match(calls[i])) at.push_back(i);
    }
    return at;
}

Calls Matching(const Calls& calls, const Match& match) {
    // Copies keep the result usable after the next Draw, which empties the recorder.
    Calls out;
    for (const RecordedCall& c : calls) {
        if (match(c)) out.push_back(c);
    }
    return out;
}

// Public, so that the table-driven cases can build their records through it.
class PlanDrawingTest : public testing::Test {
public:
    PlanDrawingTest() {
        // Tests reach for doc.levels[0] directly, so a level must exist from the start.
        doc.EnsureDefaultLevel();
        // The helpers hand out references that must survive further additions.
        doc.pieces.reserve(2000);
        // A test that goes beyond these reserved counts would leave earlier references dangling.
        // The largest one here adds 1000 pieces.
        doc.sceneryItems.reserve(100);
        doc.shapes.reserve(100);
        doc.helices.reserve(100);
        // Grid lines and labels would add Line and Text calls to the counts, so a test that wants
        // them switches them on.
        doc.showGrid = false;
        doc.showLabels = false;
    }

    Piece& AddPiece(const std::string& article, double x, double y, double heading = 0) {
        Piece p = StandInPiece(CatalogArticle(article), Pose{x, y, heading});
        // Joints, tunnels and grade runs refer to records by id, so one shared counter keeps those
        // references unambiguous.
        p.id = doc.nextId++;
        doc.pieces.push_back(p);
        return doc.pieces.back();
    }
    // A piece in its own colour, so that its band can be told from the rest.
    Piece& AddColoured(const std::string& article, double x, double y, uint8_t shade) {
        Piece& p = AddPiece(article, x, y);
        // Shade 11 gives the fill (11, 11, 1). A selected piece shows the selection fill instead.
        p.hasColor = true;
        p.r = shade;
        p.g = shade;
        p.b = 1;
        return p;
    }
    SceneryItem& AddItem(const std::string& id, double x, double y) {
        SceneryItem item;
        item.id = doc.nextId++;
        item.item = id;
        item.x = x;
        item.y = y;
        doc.sceneryItems.push_back(item);
        return doc.sceneryItems.back();
    }
    Shape& AddShape(std::vector<Point2d> vertices, uint8_t r = 10, uint8_t g = 200, uint8_t b = 10) {
        Shape s;
        s.id = doc.nextId++;
        s.vertices = std::move(vertices);
        s.r = r;
        s.g = g;
        s.b = b;
        doc.shapes.push_back(s);
        return doc.shapes.back();
    }
    Helix& AddHelix(const std::string& variant, double cx, double cy) {
        Helix h;
        h.id = doc.nextId++;
        h.variant = variant;
        h.cx = cx;
        h.cy = cy;
        doc.helices.push_back(h);
        return doc.helices.back();
    }
    void AddHiddenLevel(int32_t id) {
        Level level;
        level.id = id;
        level.name = "Hidden";
        level.visible = false;
        doc.levels.push_back(level);
    }

    const Calls& Draw(const ViewTransform& view = ViewTransform{0.5, 100, 100}, wxSize size = wxSize(1400, 900)) {
        // Without this the calls of an earlier drawing would be found and counted again.
        dc.ClearCalls();
        renderer.DrawLayoutPlan(dc, doc, view, size);
        // This is the recorder's own list, so a caller must read or copy what it needs before the
        // next Draw.
        return dc.Calls();
    }

    // The calls of one operation in a fresh drawing.
    Calls DrawAnd(const std::string& op, const ViewTransform& view = ViewTransform{0.5, 100, 100},
                  wxSize size = wxSize(1400, 900)) {
        Draw(view, size);
        return dc.CallsOf(op);
    }

    RecordingDC dc;
    PlanRenderer renderer;
    LayoutDocument doc;
};

// This and the next are the fills of unselected items. Selected ones are tinted, so these colours
// find just the plain platform and portal.
const wxColour kPlatformFill(180, 175, 170);
const wxColour kPortalFill(140, 130, 118);

TEST_F(PlanDrawingTest, LayersComeInTheirOrder) {
    doc.showGrid = true;
    doc.baseboard = {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}};
    doc.levels[0].outline = {{100, 100}, {600, 100}, {600, 400}, {100, 400}};
    AddShape({{700, 100}, {900, 100}, {900, 300}});
    AddItem("platform", 300, 600);
    SceneryItem& portal = AddItem("tunnel_portal_single", 1500, 600);
    Tunnel tunnel;
    tunnel.id = doc.nextId++;
    // A tunnel names its portals by id; one is enough here, and portalB stays unset.
    tunnel.portalA = portal.id;
    doc.tunnels.push_back(tunnel);

    Helix& helix = AddHelix("proses_2_5_r1r2", 1200, 500);
    Piece& end = AddColoured("24188", 1200, 50, 11);  // a ground helix end piece
    end.helix = helix.id;
    Piece& lead = AddColoured("24188", 1400, 50, 22);  // joined to it: in the ground group
    // A joint is entered on both pieces, each naming the other's id and connector.
    end.joints[1] = Joint{lead.id, 0};
    lead.joints[0] = Joint{end.id, 1};
    // This one is added before the other plain pieces and still expected after them, so the order
    // cannot come from the list. Being selected, it does not show its shade 33.
    AddColoured("24188", 100, 800, 33).selected = true;  // other pieces: unselected first
    AddColoured("74871", 400, 800, 44);
    AddColoured("24188", 700, 800, 55);
    doc.gradeRuns = {GradeRun{2.0, lead.id, 1}};
    doc.labels = {Label{doc.nextId++, "Label", 50, 50, false}};
    doc.measurements = {Measurement{doc.nextId++, 0, 950, 500, 950, 0, 0, false}};

    const Calls& calls = Draw();
    // Each predicate has to hit its own layer alone. All pieces carry a shade of their own, which
    // leaves the default track fill to the helix rings.
    const std::vector<std::pair<const char*, Match>> layers = {
        {"background", [](const RecordedCall& c) { return c.op == "Clear"; }},
        {"baseboard fill", PolygonFilled(wxColour(245, 235, 210))},
        {"level deck", PolygonFilled(wxColour(235, 220, 190))},
        {"grid", LineIn(Wx(GridLine))},
        {"baseboard outline",
         [](const RecordedCall& c) {
             return c.op == "Polygon" && c.brushStyle == wxBRUSHSTYLE_TRANSPARENT &&
                    c.penColour == wxColour(120, 90, 50);
         }},
        {"baseboard edge length", TextOf("2000 mm")},
        {"shape", PolygonFilled(wxColour(10, 200, 10))},
        {"scenery", PolygonFilled(kPlatformFill)},
        {"ground helix piece", PolygonFilled(wxColour(11, 11, 1))},
        {"piece joined to the helix", PolygonFilled(wxColour(22, 22, 1))},
        {"helix ring", PolygonFilled(Wx(TrackFillDefault))},
        {"unselected piece", PolygonFilled(wxColour(55, 55, 1))},
        {"selected piece", PolygonFilled(Wx(TrackFillSelected))},
        {"portal", PolygonFilled(kPortalFill)},
        {"grade arrow", LineIn(wxColour(220, 100, 20))},
        {"text label", TextOf("Label")},
        {"measurement", LineIn(wxColour(60, 60, 60))},
    };
    size_t previous = 0;
    for (const auto& [name, match] : layers) {
        const std::vector<size_t> at = Where(calls, match);
        ASSERT_FALSE(at.empty()) << name;
        // The first call of a layer may not come before the last call of the layer ahead of it, so
        // layers cannot interleave. Equality is allowed because the background may be call 0,
        // which is where previous starts.
        EXPECT_GE(at.front(), previous) << name;
        previous = at.back();
    }
    // The spoke extension comes with the other pieces and once more after all of them.
    const std::vector<size_t> spokes = Where(calls, PolygonFilled(wxColour(44, 44, 1)));
    ASSERT_EQ(spokes.size(), 2u);
    // The first pass lies between the rings and shade 55, the next piece in the list. The second
    // lies after the selected piece and before the portals, so the spokes end up on top of the
    // track.
    EXPECT_GT(spokes[0], Where(calls, PolygonFilled(Wx(TrackFillDefault))).back());
    EXPECT_LT(spokes[0], Where(calls, PolygonFilled(wxColour(55, 55, 1))).front());
    EXPECT_GT(spokes[1], Where(calls, PolygonFilled(Wx(TrackFillSelected))).back());
    EXPECT_LT(spokes[1], Where(calls, PolygonFilled(kPortalFill)).front());
    // Drawing leaves the renderer pointing at this document, so the document has to outlive any
    // later use of that pointer.
    EXPECT_EQ(renderer.document, &doc);
}

TEST_F(PlanDrawingTest, SelectedSceneryAndPortalsComeAfterTheUnselected) {
    // In both pairs the selected item is added first, so drawing in list order would fail the
    // test.
    AddItem("platform", 100, 100).selected = true;
    AddItem("platform", 400, 100);
    SceneryItem& picked = AddItem("tunnel_portal_single", 100, 400);
    picked.selected = true;
    SceneryItem& plain = AddItem("tunnel_portal_single", 400, 400);
    Tunnel tunnel;
    tunnel.portalA = picked.id;
    tunnel.portalB = plain.id;
    doc.tunnels.push_back(tunnel);
    AddPiece("24188", 100, 700);

    const Calls& calls = Draw();
    // The bluish fills belong to the selected platform and portal. The track has to come between
    // all scenery and all portals.
    const std::vector<Match> order = {PolygonFilled(kPlatformFill), PolygonFilled(wxColour(156, 170, 185)),
                                      PolygonFilled(Wx(TrackFillDefault)), PolygonFilled(kPortalFill),
                                      PolygonFilled(wxColour(128, 139, 148))};
    size_t previous = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const std::vector<size_t> at = Where(calls, order[i]);
        ASSERT_EQ(at.size(), 1u) << i;
        // Strictly greater than a start of 0 also means that something else, such as the
        // background, is drawn before the first platform.
        EXPECT_GT(at[0], previous) << i;
        previous = at[0];
    }
}

TEST_F(PlanDrawingTest, HiddenLevelDropsItsRecords) {
    AddHiddenLevel(2);
    struct Case {
        const char* record;
        int32_t level;  // 2 is hidden, 1 shown, 9 matches no level
        bool drawn;
        // Adds one record to the fixture on the given level. It runs after the lists have been
        // emptied, so each case stands alone.
        std::function<void(PlanDrawingTest&, int32_t)> add;
        Match mark;
    };
    auto piece = [](PlanDrawingTest& t, int32_t level) { t.AddColoured("24188", 100, 100, 77).level = level; };
    auto item = [](PlanDrawingTest& t, int32_t level) { t.AddItem("platform", 300, 300).level = level; };
    auto portal = [](PlanDrawingTest& t, int32_t level) {
        SceneryItem& p = t.AddItem("tunnel_portal_single", 300, 300);
        p.level = level;
        Tunnel tunnel;
        // The layer test links its portal through portalA, this one through portalB; the portal
        // must appear either way.
        tunnel.portalB = p.id;
        t.doc.tunnels.push_back(tunnel);
    };
    auto shape = [](PlanDrawingTest& t, int32_t level) {
        t.AddShape({{0, 0}, {100, 0}, {100, 100}}).level = level;
    };
    auto helix = [](PlanDrawingTest& t, int32_t level) {
        // The helix takes the level of its first piece (drawn in its own colour).
        Helix& h = t.AddHelix("proses_2_5_r1r2", 600, 600);
        Piece& end = t.AddColoured("24188", 0, 0, 77);
        end.helix = h.id;
        end.level = level;
    };
    // A label carries no level, so the argument is ignored and the label shows even in the case
    // for the hidden level.
    auto label = [](PlanDrawingTest& t, int32_t) { t.doc.labels = {Label{1, "Label", 0, 0, false}}; };
    // The end piece has shade 77, so a default track fill can come from the ring alone.
    const Match ring = PolygonFilled(Wx(TrackFillDefault));
    // Level 9 stands for a reference that leads nowhere: a record is hidden by a level that exists
    // and is switched off, not by one that cannot be found.
    const std::vector<Case> cases = {
        {"piece", 2, false, piece, PolygonFilled(wxColour(77, 77, 1))},
        {"piece", 1, true, piece, PolygonFilled(wxColour(77, 77, 1))},
        {"piece", 9, true, piece, PolygonFilled(wxColour(77, 77, 1))},
        {"scenery item", 2, false, item, PolygonFilled(kPlatformFill)},
        {"scenery item", 9, true, item, PolygonFilled(kPlatformFill)},
        {"portal", 2, false, portal, PolygonFilled(kPortalFill)},
        {"portal", 1, true, portal, PolygonFilled(kPortalFill)},
        {"shape", 2, false, shape, PolygonFilled(wxColour(10, 200, 10))},
        {"shape", 9, true, shape, PolygonFilled(wxColour(10, 200, 10))},
        {"helix", 2, false, helix, ring},
        {"helix", 1, true, helix, ring},
        {"label (on no level)", 2, true, label, TextOf("Label")},
    };
    for (const Case& c : cases) {
        // doc.levels is left alone, since the hidden level 2 has to last through all cases.
        // Clearing a vector keeps its reserved capacity, so the references that the helpers hand
        // out still hold.
        doc.pieces.clear();
        doc.sceneryItems.clear();
        doc.tunnels.clear();
        doc.shapes.clear();
        doc.helices.clear();
        doc.labels.clear();
        c.add(*this, c.level);
        const Calls& calls = Draw();
        EXPECT_EQ(!Where(calls, c.mark).empty(), c.drawn) << c.record << " on level " << c.level;
    }
}

TEST_F(PlanDrawingTest, GridShowsBetweenSixAndFourHundredPixels) {
    doc.showGrid = true;
    struct Case {
        double scale;
        bool grid;
    };
    // 32 mm spacing: 6 px at 0.1875, 400 px at 12.5.
    for (const Case& c : {Case{0.18, false}, Case{0.1875, true}, Case{1.0, true}, Case{12.5, true},
                          Case{13.0, false}}) {
        // Both limits are included: 0.18 makes 5.76 pixels and 13.0 makes 416, so those two fall
        // just outside.
        const Calls& calls = Draw(ViewTransform{c.scale, 60, 60});
        const size_t lines = Matching(calls, LineIn(Wx(GridLine))).size();
        const Calls cross = Matching(calls, LineIn(wxColour(180, 180, 220)));
        EXPECT_EQ(lines > 0, c.grid) << c.scale;
        // The two strokes of the cross at the origin come and go with the grid.
        EXPECT_EQ(cross.size(), c.grid ? 2u : 0u) << c.scale;
    }
    doc.showGrid = false;
    EXPECT_TRUE(Matching(Draw(ViewTransform{1.0, 60, 60}), LineIn(Wx(GridLine))).empty());
}

TEST_F(PlanDrawingTest, GridLinesStartLeftOfTheAreaAndCoverIt) {
    doc.showGrid = true;
    // The origin is at pixel (60, 70) and lines lie in steps of 32 from it. The first x is
    // therefore 60 - 64 = -4 and the first y is 70 - 96 = -26.
    const Calls lines = Matching(Draw(ViewTransform{1.0, 60, 70}, wxSize(200, 100)), LineIn(Wx(GridLine)));
    // x: -4, 28, ... 188 (7 lines); y: -26, 6, 38, 70 (4 lines).
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].points, (std::vector<wxPoint>{{-4, 0}, {-4, 100}}));
    EXPECT_EQ(lines[6].points, (std::vector<wxPoint>{{188, 0}, {188, 100}}));
    // The vertical lines come first, so the horizontal ones start at index 7.
    EXPECT_EQ(lines[7].points, (std::vector<wxPoint>{{0, -26}, {200, -26}}));
    EXPECT_EQ(lines[10].points, (std::vector<wxPoint>{{0, 70}, {200, 70}}));
    const Calls cross = Matching(dc.Calls(), LineIn(wxColour(180, 180, 220)));
    ASSERT_EQ(cross.size(), 2u);
    // The cross reaches 10 pixels each way from the origin's pixel (60, 70).
    EXPECT_EQ(cross[0].points, (std::vector<wxPoint>{{50, 70}, {70, 70}}));
    EXPECT_EQ(cross[1].points, (std::vector<wxPoint>{{60, 60}, {60, 80}}));
    EXPECT_EQ(cross[0].penWidth, 2);
}

TEST_F(PlanDrawingTest, GridAtAHugeOffsetStartsJustLeftOfTheArea) {
    doc.showGrid = true;
    doc.gridSpacing = 315.13363916911601;
    // Offsets at which floor(-offset / a) * a + offset comes out 2.2e12 left of
    // the area (billions of lines to walk) or 7e13 right of it (no line).
    for (double offset : {1.5485003810251208e28, -5.7082426894003866e29}) {
        const Calls lines = Matching(Draw(ViewTransform{1.0, offset, 0}, wxSize(640, 10)), LineIn(Wx(GridLine)));
        ASSERT_EQ(lines.size(), 4u) << offset;  // three vertical, one horizontal
        // One spacing is 315.13 pixels, so the first line must lie no further left of the area
        // than that.
        EXPECT_GT(lines[0].points[0].x, -316);
        EXPECT_LE(lines[0].points[0].x, 0);
    }
}

TEST_F(PlanDrawingTest, BaseboardEdgeLengthsInTheDisplayUnit) {
    doc.baseboard = {{0, 0}, {2400, 0}, {2400, 1200}, {0, 1200}};
    struct Case {
        int32_t units;
        const char* longSide;
        const char* shortSide;
    };
    // An inch is 25.4 mm: 2400 / 25.4 = 94.488 shows as 94.49, and 1200 / 25.4 = 47.244 as 47.24.
    for (const Case& c : {Case{kUnitMillimetres, "2400 mm", "1200 mm"}, Case{kUnitCentimetres, "240.0 cm", "120.0 cm"},
                          Case{kUnitInches, "94.49\"", "47.24\""}}) {
        doc.units = c.units;
        const Calls& calls = Draw(ViewTransform{0.25, 100, 100});
        const Calls longs = Matching(calls, TextOf(c.longSide));
        const Calls shorts = Matching(calls, TextOf(c.shortSide));
        ASSERT_EQ(longs.size(), 2u) << c.longSide;
        ASSERT_EQ(shorts.size(), 2u) << c.shortSide;
        // The top edge's text is centred 12 mm above it: pixel (400, 97).
        const int tw = 6 * static_cast<int>(wxString(c.longSide).length()), th = 14;
        // Edges are labelled in outline order, so the first match for the long side is the top
        // edge. "2400 mm" is 42 by 14 pixels and starts at (379, 90).
        EXPECT_EQ(longs[0].points[0], wxPoint(400 - tw / 2, 97 - th / 2));
        EXPECT_EQ(longs[0].fontPointSize, 11);
        EXPECT_EQ(longs[0].textForeground, wxColour(80, 50, 20));
        // The right edge's text lies 12 mm outside it: x = 100 + (2400 + 12) / 4.
        const int sw = 6 * static_cast<int>(wxString(c.shortSide).length());
        EXPECT_EQ(shorts[0].points[0], wxPoint(703 - sw / 2, 250 - th / 2));
    }
    // The recorder still holds the last drawing of the loop, with one box for each of the four
    // edges.
    const Calls boxes = dc.CallsOf("RoundedRectangle");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].brushColour, wxColour(255, 248, 220, 200));
    EXPECT_EQ(boxes[0].penColour, wxColour(180, 140, 80));

    doc.showBaseboard = false;
    const Calls& hidden = Draw(ViewTransform{0.25, 100, 100});
    EXPECT_TRUE(Matching(hidden, TextOf("2400 mm")).empty());
    EXPECT_TRUE(Matching(hidden, PolygonFilled(wxColour(245, 235, 210))).empty());
}

TEST_F(PlanDrawingTest, EdgesShorterThanTenMillimetresGetNoLength) {
    // At 9.9 mm the two short edges go without text and the two of 500 mm keep theirs; 10 mm
    // itself is long enough.
    for (const auto& [width, texts] : {std::pair{9.9, 2u}, std::pair{10.0, 4u}}) {
        doc.baseboard = {{0, 0}, {width, 0}, {width, 500}, {0, 500}};
        EXPECT_EQ(DrawAnd("Text").size(), texts) << width;
    }
    doc.baseboard = {{0, 0}, {500, 0}};  // no polygon: neither fill nor texts
    Draw();
    EXPECT_TRUE(dc.CallsOf("Text").empty());
    EXPECT_TRUE(dc.CallsOf("Polygon").empty());
}

TEST_F(PlanDrawingTest, DecksAreTintedByTheirLevelColourInHeightOrder) {
    doc.levels[0].outline = {{0, 0}, {100, 0}, {100, 100}};
    doc.levels[0].height = 200;
    doc.levels[0].trackcolor = true;
    // A level with trackcolor set tints its deck, so black darkens this one while the lower deck
    // keeps the plain colour.
    doc.levels[0].r = doc.levels[0].g = doc.levels[0].b = 0;
    Level low;
    low.id = 2;
    low.height = 50;
    low.outline = doc.levels[0].outline;
    Level off = low;
    off.id = 3;
    off.visible = false;
    // The lower level comes second in the list and is still expected first, because decks are
    // drawn from the bottom up. The invisible third one yields no polygon.
    doc.levels.push_back(low);
    doc.levels.push_back(off);
    const Calls decks = DrawAnd("Polygon");
    ASSERT_EQ(decks.size(), 2u);
    EXPECT_EQ(decks[0].brushColour, wxColour(235, 220, 190));
    EXPECT_EQ(decks[1].brushColour, wxColour(163, 156, 140));
    EXPECT_EQ(decks[1].penColour, wxColour(120, 90, 50));
    EXPECT_EQ(decks[1].penWidth, 2);
}

TEST_F(PlanDrawingTest, ShapesFillOutlineAndName) {
    Shape& plain = AddShape({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, 120, 171, 110);
    plain.label = "Lake";
    // The alpha of the shape goes into the fill brush, as the expected (120, 171, 110, 128) shows.
    plain.a = 128;
    Shape& picked = AddShape({{300, 0}, {400, 0}, {400, 100}});
    picked.selected = true;
    AddShape({{500, 0}, {600, 0}}).label = "Line";  // two vertices: nothing at all
    Shape& bare = AddShape({{0, 200}, {100, 200}, {100, 300}});
    bare.outline = false;
    // Names are 11 points times textScale, hence the 22 below.
    renderer.textScale = 2.0;

    const Calls polygons = DrawAnd("Polygon", ViewTransform{1.0, 0, 0});
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[0].brushColour, wxColour(120, 171, 110, 128));
    // The outline is the fill at half strength: 120, 171 and 110 become 60, 85 and 55, with 85.5
    // cut down.
    EXPECT_EQ(polygons[0].penColour, wxColour(60, 85, 55));
    EXPECT_EQ(polygons[0].penWidth, 2);
    // Selection replaces the derived outline colour and widens the pen from 2 to 3.
    EXPECT_EQ(polygons[1].penColour, wxColour(40, 80, 200));
    EXPECT_EQ(polygons[1].penWidth, 3);
    EXPECT_EQ(polygons[2].penStyle, wxPENSTYLE_TRANSPARENT);
    const Calls texts = dc.CallsOf("Text");
    // The name appears although the fixture has showLabels off. The shape with two vertices loses
    // its name along with its fill.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Lake");
    EXPECT_EQ(texts[0].fontPointSize, 22);
    // 22 pt: characters 13 wide, lines 29 high; centred on (100, 50).
    EXPECT_EQ(texts[0].points[0], wxPoint(100 - 26, 50 - 14));
}

TEST_F(PlanDrawingTest, LShapeNameSitsInItsWidestSpan) {
    // The middle of the bounding box, (50, 50), lies outside this L. The widest horizontal span is
    // in the 100 mm arm between y = 0 and y = 10, whose middle is (50, 5).
    AddShape({{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 100}, {0, 100}}).label = "L";
    const Calls texts = DrawAnd("Text", ViewTransform{1.0, 0, 0});
    ASSERT_EQ(texts.size(), 1u);
    // 11 pt: 6 x 14 per character; centred on (50, 5).
    EXPECT_EQ(texts[0].points[0], wxPoint(50 - 3, 5 - 7));
}

TEST_F(PlanDrawingTest, ShapeEdgeLengthsNeedLabelsAndDims) {
    AddShape({{0, 0}, {300, 0}, {300, 100}, {0, 100}});
    struct Case {
        bool labels;
        bool dims;
        size_t texts;
    };
    // Either flag alone gives no lengths; both together give one for each of the four edges.
    for (const Case& c : {Case{true, true, 4}, Case{false, true, 0}, Case{true, false, 0}}) {
        doc.showLabels = c.labels;
        doc.shapes[0].dims = c.dims;
        EXPECT_EQ(DrawAnd("Text", ViewTransform{1.0, 0, 0}).size(), c.texts);
    }
    doc.showLabels = true;
    doc.shapes[0].dims = true;
    const Calls texts = DrawAnd("Text", ViewTransform{1.0, 0, 0});
    ASSERT_EQ(texts.size(), 4u);
    // Top edge: "300 mm" in 10 pt (6 x 13 a character), 12 pixels above the edge's middle (150, 0).
    EXPECT_EQ(texts[0].text, "300 mm");
    // Half of six characters at 6 pixels is 18. The 6 is half the line height of 13, cut down, and
    // the 12 is the distance from the edge.
    EXPECT_EQ(texts[0].points[0], wxPoint(150 - 18, 0 - 6 - 12));
    EXPECT_EQ(texts[0].fontWeight, wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(texts[0].backgroundMode, wxBRUSHSTYLE_SOLID);
}

// Every edge of 1 mm or more shows its length, however close the labels come:
// two rectangles one above the other share a midpoint, and a small square far
// out of zoom packs its four labels into a few pixels.
TEST_F(PlanDrawingTest, EveryShapeEdgeShowsItsLength) {
    doc.showLabels = true;
    struct Case {
        const char* layout;
        std::vector<std::vector<Point2d>> shapes;
        double scale;
        const char* text;
        size_t count;
    };
    // The rectangles share the edge at y = 100, so its length is expected twice on the same spot;
    // with the two outer edges that makes 4. The upright edges read "100 mm" and are not counted.
    const Case cases[] = {
        {"two rectangles one above the other",
         {{{0, 0}, {300, 0}, {300, 100}, {0, 100}}, {{0, 100}, {300, 100}, {300, 200}, {0, 200}}},
         1.0,
         "300 mm",
         4},
        {"a 100 mm square at 0.1 px/mm", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}, 0.1, "100 mm", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        doc.shapes.clear();
        // dims is not touched here, so it has to be on by default for these counts to come out.
        for (const std::vector<Point2d>& outline : c.shapes) AddShape(outline);
        EXPECT_EQ(Matching(Draw(ViewTransform{c.scale, 100, 100}), TextOf(c.text)).size(), c.count);
    }
}

TEST_F(PlanDrawingTest, HelixDrawsTwelveCurvesPerTurnOnEachRadius) {
    struct Case {
        const char* variant;
        size_t perRadius;
        double r1, r2;
    };
    // The count is 12 times the turns: 2.5 turns give 30 curves on each radius, 3.5 give 42 and
    // 4.5 give 54.
    for (const Case& c : {Case{"proses_2_5_r1r2", 30, 360, 437.5}, Case{"proses_3_5_r1r2", 42, 360, 437.5},
                          Case{"proses_4_5_r4r5", 54, 579.3, 643.6},
                          Case{"no_such_kit", 30, 360, 437.5}}) {  // the default kit stands in
        doc.helices.clear();
        AddHelix(c.variant, 2000, 2000).heading = 30;
        const Calls bands = DrawAnd("Polygon", ViewTransform{0.2, 0, 0});
        ASSERT_EQ(bands.size(), 2 * c.perRadius) << c.variant;
        // Every band lies on its ring round the helix centre (half-width 18.7 mm).
        for (size_t i = 0; i < bands.size(); ++i) {
            // The inner ring is drawn in full before the outer one, so the index tells which
            // radius a band belongs to.
            const double r = i < c.perRadius ? c.r1 : c.r2;
            for (const wxPoint& p : bands[i].points) {
                // Dividing by 0.2 undoes the view. A pixel is 5 mm here, so rounding in both axes
                // can shift a corner by up to 7.1 mm; the 8 added to the half-width leaves room
                // for that.
                const double d = std::hypot(p.x / 0.2 - 2000, p.y / 0.2 - 2000);
                ASSERT_NEAR(d, r, 18.7 + 8) << c.variant << " band " << i;
            }
        }
    }
}

TEST_F(PlanDrawingTest, HelixIsSelectedWithAnyOfItsPieces) {
    Helix& h = AddHelix("proses_2_5_r1r2", 2000, 2000);
    Piece& end = AddPiece("24188", 0, 0);
    end.helix = h.id;
    // Nothing is set on the helix itself; its selection has to come from a piece that names it.
    end.selected = true;
    const Calls rings = Matching(Draw(ViewTransform{0.2, 0, 0}), PolygonFilled(Wx(TrackFillSelected)));
    EXPECT_EQ(rings.size(), 61u);  // 60 ring curves and the end piece
}

TEST_F(PlanDrawingTest, PiecesInsideATunnelArePaleAndWithoutRails) {
    const Piece& inside = AddPiece("24188", 0, 0);
    AddPiece("24188", 0, 200);
    Tunnel tunnel;
    // covers lists the ids of the pieces inside. They stay on the plan as pale bands.
    tunnel.covers = {inside.id};
    doc.tunnels.push_back(tunnel);
    const Calls& calls = Draw(ViewTransform{1.0, 10, 10});
    const Calls bands = dc.CallsOf("Polygon");
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].brushColour, wxColour(216, 216, 214));
    EXPECT_EQ(bands[1].brushColour, Wx(TrackFillDefault));
    // Only the open piece shows its two rails.
    EXPECT_EQ(Matching(calls, LineIn(Wx(RailLine))).size(), 2u);
}

TEST_F(PlanDrawingTest, LabelsFlagDrivesArticleNumbersAndDots) {
    AddPiece("24188", 0, 0);
    // A straight has one article number and a dot for each of its two connectors, both under the
    // same flag.
    for (const auto& [labels, texts] : {std::pair{true, 1u}, std::pair{false, 0u}}) {
        doc.showLabels = labels;
        Draw(ViewTransform{1.0, 10, 10});
        EXPECT_EQ(dc.CallsOf("Text").size(), texts);
        EXPECT_EQ(dc.CallsOf("Ellipse").size(), 2 * texts);  // the two connector dots
    }
}

TEST_F(PlanDrawingTest, UnknownArticlesAndSceneryIdsAreLeftOut) {
    // The helper looks the article up, so the piece is made with a known one and renamed
    // afterwards.
    AddPiece("24188", 0, 0).article = "not-in-the-catalog";
    AddItem("no_such_item", 100, 100);
    AddPiece("24188", 0, 200);
    Draw();
    // The one band belongs to the last record added, so an unknown record does not stop the
    // drawing of those after it.
    EXPECT_EQ(dc.CallsOf("Polygon").size(), 1u);
}

TEST_F(PlanDrawingTest, HelixSetHoldsHelixPiecesAndTheTrackLeadingIn) {
    // a - h1 - b - c - h2 - d (h1, h2 end pieces of one helix; h2 upper); e alone.
    Piece& a = AddPiece("24188", 0, 0);
    Piece& h1 = AddPiece("24188", 200, 0);
    Piece& b = AddPiece("24188", 400, 0);
    Piece& c = AddPiece("24188", 600, 0);
    Piece& h2 = AddPiece("24188", 800, 0);
    Piece& d = AddPiece("24188", 1000, 0);
    const Piece& e = AddPiece("24188", 1200, 0);
    // No Helix record with id 50 exists; the helix id on the pieces is enough to mark them.
    h1.helix = h2.helix = 50;
    h2.z = 80;
    auto join = [](Piece& p, int pc, Piece& q, int qc) {
        // The entry for the connector must exist already, since indexing does not add one.
        p.joints[static_cast<size_t>(pc)] = Joint{q.id, qc};
        q.joints[static_cast<size_t>(qc)] = Joint{p.id, pc};
    };
    join(a, 1, h1, 0);
    join(h1, 1, b, 0);
    join(b, 1, c, 0);
    join(c, 1, h2, 0);
    join(h2, 1, d, 0);

    // The walk from h1 goes both ways, to a on one side and over b to c on the other. It stops at
    // h2, which belongs to the helix, and leaves out the starting piece.
    const std::unordered_set<int32_t> fromGround = CollectJoinedPieces(doc.pieces, {h1.id});
    EXPECT_EQ(fromGround, (std::unordered_set<int32_t>{a.id, b.id, c.id}));
    EXPECT_EQ(CollectJoinedPieces(doc.pieces, {h2.id}), (std::unordered_set<int32_t>{c.id, b.id, d.id}));
    // No start and a start id without a piece both give an empty set.
    EXPECT_TRUE(CollectJoinedPieces(doc.pieces, {}).empty());
    EXPECT_TRUE(CollectJoinedPieces(doc.pieces, {999}).empty());

    renderer.helixPieceIds = {e.id};  // refilled, not added to
    Draw();
    // This is what both walks find plus the end pieces themselves. The lone piece e, put in by
    // hand, must be gone.
    EXPECT_EQ(renderer.helixPieceIds, (std::unordered_set<int32_t>{a.id, h1.id, b.id, c.id, h2.id, d.id}));
}

TEST_F(PlanDrawingTest, PiecesAndItemsOutsideTheAreaAreSkipped) {
    const wxSize size(400, 300);
    const ViewTransform view{1.0, 0, 0};
    struct Case {
        const char* what;
        std::function<void(PlanDrawingTest&)> add;
        bool drawn;
    };
    // The view shows 400 by 300 mm. A straight runs 188.3 mm forward from its pose and 18.7 mm to
    // either side: from x = 420 it starts beyond the edge, while from 450 turned by 180 degrees it
    // reaches back to 261.7. At y = -30 its band ends at -11.3, at y = -15 at 3.7. The turntable's
    // radius is about 188 mm, so from -180 it reaches 8 and from -250 it stops at -62.
    const std::vector<Case> cases = {
        {"straight inside", [](PlanDrawingTest& t) { t.AddPiece("24188", 100, 100); }, true},
        {"straight straddling the right edge", [](PlanDrawingTest& t) { t.AddPiece("24188", 350, 100); }, true},
        {"straight right of the area", [](PlanDrawingTest& t) { t.AddPiece("24188", 420, 100); }, false},
        {"straight turned back into the area", [](PlanDrawingTest& t) { t.AddPiece("24188", 450, 100, 180); },
         true},
        {"straight above the area", [](PlanDrawingTest& t) { t.AddPiece("24188", 100, -30); }, false},
        {"band edge just inside the top", [](PlanDrawingTest& t) { t.AddPiece("24188", 100, -15); }, true},
        {"turntable surround reaching in", [](PlanDrawingTest& t) { t.AddPiece("74861", -180, 150); }, true},
        {"turntable wholly left", [](PlanDrawingTest& t) { t.AddPiece("74861", -250, 150); }, false},
        {"flex piece curving in",
         [](PlanDrawingTest& t) {
             Piece& p = t.AddPiece("24188", 100, -300);
             // The plain straight would end at y = -300 + 188.3 = -111.7, still outside; it is the
             // flex section that carries the piece into view.
             p.flex = {FlexSection{false, 400, 0, 0}};
             p.heading = 90;
         },
         true},
        {"platform inside", [](PlanDrawingTest& t) { t.AddItem("platform", 200, 150); }, true},
        {"platform below", [](PlanDrawingTest& t) { t.AddItem("platform", 200, 340); }, false},
        {"platform turned to reach in",
         [](PlanDrawingTest& t) { t.AddItem("platform", 200, 400).heading = 90; }, true},
        {"platform stretched to reach in", [](PlanDrawingTest& t) { t.AddItem("platform", 600, 150).scalex = 4; },
         true},
    };
    for (const Case& c : cases) {
        doc.pieces.clear();
        doc.sceneryItems.clear();
        c.add(*this);
        // This loop calls the renderer directly, so it has to clear the recorder itself.
        dc.ClearCalls();
        renderer.DrawLayoutPlan(dc, doc, view, size);
        // Track bands are polygons while the turntable shows as circles, so either operation
        // counts as drawn.
        EXPECT_EQ(dc.CallsOf("Polygon").size() + dc.CallsOf("Ellipse").size() > 0, c.drawn) << c.what;
    }
}

TEST_F(PlanDrawingTest, ATenthOfTheLayoutInViewDrawsAboutATenthOfIt) {
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 50; ++col) AddPiece("24188", col * 200.0, row * 100.0);
    }
    // At 0.1 px/mm the 50 columns end near pixel 1009 and the last row lies at 200, so the whole
    // layout is in view, with one band to a piece.
    const size_t all = DrawAnd("Polygon", ViewTransform{0.1, 10, 10}, wxSize(1400, 900)).size();
    EXPECT_EQ(all, 1000u);
    // 10 x 2 m in view: 10 of the 50 columns and 10 of the 20 rows.
    const size_t part = DrawAnd("Polygon", ViewTransform{0.7, 0, 0}, wxSize(1400, 700)).size();
    // Pieces of 10 columns and 10 rows lie in view. Column 10 starts at x = 2000 and row 10
    // straddles y = 1000, both on the border, so up to 11 * 11 = 121 may be drawn. The limit of
    // 130 leaves a little room and still fails if nothing is skipped.
    EXPECT_GE(part, 100u);
    EXPECT_LE(part, 130u);
}

}  // namespace
