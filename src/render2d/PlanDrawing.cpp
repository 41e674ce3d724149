/*
 * Paints a layout plan onto a wxDC from the bottom up: background, board, level decks, grid,
 * shapes, scenery, track with its helices, tunnel portals, and last the arrows, labels and
 * measurements. DrawLayoutPlan runs the whole sequence and hands the records in the middle to
 * DrawPlanRecords, which can also be called alone. The reach methods compute a pixel box around a
 * record, and records whose box is not shown are skipped. Both entry points set area_ for the time
 * of the drawing and clear it afterwards, so the drawing methods rely on being called through
 * them.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "render2d/HelixGroups.h"
#include "render2d/LengthText.h"
#include "render2d/PlanAnnotations.h"
#include "render2d/PlanGrid.h"
#include "render2d/PlanPrimitives.h"
#include "render2d/PlanRenderer.h"
#include "render2d/ShapeLabels.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kBoardEdge{120, 90, 50};
constexpr Rgb kBoardFill{245, 235, 210};
constexpr Rgb kDeckFill{235, 220, 190};
// Pieces of this article are drawn a second time at the end of DrawPlanPieces.
constexpr char kTurntableSpoke[] = "74871";

// A record on a level that exists and is switched off is left out; an unknown
// level id counts as visible.
bool LevelHidden(const LayoutDocument& doc, int32_t levelId) {
    const Level* level = doc.FindLevel(levelId);
    return level != nullptr && !level->visible;
}

// An unknown level counts as height 0, so its shapes are sorted among those at ground height.
double DeckHeight(const LayoutDocument& doc, int32_t levelId) {
    const Level* level = doc.FindLevel(levelId);
    return level != nullptr ? level->height : 0.0;
}

// The points are already in plan coordinates, so a default Pose takes the place of a record's own
// position.
std::vector<wxPoint> PlanPixels(const std::vector<Point2d>& points, const ViewTransform& view) {
    return ToPixels(points, Pose{}, view);
}

// An edge of a polygon that gets its length written beside it: the midpoint,
// the unit normal (-dy, dx) and which way the vertices' average lies from the
// midpoint along that normal (positive: the normal points toward it).
struct LabelledEdge {
    double length;
    Point2d mid;
    Point2d normal;
    double towardCentre;
};

// For the square (0,0), (100,0), (100,100), (0,100) the average is (50, 50); the first edge has
// midpoint (50, 0), normal (0, 1) and towardCentre 50, so its normal points inward. Walking the
// vertices the other way round flips the normals and the sign, which is why callers test
// towardCentre instead of assuming an order.
std::vector<LabelledEdge> LabelledEdges(const std::vector<Point2d>& polygon, double minLength) {
    Point2d c;
    for (const Point2d& p : polygon) {
        c.x += p.x;
        c.y += p.y;
    }
    c.x /= static_cast<double>(polygon.size());
    c.y /= static_cast<double>(polygon.size());
    std::vector<LabelledEdge> edges;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point2d& a = polygon[i];
        // The remainder joins the last vertex back to the first, closing the polygon.
        const Point2d& b = polygon[(i + 1) % polygon.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Negated so that a NaN length is dropped too. Both callers pass a positive minimum, which
        // also keeps the divisions by length below away from zero.
        if (!(length >= minLength)) continue;
        const Point2d m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const Point2d n{-(b.y - a.y) / length, (b.x - a.x) / length};
        edges.push_back(LabelledEdge{length, m, n, (c.x - m.x) * n.x + (c.y - m.y) * n.y});
    }
    return edges;
}

// Decks are painted from the lowest to the highest so that upper ones cover lower ones, and the
// stable sort leaves decks of equal height in document order. The mixed fill adds twice the board
// colour to the level's: a red of 120 gives (120 + 490) / 3 = 203.
void DrawLevelDecks(wxDC& dc, const LayoutDocument& doc, const ViewTransform& view) {
    std::vector<const Level*> levels;
    for (const Level& level : doc.levels) levels.push_back(&level);
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level* a, const Level* b) { return a->height < b->height; });
    for (const Level* level : levels) {
        if (!level->visible || level->outline.size() < 3) continue;
        // One third of the level colour, two thirds of the baseboard colour.
        const Rgb fill = level->trackcolor ? Rgb{static_cast<uint8_t>((level->r + 490) / 3),
                                                 static_cast<uint8_t>((level->g + 470) / 3),
                                                 static_cast<uint8_t>((level->b + 420) / 3)}
                                           : kDeckFill;
        FillPolygon(dc, PlanPixels(level->outline, view), fill, kBoardEdge, 2);
    }
}

// Whether a length label anchored at p can reach into the area: a length text is
// never wider than this many pixels.
bool EdgeLabelOnScreen(const wxPoint& p, const wxSize& size) {
    constexpr int kReach = 200;
    return p.x > -kReach && p.y > -kReach && p.x < size.x + kReach && p.y < size.y + kReach;
}

// The length of every edge of 10 mm or more in a box 12 mm outside the board.
void DrawBaseboardEdgeLengths(wxDC& dc, const LayoutDocument& doc, const ViewTransform& view, PlanFonts& fonts,
                              const wxSize& size) {
    const std::vector<Point2d>& board = doc.baseboard;
    // The font has to be set before the loop, because TextExtent measures in the context's current
    // font.
    dc.SetFont(fonts.Get(11, true));
    dc.SetTextForeground(wxColour(80, 50, 20));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const LabelledEdge& e : LabelledEdges(board, 10.0)) {
        // Turned away from the board.
        const double k = e.towardCentre > 0 ? -12.0 : 12.0;
        // The 12 is added before the conversion to pixels, so this gap is in plan units and grows
        // with the zoom, unlike the fixed pixel gap of the shape lengths.
        const wxPoint p = view.ToPixel({e.mid.x + k * e.normal.x, e.mid.y + k * e.normal.y});
        if (!EdgeLabelOnScreen(p, size)) continue;
        const wxString text = LengthText(e.length, doc.units);
        const wxSize extent = fonts.TextExtent(dc, text);
        const wxCoord tw = extent.x, th = extent.y;
        dc.SetBrush(wxBrush(wxColour(255, 248, 220, 200), wxBRUSHSTYLE_SOLID));
        dc.SetPen(SolidPen(Rgb{180, 140, 80}, 1));
        // The box leaves 4 pixels at the sides and 2 above and below: a text of 60 by 14 gets a
        // box of 68 by 18.
        dc.DrawRoundedRectangle(p.x - tw / 2 - 4, p.y - th / 2 - 2, tw + 8, th + 4, 3);
        DrawPlainText(dc, text, p.x - tw / 2, p.y - th / 2);
    }
}

// Shared by DrawShapes and ShapeReach, so that the reach is worked out for the size really drawn.
// A textScale of 1.5 gives 16.5, rounded to 17 points.
int ShapeNamePointSize(double textScale) {
    return static_cast<int>(std::lround(std::clamp(textScale * 11, 1.0, 1000.0)));
}

// Follows the zoom only between 8 and 12 points, cutting off the fraction: a scale of 0.95 gives
// 9.5 and so 9 points. A NaN scale fails both comparisons and gets 8.
int EdgeLengthPointSize(double scale) {
    const double zoomed = 10 * scale;
    return zoomed >= 12 ? 12 : zoomed >= 8 ? static_cast<int>(zoomed) : 8;
}

// Edge lengths of a shape, 12 pixels outside each edge of 1 mm or more.
void DrawShapeEdgeLengths(wxDC& dc, const Shape& shape, int32_t units, const ViewTransform& view, PlanFonts& fonts,
                          const wxSize& size) {
    dc.SetFont(fonts.Get(EdgeLengthPointSize(view.scale), false));
    dc.SetTextForeground(wxColour(30, 30, 30));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const LabelledEdge& e : LabelledEdges(shape.vertices, 1.0)) {
        const wxPoint s = view.ToPixel(e.mid);
        if (!EdgeLabelOnScreen(s, size)) continue;
        // Turned toward the shape; the text goes the other way.
        const Point2d n = e.towardCentre < 0 ? Point2d{-e.normal.x, -e.normal.y} : e.normal;
        const wxString text = LengthText(e.length, units);
        const wxSize extent = fonts.TextExtent(dc, text);
        // The normal points into the shape, so subtracting it moves the text outward. With a
        // normal of (0, 1) the centred text shifts by 12 pixels toward smaller y, at any zoom.
        const wxPoint at(s.x - extent.x / 2 - static_cast<int>(12 * n.x),
                         s.y - extent.y / 2 - static_cast<int>(12 * n.y));
        DrawTextOnBox(dc, text, at, *wxWHITE, extent);
    }
}

// Per helix id: the level of its first piece and whether any of its pieces is selected.
struct HelixState {
    // The level used for a helix that has no pieces in the document.
    int32_t level = 1;
    // Set by the first piece, so that later pieces of the helix do not replace its level.
    bool found = false;
    bool selected = false;
};

}  // namespace

// The box is in the piece's own frame and does not depend on view or position, so it is computed
// once per catalog entry. The cache goes by the entry's address: entries must stay in place and
// unchanged as long as this renderer uses them.
const FrameBounds& PlanRenderer::PieceDetailReach(const CatalogEntry& entry) {
    auto it = detailReach_.find(&entry);
    if (it != detailReach_.end()) return it->second;
    // A copy, so the additions below do not widen the bounds kept with the figure.
    FrameBounds reach = figures_.Placed(entry).bounds;
    // Connector dots (2.5 mm at most zooms) and the bumper's end bar reach past the ends.
    for (const ConnectorPose& c : entry.connectors) reach.AddCircle({c.x, c.y}, 12.0);
    if (entry.kind == kBumper) reach.AddCircle({entry.length, 0.0}, 12.0);
    // A bridge's arch is an upright ellipse about the middle of the piece.
    if (entry.bridge && entry.kind == kCurve) {
        // The middle of the arc lies at half the angle. For radius 360 and 30 degrees, half is 15
        // degrees and the middle is about (93.2, 12.3), mirrored to negative y when the second
        // connector lies there; the circle around it has radius 360 * 0.22 + 4 = 83.2.
        const double half = std::abs(entry.angle) / 2 * kPi / 180.0;
        const double side = entry.ConnectorCount() < 2 || entry.connectors[1].y >= 0.0 ? 1.0 : -1.0;
        reach.AddCircle({entry.radius * std::sin(half), side * entry.radius * (1 - std::cos(half))},
                        entry.radius * 0.22 + 4.0);
    } else if (entry.bridge) {
        // A straight bridge of length 200 gets a circle of radius 104 around (100, 0), which
        // covers both ends.
        reach.AddCircle({entry.length / 2, 0.0}, entry.length / 2 + 4.0);
    }
    return detailReach_.emplace(&entry, reach).first->second;
}

// The result combines a box in plan units, which scales with the view, and a margin in pixels,
// which is added on top. It may be too large but must not be too small, or a piece would vanish
// while part of it is still in the picture.
PixelBox PlanRenderer::PieceReach(const Piece& piece, const CatalogEntry& entry, const ViewTransform& view,
                                  bool showLabels) {
    // Pens, the smallest dots and marks are a few pixels whatever the zoom.
    double margin = 6.0;
    if (showLabels && view.scale >= 0.2) {
        // The article number is centred on the piece and may be wider than it;
        // a character is never as wide as its point size.
        const int points = std::max(6, static_cast<int>(std::min(9 * view.scale, 1000.0)));
        // At scale 2 the text has 18 points, so an article of 5 characters gives 6 + 18 * 5 = 96
        // pixels; a flex piece gets room for 12 more characters, 312 in all.
        margin += points * (static_cast<double>(entry.article.size()) + (piece.flex.empty() ? 0 : 12));
    }
    // Flex track has no fixed outline in the catalog to go by. No point of a curve lies farther
    // from its start than the curve is long, so a circle of the full length holds it however it
    // bends.
    if (!piece.flex.empty()) {
        FrameBounds reach;
        reach.AddCircle({0.0, 0.0}, piece.FlexLength() + TrackHalfWidth(entry) + 12.0);
        return PixelReach(reach, piece.GetPose(), view, margin);
    }
    return PixelReach(PieceDetailReach(entry), piece.GetPose(), view, margin);
}

bool PlanRenderer::PieceOnScreen(const Piece& piece, const CatalogEntry& entry, const ViewTransform& view,
                                 const wxSize& size, bool showLabels) {
    return Shown(PieceReach(piece, entry, view, showLabels), size);
}

PixelBox PlanRenderer::ShapeReach(const Shape& shape, const ViewTransform& view) const {
    // The name lies inside the outline's box, the edge lengths 12 pixels
    // outside it; neither text has a character wider than its point size.
    FrameBounds box;
    for (const Point2d& v : shape.vertices) box.Add(v);
    // The label's size counts UTF-8 bytes, which is at least its number of characters. With
    // textScale and scale both 1, a 7-letter name needs 77 pixels and the lengths 10 * 12 = 120,
    // so the reach is 132 and the margin 135.
    const double reach = 12 + std::max(ShapeNamePointSize(textScale) * static_cast<double>(shape.label.size()),
                                       EdgeLengthPointSize(view.scale) * 12.0);
    return PixelReach(box, Pose{}, view, reach + 3.0);
}

PixelBox PlanRenderer::LabelReach(const Label& label, const ViewTransform& view) const {
    // The leading :: is needed because this member hides the free function of the same name.
    return ::LabelReach(label, view, &fonts_);
}

PixelBox PlanRenderer::HelixReach(const Helix& helix, const ViewTransform& view) const {
    const HelixKit* kit = FindHelixKit(helix.variant);
    // The same fallback as in DrawHelices, so that the box belongs to the rings really drawn.
    if (kit == nullptr) kit = FindHelixKit(GetDefaultHelixKitId());
    FrameBounds box;
    // The rings' curves lie on their radius, a track's width either side.
    box.AddCircle({helix.cx, helix.cy}, kit != nullptr ? std::max(kit->r1, kit->r2) + 80.0 : 80.0);
    return PixelReach(box, Pose{}, view, 6.0);
}

void PlanRenderer::DrawShapes(wxDC& dc, const LayoutDocument& doc, const ViewTransform& view, const wxSize& size) {
    const int namePoints = ShapeNamePointSize(textScale);
    std::vector<const Shape*> shapes;
    for (const Shape& shape : doc.shapes) {
        if (shape.vertices.size() < 3 || LevelHidden(doc, shape.level)) continue;
        if (Shown(ShapeReach(shape, view), size)) shapes.push_back(&shape);
    }
    // Shapes on higher decks are painted later and cover lower ones; equal heights keep document
    // order.
    std::stable_sort(shapes.begin(), shapes.end(), [&doc](const Shape* a, const Shape* b) {
        return DeckHeight(doc, a->level) < DeckHeight(doc, b->level);
    });
    for (const Shape* shape : shapes) {
        dc.SetBrush(wxBrush(wxColour(shape->r, shape->g, shape->b, shape->a), wxBRUSHSTYLE_SOLID));
        // Tested before the selection, so a shape without an outline gets no selection pen either.
        if (!shape->outline) {
            dc.SetPen(*wxTRANSPARENT_PEN);
        } else if (shape->selected) {
            dc.SetPen(SolidPen(Rgb{40, 80, 200}, 3));
        } else {
            dc.SetPen(SolidPen(Rgb{static_cast<uint8_t>(shape->r / 2), static_cast<uint8_t>(shape->g / 2),
                                   static_cast<uint8_t>(shape->b / 2)},
                               2));
        }
        // pixels_ is a buffer reused from shape to shape; its points hold only until the next
        // conversion into it.
        ToPixelsInto(shape->vertices, Pose{}, view, pixels_);
        dc.DrawPolygon(static_cast<int>(pixels_.size()), pixels_.data(), 0, 0, wxODDEVEN_RULE);

        if (!shape->label.empty()) {
            dc.SetFont(fonts_.Get(namePoints, true));
            dc.SetTextForeground(wxColour(20, 20, 20));
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            const wxString name = wxString::FromUTF8(shape->label);
            const wxSize extent = fonts_.TextExtent(dc, name);
            const wxCoord tw = extent.x, th = extent.y;
            const wxPoint p = view.ToPixel(ShapeLabelAnchor(shape->vertices));
            DrawPlainText(dc, name, p.x - tw / 2, p.y - th / 2);
        }
        // Lengths need both the plan's label switch and the shape's own flag, whereas the name
        // above is drawn whatever showLabels says.
        if (doc.showLabels && shape->dims) DrawShapeEdgeLengths(dc, *shape, doc.units, view, fonts_, size);
    }
}

// Called twice per plan: before the pieces for ordinary scenery and after them for tunnel portals,
// which thereby lie over the track. An item falls into exactly one of the two passes.
void PlanRenderer::DrawPlanScenery(wxDC& dc, const LayoutDocument& doc, const ViewTransform& view,
                                   const wxSize& size, bool portals) {
    std::unordered_set<int32_t> portalIds;
    for (const Tunnel& t : doc.tunnels) {
        for (int32_t id : {t.portalA, t.portalB}) {
            // A negative id names no portal and must not match an item.
            if (id >= 0) portalIds.insert(id);
        }
    }
    const SceneryCatalog& catalog = GetSceneryCatalog();
    std::vector<std::pair<const SceneryItem*, const SceneryCatalogEntry*>> shown;
    for (const SceneryItem& item : doc.sceneryItems) {
        if ((portalIds.count(item.id) > 0) != portals || LevelHidden(doc, item.level)) continue;
        const SceneryCatalogEntry* entry = catalog.Find(item.item);
        if (entry != nullptr && SceneryOnScreen(*entry, item, view, size)) shown.emplace_back(&item, entry);
    }
    // Selected items come second so that unselected neighbours do not cover them.
    for (bool selected : {false, true}) {
        for (const auto& [item, entry] : shown) {
            if (item->selected != selected) continue;
            DrawSceneryItem(dc, *entry, Pose{item->x, item->y, item->heading}, view, item->selected, item->scalex,
                            item->scaley);
        }
    }
}

// Splits the pieces into a ground group and the rest, because the helix rings are painted between
// the two. Pieces are first sorted out by level, catalog and reach, then drawn by index into the
// parallel vectors entries and ground.
void PlanRenderer::DrawPlanPieces(wxDC& dc, const LayoutDocument& doc, const ViewTransform& view,
                                  const wxSize& size) {
    const std::vector<Piece>& pieces = doc.pieces;
    std::unordered_set<int32_t> covered;
    for (const Tunnel& t : doc.tunnels) covered.insert(t.covers.begin(), t.covers.end());

    std::vector<int32_t> groundHelix, upperHelix;
    for (const Piece& p : pieces) {
        // Helix pieces below a height of 0.5 count as ground, the others as upper.
        if (p.helix != -1) (p.z < 0.5 ? groundHelix : upperHelix).push_back(p.id);
    }
    const std::unordered_set<int32_t> groundJoined = CollectJoinedPieces(pieces, groundHelix);
    const std::unordered_set<int32_t> upperJoined = CollectJoinedPieces(pieces, upperHelix);
    // A member that outlives this call, so the ids of the previous drawing have to go first. It is
    // filled from all pieces, including those not drawn now.
    helixPieceIds.clear();
    helixPieceIds.insert(groundHelix.begin(), groundHelix.end());
    helixPieceIds.insert(upperHelix.begin(), upperHelix.end());
    helixPieceIds.insert(groundJoined.begin(), groundJoined.end());
    helixPieceIds.insert(upperJoined.begin(), upperJoined.end());

    // Each piece's entry, or null when it is not drawn at all.
    const TrackCatalog& catalog = GetTrackCatalog();
    std::vector<const CatalogEntry*> entries(pieces.size(), nullptr);
    std::vector<char> ground(pieces.size(), 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        // A piece joined to both a ground and an upper helix piece counts as ground and is drawn
        // under the rings.
        ground[i] = (p.helix != -1 && p.z < 0.5) || groundJoined.count(p.id) > 0;
        if (LevelHidden(doc, p.level)) continue;
        const CatalogEntry* entry = catalog.Find(p.article);
        if (entry != nullptr && PieceOnScreen(p, *entry, view, size, doc.showLabels)) entries[i] = entry;
    }
    // Only for indices whose entry is not null.
    auto draw = [&](size_t i) {
        const Piece& p = pieces[i];
        DrawTrackPiece(dc, p, *entries[i], view, p.selected, doc.showLabels, covered.count(p.id) > 0);
    };
    auto drawGroup = [&](bool groundGroup) {
        for (bool selected : {false, true}) {
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (entries[i] != nullptr && (ground[i] != 0) == groundGroup && pieces[i].selected == selected) {
                    draw(i);
                }
            }
        }
    };

    // The order matters: ground track lies under the rings, all other track over them. Within each
    // group the selected pieces come last.
    drawGroup(true);
    DrawHelices(dc, doc, view, size);
    drawGroup(false);
    // Turntable spokes once more, over the turntable they leave from.
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (entries[i] != nullptr && pieces[i].article == kTurntableSpoke) draw(i);
    }
}

void PlanRenderer::DrawHelixRing(wxDC& dc, const Helix& helix, double radius, const CatalogEntry& entry,
                                 int32_t level, bool selected, int count, const ViewTransform& view,
                                 const wxSize& size) {
    const Pose centre{helix.cx, helix.cy, helix.heading};
    for (int i = 1; i <= count; ++i) {
        // Steps of 30 degrees, so 12 curves close a circle: i = 1 starts at -120 and i = 12 at
        // -450, which is -90 again. Further turns fall on the same places.
        const double alpha = -90.0 - 30.0 * i;
        const double a = alpha * kPi / 180.0;
        const Point2d at = centre.LocalToWorld({radius * std::cos(a), radius * std::sin(a)});
        // The centre's pose already turns the position by the helix heading, but the curve's own
        // direction needs it added. It runs along the ring, 90 degrees from the radius: for i = 1
        // that is -30 plus the heading.
        Piece curve = StandInPiece(entry, Pose{at.x, at.y, NormalizeAngle(alpha + 90.0 + helix.heading)});
        curve.helix = helix.id;
        curve.level = level;
        if (PieceOnScreen(curve, entry, view, size, false)) {
            DrawTrackPiece(dc, curve, entry, view, selected, false, false);
        }
    }
}

void PlanRenderer::DrawHelices(wxDC& dc, const LayoutDocument& doc, const ViewTransform& view, const wxSize& size) {
    if (doc.helices.empty()) return;
    std::unordered_map<int32_t, HelixState> states;
    for (const Piece& p : doc.pieces) {
        if (p.helix == -1) continue;
        HelixState& s = states[p.helix];
        if (!s.found) {
            s.found = true;
            s.level = p.level;
        }
        // One selected piece is enough to show the whole helix as selected.
        s.selected = s.selected || p.selected;
    }
    const TrackCatalog& catalog = GetTrackCatalog();
    for (const Helix& helix : doc.helices) {
        const HelixKit* kit = FindHelixKit(helix.variant);
        if (kit == nullptr) kit = FindHelixKit(GetDefaultHelixKitId());
        if (kit == nullptr) continue;
        const CatalogEntry* inner = catalog.Find(kit->innerArticle);
        const CatalogEntry* outer = catalog.Find(kit->outerArticle);
        if (inner == nullptr || outer == nullptr) continue;
        // Looked up with count first, so that a helix without pieces takes the defaults, level 1
        // and not selected.
        const HelixState state = states.count(helix.id) > 0 ? states[helix.id] : HelixState{};
        if (LevelHidden(doc, state.level)) continue;
        // Twelve curves of 30 degrees per turn, matching DrawHelixRing: 2.5 turns give 30.
        const int count = static_cast<int>(kit->turns * 12);
        DrawHelixRing(dc, helix, kit->r1, *inner, state.level, state.selected, count, view, size);
        DrawHelixRing(dc, helix, kit->r2, *outer, state.level, state.selected, count, view, size);
    }
}

void PlanRenderer::DrawPlanRecords(wxDC& dc, const LayoutDocument& doc, const ViewTransform& view,
                                   const wxSize& size) {
    document = &doc;
    // A drawing of the records alone covers its whole picture unless the whole
    // plan is drawn in part.
    const PlanArea whole(size);
    // An area set by DrawLayoutPlan stays in force; only a call from elsewhere gets the whole
    // picture.
    if (area_ == nullptr) area_ = &whole;
    DrawShapes(dc, doc, view, size);
    DrawPlanScenery(dc, doc, view, size, false);
    DrawPlanPieces(dc, doc, view, size);
    DrawPlanScenery(dc, doc, view, size, true);
    // The pointer may refer to the local area above, which ends with this call.
    area_ = nullptr;
}

void PlanRenderer::DrawLayoutPlan(wxDC& dc, const LayoutDocument& doc, const ViewTransform& view,
                                  const wxSize& size) {
    // The temporary area lives until the call returns, and by then area_ no longer points to it.
    DrawLayoutPlan(dc, doc, view, size, PlanArea(size));
}

void PlanRenderer::DrawLayoutPlan(wxDC& dc, const LayoutDocument& doc, const ViewTransform& view,
                                  const wxSize& size, const PlanArea& area) {
    document = &doc;
    area_ = &area;
    // Clear would wipe the entire context, including the unchanged parts of a picture drawn in
    // part, so it is kept for whole drawings that do not ask for a filled background.
    if (fillBackground || !area.Whole()) {
        // Of a drawing in part only the area is kept, so only it needs its background.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(SolidBrush(PlanBackground));
        for (const wxRect& rect : area.Rects()) dc.DrawRectangle(rect);
    } else {
        dc.SetBackground(SolidBrush(PlanBackground));
        dc.Clear();
    }

    const bool board = doc.showBaseboard && doc.baseboard.size() >= 3;
    // Converted once and used twice, for the fill below and the outline after the grid.
    const std::vector<wxPoint> boardPixels = board ? PlanPixels(doc.baseboard, view) : std::vector<wxPoint>{};
    if (board) FillPolygon(dc, boardPixels, kBoardFill, kBoardEdge, 2);
    DrawLevelDecks(dc, doc, view);
    if (doc.showGrid) DrawGrid(dc, view, doc.gridSpacing, size);
    if (board) {
        // Decks and grid may have covered the board's edge, so it is drawn again; the transparent
        // brush leaves the inside alone.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(SolidPen(kBoardEdge, 2));
        dc.DrawPolygon(static_cast<int>(boardPixels.size()), boardPixels.data(), 0, 0, wxODDEVEN_RULE);
        DrawBaseboardEdgeLengths(dc, doc, view, fonts_, size);
    }
    DrawPlanRecords(dc, doc, view, size);
    // DrawPlanRecords has cleared the pointer, so it is set again for the texts and marks that go
    // on top.
    area_ = &area;
    DrawGradeRunArrows(dc, doc, view, fonts_);
    DrawTextLabels(dc, doc, view, area, fonts_);
    DrawMeasurements(dc, doc, view, area, fonts_);
    area_ = nullptr;
}
