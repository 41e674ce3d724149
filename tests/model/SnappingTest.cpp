/*
 * Checks how a track piece being placed (the ghost) is drawn to the open connectors of pieces
 * already laid, and when a join between two track systems is reported. The cases build small
 * layouts with known coordinates, run FindSnapTarget or CheckTrackSystemsAtJoints on a ghost pose,
 * and compare ids, connector numbers and the resulting pose. Several then feed that pose back
 * through ConnectorWorldPose to prove that the two ends really meet. One fixture supplies a
 * hand-made catalog, another the built-in one. The last test runs random layouts against two plain
 * nested-loop searches, which spell out the expected order, limits and tie rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutRecords.h"
#include "model/Pose.h"
#include "model/Snapping.h"

namespace {

// Tolerance for values that have passed through a sine or cosine. Results that need no rounding,
// such as a pose at heading 0 with whole coordinates, are compared with EXPECT_EQ instead.
constexpr double kEps = 1e-9;
constexpr double kPi = 3.14159265358979323846;

// The piece lies along +x from its own origin. Connector headings point outward, so connector 0 at
// the origin faces back at 180 and connector 1 at (len, 0) faces 0. Most expected positions below
// rest on this convention.
CatalogEntry Straight(const char* article, int32_t system, double len) {
    CatalogEntry e;
    e.article = std::string(article);  // GCC 12 -O3 reports a false -Wrestrict on char* assignment
    e.system = system;
    e.kind = kStraight;
    e.length = len;
    e.connectors = {ConnectorPose(0, 0, 180, 0), ConnectorPose(len, 0, 0, 1)};
    return e;
}

// The curve leaves the origin along +x and bends towards +y around a centre at (0, r). For r = 360
// and a = 30 connector 1 lies at (180, 48.23) and faces 30, because the outward heading at the far
// end equals the angle turned.
CatalogEntry Curve(const char* article, int32_t system, double r, double a) {
    CatalogEntry e;
    e.article = std::string(article);  // GCC 12 -O3 reports a false -Wrestrict on char* assignment
    e.system = system;
    e.kind = kCurve;
    e.radius = r;
    e.angle = a;
    // Arc length is the radius times the angle in radians; 360 and 30 give about 188.5.
    e.length = r * a * kPi / 180.0;
    const double ar = a * kPi / 180.0;
    e.connectors = {ConnectorPose(0, 0, 180, 0), ConnectorPose(r * std::sin(ar), r * (1 - std::cos(ar)), a, 1)};
    return e;
}

// A hand-built catalog, independent of the built-in one.
struct Fixture {
    // The entries below double as ghosts: tests pass them straight to the search, while placed
    // pieces reach them through this catalog by article.
    TrackCatalog catalog;
    CatalogEntry cStraight = Straight("S", kMarklinC, 100);
    CatalogEntry kStraightE = Straight("K", kMarklinK, 100);
    CatalogEntry cCurve = Curve("R", kMarklinC, 360, 30);
    // Built in a lambda so that connectorSystems can be filled in after Straight has set one
    // system for the whole piece. The list is indexed by connector: end 0 is C, end 1 is K.
    CatalogEntry adapter = [] {
        CatalogEntry e = Straight("A", kMarklinC, 50);
        e.connectorSystems = {kMarklinC, kMarklinK};
        return e;
    }();
    Fixture() {
        catalog.Add(cStraight);
        catalog.Add(kStraightE);
        catalog.Add(cCurve);
        catalog.Add(adapter);
    }
};

// The joint list stays empty, which the search reads as every connector being open. Tests that
// need occupied ends fill joints themselves.
Piece Placed(int32_t id, const char* article, double x, double y, double heading) {
    Piece p;
    p.id = id;
    p.article = article;
    p.x = x;
    p.y = y;
    p.heading = heading;
    return p;
}

// The length uses the absolute angle, so a bend in the negative direction still gets a positive
// length.
FlexSection Arc(double r, double ang) {
    FlexSection s;
    s.arc = true;
    s.r = r;
    s.ang = ang;
    s.len = std::fabs(ang) * r * kPi / 180.0;
    return s;
}

// A search without a result must leave every field at its default, not just clear found. The ids
// are -1 because 0 is a valid connector number.
void ExpectEmpty(const SnapTarget& t) {
    EXPECT_FALSE(t.found);
    EXPECT_EQ(t.targetPiece, -1);
    EXPECT_EQ(t.targetConnector, -1);
    EXPECT_EQ(t.ownConnector, -1);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    EXPECT_EQ(t.heading, 0);
    EXPECT_EQ(t.distance, 0);
}

}  // namespace

// ---- Records ----

TEST(SnapRecords, Defaults) {
    // Pins the defaults that ExpectEmpty relies on in all later tests.
    ExpectEmpty(SnapTarget{});
    const TrackSystemMismatch m;
    EXPECT_FALSE(m.mismatch);
    EXPECT_EQ(m.newSystem, 0);
    EXPECT_EQ(m.otherSystem, 0);
}

TEST(FoldedHeadingDifference, Folds) {
    // The result is the smaller angle between two headings, from 0 to 180, whatever the sign or
    // number of full turns. 10 and 350 differ by 340, which folds to 20; 0 and 570 leave 210 after
    // one full turn, which folds to 150.
    EXPECT_EQ(FoldedHeadingDifference(0, 180), 180);
    EXPECT_EQ(FoldedHeadingDifference(10, 350), 20);
    EXPECT_EQ(FoldedHeadingDifference(350, 10), 20);
    EXPECT_EQ(FoldedHeadingDifference(0, 720), 0);
    EXPECT_EQ(FoldedHeadingDifference(90, 95), 5);
    EXPECT_EQ(FoldedHeadingDifference(-90, 90), 180);
    EXPECT_EQ(FoldedHeadingDifference(0, 540 + 30), 150);
}

// ---- PoseForConnector ----

TEST(PoseForConnector, Connector0FacesTheTarget) {
    const CatalogEntry s = Straight("S", 0, 100);
    // The target faces 0, so the own connector must face 180. Connector 0 already does at heading
    // 0 and sits at the piece origin, so the pose is simply the target point and exact comparison
    // holds.
    const Pose p = PoseForConnector(s, 0, ConnectorPose(50, 60, 0, 1));
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 60);
    EXPECT_EQ(p.heading, 0);
}

TEST(PoseForConnector, Connector1LandsOnTheTarget) {
    const CatalogEntry c = Curve("R", 0, 360, 30);
    const ConnectorPose target(200, 100, 270, 0);
    const Pose p = PoseForConnector(c, 1, target);
    // The own connector has to face 270 + 180 = 450, normalized to 90. It is turned 30 within the
    // piece, so the piece itself stands at 60.
    EXPECT_EQ(p.heading, NormalizeAngle(NormalizeAngle(270.0 + 180.0) - 30.0));
    // Round trip: a piece set to the returned pose must have its connector 1 on the target point.
    // This catches a wrong rotation of the offset, which the heading check alone would miss.
    Piece placed;
    placed.x = p.x;
    placed.y = p.y;
    placed.heading = p.heading;
    const ConnectorPose own = placed.ConnectorWorldPose(c, 1);
    EXPECT_NEAR(own.x, 200, kEps);
    EXPECT_NEAR(own.y, 100, kEps);
    EXPECT_NEAR(FoldedHeadingDifference(own.heading, target.heading), 180, 1e-9);
}

TEST(PoseForConnector, OutOfRangeGivesZeroPose) {
    const CatalogEntry s = Straight("S", 0, 100);
    // Covers one past the last connector, further beyond it, and a negative index. The zero pose
    // carries no failure flag, so a caller has to check the index itself if it needs to tell this
    // from a real pose at the origin.
    for (int n : {2, 3, -1}) {
        const Pose p = PoseForConnector(s, n, ConnectorPose(50, 60, 10, 1));
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.heading, 0);
    }
    // Without connectors even index 0 is out of range.
    CatalogEntry none;
    const Pose p = PoseForConnector(none, 0, ConnectorPose(50, 60, 10, 1));
    EXPECT_EQ(p.x, 0);
}

TEST(PoseForConnector, FlexPieceConnector1UsesThePathEnd) {
    // Length 0 puts both catalog connectors at the origin, so a correct position for connector 1
    // can come only from the flex sections.
    const CatalogEntry flexEntry = Straight("F", 0, 0);
    Piece flex;
    flex.flex = {Arc(360, 30)};
    const ConnectorPose target(500, 500, 90, 0);
    const Pose p = PoseForConnector(flexEntry, 1, target, &flex);
    // The target faces 90, so the path end must face 270; the arc has turned it by 30, leaving 240
    // for the piece.
    EXPECT_EQ(p.heading, NormalizeAngle(270.0 - 30.0));
    Piece placed = flex;
    placed.x = p.x;
    placed.y = p.y;
    placed.heading = p.heading;
    const ConnectorPose own = placed.ConnectorWorldPose(flexEntry, 1);
    EXPECT_NEAR(own.x, 500, 1e-9);
    EXPECT_NEAR(own.y, 500, 1e-9);
    EXPECT_NEAR(own.heading, 270, 1e-9);
    // Connector 0 of a flex piece stays the catalog connector.
    const Pose p0 = PoseForConnector(flexEntry, 0, target, &flex);
    EXPECT_EQ(p0.x, 500);
    EXPECT_EQ(p0.y, 500);
    EXPECT_EQ(p0.heading, 90);
    // A flex piece without sections does not replace the catalog connector.
    Piece plain;
    // The catalog connector 1 faces 0 within the piece, so the heading is the full 270. Using an
    // arc here would have given 240 as above.
    const Pose pc = PoseForConnector(flexEntry, 1, target, &plain);
    EXPECT_EQ(pc.heading, 270);
}

// ---- FindSnapTarget ----

TEST(FindSnapTarget, ExactlyAtTheLimitSnaps) {
    Fixture f;
    // Placed straight: connector 1 at (100, 0) facing 0.
    std::vector<Piece> pieces = {Placed(7, "S", 0, 0, 0)};
    // Ghost connector 0 at (125, 0) facing 180.
    const SnapTarget t = FindSnapTarget(f.cStraight, Pose{125, 0, 0}, pieces, f.catalog);
    // The reach is inclusive: 125 - 100 is exactly 25 and still snaps, while 25.01 below does not.
    // These whole numbers are exact in a double, so the boundary is really hit.
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.targetPiece, 7);
    EXPECT_EQ(t.targetConnector, 1);
    EXPECT_EQ(t.ownConnector, 0);
    EXPECT_EQ(t.distance, 25.0);
    EXPECT_EQ(t.x, 100);
    EXPECT_EQ(t.y, 0);
    EXPECT_EQ(t.heading, 0);

    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{125.01, 0, 0}, pieces, f.catalog));
}

TEST(FindSnapTarget, SameDirectionNeverSnapsButAQuarterTurnDoes) {
    Fixture f;
    // Placed connector 1 at (100, 0) facing 0.
    std::vector<Piece> pieces = {Placed(7, "S", 0, 0, 0)};
    // Ghost connector 0 faces 180 + heading: heading 185 makes it face 5 degrees.
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{110, 0, 185}, pieces, f.catalog));
    // 19.9 degrees apart: still too aligned; 20 qualifies.
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{110, 0, 199.9}, pieces, f.catalog));
    // At heading 200 the ghost's connector faces 380, that is 20, against 0 on the placed end. The
    // lower angle limit is inclusive as well, so exactly 20 degrees is accepted.
    const SnapTarget at20 = FindSnapTarget(f.cStraight, Pose{110, 0, 200}, pieces, f.catalog);
    EXPECT_TRUE(at20.found);
    // Ghost connector 0 facing 90 (heading 270): qualifies.
    const SnapTarget t = FindSnapTarget(f.cStraight, Pose{110, 0, 270}, pieces, f.catalog);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.targetConnector, 1);
    EXPECT_EQ(t.ownConnector, 0);
    EXPECT_NEAR(t.distance, 10, kEps);
    // The snapped pose turns the piece so that the headings differ by 180.
    Piece snapped = Placed(-1, "S", t.x, t.y, t.heading);
    // The ghost only had to be at least 20 degrees off to qualify; the returned pose must oppose
    // the two ends exactly and put them on one point.
    const ConnectorPose own = snapped.ConnectorWorldPose(f.cStraight, 0);
    EXPECT_NEAR(FoldedHeadingDifference(own.heading, 0), 180, kEps);
    EXPECT_NEAR(own.x, 100, kEps);
    EXPECT_NEAR(own.y, 0, kEps);
}

TEST(FindSnapTarget, TiesKeepTheFirstPair) {
    Fixture f;
    // Two placed open ends, each 10 mm from the ghost's connector 0 at (110, 0).
    // Piece 1: connector 1 at (100, 0) facing 0. Piece 2: connector 0 at (120, 0) facing 0
    // (a straight at (120, 0) heading 180).
    std::vector<Piece> pieces = {Placed(1, "S", 0, 0, 0), Placed(2, "S", 120, 0, 180)};
    // At heading 90 the ghost's other end is at (110, 100), out of reach of both pieces, so
    // connector 0 alone takes part in the tie.
    const Pose ghost{110, 0, 90};  // connector 0 faces 270: 90 degrees from both
    SnapTarget t = FindSnapTarget(f.cStraight, ghost, pieces, f.catalog);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.targetPiece, 1);
    EXPECT_NEAR(t.distance, 10, kEps);
    // Swapped order: the earlier piece still wins.
    std::swap(pieces[0], pieces[1]);
    // Same geometry, other list order: the result follows the position in the list and not the
    // piece id.
    t = FindSnapTarget(f.cStraight, ghost, pieces, f.catalog);
    EXPECT_EQ(t.targetPiece, 2);
    // A later piece wins only when strictly nearer.
    pieces[1].x = 1;  // piece 1's connector 1 now at (101, 0): 9 mm
    // Piece 1 now stands second in the list, so winning here proves that distance comes before
    // order.
    t = FindSnapTarget(f.cStraight, ghost, pieces, f.catalog);
    EXPECT_EQ(t.targetPiece, 1);
    EXPECT_NEAR(t.distance, 9, kEps);
}

TEST(FindSnapTarget, TiesKeepTheLowerPlacedConnector) {
    Fixture f;
    // A short straight of 20 mm: connector 0 at (0, 0) facing 180, connector 1 at (20, 0) facing 0.
    CatalogEntry shortS = Straight("T", kMarklinC, 20);
    f.catalog.Add(shortS);
    std::vector<Piece> pieces = {Placed(5, "T", 0, 0, 0)};
    // Ghost connector 0 at (10, 0) facing 90: 10 mm from both ends, 90 degrees from both.
    const SnapTarget t = FindSnapTarget(f.cStraight, Pose{10, 0, 270}, pieces, f.catalog);
    // The ghost's far end is at (10, -100) and cannot interfere. With one piece and equal
    // distances, the placed connector number decides.
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.targetConnector, 0);
    EXPECT_EQ(t.ownConnector, 0);
}

TEST(FindSnapTarget, TiesKeepTheLowerOwnConnector) {
    Fixture f;
    CatalogEntry shortS = Straight("T", kMarklinC, 20);
    // Placed connector 1 of piece 3 at (100, 0) facing 0; the 20 mm ghost straight at
    // (90, -10) heading 90 has connector 0 at (90, -10) facing 270 and connector 1 at
    // (90, 10) facing 90: both 10 * sqrt(2) away, both 90 degrees off.
    std::vector<Piece> pieces = {Placed(3, "S", 0, 0, 0)};
    SnapTarget t = FindSnapTarget(shortS, Pose{90, -10, 90}, pieces, f.catalog);
    // Both candidate pairs share the same placed end, so what is left to break the tie is the
    // ghost's own connector number. The distance is sqrt(10 * 10 + 10 * 10), about 14.14.
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.ownConnector, 0);
    EXPECT_NEAR(t.distance, std::sqrt(200.0), 1e-12);
}

TEST(FindSnapTarget, NearestPairWins) {
    Fixture f;
    std::vector<Piece> pieces = {Placed(1, "S", 0, 0, 0), Placed(2, "S", 0, 300, 0)};
    pieces.push_back(Placed(3, "S", 4, 0, 0));  // connector 1 at (104, 0)
    // The ghost's connector 0 is 10 mm from piece 1 and 6 mm from piece 3, so the last piece in
    // the list wins. Piece 2 is 300 mm to the side and out of reach.
    const SnapTarget t = FindSnapTarget(f.cStraight, Pose{110, 0, 0}, pieces, f.catalog);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.targetPiece, 3);
    EXPECT_NEAR(t.distance, 6, kEps);
    EXPECT_NEAR(t.x, 104, kEps);
}

TEST(FindSnapTarget, OtherTrackSystemIsNoTargetButAMismatch) {
    Fixture f;
    std::vector<Piece> pieces = {Placed(1, "K", 0, 0, 0)};
    const Pose ghost{110, 0, 0};
    ExpectEmpty(FindSnapTarget(f.cStraight, ghost, pieces, f.catalog));
    // The same pose gives no snap target yet does give a mismatch: the search drops pairs of
    // different systems, while the check looks for exactly those. newSystem is the ghost's side
    // (C, 0) and otherSystem the placed side (K, 1).
    const TrackSystemMismatch m = CheckTrackSystemsAtJoints(f.cStraight, ghost, pieces, f.catalog);
    EXPECT_TRUE(m.mismatch);
    EXPECT_EQ(m.newSystem, 0);
    EXPECT_EQ(m.otherSystem, 1);
    // Out of reach: no mismatch.
    const TrackSystemMismatch far = CheckTrackSystemsAtJoints(f.cStraight, Pose{126, 0, 0}, pieces, f.catalog);
    EXPECT_FALSE(far.mismatch);
    EXPECT_EQ(far.newSystem, 0);
    EXPECT_EQ(far.otherSystem, 0);
    // Same system: no mismatch.
    pieces[0].article = "S";
    // Changing the article is enough to change the result, since a placed piece's system is looked
    // up in the catalog by article.
    EXPECT_FALSE(CheckTrackSystemsAtJoints(f.cStraight, ghost, pieces, f.catalog).mismatch);
}

TEST(FindSnapTarget, AdapterSnapsEachEndToItsOwnSystem) {
    Fixture f;
    // Adapter "A": 50 mm, connector 0 C-Track, connector 1 K-Track.
    // A free end facing 0 at (100, 0) from a C piece and one from a K piece.
    std::vector<Piece> cOnly = {Placed(1, "S", 0, 0, 0)};
    std::vector<Piece> kOnly = {Placed(2, "K", 0, 0, 0)};
    // Ghost adapter at (105, 0) heading 0: connector 0 at (105, 0) facing 180.
    SnapTarget t = FindSnapTarget(f.adapter, Pose{105, 0, 0}, cOnly, f.catalog);
    // The adapter's other end is at (155, 0), 55 mm away, so the outcome depends on the C end
    // alone.
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.ownConnector, 0);
    ExpectEmpty(FindSnapTarget(f.adapter, Pose{105, 0, 0}, kOnly, f.catalog));
    // Ghost adapter turned around at (155, 0) heading 180: connector 1 at (105, 0) facing 180.
    t = FindSnapTarget(f.adapter, Pose{155, 0, 180}, kOnly, f.catalog);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.ownConnector, 1);
    // Connector 1 moves from 105 to 100, so the adapter's origin moves from 155 to 150. The
    // coordinates get a tolerance because turning by 180 degrees leaves a tiny rounding residue.
    EXPECT_NEAR(t.x, 150, kEps);
    EXPECT_NEAR(t.y, 0, 1e-9);
    EXPECT_EQ(t.heading, 180);
    ExpectEmpty(FindSnapTarget(f.adapter, Pose{155, 0, 180}, cOnly, f.catalog));
    // The track-system check sees the K end meeting the C-Track piece.
    const TrackSystemMismatch m = CheckTrackSystemsAtJoints(f.adapter, Pose{155, 0, 180}, cOnly, f.catalog);
    // The reported system belongs to the connector that meets the piece, K for end 1, although the
    // adapter's entry as a whole is marked C.
    EXPECT_TRUE(m.mismatch);
    EXPECT_EQ(m.newSystem, 1);
    EXPECT_EQ(m.otherSystem, 0);
    // A placed adapter: its K end (connector 1) at (150, 0) refuses a C ghost.
    std::vector<Piece> placedAdapter = {Placed(9, "A", 100, 0, 0)};
    // Both ghosts stand right on the K end, at distance 0. The adapter's C end at (100, 0) is 50
    // mm away, so it cannot offer the C ghost a substitute.
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{150, 0, 0}, placedAdapter, f.catalog));
    EXPECT_TRUE(FindSnapTarget(f.kStraightE, Pose{150, 0, 0}, placedAdapter, f.catalog).found);
}

TEST(FindSnapTarget, JoinedConnectorsAreNeverCandidates) {
    Fixture f;
    // The joint lists set next are indexed by connector and hold the partner's piece id and
    // connector, with -1 for an open end. Both sides name each other. In the first search the
    // ghost's far end at (200, 5) is near the open end at (200, 0), but both face 0, so that pair
    // drops out by angle and the joined pair is what is being tested.
    std::vector<Piece> pieces = {Placed(1, "S", 0, 0, 0), Placed(2, "S", 100, 0, 0)};
    pieces[0].joints = {Joint{-1, -1}, Joint{2, 0}};
    pieces[1].joints = {Joint{1, 1}, Joint{-1, -1}};
    // Near the joint at (100, 0): nothing.
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{100, 5, 0}, pieces, f.catalog));
    // The open end at (200, 0) is still a target.
    EXPECT_TRUE(FindSnapTarget(f.cStraight, Pose{205, 0, 0}, pieces, f.catalog).found);
    // Fully joined: no snap target anywhere.
    pieces[0].joints[0] = Joint{2, 1};
    // With this the two straights have no open end left. The lists alone say so; where the pieces
    // lie does not matter.
    pieces[1].joints[1] = Joint{1, 0};
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{205, 0, 0}, pieces, f.catalog));
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{-5, 0, 180}, pieces, f.catalog));
    // A K ghost next to a C end would be a mismatch if that end were open. The check has to skip
    // joined ends just as the search does.
    EXPECT_FALSE(CheckTrackSystemsAtJoints(f.kStraightE, Pose{205, 0, 0}, pieces, f.catalog).mismatch);
}

TEST(FindSnapTarget, ShortAndLongJointListsFromAFile) {
    Fixture f;
    // Joint list shorter than the connectors: the missing connector 1 is open.
    std::vector<Piece> pieces = {Placed(1, "S", 0, 0, 0)};
    // This single entry marks connector 0 as taken. Piece 4 is not in the layout, yet the end
    // still counts as joined, so occupancy comes from the joint entry and not from finding the
    // partner.
    pieces[0].joints = {Joint{4, 1}};
    EXPECT_TRUE(FindSnapTarget(f.cStraight, Pose{105, 0, 0}, pieces, f.catalog).found);
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{-5, 0, 180}, pieces, f.catalog));
    // Longer list: the extra entries are ignored.
    pieces[0].joints = {Joint{-1, -1}, Joint{-1, -1}, Joint{8, 0}, Joint{9, 0}};
    // The two surplus entries name partners for connectors a straight does not have. They must
    // neither block the real ends nor be used as connector numbers.
    EXPECT_TRUE(FindSnapTarget(f.cStraight, Pose{105, 0, 0}, pieces, f.catalog).found);
    EXPECT_TRUE(FindSnapTarget(f.cStraight, Pose{-5, 0, 180}, pieces, f.catalog).found);
    EXPECT_FALSE(CheckTrackSystemsAtJoints(f.cStraight, Pose{105, 0, 0}, pieces, f.catalog).mismatch);
}

TEST(FindSnapTarget, UnknownArticlesAndEmptyListsAreSkipped) {
    Fixture f;
    std::vector<Piece> pieces = {Placed(1, "nope", 0, 0, 0), Placed(2, "", 0, 0, 0)};
    // Neither article was added to the fixture's catalog, so the pieces have no known connectors
    // and drop out without an error.
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{105, 0, 0}, pieces, f.catalog));
    EXPECT_FALSE(CheckTrackSystemsAtJoints(f.kStraightE, Pose{105, 0, 0}, pieces, f.catalog).mismatch);
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{105, 0, 0}, std::vector<Piece>{}, f.catalog));
    // An entry without connectors has no candidates.
    CatalogEntry none;
    // A valid piece within reach is added so that the empty result below comes from the ghost's
    // missing connectors and not from an unusable layout.
    pieces.push_back(Placed(3, "S", 0, 0, 0));
    ExpectEmpty(FindSnapTarget(none, Pose{105, 0, 0}, pieces, f.catalog));
}

TEST(FindSnapTarget, NonFiniteInputsFindNothing) {
    Fixture f;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Piece> pieces = {Placed(1, "S", 0, 0, 0)};
    // Every ordered comparison with NaN is false, so a test of the form "distance > limit" does
    // not reject it. The search must drop such pairs in some other way.
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{nan, 0, 0}, pieces, f.catalog));
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{105, 0, nan}, pieces, f.catalog));
    ExpectEmpty(FindSnapTarget(f.cStraight, Pose{inf, 0, 0}, pieces, f.catalog));
    EXPECT_FALSE(CheckTrackSystemsAtJoints(f.kStraightE, Pose{nan, 0, 0}, pieces, f.catalog).mismatch);
    // Broken placed pieces must be passed over without hiding the good piece 1 or stealing its
    // place as the nearest.
    pieces.push_back(Placed(2, "S", nan, 0, 0));
    pieces.push_back(Placed(3, "S", 0, 0, inf));
    const SnapTarget t = FindSnapTarget(f.cStraight, Pose{105, 0, 0}, pieces, f.catalog);
    EXPECT_TRUE(t.found);
    EXPECT_EQ(t.targetPiece, 1);
}

TEST(FindSnapTarget, FlexGhostSnapsWithItsPathEnd) {
    Fixture f;
    // Both catalog connectors coincide at the ghost's origin, so reaching the target needs the
    // path end of the flex piece.
    const CatalogEntry flexEntry = Straight("F", kMarklinC, 0);
    Piece flex;
    flex.flex = {Arc(360, 30)};
    // Placed straight: connector 0 at (0, 0) facing 180. A flex ghost whose path end
    // lies 3 mm from it facing 0: the ghost at pose P has its end at P + (180, 48.23)
    // facing 30; with heading 330 the end faces 0.
    std::vector<Piece> pieces = {Placed(4, "S", 0, 0, 0)};
    // The probe stands at the origin, so its path end in world coordinates is the offset from any
    // ghost pose at heading 330 to that end. Subtracting it below puts the end at (-3, 0), facing
    // 30 + 330 = 360, that is 0, while the ghost's origin stays about 189 mm from the target.
    Piece probe = flex;
    probe.heading = 330;
    const Point2d endLocal = probe.GetPose().LocalToWorld(probe.FlexPathEnd());
    const Pose ghost{-3 - endLocal.x, -endLocal.y, 330};
    const SnapTarget t = FindSnapTarget(flexEntry, ghost, pieces, f.catalog, &flex);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.ownConnector, 1);
    EXPECT_EQ(t.targetConnector, 0);
    EXPECT_NEAR(t.distance, 3, 1e-9);
    // The returned pose is for the piece, not for its end, so the flex sections are needed again
    // to see where the path end lands.
    Piece snapped = flex;
    snapped.x = t.x;
    snapped.y = t.y;
    snapped.heading = t.heading;
    const ConnectorPose end = snapped.ConnectorWorldPose(flexEntry, 1);
    EXPECT_NEAR(end.x, 0, 1e-9);
    EXPECT_NEAR(end.y, 0, 1e-9);
    EXPECT_NEAR(end.heading, 0, 1e-9);
    // Without the flex piece the catalog connector 1 (at the origin) is used: too far.
    ExpectEmpty(FindSnapTarget(flexEntry, ghost, pieces, f.catalog));
}

TEST(FindSnapTarget, SpanOverloadGivesTheSameResult) {
    Fixture f;
    // The tie layout from above plus a K piece on top of piece 1. Two pairs at equal distance make
    // the result depend on order, so both overloads must walk the list in the same order.
    std::vector<Piece> pieces = {Placed(1, "S", 0, 0, 0), Placed(2, "S", 120, 0, 180), Placed(3, "K", 0, 0, 0)};
    const Pose ghost{110, 0, 90};
    const SnapTarget a = FindSnapTarget(f.cStraight, ghost, pieces, f.catalog);
    // A null pointer in the middle must be skipped without disturbing the order of the others.
    std::vector<const Piece*> ptrs = {&pieces[0], nullptr, &pieces[1], &pieces[2]};
    const SnapTarget b = FindSnapTarget(f.cStraight, ghost, ptrs, f.catalog);
    EXPECT_EQ(a.found, b.found);
    EXPECT_EQ(a.targetPiece, b.targetPiece);
    EXPECT_EQ(a.targetConnector, b.targetConnector);
    EXPECT_EQ(a.ownConnector, b.ownConnector);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.heading, b.heading);
    EXPECT_EQ(a.distance, b.distance);
    // A subset leaves out piece 1.
    std::vector<const Piece*> subset = {&pieces[1]};
    // Piece 2 is just as near as piece 1 was, and takes over once piece 1 is left out.
    EXPECT_EQ(FindSnapTarget(f.cStraight, ghost, subset, f.catalog).targetPiece, 2);
    const TrackSystemMismatch m = CheckTrackSystemsAtJoints(f.cStraight, ghost, ptrs, f.catalog);
    // Pieces 1 and 2 share the ghost's system, so the check has to read on past them to the K
    // piece.
    EXPECT_TRUE(m.mismatch);
    EXPECT_EQ(m.otherSystem, 1);
}

TEST(CheckTrackSystemsAtJoints, FirstDifferingPairDecides) {
    Fixture f;
    CatalogEntry z = Straight("Z", kMarklinZ, 100);
    f.catalog.Add(z);
    // Two placed ends within reach: a Z piece first, then a K piece.
    std::vector<Piece> pieces = {Placed(1, "Z", 0, 0, 0), Placed(2, "K", 0, 5, 0)};
    // The Z end is 5 mm from the ghost and the K end about 7 mm; both differ from C, and the scan
    // reports the first it meets in list order.
    TrackSystemMismatch m = CheckTrackSystemsAtJoints(f.cStraight, Pose{105, 0, 0}, pieces, f.catalog);
    EXPECT_TRUE(m.mismatch);
    EXPECT_EQ(m.newSystem, 0);
    EXPECT_EQ(m.otherSystem, 2);
    // Same-direction neighbours are not joins.
    m = CheckTrackSystemsAtJoints(f.cStraight, Pose{105, 0, 180}, pieces, f.catalog);  // ghost connector 0 faces 0
    // Turned around, the ghost also brings its other end to (5, 0), near the placed connectors at
    // x = 0. That pair faces 180 on both sides, so it is rejected for the same reason.
    EXPECT_EQ(m.mismatch, false);
}

// ---- With the built-in catalog ----

class BuiltInCatalog : public ::testing::Test {
protected:
    const TrackCatalog& cat = GetTrackCatalog();
    // ADD_FAILURE marks the test as failed but lets it run on, and a fatal assertion cannot be
    // used in a function that returns a value. Callers therefore have to test for null and return
    // before using the entry.
    const CatalogEntry* Need(const char* article) {
        const CatalogEntry* e = cat.Find(article);
        if (!e) ADD_FAILURE() << "catalog lacks " << article;
        return e;
    }
};

TEST_F(BuiltInCatalog, CurveAfterStraight) {
    const CatalogEntry* s = Need("24188");
    const CatalogEntry* c = Need("24130");
    if (!s || !c) return;
    std::vector<Piece> pieces = {Placed(1, "24188", 0, 0, 0)};
    // The ghost is 6.7 mm too far along, 4 mm to the side and turned by 10 degrees; snapping must
    // remove all three errors.
    const SnapTarget t = FindSnapTarget(*c, Pose{195, 4, 10}, pieces, cat);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.targetConnector, 1);
    EXPECT_EQ(t.ownConnector, 0);
    EXPECT_NEAR(t.x, 188.3, 1e-9);
    EXPECT_NEAR(t.y, 0, 1e-9);
    EXPECT_EQ(t.heading, 0);
    Piece curve = Placed(2, "24130", t.x, t.y, t.heading);
    const ConnectorPose end = curve.ConnectorWorldPose(*c, 1);
    // A radius of 360 over 30 degrees advances 180 along x and 48.2309 along y. The wider
    // tolerance allows for that last figure being rounded to four decimals.
    EXPECT_NEAR(end.x, 188.3 + 180, 1e-4);
    EXPECT_NEAR(end.y, 48.2309, 1e-4);
    EXPECT_NEAR(end.heading, 30, 1e-9);
}

TEST_F(BuiltInCatalog, CTrackGhostNearKTrack) {
    const CatalogEntry* s = Need("24188");
    const CatalogEntry* k = Need("2200");
    if (!s || !k) return;
    // The expected mismatch numbers depend on this piece being K track, so stop here if the
    // catalog says otherwise.
    ASSERT_EQ(k->system, kMarklinK);
    std::vector<Piece> pieces = {Placed(1, "2200", 0, 0, 0)};
    // The end is computed from the catalog entry, so the test does not depend on the piece's exact
    // length.
    const ConnectorPose end = pieces[0].ConnectorWorldPose(*k, 1);
    const Pose ghost{end.x + 5, end.y, 0};
    ExpectEmpty(FindSnapTarget(*s, ghost, pieces, cat));
    const TrackSystemMismatch m = CheckTrackSystemsAtJoints(*s, ghost, pieces, cat);
    EXPECT_TRUE(m.mismatch);
    EXPECT_EQ(m.newSystem, 0);
    EXPECT_EQ(m.otherSystem, 1);
}

TEST_F(BuiltInCatalog, Adapter24922) {
    const CatalogEntry* a = Need("24922");
    const CatalogEntry* c = Need("24188");
    const CatalogEntry* k = Need("2200");
    if (!a || !c || !k) return;
    // Connectors 0 and 1 are addressed by number below.
    ASSERT_GE(a->ConnectorCount(), 2);
    std::vector<Piece> cPiece = {Placed(1, "24188", 0, 0, 0)};
    std::vector<Piece> kPiece = {Placed(1, "2200", 0, 0, 0)};
    const ConnectorPose cEnd = cPiece[0].ConnectorWorldPose(*c, 1);
    const ConnectorPose kEnd = kPiece[0].ConnectorWorldPose(*k, 1);
    // Connector 0 forward onto each end.
    SnapTarget t = FindSnapTarget(*a, Pose{cEnd.x + 5, cEnd.y, 0}, cPiece, cat);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.ownConnector, 0);
    ExpectEmpty(FindSnapTarget(*a, Pose{kEnd.x + 5, kEnd.y, 0}, kPiece, cat));
    // Connector 1 backward onto each end: the adapter stands with connector 1 at the end.
    const Pose backC = PoseForConnector(*a, 1, cEnd);
    // These poses place connector 1 exactly on each end. Adding 5 to x then shifts the whole
    // adapter without turning it, so a correct snap must return to the unshifted pose.
    const Pose backK = PoseForConnector(*a, 1, kEnd);
    ExpectEmpty(FindSnapTarget(*a, Pose{backC.x + 5, backC.y, backC.heading}, cPiece, cat));
    t = FindSnapTarget(*a, Pose{backK.x + 5, backK.y, backK.heading}, kPiece, cat);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.ownConnector, 1);
    EXPECT_NEAR(t.x, backK.x, 1e-9);
    EXPECT_NEAR(t.y, backK.y, 1e-9);
}

// ---- The search against a literal, unoptimised version ----

namespace {

// FindSnapTarget exactly as the Part words it: every piece, a fresh pose list each.
SnapTarget ReferenceFind(const CatalogEntry& entry, const Pose& pose, const std::vector<Piece>& pieces,
                         const TrackCatalog& catalog, const Piece* flexPiece) {
    // The ghost is treated as an ordinary piece so that its connectors go through the same world
    // transform as placed ones.
    Piece ghost;
    ghost.x = pose.x;
    ghost.y = pose.y;
    ghost.heading = pose.heading;
    // One default joint per connector leaves all of the ghost's ends free.
    ghost.joints.assign(entry.connectors.size(), Joint{});
    if (flexPiece) ghost.flex = flexPiece->flex;
    const std::vector<ConnectorPose> cand = ConnectorWorldPoses(ghost, entry);
    SnapTarget result;
    double best = std::numeric_limits<double>::max();
    for (const Piece& piece : pieces) {
        const CatalogEntry* pe = catalog.Find(piece.article);
        if (!pe) continue;
        const std::vector<ConnectorPose> placed = ConnectorWorldPoses(piece, *pe);
        for (size_t i = 0; i < placed.size(); ++i) {
            // The loops run over pieces, then placed connectors, then own connectors. Together
            // with the strict comparison below, this order is the tie rule that the other tests
            // check.
            if (!placed[i].free) continue;
            for (size_t j = 0; j < cand.size(); ++j) {
                if (!cand[j].free) continue;
                // Systems are compared per connector, not per piece, so that an adapter can match
                // a different system at each end.
                if (entry.ConnectorSystem(static_cast<int>(j)) != pe->ConnectorSystem(static_cast<int>(i))) continue;
                const double d = std::sqrt((placed[i].x - cand[j].x) * (placed[i].x - cand[j].x) +
                                           (placed[i].y - cand[j].y) * (placed[i].y - cand[j].y));
                // Strictly greater, so a pair at exactly 25 stays in; the angle test below keeps
                // exactly 20 in the same way.
                if (d > 25) continue;
                double g = std::fmod(std::fabs(placed[i].heading - cand[j].heading), 360.0);
                if (g > 180) g = 360 - g;
                if (g < 20) continue;
                // A later pair needs a smaller distance to replace the current one, which keeps
                // the first of equals. Written as a negation it also drops a NaN distance.
                if (!(d < best)) continue;
                best = d;
                const Pose s = PoseForConnector(entry, static_cast<int>(j), placed[i], flexPiece);
                result = SnapTarget{true, piece.id, static_cast<int32_t>(i), static_cast<int32_t>(j), s.x, s.y,
                                    s.heading, d};
            }
        }
    }
    return result;
}

// Uses the same reach and angle limits as the search above but looks for no nearest pair: it
// returns at the first pair whose systems differ. Pairs that agree do not end the scan. The ghost
// is built without flex sections.
TrackSystemMismatch ReferenceCheck(const CatalogEntry& entry, const Pose& pose, const std::vector<Piece>& pieces,
                                   const TrackCatalog& catalog) {
    Piece ghost;
    ghost.x = pose.x;
    ghost.y = pose.y;
    ghost.heading = pose.heading;
    ghost.joints.assign(entry.connectors.size(), Joint{});
    const std::vector<ConnectorPose> cand = ConnectorWorldPoses(ghost, entry);
    for (const Piece& piece : pieces) {
        const CatalogEntry* pe = catalog.Find(piece.article);
        if (!pe) continue;
        const std::vector<ConnectorPose> placed = ConnectorWorldPoses(piece, *pe);
        for (size_t b = 0; b < placed.size(); ++b) {
            if (!placed[b].free) continue;
            for (size_t i = 0; i < cand.size(); ++i) {
                const double dx = placed[b].x - cand[i].x;
                const double dy = placed[b].y - cand[i].y;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d > 25) continue;
                double g = std::fmod(std::fabs(placed[b].heading - cand[i].heading), 360.0);
                if (g > 180) g = 360 - g;
                if (g < 20) continue;
                const int32_t a = entry.ConnectorSystem(static_cast<int>(i));
                const int32_t o = pe->ConnectorSystem(static_cast<int>(b));
                if (a != o) return TrackSystemMismatch{true, a, o};
            }
        }
    }
    return TrackSystemMismatch{};
}

// A small deterministic generator, the same on every platform.
struct Lcg {
    // The whole state of the generator; the same start value repeats the same sequence.
    uint64_t s;
    double Next() {
        // Unsigned arithmetic wraps at 64 bits by definition, and the step relies on that.
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the upper 53 bits, which a double holds exactly, and divides by 2 to the power 53,
        // so the result is at least 0 and below 1.
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    }
    double In(double lo, double hi) { return lo + (hi - lo) * Next(); }
    // Truncation yields 0 to n - 1 for the small positive n used here, which makes the result
    // usable as an index.
    int Below(int n) { return static_cast<int>(Next() * n); }
};

}  // namespace

TEST(FindSnapTarget, MatchesTheLiteralSearchOnRandomLayouts) {
    Fixture f;
    CatalogEntry ring;  // a turntable-like entry with many connectors far from its origin
    ring.article = "RING";
    ring.kind = kTurntable;
    // Connectors sit every 30 degrees on a circle of radius 190 and face outward; number 3 is at
    // (0, 190) facing 90. With ends this far from the origin, a search that discards pieces by the
    // distance of their origins alone would lose valid pairs.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30.0 * kPi / 180.0;
        ring.connectors.push_back(ConnectorPose(190 * std::cos(a), 190 * std::sin(a), i * 30.0, i));
    }
    f.catalog.Add(ring);
    CatalogEntry flexEntry = Straight("F", kMarklinC, 0);
    f.catalog.Add(flexEntry);
    // The last article is not in the catalog, so random layouts also contain pieces that must be
    // skipped. The lengths of both arrays are repeated as the arguments of Below further down and
    // must change with them.
    const char* articles[] = {"S", "K", "R", "A", "RING", "F", "missing"};
    const CatalogEntry* ghosts[] = {&f.cStraight, &f.kStraightE, &f.cCurve, &f.adapter, &ring, &flexEntry};

    // The fixed seed lets a failing round be repeated.
    Lcg rng{12345};
    int found = 0, mismatches = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<Piece> pieces;
        const int n = 1 + rng.Below(60);
        for (int k = 0; k < n; ++k) {
            // Headings span two full turns each way, so folding and normalizing are exercised, and
            // up to 60 pieces in an 800 mm square produce many competing pairs.
            Piece p = Placed(k + 1, articles[rng.Below(7)], rng.In(-400, 400), rng.In(-400, 400), rng.In(-720, 720));
            if (p.article == "F") p.flex = {Arc(rng.In(100, 900), rng.In(-90, 90)), FlexSection{false, rng.In(0, 300), 0, 0}};
            // Between none and three joints gives lists that are shorter than, equal to and longer
            // than the two connectors of a straight. A taken end names piece 99, an id that no
            // generated piece has.
            const int nj = rng.Below(4);
            for (int j = 0; j < nj; ++j) p.joints.push_back(rng.Next() < 0.4 ? Joint{99, 0} : Joint{});
            pieces.push_back(std::move(p));
        }
        for (int q = 0; q < 20; ++q) {
            const CatalogEntry& g = *ghosts[rng.Below(6)];
            Piece flex;
            flex.flex = {Arc(rng.In(100, 900), rng.In(-90, 90))};
            // Entries are compared by address. About 70 percent of the flex ghosts bring their own
            // path; the rest fall back on the catalog connectors.
            const Piece* flexPiece = (&g == &flexEntry && rng.Next() < 0.7) ? &flex : nullptr;
            // Mostly near a placed connector, sometimes anywhere.
            Pose pose{rng.In(-600, 600), rng.In(-600, 600), rng.In(0, 360)};
            const Piece& near = pieces[static_cast<size_t>(rng.Below(n))];
            // An unknown article has no connectors to aim at, so the fully random pose stays in
            // place.
            if (const CatalogEntry* ne = f.catalog.Find(near.article); ne && rng.Next() < 0.8) {
                const auto cs = ConnectorWorldPoses(near, *ne);
                // Every entry registered here has at least one connector, so Below never gets
                // zero.
                const ConnectorPose& c = cs[static_cast<size_t>(rng.Below(static_cast<int>(cs.size())))];
                const int own = rng.Below(g.ConnectorCount());
                // Starts from a perfect join and then disturbs it. Shifts of up to 26 per axis
                // fall on both sides of the 25 limit, so near misses occur as well as hits.
                pose = PoseForConnector(g, own, c, flexPiece);
                pose.x += rng.In(-26, 26);
                pose.y += rng.In(-26, 26);
                pose.heading += rng.In(-40, 40);
            }
            const SnapTarget a = FindSnapTarget(g, pose, pieces, f.catalog, flexPiece);
            const SnapTarget b = ReferenceFind(g, pose, pieces, f.catalog, flexPiece);
            // The message gives the round and query that failed. Ties must resolve alike, and even
            // the coordinates must be equal bit for bit in value, so the search under test has to
            // compute its winner with the same arithmetic.
            ASSERT_EQ(a.found, b.found) << round << " " << q;
            ASSERT_EQ(a.targetPiece, b.targetPiece);
            ASSERT_EQ(a.targetConnector, b.targetConnector);
            ASSERT_EQ(a.ownConnector, b.ownConnector);
            ASSERT_EQ(a.x, b.x);
            ASSERT_EQ(a.y, b.y);
            ASSERT_EQ(a.heading, b.heading);
            ASSERT_EQ(a.distance, b.distance);
            found += a.found;
            // The check is called without the flex piece, just as the reference check builds its
            // ghost.
            const TrackSystemMismatch m = CheckTrackSystemsAtJoints(g, pose, pieces, f.catalog);
            const TrackSystemMismatch r = ReferenceCheck(g, pose, pieces, f.catalog);
            ASSERT_EQ(m.mismatch, r.mismatch);
            ASSERT_EQ(m.newSystem, r.newSystem);
            ASSERT_EQ(m.otherSystem, r.otherSystem);
            mismatches += m.mismatch;
        }
    }
    // The generator must exercise both outcomes.
    EXPECT_GT(found, 500);
    // Two searches that both find nothing would agree in every round. These lower bounds, out of
    // 6000 queries, keep the comparison meaningful if the generator's ranges are changed.
    EXPECT_GT(mismatches, 100);
}
