/*
 * Checks the outlines built for track pieces, both placed and as ghosts, from catalog entries.
 * Figures are compared in two ways: as short texts giving each part's kind, shade and point count
 * in drawing order, and by the coordinates of chosen points. Hand-made entries cover missing
 * connectors, and the last test checks when the cache reuses a figure and when it builds again.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/TrackCatalog.h"
#include "render2d/PieceFigure.h"

namespace {

using Kind = FigurePart::Kind;

// A part as "kind/shade/points", e.g. "band/branch/34".
std::string Describe(const FigurePart& p) {
    // Both tables are indexed by the enum's number, so they must keep the order of the enums and
    // grow with them; a value past the end would read outside the array.
    static const char* kinds[] = {"band", "soft", "polyline", "line"};
    static const char* shades[] = {"fill", "branch", "crossing", "slipdark", "sliplight"};
    return std::string(kinds[static_cast<int>(p.kind)]) + "/" + shades[static_cast<int>(p.shade)] + "/" +
           std::to_string(p.points.size());
}

// Keeps the parts in the order of the body, so an expected list fails on a changed drawing order
// as well as on a wrong part.
std::vector<std::string> Describe(const PieceFigure& f) {
    std::vector<std::string> out;
    for (const FigurePart& p : f.body) out.push_back(Describe(p));
    return out;
}

const CatalogEntry& Catalog(const char* article) {
    const CatalogEntry* e = GetTrackCatalog().Find(article);
    EXPECT_NE(e, nullptr) << article;
    // The check above records a failure but does not leave the function, and a reference must
    // still be returned. The static empty entry outlives the call, so the caller can go on.
    static const CatalogEntry none;
    return e ? *e : none;
}

// One article with the parts expected of its placed figure and of its ghost, which may differ: the
// placed 59083 has a third band that its ghost lacks.
struct FigureCase {
    const char* article;
    const char* what;
    std::vector<std::string> placed;
    std::vector<std::string> ghost;
};

// The order counts, since the double slip test picks parts by index: 0 and 1 are the legs, 2 and 3
// the curves, 4 and 5 the polylines, and 6 to 9 the lines joining the curves.
const std::vector<std::string> kSlip = {
    "band/fill/4",         "band/slipdark/4",     "soft/sliplight/34",   "soft/sliplight/34",
    "polyline/fill/17",    "polyline/fill/17",    "line/fill/2",         "line/fill/2",
    "line/fill/2",         "line/fill/2"};

TEST(PieceFigureTest, EveryKindOfCatalogGeometry) {
    const FigureCase cases[] = {
        {"24188", "straight", {"band/fill/4"}, {"band/fill/4"}},
        {"24130", "curve 30 degrees", {"band/fill/42"}, {"band/fill/42"}},
        {"24611", "left turnout", {"band/fill/4", "band/branch/34"}, {"band/fill/4", "band/branch/34"}},
        {"24712", "slim right turnout", {"band/fill/4", "band/branch/34"}, {"band/fill/4", "band/branch/34"}},
        {"24630", "three-way turnout", {"band/branch/34", "band/branch/34", "band/fill/4"},
         {"band/branch/34", "band/branch/34", "band/fill/4"}},
        {"59083", "turnout set: the placed piece runs on to connector 2",
         {"band/fill/4", "band/branch/34", "band/branch/4"}, {"band/fill/4", "band/branch/34"}},
        {"24671", "curved turnout", {"band/fill/42", "band/branch/4", "band/branch/42"},
         {"band/fill/42", "band/branch/42"}},
        {"5214", "three-way with curved routes", {"band/fill/4", "band/branch/34", "band/branch/34"},
         {"band/fill/4", "band/fill/34", "band/branch/34"}},
        {"24624", "double slip", kSlip, kSlip},
        {"24640", "crossing", {"band/fill/4", "band/crossing/4"}, {"band/fill/4", "band/crossing/4"}},
        {"24977", "bumper", {"band/fill/4"}, {"band/fill/4"}},
        {"5112", "uncoupler", {"band/fill/4"}, {"band/fill/4"}},
        {"74861", "turntable (drawn apart)", {}, {}},
        {"2269", "curved turnout by track spacing", {"band/fill/42", "band/branch/4", "band/branch/42"},
         {"band/fill/42", "band/branch/4", "band/branch/42"}},
        {"59092", "frog: the two connector bands; its ghost goes by kind", {"band/fill/4", "band/fill/4"},
         {"band/fill/4", "band/crossing/4"}},
    };
    for (const FigureCase& c : cases) {
        const CatalogEntry& e = Catalog(c.article);
        EXPECT_EQ(Describe(BuildPieceFigure(e)), c.placed) << c.article << ": " << c.what;
        EXPECT_EQ(Describe(BuildGhostFigure(e)), c.ghost) << c.article << " ghost: " << c.what;
    }
}

TEST(PieceFigureTest, EveryCatalogEntryBuildsClosedBands) {
    const TrackCatalog& catalog = GetTrackCatalog();
    ASSERT_GT(catalog.Count(), 0);
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry& e = *catalog.At(i);
        for (const PieceFigure& f : {BuildPieceFigure(e), BuildGhostFigure(e)}) {
            // A turntable may have an empty body, in which case the loop below has nothing to
            // check.
            if (e.kind != kTurntable) {
                EXPECT_FALSE(f.body.empty()) << e.article;
            }
            for (const FigurePart& p : f.body) {
                // Two points make a line; a band needs at least three to enclose an area, and a
                // polyline is held to the same count.
                EXPECT_GE(p.points.size(), p.kind == Kind::Line ? 2u : 3u) << e.article;
                for (const Point2d& q : p.points) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << e.article;
            }
        }
    }
}

TEST(PieceFigureTest, ThreeWayRoutesBendBothWays) {
    const PieceFigure f = BuildPieceFigure(Catalog("24630"));
    // Stops the test before the indexing below if a part is missing.
    ASSERT_EQ(f.body.size(), 3u);
    // Far ends of the outer edges (point N of each curve band).
    EXPECT_GT(f.body[0].points[16].y, 0.0);
    EXPECT_LT(f.body[1].points[16].y, 0.0);

    const PieceFigure m = BuildGhostFigure(Catalog("5214"));
    ASSERT_EQ(m.body.size(), 3u);
    // A negative product says that the two routes bend to opposite sides, without fixing which of
    // them comes first.
    EXPECT_LT(m.body[1].points[16].y * m.body[2].points[16].y, 0.0);
}

TEST(PieceFigureTest, TurnoutSetExtensionEndsAtConnectorTwo) {
    const PieceFigure f = BuildPieceFigure(Catalog("59083"));
    ASSERT_EQ(f.body.size(), 3u);
    const Outline& ext = f.body[2].points;
    // Half the band's width; the last check wants corners 1 and 2 to lie 63 apart.
    const double w = 31.5;
    // Corners E + w*m, C + w*m, C - w*m, E - w*m: C is the middle of corners 1 and 2.
    EXPECT_NEAR((ext[1].x + ext[2].x) / 2, 600.0, 1e-9);
    EXPECT_NEAR((ext[1].y + ext[2].y) / 2, 70.0, 1e-9);
    // The extension takes over where the branch's arc ends. After 10 degrees on a radius of 2321
    // that is x = 2321 * sin 10 = 403.04 and y = 2321 * (1 - cos 10) = 35.26. From there the band
    // runs on to 600,70, in nearly the same direction.
    const double a = 10 * std::numbers::pi / 180;
    EXPECT_NEAR((ext[0].x + ext[3].x) / 2, 2321 * std::sin(a), 1e-9);
    EXPECT_NEAR((ext[0].y + ext[3].y) / 2, 2321 * (1 - std::cos(a)), 1e-9);
    EXPECT_NEAR(std::hypot(ext[1].x - ext[2].x, ext[1].y - ext[2].y), 2 * w, 1e-9);
}

TEST(PieceFigureTest, DoubleSlipCurvesAndTheirJoiningLines) {
    const CatalogEntry& e = Catalog("24624");
    const PieceFigure f = BuildPieceFigure(e);
    ASSERT_EQ(f.body.size(), 10u);
    // A curve band goes out along one edge, points 0 to 16, and back along the other, 17 to 33. So
    // the middle of the first and last points is the curve's start, and the middle of points 16
    // and 17 is its far end.
    const Outline& a = f.body[2].points;
    const Outline& b = f.body[3].points;
    // Curve B starts at connector 2 and ends near connector 1.
    EXPECT_NEAR((b.front().x + b.back().x) / 2, e.connectors[2].x, 1e-6);
    EXPECT_NEAR((b.front().y + b.back().y) / 2, e.connectors[2].y, 1e-6);
    // The start is pinned to its connector within 1e-6, but the far end only has to come within
    // 0.2 of the other one.
    EXPECT_NEAR((b[16].x + b[17].x) / 2, e.connectors[1].x, 0.2);
    EXPECT_NEAR((b[16].y + b[17].y) / 2, e.connectors[1].y, 0.2);
    // The four lines: A0-B17, A33-B16, B33-A16, B0-A17.
    EXPECT_EQ(f.body[6].points, (Outline{a.front(), b[17]}));
    EXPECT_EQ(f.body[7].points, (Outline{a.back(), b[16]}));
    EXPECT_EQ(f.body[8].points, (Outline{b.back(), a[16]}));
    EXPECT_EQ(f.body[9].points, (Outline{b.front(), a[17]}));
    // Second leg: connector 2 to connector 3.
    const Outline& leg = f.body[1].points;
    // The far end is corners 2 and 3 in this band, unlike the turnout set's extension, where it is
    // corners 1 and 2.
    EXPECT_NEAR((leg[2].x + leg[3].x) / 2, e.connectors[3].x, 0.05);
    EXPECT_NEAR((leg[2].y + leg[3].y) / 2, e.connectors[3].y, 0.05);
}

TEST(PieceFigureTest, DoubleSlipWithoutConnectorTwoDrawsOnlyCurveA) {
    CatalogEntry e;
    e.article = "slip";
    e.kind = kDoubleSlip;
    e.length = 188.3;
    e.radius = 437.4;
    e.angle = 24.3;
    // Connectors 0 and 1 are enough for the first leg and curve A. The second leg and curve B
    // start at connector 2, and the joining lines need both curves, so these all drop out and two
    // parts of the ten remain.
    e.connectors = {{0, 0, 180, 0}, {188.3, 0, 0, 1}};
    const std::vector<std::string> expected = {"band/fill/4", "soft/sliplight/34"};
    EXPECT_EQ(Describe(BuildPieceFigure(e)), expected);
}

TEST(PieceFigureTest, RulesFallBackWhenConnectorsAreMissing) {
    auto entry = [](int32_t kind, int connectors) {
        CatalogEntry e;
        e.article = "bare";
        e.kind = kind;
        e.length = 100;
        e.radius = 360;
        e.angle = 30;
        // The connectors lie on the x axis, 50 apart and with heading 0. The table below varies
        // only their number and the kind.
        for (int i = 0; i < connectors; ++i) e.connectors.emplace_back(i * 50.0, 0.0, 0.0, i);
        return e;
    };
    struct Case {
        int32_t kind;
        int connectors;
        std::vector<std::string> placed;
    };
    // Too few connectors must cost parts, not the whole figure: a crossing with two keeps one band
    // of its usual two, and a double slip with none keeps a single soft curve. The kind given as
    // plain 9 still gets a straight band.
    const Case cases[] = {
        {kCrossing, 2, {"band/fill/4"}},
        {kCurvedTurnout, 0, {"band/fill/42", "band/branch/4", "band/branch/42"}},
        {kCurvedTurnoutSpacing, 0, {"band/fill/42", "band/branch/4", "band/branch/42"}},
        {kDoubleSlip, 0, {"soft/sliplight/42"}},
        {kLeftTurnout, 0, {"band/fill/4", "band/branch/34"}},
        {9, 2, {"band/fill/4"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(BuildPieceFigure(entry(c.kind, c.connectors))), c.placed) << c.kind;
        // The ghost's parts are not compared here; it only has to be built from the same bare
        // entry.
        EXPECT_NO_FATAL_FAILURE(BuildGhostFigure(entry(c.kind, c.connectors)));
    }
}

TEST(PieceFigureTest, CacheBuildsOncePerArticleAndNoticesAChangedEntry) {
    PieceFigureCache cache;
    const CatalogEntry& straight = Catalog("24188");
    const PieceFigure* first = &cache.Placed(straight);
    // Comparing addresses shows that the stored figure itself came back, which equal contents
    // would not prove.
    EXPECT_EQ(&cache.Placed(straight), first);
    EXPECT_EQ(cache.Size(), 1u);
    // The ghost is kept apart from the placed figure of the same article, hence two entries.
    cache.Ghost(straight);
    EXPECT_EQ(cache.Size(), 2u);

    // Same article, other length. The cache must see that the entry differs and replace the placed
    // figure: the size stays 2, and the far corner moves to x = 400.
    CatalogEntry longer = straight;
    longer.length = 400;
    const PieceFigure& rebuilt = cache.Placed(longer);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(rebuilt.body[0].points[2].x, 400.0);

    // The arch of a bridge reaches beyond the band: its bounds must not come from the plain entry.
    CatalogEntry bridged = longer;
    // Only this flag differs from the entry cached last, so comparing lengths alone would wrongly
    // return the old figure. The bounds must equal those of a fresh build and reach higher than
    // the plain track's.
    bridged.bridge = true;
    EXPECT_EQ(cache.Placed(bridged).bounds.maxY, BuildPieceFigure(bridged).bounds.maxY);
    EXPECT_GT(cache.Placed(bridged).bounds.maxY, BuildPieceFigure(longer).bounds.maxY);
}

}  // namespace
