/*
 * Turns a catalog entry into outlines in the piece's own frame, ready to be placed and painted. A
 * FigureBuilder gathers the parts while a function chosen by the entry's kind decides which bands
 * to add; the order of adding is the order of drawing, so later parts lie on top. A placed figure
 * then gets its side boxes and last its bounds, which are measured from both; a ghost stops after
 * the body. PieceFigureCache keeps one result per article in separate maps for placed and ghost
 * figures, and builds again when the entry's geometry has changed.
 */
#include "render2d/PieceFigure.h"

#include <algorithm>
#include <cmath>

#include "model/Pose.h"
#include "render2d/SideBoxes.h"

namespace {

using Kind = FigurePart::Kind;

constexpr double kPi = 3.14159265358979323846;

// Holds the entry by reference, so it must not outlive it. The half width w is worked out once and
// shared by the bands.
struct FigureBuilder {
    explicit FigureBuilder(const CatalogEntry& entry) : e(entry), w(TrackHalfWidth(entry)) {}

    const CatalogEntry& e;
    double w;
    PieceFigure figure;

    // The index is not checked: callers test Count() first.
    const ConnectorPose& C(int i) const { return e.connectors[static_cast<size_t>(i)]; }
    int Count() const { return e.ConnectorCount(); }

    void Add(Shade shade, Outline points, Kind kind = Kind::Band) {
        // An empty outline is dropped here, so callers need not test what the outline functions
        // return.
        if (points.empty()) return;
        figure.body.push_back(FigurePart{kind, shade, std::move(points)});
    }
    void Straight(Shade shade) { Add(shade, StraightOutline(e.length, w)); }
    void Route(int branch, Shade shade) { Add(shade, CurveBandOutline(e, branch)); }
    // The entry drawn as a plain curve of radius r and sweep a, starting at `start`.
    Outline CurveAt(double r, double a, const Pose& start = Pose{}) const {
        return PlaceLocal(CurveOutline(e.length, r, a, w), start);
    }
    void Curve(double r, double a, Shade shade, const Pose& start = Pose{}) { Add(shade, CurveAt(r, a, start)); }

    // The straight band from connector 2 to connector 3, turned by the entry's angle.
    void SecondLeg(Shade shade) {
        if (Count() < 4) return;
        // The leg's length comes from its connectors, not from e.length, which belongs to the
        // straight. Connectors at (10, -20) and (40, 20) give hypot(30, 40) = 50.
        const double len = std::hypot(C(3).x - C(2).x, C(3).y - C(2).y);
        Add(shade, PlaceLocal(StraightOutline(len, w), Pose{C(2).x, C(2).y, NormalizeAngle(e.angle)}));
    }

    void DoubleSlip() {
        // The straight and the dark leg are drawn only when connector 1 lies on the x axis, within
        // 1 mm; otherwise the slip consists of its curves alone.
        if (Count() >= 2 && std::abs(C(1).y) < 1.0) {
            Straight(Shade::Fill);
            SecondLeg(Shade::SlipDark);
        }
        // The negated test also stops at a NaN radius, which e.radius <= 0.0 would let through.
        if (!(e.radius > 0.0)) return;
        // Curve B starts at connector 2; an entry without one has no second curve.
        const Outline a = CurveAt(e.radius, e.angle);
        const Outline b = Count() >= 3 ? CurveAt(e.radius, -e.angle, Pose{C(2).x, C(2).y, NormalizeAngle(e.angle)})
                                       : Outline{};
        Add(Shade::SlipLight, a, Kind::SoftBand);
        Add(Shade::SlipLight, b, Kind::SoftBand);
        // Both curves are needed for the joining lines, and an empty outline would make the
        // subtraction below wrap round.
        if (a.empty() || b.empty()) return;
        // Index of the last point in the outline's first half, taken as one edge of the band. With
        // 10 points na is 4: points 0 to 4 are one edge, 5 to 9 the other. The lines below join
        // the ends of these halves, so they depend on this point order.
        const size_t na = a.size() / 2 - 1;
        const size_t nb = b.size() / 2 - 1;
        Add(Shade::Fill, Outline(a.begin(), a.begin() + static_cast<long>(na + 1)), Kind::Polyline);
        Add(Shade::Fill, Outline(b.begin(), b.begin() + static_cast<long>(nb + 1)), Kind::Polyline);
        Add(Shade::Fill, {a.front(), b[nb + 1]}, Kind::Line);
        Add(Shade::Fill, {a.back(), b[nb]}, Kind::Line);
        Add(Shade::Fill, {b.back(), a[na]}, Kind::Line);
        Add(Shade::Fill, {b.front(), a[na + 1]}, Kind::Line);
    }

    void CurvedTurnoutBySpacing() {
        double r1 = e.radius;
        if (Count() >= 3 && std::abs(C(1).x - C(2).x) > 1.0) {
            const double s = std::sin(std::abs(e.angle) * kPi / 180.0);
            // An arc from the origin ends at x = r * sin(angle), so the radius follows from
            // connector 1: x = 200 at 30 degrees gives 400. A sine near zero would blow the
            // quotient up, hence the fixed share of the entry's radius.
            r1 = s <= 0.001 ? 0.85 * e.radius : C(1).x / s;
        }
        Curve(r1, e.angle, Shade::Fill);
        Straight(Shade::Branch);
        // The second curve begins where the straight ends.
        Curve(e.radius, e.angle, Shade::Branch, Pose{e.length, 0.0, 0.0});
    }
};

// With four connectors there are two branches, and the straight is added last to cover them where
// they meet. With fewer the single branch lies over the straight.
void Turnout(FigureBuilder& f, bool extendSet) {
    const CatalogEntry& e = f.e;
    if (f.Count() >= 4) {
        f.Route(2, Shade::Branch);
        f.Route(3, Shade::Branch);
        f.Straight(Shade::Fill);
        return;
    }
    f.Straight(Shade::Fill);
    f.Route(2, Shade::Branch);
    if (extendSet && e.turnoutSet && f.Count() >= 3 && e.radius > 1.0) {
        // A turnout set's diverging route runs on from the arc's end to connector 2.
        const double a = std::abs(e.angle) * kPi / 180.0;
        const double side = e.kind == kLeftTurnout ? -1.0 : 1.0;
        // The arc's end point: radius 400 and 30 degrees give x = 200 and y = 53.6, negative for a
        // left turnout.
        const Point2d end{e.radius * std::sin(a), side * e.radius * (1 - std::cos(a))};
        f.Add(Shade::Branch, ConnectorBandOutline(end, Point2d{f.C(2).x, f.C(2).y}, f.w));
    }
}

// Four connectors with connector 1 on the axis give a straight with a curve to either side.
// Otherwise two equal curves are drawn, the second moved along by the lead, with a straight band
// bridging the gap between their starts.
void PlacedCurvedTurnout(FigureBuilder& f) {
    const CatalogEntry& e = f.e;
    if (f.Count() >= 4 && std::abs(f.C(1).y) < 1.0) {
        f.Straight(Shade::Fill);
        f.Curve(e.radius, std::abs(e.angle), Shade::Branch);
        f.Curve(e.radius, -std::abs(e.angle), Shade::Branch);
        return;
    }
    // The lead is the x distance between connectors 1 and 2; without a connector 2 a fixed length
    // stands in.
    const double lead = f.Count() >= 3 ? std::abs(f.C(2).x - f.C(1).x) : 77.5;
    f.Curve(e.radius, e.angle, Shade::Fill);
    f.Add(Shade::Branch, StraightOutline(lead, f.w));
    f.Curve(e.radius, e.angle, Shade::Branch, Pose{lead, 0.0, 0.0});
}

void GhostCurvedTurnout(FigureBuilder& f) {
    const CatalogEntry& e = f.e;
    // Connector 1 well off the axis means that both routes bend the same way, so the same curve is
    // drawn twice, shifted by the connectors' x distance.
    if (f.Count() >= 3 && std::abs(f.C(1).y) > 5.0) {
        f.Curve(e.radius, e.angle, Shade::Fill);
        f.Curve(e.radius, e.angle, Shade::Branch, Pose{f.C(2).x - f.C(1).x, 0.0, 0.0});
        return;
    }
    f.Straight(Shade::Fill);
    f.Curve(e.radius, e.angle, Shade::Fill);
    f.Curve(e.radius, -e.angle, Shade::Branch);
}

// The body by kind. The ghost leaves out a turnout set's extension and draws
// curved turnouts in a simpler way.
void BuildBody(FigureBuilder& f, bool ghost) {
    switch (f.e.kind) {
        case kCurve: f.Route(1, Shade::Fill); break;
        case kLeftTurnout:
        case kRightTurnout: Turnout(f, !ghost); break;
        case kCurvedTurnout:
            if (ghost) {
                GhostCurvedTurnout(f);
            } else {
                PlacedCurvedTurnout(f);
            }
            break;
        case kDoubleSlip: f.DoubleSlip(); break;
        case kCrossing:
            f.Straight(Shade::Fill);
            f.SecondLeg(Shade::Crossing);
            break;
        case kTurntable: break;
        case kCurvedTurnoutSpacing: f.CurvedTurnoutBySpacing(); break;
        default: f.Straight(Shade::Fill); break;
    }
}

// Reaches every drawing of a placed piece makes beyond its bands and boxes. The
// arches are drawn with screen-parallel axes, hence circles.
FrameBounds PlacedBounds(const CatalogEntry& e, const PieceFigure& figure) {
    FrameBounds b;
    // The origin always counts, so an entry with no body still has bounds.
    b.Add({0.0, 0.0});
    for (const FigurePart& part : figure.body) {
        for (const Point2d& p : part.points) b.Add(p);
    }
    for (const Outline& box : figure.sideBoxes) {
        for (const Point2d& p : box) b.Add(p);
    }
    for (const ConnectorPose& c : e.connectors) b.Add({c.x, c.y});
    if (e.kind == kTurntable) b.AddCircle({0.0, 0.0}, std::max(e.length / 2, e.radius));
    if (e.bridge && e.kind == kCurve) {
        // The arch is centred on the middle of the curve, at half the sweep. Radius 400 and 60
        // degrees give (200, 53.6) and a circle of radius 100; connector 1's side decides the sign
        // of y.
        const double half = std::abs(e.angle) / 2 * kPi / 180.0;
        const double side = e.ConnectorCount() < 2 || e.connectors[1].y >= 0.0 ? 1.0 : -1.0;
        b.AddCircle({e.radius * std::sin(half), side * e.radius * (1 - std::cos(half))}, 0.25 * e.radius);
    }
    // The circle passes the ends slightly: a length of 200 gives centre 100 and radius 110, so x
    // runs from -10 to 210.
    if (e.bridge && e.kind != kCurve) b.AddCircle({e.length / 2, 0.0}, 0.55 * e.length);
    if (e.kind == kBumper) {
        b.Add({e.length, 8.0});
        b.Add({e.length, -8.0});
    }
    // Pen widths and connector dots grow with the zoom up to a few millimetres.
    b.Inflate(3.0);
    return b;
}

}  // namespace

PieceFigure BuildPieceFigure(const CatalogEntry& entry) {
    FigureBuilder f{entry};
    // A frog entry with four connectors is drawn as two bands, 0 to 1 and 2 to 3, whatever its
    // kind.
    if (entry.frog && f.Count() >= 4) {
        f.Add(Shade::Fill, ConnectorBandOutline({f.C(0).x, f.C(0).y}, {f.C(1).x, f.C(1).y}, f.w));
        f.Add(Shade::Fill, ConnectorBandOutline({f.C(2).x, f.C(2).y}, {f.C(3).x, f.C(3).y}, f.w));
    } else {
        BuildBody(f, false);
    }
    f.figure.sideBoxes = BuildSideBoxes(entry, f.w);
    // Must come after the body and the side boxes, since the bounds are measured from them.
    f.figure.bounds = PlacedBounds(entry, f.figure);
    // A member of a local is not moved on return by itself; without std::move the outlines would
    // be copied.
    return std::move(f.figure);
}

PieceFigure BuildGhostFigure(const CatalogEntry& entry) {
    FigureBuilder f{entry};
    BuildBody(f, true);
    return std::move(f.figure);
}

namespace {

bool SameConnector(const ConnectorPose& a, const ConnectorPose& b) {
    // Compared exactly: a copy of the same entry matches, and a tolerance would keep a figure that
    // is slightly off.
    return a.x == b.x && a.y == b.y && a.heading == b.heading;
}

// Whether two entries of one article draw alike: the fields a figure reads.
bool SameGeometry(const CatalogEntry& a, const CatalogEntry& b) {
    // A field that a figure starts to read must be added here too, or the cache will go on
    // returning the old figure when only that field changes.
    if (a.system != b.system || a.kind != b.kind || a.length != b.length || a.radius != b.radius ||
        a.angle != b.angle || a.frog != b.frog || a.turnoutSet != b.turnoutSet || a.bridge != b.bridge ||
        a.connectors.size() != b.connectors.size()) {
        return false;
    }
    for (size_t i = 0; i < a.connectors.size(); ++i) {
        if (!SameConnector(a.connectors[i], b.connectors[i])) return false;
    }
    return true;
}

}  // namespace

const PieceFigure& PieceFigureCache::Lookup(Map& map, const CatalogEntry& entry,
                                            PieceFigure (*build)(const CatalogEntry&)) {
    auto it = map.find(entry.article);
    if (it == map.end()) {
        it = map.emplace(entry.article, Slot{entry, build(entry)}).first;
    } else if (!SameGeometry(it->second.entry, entry)) {
        // Replaced in place, so a reference returned earlier for this article now shows the new
        // figure. Adding other articles leaves such references valid, as unordered_map does not
        // move its elements.
        it->second = Slot{entry, build(entry)};
    }
    return it->second.figure;
}

const PieceFigure& PieceFigureCache::Placed(const CatalogEntry& entry) {
    return Lookup(placed_, entry, &BuildPieceFigure);
}

const PieceFigure& PieceFigureCache::Ghost(const CatalogEntry& entry) { return Lookup(ghosts_, entry, &BuildGhostFigure); }
