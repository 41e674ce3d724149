// Placed-piece geometry: angles, poses, connector world poses and
// the walk along a flex track's path.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>

#include "model/LayoutRecords.h"
#include "model/PieceGeometry.h"
#include "model/Pose.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// The rotation of a heading, computed once and applied to many points so that
// LocalToWorld and the connector poses give bit-identical results.
struct Rotation {
    double c;
    double s;
    explicit Rotation(double headingDeg) : c(std::cos(Radians(headingDeg))), s(std::sin(Radians(headingDeg))) {}
    Point2d Apply(const Pose& pose, double u, double v) const {
        return Point2d{pose.x + (u * c - v * s), pose.y + (u * s + v * c)};
    }
};

// One step of the flex walk. The arc's centre lies a quarter turn from the
// direction of travel toward the sweep; phi is the start angle seen from it.
struct ArcFrame {
    double cx;
    double cy;
    double phi;
};

ArcFrame ArcFrameAt(const Point2d& p, double h, const FlexSection& s) {
    const double side = s.ang < 0.0 ? -1.0 : 1.0;
    const double hr = Radians(h);
    ArcFrame f;
    f.cx = p.x - std::sin(hr) * s.r * side;
    f.cy = p.y + std::cos(hr) * s.r * side;
    f.phi = std::atan2(p.y - f.cy, p.x - f.cx);
    return f;
}

Point2d ArcPoint(const ArcFrame& f, const FlexSection& s, double t) {
    const double a = f.phi + t * s.ang * kPi / 180.0;
    return Point2d{f.cx + s.r * std::cos(a), f.cy + s.r * std::sin(a)};
}

Point2d StraightPoint(const Point2d& p, double h, const FlexSection& s, double t) {
    const double hr = Radians(h);
    return Point2d{p.x + t * s.len * std::cos(hr), p.y + t * s.len * std::sin(hr)};
}

// Advances p and h over one section as the flex walk does.
void WalkSection(Point2d& p, double& h, const FlexSection& s) {
    if (s.arc) {
        p = ArcPoint(ArcFrameAt(p, h, s), s, 1.0);
        h += s.ang;
    } else {
        p = StraightPoint(p, h, s, 1.0);
    }
}

// Points an arc section adds to SampleFlexPath: max(1, ceil(len / step)),
// bounded by the cap, the arc's share of kMaxFlexSamplesPerPiece. A step that is not a positive number
// (0, negative, NaN) asks for the finest sampling and so gets the cap; a NaN or
// non-positive length gets one point.
int ArcSampleCount(double len, double step, int cap) {
    if (!(step > 0.0)) return cap;
    const double q = len / step;
    if (!(q > 1.0)) return 1;
    if (q >= static_cast<double>(cap)) return cap;
    return static_cast<int>(std::ceil(q));
}

}  // namespace

double NormalizeAngle(double a) {
    if (a >= 0.0 && a < 360.0) return a;
    // Infinity and NaN have no direction; stepping by whole turns would never end
    // on infinity, so both give NaN at once.
    if (!std::isfinite(a)) return std::numeric_limits<double>::quiet_NaN();
    // fmod is exact, like every whole-turn step of a stepping loop but the last
    // addition of 360 to a negative remainder, which both round the same way.
    double r = std::fmod(a, 360.0);
    if (r < 0.0) r += 360.0;
    if (r >= 360.0) r -= 360.0;  // a tiny negative remainder rounded up to 360
    if (r == 0.0) r = 0.0;       // no negative zero from fmod(-720, 360)
    return r;
}

Point2d Pose::LocalToWorld(const Point2d& p) const { return Rotation(heading).Apply(*this, p.x, p.y); }

Point2d TurnedAbout(const Point2d& p, const Point2d& centre, double degrees) {
    const double c = std::cos(degrees * (kPi / 180.0));
    const double s = std::sin(degrees * (kPi / 180.0));
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return Point2d{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

bool Piece::IsGraded() const { return std::fabs(grade) > 0.001; }

bool Piece::IsFlex() const {
    return !flex.empty() || article == "2205" || article == "8594" || article == "85941";
}

Joint Piece::JointAt(int n) const {
    if (n < 0 || static_cast<size_t>(n) >= joints.size()) return Joint{};
    return joints[static_cast<size_t>(n)];
}

void Piece::EnsureJointCount(int count) {
    if (count > 0 && joints.size() < static_cast<size_t>(count)) joints.resize(static_cast<size_t>(count));
}

Point2d Piece::FlexPathEnd(double* sweep) const {
    Point2d p;
    double h = 0.0;
    for (const FlexSection& s : flex) WalkSection(p, h, s);
    if (sweep) *sweep = h;
    return p;
}

std::vector<Point2d> Piece::SampleFlexPath(double step) const {
    std::vector<Point2d> out;
    out.push_back(Point2d{0.0, 0.0});
    Point2d p;
    double h = 0.0;
    const auto arcs = std::count_if(flex.begin(), flex.end(), [](const FlexSection& s) { return s.arc; });
    const int cap = arcs == 0 ? 1 : std::max(1, static_cast<int>(kMaxFlexSamplesPerPiece / arcs));
    for (const FlexSection& s : flex) {
        if (s.arc) {
            const ArcFrame f = ArcFrameAt(p, h, s);
            const int k = ArcSampleCount(s.len, step, cap);
            for (int i = 1; i <= k; ++i) out.push_back(ArcPoint(f, s, static_cast<double>(i) / k));
        } else {
            out.push_back(StraightPoint(p, h, s, 1.0));
        }
        WalkSection(p, h, s);
    }
    return out;
}

double Piece::FlexLength() const {
    double total = 0.0;
    for (const FlexSection& s : flex) total += s.len;
    return total;
}

namespace {

ConnectorPose WorldPose(const Piece& piece, const CatalogEntry& entry, int n, const Rotation& rot, const Pose& pose) {
    if (n < 0 || n >= entry.ConnectorCount()) return ConnectorPose{};
    ConnectorPose out;
    if (!piece.flex.empty() && n == 1) {
        double sweep = 0.0;
        const Point2d e = piece.FlexPathEnd(&sweep);
        const Point2d w = rot.Apply(pose, e.x, e.y);
        out.x = w.x;
        out.y = w.y;
        out.heading = NormalizeAngle(piece.heading + sweep);
    } else {
        const ConnectorPose& c = entry.connectors[static_cast<size_t>(n)];
        const Point2d w = rot.Apply(pose, c.x, c.y);
        out.x = w.x;
        out.y = w.y;
        out.heading = NormalizeAngle(piece.heading + c.heading);
    }
    // A joint list shorter than the connector list leaves the rest open.
    out.free = piece.JointAt(n).target == -1;
    out.index = n;
    return out;
}

}  // namespace

ConnectorPose Piece::ConnectorWorldPose(const CatalogEntry& entry, int n) const {
    return WorldPose(*this, entry, n, Rotation(heading), GetPose());
}

void ConnectorWorldPosesInto(const Piece& piece, const CatalogEntry& entry, std::vector<ConnectorPose>& out) {
    out.clear();
    const int count = entry.ConnectorCount();
    if (count == 0) return;
    const Rotation rot(piece.heading);
    const Pose pose = piece.GetPose();
    for (int n = 0; n < count; ++n) out.push_back(WorldPose(piece, entry, n, rot, pose));
}

std::vector<ConnectorPose> ConnectorWorldPoses(const Piece& piece, const CatalogEntry& entry) {
    std::vector<ConnectorPose> out;
    out.reserve(entry.connectors.size());
    ConnectorWorldPosesInto(piece, entry, out);
    return out;
}

void Piece::OutlinePolylines(const CatalogEntry& entry, std::vector<std::vector<Point2d>>& out) const {
    const Pose pose = GetPose();
    if (!flex.empty()) {
        std::vector<Point2d> line = SampleFlexPath(12.0);
        for (Point2d& p : line) p = pose.LocalToWorld(p);
        out.push_back(std::move(line));
        return;
    }
    const double r = entry.radius;
    const double a = entry.angle;
    if (r > 0.0 && a != 0.0) {
        const int n = std::max(6, static_cast<int>(std::fabs(a) / 5.0));
        const double start = a >= 0.0 ? -90.0 : 90.0;
        const double side = a >= 0.0 ? 1.0 : -1.0;
        std::vector<Point2d> line;
        line.reserve(static_cast<size_t>(n) + 1);
        for (int i = 0; i <= n; ++i) {
            const double t = (static_cast<double>(i) / n * a + start) * std::numbers::pi / 180.0;
            line.push_back(pose.LocalToWorld(Point2d{r * std::cos(t), r * std::sin(t) + side * r}));
        }
        out.push_back(std::move(line));
    } else {
        out.push_back({Point2d{x, y}, pose.LocalToWorld(Point2d{entry.length, 0.0})});
    }
    if (entry.connectors.size() >= 3) {
        const ConnectorPose leg = ConnectorWorldPose(entry, 2);
        out.push_back({Point2d{x, y}, Point2d{leg.x, leg.y}});
    }
}
