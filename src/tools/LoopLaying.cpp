/*
 * Lays catalog track along a closed path of right-angled corners. InsetCornerPath and
 * CornerSpacingFits give the path and test it, and the Build functions collect usable articles
 * from the catalog. LayLoop then walks the edges with an AppendCursor, the open end of the track
 * so far: AppendAtCursor joins a piece there and moves the cursor to its far end. Stations and
 * bridges are laid by the same cursor in the middle of an edge. Lengths that straights cannot
 * match exactly remain as gaps, and LayLoop reports the largest gap at a closing joint through
 * mismatch.
 */
#include "tools/LoopLaying.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "catalog/TrackCatalog.h"
#include "model/Snapping.h"
#include "tools/PolygonGeometry.h"

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// Gap in millimetres that a run may leave unfilled. The 2.0 limits in CornerSpacingFits and leadTo
// treat the same leftover as negligible, so they should change together.
constexpr double kRunTolerance = 2.0;

struct Direction {
    double x = 0.0, y = 0.0;
};

// The points must not coincide, since their distance is the divisor. InsetCornerPath refuses edges
// under 1 mm before it calls this.
Direction EdgeDirection(const Point2d& a, const Point2d& b) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    return Direction{(b.x - a.x) / len, (b.y - a.y) / len};
}

// Dot product with a unit vector: the signed length of (px, py) along u, negative when it points
// backwards.
double Along(double px, double py, const Direction& u) { return px * u.x + py * u.y; }

// The exact-sum search: list positions from `start` on, longest first.
struct StraightSearch {
    // Must be sorted longest first, because the early exit in Search depends on it.
    const std::vector<StraightChoice>& straights;
    double run;
    double tolerance = 0.0;
    std::vector<const CatalogEntry*> taken;
    bool found = false;

    // Tries combinations of at most `left` more pieces. Passing k on instead of 0 allows repeats
    // but keeps positions from going backwards, so one set is not tried in several orders. For a
    // run of 360 with straights of 188 and 172, 188 + 188 overshoots and is dropped, then 188 +
    // 172 matches.
    void Search(size_t start, double sum, int left) {
        if (found) return;
        if (std::fabs(sum - run) <= tolerance) {
            found = true;
            return;
        }
        if (left <= 0 || sum > run + tolerance) return;
        for (size_t k = start; k < straights.size() && !found; ++k) {
            // The list is longest first: once one straight cannot reach the run
            // with the pieces left, no later one can.
            if (run - tolerance > sum + left * straights[k].length) break;
            taken.push_back(straights[k].entry);
            Search(k, sum + straights[k].length, left - 1);
            // Undone on failure alone: a success keeps the list as the answer, and a failed search
            // leaves it empty for the next attempt.
            if (!found) taken.pop_back();
        }
    }
};

// A run of 2 mm or less, or a negative one, lays nothing and leaves the cursor where it is.
void FillRun(LayoutDocument& doc, AppendCursor& cursor, const std::vector<StraightChoice>& straights, double run,
             int32_t level) {
    for (const CatalogEntry* entry : FillStraightRun(straights, run, kRunTolerance))
        AppendAtCursor(doc, *entry, cursor, level, 0);
}

double CursorGap(const AppendCursor& cursor, const ConnectorPose& to) {
    return std::hypot(cursor.pose.x - to.x, cursor.pose.y - to.y);
}

// Records the joint on both pieces, as a one-sided link would leave them disagreeing. Nothing
// moves, so a remaining gap stays. If either piece is missing, neither is changed.
void JoinPieces(LayoutDocument& doc, int32_t a, int ca, int32_t b, int cb) {
    Piece* pa = doc.FindPiece(a);
    Piece* pb = doc.FindPiece(b);
    if (!pa || !pb) return;
    pa->EnsureJointCount(ca + 1);
    pb->EnsureJointCount(cb + 1);
    pa->joints[static_cast<size_t>(ca)] = Joint{b, cb};
    pb->joints[static_cast<size_t>(cb)] = Joint{a, ca};
}

// An article that exists but belongs to another track system counts as not found.
const CatalogEntry* FindOfSystem(std::string_view article, int32_t system) {
    const CatalogEntry* entry = GetTrackCatalog().Find(article);
    return entry && entry->system == system ? entry : nullptr;
}

}  // namespace

bool InsetCornerPath(const std::vector<Point2d>& outline, double inset, std::vector<PathCorner>& corners) {
    corners.clear();
    const size_t n = outline.size();
    if (n < 4) return false;
    std::vector<Point2d> v = outline;
    std::vector<Direction> u(n);
    auto directions = [&] {
        for (size_t i = 0; i < n; ++i) u[i] = EdgeDirection(v[i], v[(i + 1) % n]);
    };
    for (size_t i = 0; i < n; ++i) {
        const Point2d& a = v[i];
        const Point2d& b = v[(i + 1) % n];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        // Up to 0.5 mm of skew still counts as horizontal or vertical. An edge is diagonal when
        // both differences exceed that.
        if (std::fabs(dx) > 0.5 && std::fabs(dy) > 0.5) return false;
        if (std::hypot(dx, dy) < 1.0) return false;
    }
    directions();
    // A point 2 mm to the left of the middle of the first edge. If it is not inside the polygon,
    // the outline runs the other way round and is reversed, so that the interior lies to the left
    // of the edges. The inset formulas below assume this, and the directions must be recomputed
    // after the reversal.
    const Point2d probe{(v[0].x + v[1].x) / 2.0 - 2.0 * u[0].y, (v[0].y + v[1].y) / 2.0 + 2.0 * u[0].x};
    if (!PointInPolygon(probe, v)) {
        std::reverse(v.begin(), v.end());
        directions();
    }
    for (size_t j = 0; j < n; ++j) {
        // Edge f arrives at corner j and edge j leaves it.
        const size_t f = (j + n - 1) % n;
        PathCorner corner;
        // The horizontal edge supplies the new y and the vertical edge the new x, both moved
        // toward the interior. On a 2000 x 1000 table from (0,0) with an inset of 60, the corner
        // (2000,0) becomes (1940,60).
        if (std::fabs(u[f].x) > 0.5) {
            corner.x = v[j].x - inset * u[j].y;
            corner.y = v[f].y + inset * u[f].x;
        } else {
            corner.x = v[f].x - inset * u[f].y;
            corner.y = v[j].y + inset * u[j].x;
        }
        // The cross product of the arriving and leaving directions is positive for a left turn.
        // With the interior on the left, that is a convex corner; the inside corner of an L gives
        // -1.
        corner.kind = u[f].x * u[j].y - u[f].y * u[j].x > 0.0 ? 1 : -1;
        corners.push_back(corner);
    }
    return true;
}

// A quarter curve uses up its radius on both edges it touches, so an edge must hold the radii of
// its two corners plus a fillable rest. With radii of 360 and a shortest straight of 70, 750 mm
// fails with 30 left over, while 721 and 800 pass.
bool CornerSpacingFits(const std::vector<PathCorner>& corners, double convexRadius, double concaveRadius,
                       double shortestStraight) {
    const size_t n = corners.size();
    auto radius = [&](size_t k) { return corners[k].kind > 0 ? convexRadius : concaveRadius; };
    for (size_t k = 0; k < n; ++k) {
        const PathCorner& a = corners[k];
        const PathCorner& b = corners[(k + 1) % n];
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        const double both = radius(k) + radius((k + 1) % n);
        if (d < both - 0.5) return false;
        const double left = d - both;
        if (left > 2.0 && left < shortestStraight - 2.0) return false;
    }
    return true;
}

std::vector<CurveChoice> BuildCurveSet(int32_t trackSystem) {
    const TrackCatalog& catalog = GetTrackCatalog();
    std::vector<CurveChoice> curves;
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry& e = *catalog.At(i);
        if (e.system != trackSystem || e.kind != kCurve || e.bridge || e.ramp) continue;
        if (!(e.radius > 0.0) || !(e.angle > 0.0)) continue;
        const double perQuarter = 90.0 / e.angle;
        // Whole pieces must make up a quarter turn: 30 degrees gives 3 pieces, while 24 degrees
        // gives 3.75 and is skipped.
        if (std::fabs(perQuarter - std::round(perQuarter)) > 0.01) continue;
        auto same = std::find_if(curves.begin(), curves.end(), [&](const CurveChoice& c) { return c.radius == e.radius; });
        CurveChoice choice{&e, e.radius, e.angle, static_cast<int32_t>(std::lround(perQuarter))};
        if (same == curves.end())
            curves.push_back(choice);
        else if (e.angle > same->angle)
            *same = choice;
    }
    // Largest radius first; the wizard takes the first fit as the largest and back() as the
    // smallest.
    std::stable_sort(curves.begin(), curves.end(),
                     [](const CurveChoice& a, const CurveChoice& b) { return a.radius > b.radius; });
    return curves;
}

std::vector<StraightChoice> BuildStraightSet(int32_t trackSystem) {
    // Matched as case-sensitive parts of the article name, so a stem such as "Isolat" covers
    // several endings. These straights would otherwise be used as plain track filler.
    static constexpr std::array<std::string_view, 9> kExcluded = {
        "Circuit", "Uncoupler", "Feeder", "Isolat", "Contact", "Adapter", "Turntable", "Spoke", "Compensation"};
    const TrackCatalog& catalog = GetTrackCatalog();
    std::vector<StraightChoice> straights;
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry& e = *catalog.At(i);
        // The test for a positive length also protects FillStraightRun, which divides by the
        // shortest one.
        if (e.system != trackSystem || e.kind != kStraight || e.bridge || e.ramp || !(e.length > 0.0)) continue;
        if (std::any_of(kExcluded.begin(), kExcluded.end(),
                        [&](std::string_view word) { return e.name.find(word) != std::string::npos; }))
            continue;
        straights.push_back(StraightChoice{&e, e.length});
    }
    // The stable sort keeps catalog order among equal lengths, so the earlier article is the one
    // that gets laid.
    std::stable_sort(straights.begin(), straights.end(),
                     [](const StraightChoice& a, const StraightChoice& b) { return a.length > b.length; });
    return straights;
}

// Prefers accuracy first and few pieces second. For a run of 250 with straights of 188, 172 and
// 77, no sum lies within 0.25, so the second pass accepts 172 + 77 = 249 within 1.0.
std::vector<const CatalogEntry*> FillStraightRun(const std::vector<StraightChoice>& straights, double run,
                                                 double maxTolerance) {
    if (straights.empty() || run < -0.5 || run <= maxTolerance) return {};
    const double shortest = straights.back().length;
    // The cap of 40 pieces bounds the search on long runs; beyond it the greedy fill below takes
    // over.
    const int most = static_cast<int>(std::min(std::ceil(run / shortest) + 2.0, 40.0));
    StraightSearch search{straights, run, 0.0, {}, false};
    for (double tolerance : {0.25, 1.0, maxTolerance}) {
        if (tolerance > maxTolerance + 0.001) break;
        search.tolerance = tolerance;
        // Raising the piece limit one at a time makes the first hit the one with the fewest pieces
        // for this tolerance.
        for (int n = 1; n <= most; ++n) {
            search.Search(0, 0.0, n);
            if (search.found) return search.taken;
        }
    }
    // Without a match, takes the longest piece that fits, over and over, and accepts the remainder
    // as a gap. A run of 200 with straights of 188 and 77 gets one 188 and leaves 12 mm.
    std::vector<const CatalogEntry*> greedy;
    double rest = run;
    while (rest >= shortest - 0.5) {
        auto fit = std::find_if(straights.begin(), straights.end(),
                                [&](const StraightChoice& s) { return s.length <= rest + 0.5; });
        if (fit == straights.end()) break;
        greedy.push_back(fit->entry);
        rest -= fit->length;
    }
    return greedy;
}

// Lays the curve in thought from heading 0 and looks at the heading at its far end: 30 gives 1,
// 330 gives -1. LayLoop compares the sign with the corner kind to decide which end to enter.
int CurveTurnSign(const CurveChoice& curve) {
    Piece piece;
    const Pose pose = PoseForConnector(*curve.entry, 0, ConnectorPose(0.0, 0.0, 0.0, -1));
    piece.x = pose.x;
    piece.y = pose.y;
    piece.heading = pose.heading;
    const double h = piece.ConnectorWorldPose(*curve.entry, 1).heading;
    return h > 0.0 && h < 180.0 ? 1 : -1;
}

// Places connector c on the cursor, links both pieces and moves the cursor on. A negative pieceId
// in the cursor means there is nothing to join, as at the start of a loop.
int32_t AppendAtCursor(LayoutDocument& doc, const CatalogEntry& entry, AppendCursor& cursor, int32_t level, int c) {
    const Pose pose = PoseForConnector(entry, c, cursor.pose);
    Piece piece;
    piece.article = entry.article;
    piece.x = pose.x;
    piece.y = pose.y;
    piece.heading = pose.heading;
    piece.level = level;
    piece.joints.assign(entry.connectors.size(), Joint{});
    if (cursor.pieceId >= 0 && c < static_cast<int>(piece.joints.size()))
        piece.joints[static_cast<size_t>(c)] = Joint{cursor.pieceId, cursor.connector};
    piece.id = doc.nextId++;
    const int32_t id = piece.id;
    doc.pieces.push_back(std::move(piece));
    // Looked up after push_back, because growing the vector can move its pieces and make an
    // earlier pointer invalid.
    if (Piece* previous = cursor.pieceId >= 0 ? doc.FindPiece(cursor.pieceId) : nullptr) {
        if (cursor.connector >= 0 && static_cast<size_t>(cursor.connector) < previous->joints.size())
            previous->joints[static_cast<size_t>(cursor.connector)] = Joint{id, c};
    }
    // Swaps 0 and 1, the two ends of the through track, so c must be one of them. A turnout's
    // branch, connector 2, is not followed; LayStation starts a separate cursor there.
    const int next = c ^ 1;
    cursor.pose = doc.pieces.back().ConnectorWorldPose(entry, next);
    cursor.pieceId = id;
    cursor.connector = next;
    return id;
}

// Calls itself for the siding's straight part, so another siding can branch off the first until
// the count reaches zero. Returns the largest gap found where a siding meets its left turnout.
double LayStation(LayoutDocument& doc, AppendCursor& cursor, const std::vector<StraightChoice>& straights,
                  const StationKit& kit, double length, int32_t sidings, int32_t level,
                  std::vector<StationSegment>& segments) {
    if (sidings <= 0) {
        FillRun(doc, cursor, straights, length, level);
        return 0.0;
    }
    const int32_t right = AppendAtCursor(doc, *kit.rightTurnout, cursor, level, 0);
    // The through track loses just the turnouts, the siding also the compensation. With turnouts
    // of 200, a compensation of 200 and a length of 1800, the main run is 1400 and the siding
    // 1200.
    FillRun(doc, cursor, straights, length - 2.0 * kit.turnoutLength, level);
    // Entered at connector 1, so this turnout faces back toward the first one and its branch can
    // receive the siding.
    const int32_t left = AppendAtCursor(doc, *kit.leftTurnout, cursor, level, 1);

    AppendCursor siding;
    siding.pose = doc.FindPiece(right)->ConnectorWorldPose(*kit.rightTurnout, 2);
    siding.pieceId = right;
    siding.connector = 2;
    if (kit.extraStraight) AppendAtCursor(doc, *kit.extraStraight, siding, level, 0);
    // Turns the siding back parallel to the main line, which is why the recorded stretch starts
    // after this curve.
    AppendAtCursor(doc, *kit.counterCurve, siding, level, 1);
    const double sx = siding.pose.x;
    const double sy = siding.pose.y;
    const double inner = LayStation(doc, siding, straights, kit,
                                    length - 2.0 * kit.turnoutLength - kit.compensation, sidings - 1, level, segments);
    // Pushed after the recursive call, so deeper sidings come earlier in the list.
    segments.push_back(StationSegment{sx, sy, siding.pose.x, siding.pose.y});
    AppendAtCursor(doc, *kit.counterCurve, siding, level, 1);
    if (kit.extraStraight) AppendAtCursor(doc, *kit.extraStraight, siding, level, 0);

    const ConnectorPose branch = doc.FindPiece(left)->ConnectorWorldPose(*kit.leftTurnout, 2);
    const double mismatch = CursorGap(siding, branch);
    // The siding is linked to the turnout even when a gap remains; the returned mismatch reports
    // it.
    JoinPieces(doc, siding.pieceId, siding.connector, left, 2);
    return std::max(mismatch, inner);
}

// Climbs over a short piece and four ramp straights, crosses the spans level, and descends in
// mirror order. With ramps of 200, a short piece of 60 and a grade of 3, the spans lie at sin(3
// degrees) * 860, about 45 mm.
int32_t LayBridge(LayoutDocument& doc, AppendCursor& cursor, const LoopBridgePlan& plan, int32_t level) {
    const double rise = std::sin(plan.grade * kDegToRad);
    double h = 0.0;
    auto lay = [&](const CatalogEntry& entry, double grade) {
        const int32_t id = AppendAtCursor(doc, entry, cursor, level, 0);
        Piece& piece = doc.pieces.back();
        // Takes the height at the piece's entry, so h must be advanced after a piece is laid. The
        // piece is the last in the list because AppendAtCursor has just pushed it.
        piece.z = h;
        piece.grade = grade;
        piece.rev = false;
        return id;
    };
    const LoopBridgeKit& kit = plan.kit;
    lay(*kit.shortPiece, plan.grade);
    h += rise * kit.shortPiece->length;
    for (int i = 0; i < 4; ++i) {
        lay(*kit.rampStraight, plan.grade);
        h += rise * kit.rampStraight->length;
    }
    for (const CatalogEntry* span : plan.spans) lay(*span, 0.0);
    for (int i = 0; i < 4; ++i) {
        lay(*kit.rampStraight, -plan.grade);
        h -= rise * kit.rampStraight->length;
    }
    return lay(*kit.shortPiece, -plan.grade);
}

bool LayLoop(LayoutDocument& doc, const std::vector<PathCorner>& corners, const CurveChoice& convex,
             const CurveChoice& concave, const std::vector<StraightChoice>& straights, int32_t level,
             double& mismatch, const StationPlan* station, std::vector<StationSegment>* segments,
             const LoopBridgePlan* bridge) {
    const size_t n = corners.size();
    if (n < 2 || straights.empty()) return false;
    auto radius = [&](size_t k) { return corners[k % n].kind > 0 ? convex.radius : concave.radius; };
    auto length = [&](size_t t) {
        const PathCorner& a = corners[t];
        const PathCorner& b = corners[(t + 1) % n];
        return std::hypot(b.x - a.x, b.y - a.y);
    };
    // Tests the whole path before any piece is appended, so a refusal here leaves the document
    // untouched.
    for (size_t t = 0; t < n; ++t)
        if (length(t) < radius(t) + radius(t + 1) - 0.5) return false;

    const int convexSign = CurveTurnSign(convex);
    const int concaveSign = CurveTurnSign(concave);
    const double shortest = straights.back().length;
    // Remembers where this loop begins, since the document may already hold other track, such as
    // the outer loop.
    const size_t firstIndex = doc.pieces.size();

    AppendCursor cursor;
    {
        const Direction u = EdgeDirection({corners[0].x, corners[0].y}, {corners[1 % n].x, corners[1 % n].y});
        // Starts where the curve of corner 0 will end. That curve is laid last, at the end of the
        // final edge, and brings the track back to this point.
        cursor.pose = ConnectorPose(corners[0].x + radius(0) * u.x, corners[0].y + radius(0) * u.y,
                                    NormalizeAngle(std::atan2(u.y, u.x) / kDegToRad), -1);
    }
    for (size_t t = 0; t < n; ++t) {
        const PathCorner& from = corners[t];
        const PathCorner& to = corners[(t + 1) % n];
        const Direction u = EdgeDirection({from.x, from.y}, {to.x, to.y});
        const double room = length(t) - radius(t) - radius(t + 1);
        // Measured from the actual cursor and not from the ideal path, so an error left on an
        // earlier parallel edge is made up here.
        auto restOfEdge = [&] {
            return Along(to.x - radius(t + 1) * u.x - cursor.pose.x, to.y - radius(t + 1) * u.y - cursor.pose.y, u);
        };
        auto leadTo = [&](double offset) {
            double lead = Along(from.x + offset * u.x - cursor.pose.x, from.y + offset * u.y - cursor.pose.y, u);
            // No straight can fill such a short lead, so it is dropped and its length falls to the
            // run after the station or bridge.
            if (lead > 2.0 && lead < shortest - 2.0) lead = 0.0;
            return lead;
        };
        if (station && station->enabled && station->sidings >= 1 && static_cast<size_t>(station->edge) == t) {
            const StationKit& kit = station->kit;
            double stationLength = 2.0 * kit.turnoutLength + kit.compensation + 1200.0;
            // When the edge leaves less than a shortest straight at either end, the station takes
            // the whole room. For a station of 1800 and a shortest straight of 70, a room of 1900
            // is used in full, while 2400 leaves 300 on both sides.
            if (room <= stationLength + 2.0 * shortest) stationLength = room;
            FillRun(doc, cursor, straights, leadTo(radius(t) + (room - stationLength) / 2.0), level);
            const double px = cursor.pose.x;
            const double py = cursor.pose.y;
            std::vector<StationSegment> scratch;
            std::vector<StationSegment>& list = segments ? *segments : scratch;
            mismatch = std::max(
                mismatch, LayStation(doc, cursor, straights, kit, stationLength, station->sidings, level, list));
            // The main line goes in last and spans the turnouts too, unlike the siding stretches.
            // PlaceStationScenery depends on this position.
            list.push_back(StationSegment{px, py, cursor.pose.x, cursor.pose.y});
        } else if (bridge && bridge->enabled && static_cast<size_t>(bridge->edge) == t) {
            double spans = 0.0;
            for (const CatalogEntry* span : bridge->spans) spans += span->length;
            const double offset = radius(t) + std::max(0.0, (room - 2.0 * bridge->kit.rampLength - spans) / 2.0);
            FillRun(doc, cursor, straights, leadTo(offset), level);
            LayBridge(doc, cursor, *bridge, level);
        }
        FillRun(doc, cursor, straights, restOfEdge(), level);

        const CurveChoice& curve = to.kind > 0 ? convex : concave;
        const int sign = to.kind > 0 ? convexSign : concaveSign;
        // Entering a curve at its other end mirrors its turn, so one article serves left and right
        // corners.
        for (int32_t i = 0; i < curve.piecesPerQuarter; ++i)
            AppendAtCursor(doc, *curve.entry, cursor, level, to.kind != sign ? 1 : 0);
    }

    if (doc.pieces.size() == firstIndex) return false;
    const int32_t firstId = doc.pieces[firstIndex].id;
    const Piece* first = doc.FindPiece(firstId);
    const Piece* last = doc.FindPiece(cursor.pieceId);
    if (!first || !last) return true;
    // The first piece was laid with nothing to join, so its entry end is still open. That is
    // connector 0 for a straight, but connector 1 for a curve entered from its other end.
    int freeEnd = -1;
    if (first->JointAt(0).target < 0)
        freeEnd = 0;
    else if (first->JointAt(1).target < 0)
        freeEnd = 1;
    if (freeEnd < 0) return true;
    const CatalogEntry* entry = GetTrackCatalog().Find(first->article);
    if (!entry) return true;
    // Measured before joining, because JoinPieces closes the link without moving anything.
    mismatch = std::max(mismatch, CursorGap(cursor, first->ConnectorWorldPose(*entry, freeEnd)));
    JoinPieces(doc, cursor.pieceId, cursor.connector, firstId, freeEnd);
    return true;
}

// Works out the siding geometry from the catalog and writes to kit on success only.
bool BuildStationKit(int32_t trackSystem, StationKit& kit) {
    struct Row {
        int32_t system;
        const char* right;
        const char* left;
        const char* counter;
        const char* extra;
    };
    static constexpr Row kRows[] = {
        {kMarklinC, "24612", "24611", "24224", nullptr}, {kMarklinK, "2263", "2262", "2232", nullptr},
        {kMarklinZ, "8563", "8562", "8591", "8500"},     {kTrixC, "62612", "62611", "62224", nullptr},
        {kMarklinM, "5119", "5117", "5100", nullptr},
    };
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.system == trackSystem) row = &r;
    if (!row) return false;
    StationKit k;
    k.rightTurnout = FindOfSystem(row->right, trackSystem);
    k.leftTurnout = FindOfSystem(row->left, trackSystem);
    k.counterCurve = FindOfSystem(row->counter, trackSystem);
    if (row->extra) {
        k.extraStraight = FindOfSystem(row->extra, trackSystem);
        if (!k.extraStraight) return false;
    }
    if (!k.rightTurnout || !k.leftTurnout || !k.counterCurve || k.rightTurnout->ConnectorCount() < 3) return false;
    const ConnectorPose& branch = k.rightTurnout->connectors[2];
    const double radius = k.counterCurve->radius;
    const double a = std::fabs(k.counterCurve->angle) * kDegToRad;
    const double e = k.extraStraight ? k.extraStraight->length : 0.0;
    // Brings the branch heading into 0 to 180, so left and right branches give the same figures:
    // 336 becomes 24.
    double folded = std::fmod(std::fabs(branch.heading), 360.0);
    if (folded > 180.0) folded = 360.0 - folded;
    const double h = folded * kDegToRad;
    k.turnoutLength = k.rightTurnout->length;
    // Adds up branch end, extra straight and counter curve along and across the main line. With a
    // branch end at (180, 40), no extra, and a curve of radius 400 and 30 degrees, the length is
    // 180 + 200 = 380 and the spacing 40 + 53.6 = 93.6. With a turnout of 190, the compensation is
    // 760 - 380 = 380.
    k.divergeLength = branch.x + e * std::cos(h) + radius * std::sin(a);
    k.trackSpacing = std::fabs(branch.y) + e * std::sin(h) + radius * (1.0 - std::cos(a));
    k.compensation = 2.0 * k.divergeLength - 2.0 * k.turnoutLength;
    kit = k;
    return true;
}

bool BuildBridgeKit(int32_t trackSystem, LoopBridgeKit& kit) {
    const char* const* articles = nullptr;
    // Read by position below: short piece, ramp straight, truss, arch. Both tables must keep this
    // order.
    static constexpr const char* kC[] = {"24064", "24188", "74620", "74636"};
    static constexpr const char* kTrix[] = {"62064", "62188", "74620T", "74636T"};
    if (trackSystem == kMarklinC)
        articles = kC;
    else if (trackSystem == kTrixC)
        articles = kTrix;
    else
        return false;
    LoopBridgeKit k;
    k.shortPiece = FindOfSystem(articles[0], trackSystem);
    k.rampStraight = FindOfSystem(articles[1], trackSystem);
    k.truss = FindOfSystem(articles[2], trackSystem);
    k.arch = FindOfSystem(articles[3], trackSystem);
    if (!k.shortPiece || !k.rampStraight || !k.truss || !k.arch) return false;
    // Has to match the pieces LayBridge lays on one side, four ramp straights and a short piece;
    // otherwise the room planned for the bridge is wrong.
    k.rampLength = 4.0 * k.rampStraight->length + k.shortPiece->length;
    kit = k;
    return true;
}
