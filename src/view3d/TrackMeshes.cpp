/*
 * Builds the triangle meshes of track pieces and their fittings. A piece is first reduced to
 * centre lines, lists of frames with a position, a tangent and a sideways direction; one fixed
 * cross-section of roadbed, sleepers and rails is then swept along each line. Catalogue pieces get
 * their lines from PieceCentreLines, while flex track and bumpers make their own frames and feed
 * the same sweep. Turntables, side boxes and helix posts are built directly from faces.
 * Coordinates are local to the piece, with z up and the main line starting at the origin along +x.
 */
#include "view3d/TrackMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render2d/SideBoxes.h"
#include "view3d/BridgeModels.h"
#include "view3d/MeshPrimitives.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Vec3 kUp{0, 0, 1};

// Cross-section of every track (mm).
constexpr float kRoadbedHalf = 18.7f;
// The layers stack without gaps: roadbed from 0 to 2, sleepers from 2 to 4.2, rails from 4.2 to
// 6.7.
constexpr float kRoadbedTop = 2.0f;
constexpr float kSleeperHalfLength = 13.0f;
constexpr float kSleeperHalfWidth = 1.75f;
constexpr float kSleeperTop = 4.2f;
// Half a pitch, so the rhythm carries over a joint when a piece's length is a multiple of 13: the
// last sleeper is 6.5 before the joint and the next one 6.5 after it.
constexpr float kFirstSleeper = 6.5f;
constexpr float kSleeperPitch = 13.0f;
constexpr float kRailOffset = 8.25f;
constexpr float kRailHalf = 0.6f;
constexpr float kRailTop = 6.7f;

const Rgb kRoadbedTopColour{0.76f, 0.74f, 0.70f};
const Rgb kRoadbedSideColour{0.58f, 0.56f, 0.52f};
const Rgb kSleeperTopColour{0.38f, 0.27f, 0.16f};
const Rgb kSleeperSideColour{0.28f, 0.18f, 0.10f};
const Rgb kRailTopColour{0.74f, 0.74f, 0.78f};
const Rgb kRailSideColour{0.52f, 0.52f, 0.56f};

// Replaces the height instead of adding to it, so whatever z a frame carries is dropped and the
// track lies level.
Vec3 Flat(Vec3 p, float z) { return {p.x, p.y, z}; }

float Rad(double degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }

// Places a sleeper at fraction q (0 to 1) between two frames. Blending the tangents as well as the
// positions lets sleepers in a curve turn gradually instead of in steps per segment.
void AddSleeper(Mesh& mesh, const CentreFrame& a, const CentreFrame& b, float q) {
    const Vec3 e = a.position + q * (b.position - a.position);
    Vec3 d = a.tangent + q * (b.tangent - a.tangent);
    d.z = 0;
    // Opposite tangents can cancel out in the blend, and dividing by this length would then fail.
    const float len = Length(d);
    // A sleeper of no direction lies flat: its long sides face down and up.
    Vec3 backNormal{0, 0, -1};
    Vec3 frontNormal{0, 0, 1};
    if (len > 1e-7f) {
        d = (1.0f / len) * d;
        backNormal = -d;
        frontNormal = d;
    } else {
        // A zero direction makes n zero too, so all four corners fall on e and the faces have no
        // area.
        d = {};
    }
    // This is d turned a quarter to the left. For e = (10, 0) and d = (1, 0), n is (0, 1) and the
    // corners span x from 8.25 to 11.75 and y from -13 to 13.
    const Vec3 n{-d.y, d.x, 0};
    const Vec3 A = Flat(e - kSleeperHalfLength * n - kSleeperHalfWidth * d, kSleeperTop);
    const Vec3 B = Flat(e + kSleeperHalfLength * n - kSleeperHalfWidth * d, kSleeperTop);
    const Vec3 C = Flat(e + kSleeperHalfLength * n + kSleeperHalfWidth * d, kSleeperTop);
    const Vec3 D = Flat(e - kSleeperHalfLength * n + kSleeperHalfWidth * d, kSleeperTop);
    mesh.AddQuadFace(A, B, C, D, kUp, kSleeperTopColour);
    // The two long sides, lit from outside the sleeper.
    mesh.AddQuadFace(Flat(A, kRoadbedTop), Flat(B, kRoadbedTop), B, A, backNormal, kSleeperSideColour);
    mesh.AddQuadFace(Flat(C, kRoadbedTop), Flat(D, kRoadbedTop), D, C, frontNormal, kSleeperSideColour);
}

// M is -1 for the right rail and 1 for the left one. It mirrors the offsets and the side normals,
// so one routine serves both rails.
void AddRail(Mesh& mesh, const CentreFrame& a, const CentreFrame& b, float M) {
    const float N = kRailOffset * M;
    const auto at = [](const CentreFrame& f, float offset, float z) { return Flat(f.position + offset * f.side, z); };
    mesh.AddQuadFace(at(a, N - kRailHalf, kRailTop), at(a, N + kRailHalf, kRailTop), at(b, N + kRailHalf, kRailTop),
                     at(b, N - kRailHalf, kRailTop), kUp, kRailTopColour);
    // The face toward the centre line: 7.65 for M = 1 and -7.65 for M = -1. Its normal therefore
    // points against the rail's own side.
    const float e1 = N - kRailHalf * M;
    mesh.AddQuadFace(at(a, e1, kRailTop), at(a, e1, kSleeperTop), at(b, e1, kSleeperTop), at(b, e1, kRailTop),
                     NormalisedOr(-M * a.side, kUp), kRailSideColour);
    // The outer face, at 8.85 or -8.85, starts at sleeper height like the inner one, since the
    // rail rests on the sleepers.
    const float e2 = N + kRailHalf * M;
    mesh.AddQuadFace(at(a, e2, kSleeperTop), at(a, e2, kRailTop), at(b, e2, kRailTop), at(b, e2, kSleeperTop),
                     NormalisedOr(M * a.side, kUp), kRailSideColour);
}

void AddStraight(std::vector<std::vector<CentreFrame>>& lines, double x0, double y0, double x1, double y1) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    lines.push_back(StraightFrames(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                                   static_cast<float>(y1), StraightSegments(length)));
}

// Only the sign of signValue counts, so callers can pass a connector's y directly to pick the bend
// direction.
void AddCurve(std::vector<std::vector<CentreFrame>>& lines, double R, double A, double signValue, double x0) {
    lines.push_back(CurveFrames(static_cast<float>(R), static_cast<float>(A), static_cast<float>(signValue),
                                static_cast<float>(x0), ArcSegments(A)));
}

// A turnout set's diverging leg runs on past its curve to the set's connector:
// the straight that closes that gap, so joined track does not hang in the air.
void ExtendToConnector(std::vector<std::vector<CentreFrame>>& lines, const ConnectorPose& c) {
    // Needs a line already in the list. The frame is copied, not referenced, because AddStraight
    // appends to lines and may move its contents.
    const CentreFrame end = lines.back().back();
    const float dx = static_cast<float>(c.x) - end.position.x;
    const float dy = static_cast<float>(c.y) - end.position.y;
    // Gaps up to 0.5 are left alone, and the dot product must be positive: a connector behind the
    // curve's end would make the track double back.
    if (std::hypot(dx, dy) > 0.5f && dx * end.tangent.x + dy * end.tangent.y > 0)
        AddStraight(lines, end.position.x, end.position.y, c.x, c.y);
}

// A turnout's straight road, then a curve toward each of connectors 2 and 3.
void AddTurnoutLegs(std::vector<std::vector<CentreFrame>>& lines, const CatalogEntry& entry) {
    AddStraight(lines, 0, 0, entry.length, 0);
    const double A = std::fabs(entry.angle);
    // Three connectors give one branch (k = 2), four or more give two (k = 2 and 3), fewer give
    // none. Without a positive radius only the straight road is drawn.
    for (int k = 2; k < std::min(entry.ConnectorCount(), 4) && entry.radius > 0; ++k) {
        const ConnectorPose& c = entry.connectors[static_cast<size_t>(k)];
        AddCurve(lines, entry.radius, A, c.y, 0);
        ExtendToConnector(lines, c);
    }
}

// Compares whole article strings, so a variant with a suffix has to be listed separately.
bool IsArticle(const std::string& article, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* a) { return article == a; });
}

void AddBridgeOfStraight(Mesh& mesh, const CatalogEntry& entry) {
    const float L = static_cast<float>(entry.length);
    if (IsArticle(entry.article, {"74620", "7262", "7262M", "74620T", "89759"})) {
        BuildTrussBridgeModel(mesh, L);
    } else if (IsArticle(entry.article, {"74623", "74613", "74618", "74618T", "7569", "7267", "7268", "7268M",
                                         "7267M", "74623T", "74613T", "8976"})) {
        BuildBridgeDeckModel(mesh, entry);
    } else {
        // An article in neither list gets the arch bridge, so a new straight bridge that needs
        // another model must be added above.
        BuildArchBridgeModel(mesh, L);
    }
}

// The radius is used as the pit's radius but the length as the overall diameter, which is why the
// length is halved below.
void AddTurntable(Mesh& mesh, const CatalogEntry& entry) {
    const float r = static_cast<float>(entry.radius);
    const float D = static_cast<float>(entry.length);
    constexpr int kSteps = 48;
    const Rgb floor{0.24f, 0.24f, 0.28f};
    // Taken before the first vertex is added, so the fan's indices stay right even if the mesh
    // already holds other geometry.
    const uint32_t centre = mesh.VertexCount();
    mesh.AddVertex({0, 0, 0.1f}, kUp, floor);
    for (int i = 0; i < kSteps; ++i) {
        const float t = static_cast<float>(i) * 2 * kPi / kSteps;
        mesh.AddVertex({r * std::cos(t), r * std::sin(t), 0.1f}, kUp, floor);
    }
    // The remainder closes the circle: the last triangle, j = 47, joins rim vertex 47 back to rim
    // vertex 0.
    for (uint32_t j = 0; j < kSteps; ++j)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + j, centre + 1 + (j + 1) % kSteps});

    const Rgb wall{0.5f, 0.5f, 0.55f};
    // The rim reaches halfway from the pit wall to the outer edge: radius 140 and length 320 give
    // 140 + (160 - 140) / 2 = 150.
    const float o = r + (D / 2 - r) / 2;
    for (int k = 0; k < kSteps; ++k) {
        const float t0 = static_cast<float>(k) * 2 * kPi / kSteps;
        const float t1 = static_cast<float>(k + 1) * 2 * kPi / kSteps;
        const float c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
        // The pit wall is seen from inside, so its normal points to the centre.
        mesh.AddQuadFace({r * c0, r * s0, 0}, {r * c1, r * s1, 0}, {r * c1, r * s1, 8}, {r * c0, r * s0, 8},
                         {-c0, -s0, 0}, wall);
        mesh.AddQuadFace({r * c0, r * s0, 8}, {r * c1, r * s1, 8}, {o * c1, o * s1, 8}, {o * c0, o * s0, 8}, kUp,
                         wall);
    }

    // The bridge ends 2 short of the pit wall on both sides, and its underside at 8.5 clears the
    // rim at 8.
    const float d = r - 2;
    const QuadAdder quad(mesh, {0.45f, 0.42f, 0.4f});
    quad({-d, -18, 8.5f}, {d, -18, 8.5f}, {d, 18, 8.5f}, {-d, 18, 8.5f}, {0, 0, -1});
    quad({-d, -18, 12.5f}, {-d, 18, 12.5f}, {d, 18, 12.5f}, {d, -18, 12.5f}, {0, 0, 1});
    quad({-d, -18, 8.5f}, {-d, -18, 12.5f}, {d, -18, 12.5f}, {d, -18, 8.5f}, {0, -1, 0});
    quad({d, 18, 8.5f}, {d, 18, 12.5f}, {-d, 18, 12.5f}, {-d, 18, 8.5f}, {0, 1, 0});
    quad({d, -18, 8.5f}, {d, -18, 12.5f}, {d, 18, 12.5f}, {d, 18, 8.5f}, {1, 0, 0});
    quad({-d, 18, 8.5f}, {-d, 18, 12.5f}, {-d, -18, 12.5f}, {-d, -18, 8.5f}, {-1, 0, 0});
}

}  // namespace

// The side vector is the horizontal tangent turned left: heading (1, 0, 0) gives side (0, 1, 0).
// Positive offsets across the track therefore lie to the left throughout the sweep.
CentreFrame MakeCentreFrame(Vec3 point, Vec3 direction) {
    CentreFrame f;
    f.position = point;
    f.tangent = NormalisedOr(direction, kUp);
    f.side = NormalisedOr({-f.tangent.y, f.tangent.x, 0}, kUp);
    return f;
}

// Returns n + 1 frames, both ends included, with n raised to at least 1.
std::vector<CentreFrame> StraightFrames(float x0, float y0, float x1, float y1, int n) {
    n = std::max(n, 1);
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float len = std::hypot(dx, dy);
    // Coinciding end points have no direction, so +x is used instead of dividing by zero.
    const Vec3 dir = len <= 1e-6f ? Vec3{1, 0, 0} : Vec3{dx / len, dy / len, 0};
    std::vector<CentreFrame> frames;
    frames.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        frames.push_back(MakeCentreFrame({x0 + t * dx, y0 + t * dy, 0}, dir));
    }
    return frames;
}

// Angles are in radians, and a positive sweep runs anticlockwise. Each tangent comes from the
// points before and after it, which on evenly spaced circle points gives the true tangent
// direction.
std::vector<CentreFrame> ArcFrames(float cx, float cy, float r, float start, float sweep, int n) {
    n = std::max(n, 2);
    const auto point = [&](float theta) { return Vec3{cx + r * std::cos(theta), cy + r * std::sin(theta), 0}; };
    const float fn = static_cast<float>(n);
    std::vector<Vec3> p;
    p.reserve(static_cast<size_t>(n) + 3);
    // One extra point before the start and one past the end give the two end frames neighbours as
    // well, so the ends are not skewed where the next piece joins.
    p.push_back(point(start - sweep / fn));
    for (int i = 0; i <= n; ++i) p.push_back(point(start + static_cast<float>(i) / fn * sweep));
    p.push_back(point(start + sweep + sweep / fn));
    std::vector<CentreFrame> frames;
    frames.reserve(static_cast<size_t>(n) + 1);
    // Indices 1 to n + 1 are the real points; p[0] and p[n + 2] serve only as neighbours.
    for (int i = 1; i <= n + 1; ++i) frames.push_back(MakeCentreFrame(p[i], 0.5f * (p[i + 1] - p[i - 1])));
    return frames;
}

// The curve leaves (x0, 0) along +x, with its centre straight to the left or right. Radius 360, 30
// degrees and a positive sign put the centre at (x0, 360), start at -90 degrees and end near (x0 +
// 180, 48.2). A sign value of 0 counts as left.
std::vector<CentreFrame> CurveFrames(float radius, float sweepDegrees, float signValue, float x0, int n) {
    const float sigma = signValue >= 0 ? 1.0f : -1.0f;
    return ArcFrames(x0, sigma * radius, radius, -sigma * kPi / 2, sigma * sweepDegrees * kPi / 180.0f, n);
}

// About one segment per 20 of length, rounded down but never below 2: 172.5 gives 8, 30 gives 2.
int StraightSegments(double length) { return std::max(2, static_cast<int>(length / 20.0)); }
// One segment per 2.5 degrees with a floor of 8: 30 degrees give 12, 15 give 8. The absolute value
// matters because flex sections pass negative angles.
int ArcSegments(double sweepDegrees) { return std::max(8, static_cast<int>(std::fabs(sweepDegrees) / 2.5)); }

void Mesh::AddTrackAlongFrames(const std::vector<CentreFrame>& frames) {
    if (frames.size() < 2) return;
    // Distances along the line are sums of the straight chords between frames, which is also the
    // path the sleepers are placed on.
    std::vector<float> cumulative(frames.size(), 0.0f);
    for (size_t i = 1; i < frames.size(); ++i)
        cumulative[i] = cumulative[i - 1] + Length(frames[i].position - frames[i - 1].position);
    // The sleeper position runs on across segments instead of restarting in each, so the pitch
    // does not depend on how finely the line is divided.
    float u = kFirstSleeper;
    for (size_t k = 0; k + 1 < frames.size(); ++k) {
        const CentreFrame& a = frames[k];
        const CentreFrame& b = frames[k + 1];
        const auto edge = [](const CentreFrame& f, float offset, float z) {
            return Flat(f.position + offset * f.side, z);
        };
        AddQuadFace(edge(a, -kRoadbedHalf, kRoadbedTop), edge(a, kRoadbedHalf, kRoadbedTop),
                    edge(b, kRoadbedHalf, kRoadbedTop), edge(b, -kRoadbedHalf, kRoadbedTop), kUp, kRoadbedTopColour);
        AddQuadFace(edge(a, -kRoadbedHalf, 0), edge(a, -kRoadbedHalf, kRoadbedTop), edge(b, -kRoadbedHalf, kRoadbedTop),
                    edge(b, -kRoadbedHalf, 0), NormalisedOr(-a.side, kUp), kRoadbedSideColour);
        AddQuadFace(edge(a, kRoadbedHalf, kRoadbedTop), edge(a, kRoadbedHalf, 0), edge(b, kRoadbedHalf, 0),
                    edge(b, kRoadbedHalf, kRoadbedTop), NormalisedOr(a.side, kUp), kRoadbedSideColour);
        const float segment = cumulative[k + 1] - cumulative[k];
        // A segment may hold several sleepers or none. A line of 20 in two segments gets one at
        // 6.5 (q = 0.65 of the first) and one at 19.5 (q = 0.95 of the second). The small
        // tolerance keeps a sleeper that falls on a frame, despite rounding.
        while (u <= cumulative[k + 1] + 0.001f) {
            // A segment of almost no length uses its start rather than dividing by zero; the clamp
            // absorbs the loop's tolerance.
            const float q = segment > 0.001f ? std::clamp((u - cumulative[k]) / segment, 0.0f, 1.0f) : 0.0f;
            AddSleeper(*this, a, b, q);
            u += kSleeperPitch;
        }
        AddRail(*this, a, b, -1.0f);
        AddRail(*this, a, b, 1.0f);
    }
}

// Returns one line per road through the piece. Roads that share a stretch simply overlap there,
// since each line is later swept on its own.
std::vector<std::vector<CentreFrame>> PieceCentreLines(const CatalogEntry& entry) {
    std::vector<std::vector<CentreFrame>> lines;
    const double L = entry.length;
    const double R = entry.radius;
    const double A = std::fabs(entry.angle);
    const int count = entry.ConnectorCount();
    // The index is not checked here, so every use must sit behind a test of count.
    const auto conn = [&](int k) { return entry.connectors[static_cast<size_t>(k)]; };
    switch (entry.kind) {
        case kStraight:
        case kUncoupler:
            AddStraight(lines, 0, 0, L, 0);
            break;
        case kCurve:
            // Without a second connector the bend direction is unknown, and without a radius there
            // is no arc, so the list stays empty.
            if (count >= 2 && R > 0) AddCurve(lines, R, A, conn(1).y, 0);
            break;
        case kLeftTurnout:
        case kRightTurnout:
            AddTurnoutLegs(lines, entry);
            break;
        case kCurvedTurnout:
            // A three-way turnout filed under this kind (connector 1 straight
            // ahead, its branches at 2 and 3): drawn as the curved legs it
            // would lose its straight road and one branch.
            if (count >= 4) {
                AddTurnoutLegs(lines, entry);
                break;
            }
            if (count >= 2) AddCurve(lines, R, A, conn(1).y, 0);
            if (count >= 3) {
                // The second curve begins later than the first. Its start is the connector's x
                // less the curve's own reach: radius 360 and 30 degrees reach 180, so a connector
                // at x 257 gives a lead of 77. The floor of 0 keeps the lead from running
                // backward.
                const double lead = std::max(0.0, conn(2).x - R * std::sin(A * std::numbers::pi / 180.0));
                AddStraight(lines, 0, 0, lead, 0);
                AddCurve(lines, R, A, conn(2).y, lead);
            }
            break;
        case kDoubleSlip:
            // A slip without a radius cannot have curved roads and falls back to a plain straight.
            if (R <= 0) {
                AddStraight(lines, 0, 0, std::max(10.0, L), 0);
                break;
            }
            AddStraight(lines, 0, 0, L, 0);
            if (count >= 4) {
                AddStraight(lines, conn(2).x, conn(2).y, conn(3).x, conn(3).y);
                AddCurve(lines, R, A, 1, 0);
                // The second slip road is traced toward the far end. With an angle of 30 it runs
                // from 120 down to 90 degrees around (L, -R), so it arrives at (L, 0) heading
                // along +x.
                lines.push_back(ArcFrames(static_cast<float>(L), static_cast<float>(-R), static_cast<float>(R),
                                          Rad(entry.angle) + std::numbers::pi_v<float> / 2, -Rad(A), ArcSegments(A)));
            }
            break;
        // No centre line here: BuildPieceMesh adds the turntable's own model, and BuildBumperMesh
        // makes the bumper's track itself.
        case kBumper:
        case kTurntable:
            break;
        case kCrossing:
            AddStraight(lines, 0, 0, L, 0);
            if (count >= 4) AddStraight(lines, conn(2).x, conn(2).y, conn(3).x, conn(3).y);
            break;
        case kCurvedTurnoutSpacing:
            AddStraight(lines, 0, 0, L, 0);
            if (count >= 2 && R > 0) AddCurve(lines, R, A, conn(1).y, 0);
            // The second curve starts at the far end of the straight, x = L, whereas the first
            // starts at the origin.
            if (count >= 3 && R > 0) AddCurve(lines, R, A, conn(2).y, L);
            break;
        default:
            // The minimum of 10 keeps a piece of unknown kind visible even when its length is
            // zero.
            AddStraight(lines, 0, 0, std::max(10.0, L), 0);
            break;
    }
    return lines;
}

Mesh BuildPieceMesh(const CatalogEntry& entry) {
    Mesh mesh;
    for (const auto& line : PieceCentreLines(entry)) mesh.AddTrackAlongFrames(line);
    if (entry.kind == kTurntable) AddTurntable(mesh, entry);
    // Bridge parts go into the same mesh as the track. Kinds other than straights, uncouplers and
    // curves get none, even with the bridge flag set.
    if (entry.bridge) {
        if (entry.kind == kStraight || entry.kind == kUncoupler) {
            AddBridgeOfStraight(mesh, entry);
        } else if (entry.kind == kCurve) {
            BuildBridgeDeckModel(mesh, entry);
        }
    }
    return mesh;
}

Mesh BuildBumperMesh(const CatalogEntry& entry) {
    Mesh mesh;
    const float L = static_cast<float>(entry.length);
    mesh.AddTrackAlongFrames(StraightFrames(0, 0, L, 0, 2));
    // Nearly every size below is a multiple of b, so one number scales the whole buffer stop.
    // Across the track, b is also the middle: the posts at -0.05b and 1.94b, both 0.11b wide,
    // mirror each other about it.
    const float b = entry.system == kMarklinZ ? 6.0f : 18.7f;
    // The stop stands three quarters along the piece, and the parts in front of it are placed
    // backward from there.
    const float m = 0.75f * L;
    const float l = m - 0.07f * b;
    const float W = L;
    const float D = 2 * b;
    const Rgb dark{0.12f, 0.12f, 0.12f};
    const Rgb darker{0.07f, 0.07f, 0.07f};
    AddBox(mesh, l, -0.05f * b, 0.31f * b, 0.14f * b, 2.1f * b, 0.38f * b, {0.92f, 0.92f, 0.92f},
           {0.72f, 0.72f, 0.72f}, W, D);
    AddBox(mesh, l - 0.2f * b, 0.75f * b, 0.3f * b, 0.2f * b, 0.5f * b, 0.4f * b, {0.82f, 0.08f, 0.08f},
           {0.62f, 0.06f, 0.06f}, W, D);
    for (float F : {0.48f * b, 1.36f * b}) {
        AddBox(mesh, l - 0.55f * b, F, 0.42f * b, 0.55f * b, 0.16f * b, 0.16f * b, {0.5f, 0.5f, 0.5f}, dark, W, D);
        AddBox(mesh, l - 0.75f * b, F - 0.064f * b, 0.356f * b, 0.28f * b, 0.28f * b, 0.28f * b, dark, darker, W, D);
    }
    AddBox(mesh, m - 0.55f * b, -0.05f * b, 0, 0.45f * b, 0.11f * b, 0.44f * b, dark, darker, W, D);
    AddBox(mesh, m - 0.55f * b, 1.94f * b, 0, 0.45f * b, 0.11f * b, 0.44f * b, dark, darker, W, D);
    AddBox(mesh, m - 0.45f * b, 0.06f * b, 0.2f * b, 0.18f * b, 1.88f * b, 0.11f * b, dark, darker, W, D);
    const float fillStart = m + 0.07f * b;
    // The filling takes what is left behind the stop: length 70 with b 18.7 starts it at about
    // 53.8 and leaves 16.2. On a short piece the rest can be tiny or negative, and no box is
    // added.
    if (L - fillStart > 1)
        AddBox(mesh, fillStart, 0.15f * b, 0, L - fillStart, 1.7f * b, 0.4f * b, {0.38f, 0.28f, 0.18f},
               {0.28f, 0.2f, 0.12f}, W, D);
    return mesh;
}

Mesh BuildFlexMesh(const Piece& piece) {
    Mesh mesh;
    // The running end of the track: position and heading in radians. Every section starts where
    // the previous one stopped, so the order of sections matters.
    double x = 0.0, y = 0.0, h = 0.0;
    for (const FlexSection& s : piece.flex) {
        if (!s.arc) {
            const double ex = x + s.len * std::cos(h);
            const double ey = y + s.len * std::sin(h);
            mesh.AddTrackAlongFrames(StraightFrames(static_cast<float>(x), static_cast<float>(y),
                                                    static_cast<float>(ex), static_cast<float>(ey),
                                                    StraightSegments(s.len)));
            x = ex;
            y = ey;
            // A straight leaves the heading unchanged.
            continue;
        }
        const double sigma = s.ang < 0 ? -1.0 : 1.0;
        // The centre lies one radius to the left of the heading for a positive angle, to the right
        // for a negative one. From the origin with heading 0, radius 100 and 90 degrees, it is (0,
        // 100); alpha is then -90 degrees and the section ends at (100, 100) heading along +y.
        const double cx = x + sigma * s.r * -std::sin(h);
        const double cy = y + sigma * s.r * std::cos(h);
        const double alpha = std::atan2(y - cy, x - cx);
        const double w = s.ang * std::numbers::pi / 180.0;
        mesh.AddTrackAlongFrames(ArcFrames(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(s.r),
                                           static_cast<float>(alpha), static_cast<float>(w), ArcSegments(s.ang)));
        // The end is computed from the centre before h changes; both must be updated or the next
        // section would start with a gap or a kink.
        x = cx + s.r * std::cos(alpha + w);
        y = cy + s.r * std::sin(alpha + w);
        h += w;
    }
    return mesh;
}

void AddSideBoxPlates(Mesh& mesh, const CatalogEntry& entry) {
    AddSideBoxOutlinePlates(mesh, BuildSideBoxes(entry, kRoadbedHalf));
}

void AddSideBoxOutlinePlates(Mesh& mesh, const std::vector<std::vector<Point2d>>& outlines) {
    const Rgb plate{0.55f, 0.55f, 0.6f};
    const Rgb wall{0.45f, 0.45f, 0.5f};
    for (const auto& outline : outlines) {
        const size_t n = outline.size();
        // The top is built by pairing points from both halves of the outline, which needs an even
        // count of at least four.
        if (n < 4 || n % 2 != 0) continue;
        const auto at = [&](size_t i, float z) {
            return Vec3{static_cast<float>(outline[i].x), static_cast<float>(outline[i].y), z};
        };
        // The first half of the outline runs along one edge and the second half comes back along
        // the other, so point i faces point n - 1 - i. Six points give the quads 0, 1, 4, 5 and 1,
        // 2, 3, 4.
        for (size_t i = 0; i + 2 <= n / 2; ++i) mesh.AddQuadFace(at(i, 7), at(i + 1, 7), at(n - i - 2, 7), at(n - i - 1, 7), kUp, plate);
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const Vec3 d = at(j, 0) - at(i, 0);
            const float len = Length(d);
            // Repeated points have no wall between them, and the normal below would divide by
            // zero.
            if (len < 0.01f) continue;
            // The normal points to the right of the direction of travel, which is outward for an
            // outline that runs anticlockwise.
            mesh.AddQuadFace(at(i, 0), at(j, 0), at(j, 7), at(i, 7), {d.y / len, -d.x / len, 0}, wall);
        }
    }
}

// Adds a square post 7 wide, centred on (x, y) and turned by the angle in radians. A post less
// than 2 high is left out.
void AddHelixPost(Mesh& mesh, float x, float y, float bottom, float top, float angle) {
    if (top - bottom < 2) return;
    const float local[4][2] = {{3.5f, 3.5f}, {3.5f, -3.5f}, {-3.5f, -3.5f}, {-3.5f, 3.5f}};
    const float c = std::cos(angle), s = std::sin(angle);
    const auto turn = [&](float px, float py) { return Vec3{px * c - py * s, px * s + py * c, 0}; };
    Vec3 corner[4];
    for (int i = 0; i < 4; ++i) corner[i] = Vec3{x, y, 0} + turn(local[i][0], local[i][1]);
    const Rgb light{0.55f, 0.42f, 0.3f};
    const Rgb dark{0.45f, 0.34f, 0.24f};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // The midpoint of a side, seen from the post's centre, points straight out through that
        // side. Side 0 has its midpoint at (3.5, 0), giving (1, 0), which is then turned with the
        // post.
        const float mx = (local[i][0] + local[j][0]) / 2, my = (local[i][1] + local[j][1]) / 2;
        const float len = std::hypot(mx, my);
        const float div = len < 0.001f ? 1.0f : len;
        mesh.AddQuadFace(Flat(corner[i], bottom), Flat(corner[j], bottom), Flat(corner[j], top), Flat(corner[i], top),
                         turn(mx / div, my / div), i % 2 == 0 ? light : dark);
    }
    mesh.AddQuadFace(Flat(corner[0], top), Flat(corner[1], top), Flat(corner[2], top), Flat(corner[3], top), kUp, light);
}
