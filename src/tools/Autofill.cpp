/*
 * Closes the gap between two selected pieces with a row of catalog track. SolveAutofill picks the
 * closest pair of free connectors, decides between a straight and an arc, and collects the fills
 * that fit; PlaceAutofill later lays the one chosen. Between the two calls the result carries
 * poses, not piece or connector numbers, so placing looks the selection up again and matches the
 * connectors by position. Solving leaves the document alone, and placing changes it only after its
 * checks have passed.
 */
#include "tools/Autofill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/TrackCatalog.h"
#include "model/Snapping.h"
#include "tools/FillPlacing.h"
#include "tools/ToolText.h"
#include "tools/TwoPieceSelection.h"

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr size_t kShownFills = 12;
constexpr size_t kSearchLimit = 64;
// Compared between passes only, so the pass over one piece count is not cut short by it.
constexpr size_t kEnoughStraightFills = 16;

double Rad(double deg) { return deg / kDegrees; }

}  // namespace

std::vector<FillOption> AutofillStraightFills(std::vector<const CatalogEntry*> candidates, double gap) {
    StraightFillSearch search;
    search.candidates = std::move(candidates);
    if (search.candidates.empty()) return {};
    search.distance = gap;
    search.limit = kSearchLimit;
    const int maxCount = MaxStraightPieceCount(search);
    // Fills pile up over the passes with the shortest rows first, so stopping early leaves out
    // only rows of more pieces.
    for (int n = 1; n <= maxCount; ++n) {
        search.pieceCount = n;
        FindStraightFills(search, 0, 0.0);
        if (search.fills.size() >= kEnoughStraightFills) break;
    }
    // For a gap of 360 mm, two pieces totalling 361 come before two totalling 358, and both come
    // before any row of three.
    std::stable_sort(search.fills.begin(), search.fills.end(), [&](const FillOption& x, const FillOption& y) {
        if (x.articles.size() != y.articles.size()) return x.articles.size() < y.articles.size();
        return std::fabs(x.total - gap) < std::fabs(y.total - gap);
    });
    if (search.fills.size() > kShownFills) search.fills.resize(kShownFills);
    // A member of a local is not moved on return by itself; without std::move the vector would be
    // copied.
    return std::move(search.fills);
}

namespace {

// Arcs tangent to A's heading at A that pass through B, each with the sweep that
// turns A's heading into B's inward one.
struct ArcCandidate {
    double radius;
    double sweep;
};

// The headings alone fix the possible sweeps; the radius then follows from where B lies. The
// result may be empty.
std::vector<ArcCandidate> ArcCandidates(const ConnectorPose& a, const ConnectorPose& b) {
    const double cA = std::cos(Rad(a.heading)), sA = std::sin(Rad(a.heading));
    const double inward = b.heading + 180.0;
    const double cB = std::cos(Rad(inward)), sB = std::sin(Rad(inward));
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Cosine and sine of the turn from A's heading to B's inward one.
    const double dot = sB * sA + cB * cA;
    const double cross = sB * cA - cB * sA;

    std::vector<double> sweeps;
    if (std::fabs(cross) < 1e-9) {
        // Ends pointing the same way take a half circle to either side; ends facing
        // apart on parallel lines would need no turn, which no arc makes.
        if (dot < 0.0) sweeps = {180.0, -180.0};
    } else {
        // The same turn can be made the short or the long way round: 90 degrees also gives -270.
        const double s0 = std::atan2(cross, dot) * kDegrees;
        sweeps = {s0, s0 > 0.0 ? s0 - 360.0 : s0 + 360.0};
    }

    std::vector<ArcCandidate> out;
    for (double s : sweeps) {
        if (std::fabs(s) < 1e-6) continue;
        const double side = s > 0.0 ? 1.0 : -1.0;
        // The centre lies r to the side of A, square to its heading. Requiring B to be r away from
        // it as well leaves r = -(dx * dx + dy * dy) / q. With A at the origin heading 0, B at
        // (100, 100) and a sweep of 90, q is -200 and r is 100. The sweep of -270 gives r = -100
        // and is dropped below.
        const double q = 2.0 * side * (dx * sA - dy * cA);
        // Here B lies on A's own line, which no finite circle tangent to that line at A can reach.
        if (std::fabs(q) < 1e-9) continue;
        const double r = -(dx * dx + dy * dy) / q;
        if (r <= 1e-6) continue;
        const double cx = a.x - side * r * sA, cy = a.y + side * r * cA;
        // Written as a negated comparison so that NaN is dropped too.
        if (!(std::fabs(std::hypot(b.x - cx, b.y - cy) - r) <= 2.0)) continue;
        // B lying on the circle is not enough: the sweep must also end there. A
        // circle through B whose sweep ends elsewhere would lay the arc away from B
        // and join B across the gap.
        const double phi = std::atan2(a.y - cy, a.x - cx) + Rad(s);
        if (!(std::hypot(cx + r * std::cos(phi) - b.x, cy + r * std::sin(phi) - b.y) <= 2.0)) continue;
        out.push_back(ArcCandidate{r, s});
    }
    return out;
}

// Keeps curves of one system whose radius is within 3 mm of a candidate arc and which divide its
// sweep into whole pieces. The total of these fills is in degrees, while that of straight fills is
// in millimetres.
std::vector<FillOption> ArcFills(int32_t system, const ConnectorPose& a, const ConnectorPose& b) {
    const TrackCatalog& catalog = GetTrackCatalog();
    std::vector<FillOption> fills;
    for (const ArcCandidate& arc : ArcCandidates(a, b)) {
        for (int32_t i = 0; i < catalog.Count(); ++i) {
            const CatalogEntry& e = *catalog.At(i);
            if (e.system != system || e.kind != kCurve || !(e.radius > 0.0) || e.angle == 0.0 ||
                !IsPlainFillPiece(e) || !(std::fabs(e.radius - arc.radius) <= 3.0))
                continue;
            const double angle = std::fabs(e.angle);
            if (angle < 1e-6) continue;
            const double k = std::fabs(arc.sweep) / angle;
            const double n = std::round(k);
            // The leftover sweep may be at most half a degree. A sweep of 90 takes three 30 degree
            // curves exactly, while 24 degree curves would need 3.75, and four of them overshoot
            // by 6.
            if (n < 1.0 || n > 64.0 || !(std::fabs(k - n) * angle <= 0.5)) continue;
            FillOption fill;
            fill.articles.assign(static_cast<size_t>(n), e.article);
            fill.total = n * angle;
            // A curve entered from its other end turns the other way, so one catalog entry serves
            // both directions. PlaceAutofill reads this flag to choose the connector to attach.
            fill.reversed = (e.angle > 0.0) != (arc.sweep > 0.0);
            fills.push_back(std::move(fill));
        }
    }
    std::stable_sort(fills.begin(), fills.end(), [](const FillOption& x, const FillOption& y) {
        return x.articles.size() < y.articles.size();
    });
    return fills;
}

bool IsFree(const Piece& piece, int n) { return piece.JointAt(n).target == -1; }

// The first connector of a piece whose world point lies within 1 mm of a pose.
int ConnectorAt(const Piece& piece, const CatalogEntry& entry, const ConnectorPose& pose) {
    for (int n = 0; n < entry.ConnectorCount(); ++n) {
        const ConnectorPose c = piece.ConnectorWorldPose(entry, n);
        const double dx = c.x - pose.x, dy = c.y - pose.y;
        if (dx * dx + dy * dy < 1.0) return n;
    }
    return -1;
}

}  // namespace

// The lateral offset is the cross product of A's unit heading with the vector to B, and the sign
// of the dot product tells whether B is ahead. With A at the origin heading 0 and B at (200, 4)
// heading 180, the offset is 4 mm and the gap is straight; at (200, 6) it is not.
bool IsStraightGap(const ConnectorPose& a, const ConnectorPose& b) {
    const double turn = FoldedHeadingDifference(a.heading, b.heading);
    const double cA = std::cos(Rad(a.heading)), sA = std::sin(Rad(a.heading));
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lateral = std::fabs(cA * dy - sA * dx);
    // B must also lie ahead of A: ends that face apart have no straight fill.
    const bool ahead = dx * cA + dy * sA > 0.0;
    return turn > 170.0 && lateral <= 5.0 && ahead;
}

// On failure the result stays untouched, except that mixedSystems is set when the systems differ.
bool SolveAutofill(const LayoutDocument& doc, AutofillResult& result) {
    SelectedPiecePair pair;
    if (!FindSelectedPiecePair(doc, pair)) return false;
    const Piece* a = pair.a;
    const Piece* b = pair.b;
    const CatalogEntry* entryA = pair.entryA;
    const CatalogEntry* entryB = pair.entryB;
    if (entryA->system != entryB->system) {
        result.mixedSystems = true;
        return false;
    }

    bool found = false;
    double best = 0.0;
    ConnectorPose poseA, poseB;
    for (int i = 0; i < entryA->ConnectorCount(); ++i) {
        if (!IsFree(*a, i)) continue;
        const ConnectorPose pa = a->ConnectorWorldPose(*entryA, i);
        for (int j = 0; j < entryB->ConnectorCount(); ++j) {
            if (!IsFree(*b, j)) continue;
            const ConnectorPose pb = b->ConnectorWorldPose(*entryB, j);
            const double d = std::hypot(pb.x - pa.x, pb.y - pa.y);
            // The strict comparison keeps the first pair found when two are equally close.
            if (!found || d < best) {
                found = true;
                best = d;
                poseA = pa;
                poseB = pb;
            }
        }
    }
    // Ends less than 1 mm apart leave nothing to fill.
    if (!found || !(best >= 1.0)) return false;

    const bool straight = IsStraightGap(poseA, poseB);

    std::vector<FillOption> fills =
        straight ? AutofillStraightFills(StraightFillCandidates(entryA->system), best)
                 : ArcFills(entryA->system, poseA, poseB);
    if (fills.empty()) return false;
    if (fills.size() > kShownFills) fills.resize(kShownFills);
    result.fills = std::move(fills);
    result.poseA = poseA;
    result.poseB = poseB;
    result.gap = best;
    result.straight = straight;
    return true;
}

std::string AutofillMixedSystemsText(const std::string& articleA, const std::string& systemA,
                                     const std::string& articleB, const std::string& systemB) {
    return FormatToolText(
        "Autofill can only run on pieces of the same track series.\n\nSelected pieces:\n  - %s (%s)\n  - %s (%s)",
        articleA.c_str(), systemA.c_str(), articleB.c_str(), systemB.c_str());
}

std::string AutofillChoiceHeader(double gap) { return FormatToolText("Gap: %.1f mm. Select fill:", gap); }

// Returns before PushUndo on every failure, so a refused placing leaves no undo step behind.
AutofillPlacing PlaceAutofill(LayoutDocument& doc, const AutofillResult& result, const FillOption& fill) {
    SelectedPiecePair pair;
    if (!FindSelectedPiecePair(doc, pair)) return AutofillPlacing::kNothing;
    const Piece* a = pair.a;
    const Piece* b = pair.b;
    const CatalogEntry* entryA = pair.entryA;
    const CatalogEntry* entryB = pair.entryB;
    // A connector must still lie within 1 mm of its solved pose, and pose A must belong to the
    // first piece of the pair, so a result gone stale is refused.
    const int connA = ConnectorAt(*a, *entryA, result.poseA);
    const int connB = ConnectorAt(*b, *entryB, result.poseB);
    if (connA < 0 || connB < 0) return AutofillPlacing::kNothing;
    if (fill.articles.empty()) return AutofillPlacing::kNothing;
    if (!FillArticlesUsable(fill)) return AutofillPlacing::kInternalError;

    // Copied out because laying the chain adds pieces to the document, after which the pointers a
    // and b may no longer hold. Both ends are looked up again by id below.
    const int32_t idA = a->id, idB = b->id;
    const int32_t level = a->level;
    const double z = a->z;
    doc.PushUndo();
    // A reversed fill enters each piece at connector 1 and leaves at 0; otherwise it runs from 0
    // to 1.
    const int attach = fill.reversed ? 1 : 0;
    const int exit = 1 - attach;
    const int32_t lastId = LayFillChain(doc, fill, result.poseA, idA, connA, attach, level, z, 0.0);

    // The last piece is joined to B whether or not its end meets B exactly.
    Piece* last = doc.FindPiece(lastId);
    Piece* pieceB = doc.FindPiece(idB);
    if (last && pieceB) {
        if (static_cast<size_t>(exit) < last->joints.size()) last->joints[static_cast<size_t>(exit)] = Joint{idB, connB};
        // B's joint list may be shorter than its connector count, so it is grown before the write.
        pieceB->EnsureJointCount(connB + 1);
        pieceB->joints[static_cast<size_t>(connB)] = Joint{lastId, exit};
    }
    return AutofillPlacing::kPlaced;
}
