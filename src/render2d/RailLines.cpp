/*
 * Draws the two rails of a track piece as thin lines on either side of its centre line.
 * DrawPieceRails picks the route for the piece, and the helpers break it into straights and arcs
 * that end in DrawStraightRails or DrawArcRails. Those two take world coordinates and headings in
 * degrees, so helpers working in the piece's frame convert their points first. Both use the same
 * RailOffset, which lets the rails of adjoining sections meet.
 */
#include "render2d/RailLines.h"

#include <cmath>

#include "model/Pose.h"
#include "render2d/DirectCairo.h"
#include "render2d/PlanColours.h"
#include "render2d/PlanPrimitives.h"
#include "render2d/TrackBands.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }

Point2d Ahead(const Point2d& p, double headingDeg, double distance) {
    const double h = Radians(headingDeg);
    return Point2d{p.x + distance * std::cos(h), p.y + distance * std::sin(h)};
}

// The index is not checked here; callers test the connector count first.
Point2d ConnectorPoint(const Pose& pose, const CatalogEntry& entry, int i) {
    const ConnectorPose& c = entry.connectors[static_cast<size_t>(i)];
    return pose.LocalToWorld({c.x, c.y});
}

// Radius that puts connector 1 of a curved turnout on the inner arc.
double InnerRadius(const CatalogEntry& entry) {
    // An arc from the origin along x reaches x = r * sin(angle), solved here for r: connector 1 at
    // x = 180 with angle 30 gives 360. A sine near zero would blow the quotient up, so the entry's
    // radius is used then.
    const double s = std::sin(Radians(std::abs(entry.angle)));
    return entry.ConnectorCount() >= 2 && s > 0.001 ? entry.connectors[1].x / s : entry.radius;
}

// Walks the sections from the piece's origin, with p and sigma holding the end point and heading
// reached so far in the piece's frame. Each section starts where the last one ended, so their
// order matters.
void FlexRails(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view) {
    const Pose pose = piece.GetPose();
    Point2d p{0.0, 0.0};
    double sigma = 0.0;
    for (const FlexSection& s : piece.flex) {
        if (!s.arc) {
            const Point2d q = Ahead(p, sigma, s.len);
            DrawStraightRails(dc, pose.LocalToWorld(p), pose.LocalToWorld(q), entry, view);
            p = q;
            continue;
        }
        // The arc needs a world heading, so the piece's heading is added to the local one.
        DrawArcRails(dc, pose.LocalToWorld(p), sigma + piece.heading, s.r, s.ang, entry, view);
        const double side = s.ang < 0.0 ? -1.0 : 1.0;
        const double h = Radians(sigma);
        // The centre lies one radius to the side of the bend; turning p about it by the section's
        // angle gives the new end. From (0, 0) with sigma 0, r 100 and ang 90 the centre is (0,
        // 100), phi becomes 0, and the walk goes on from (100, 100) with sigma 90.
        const Point2d c{p.x - side * s.r * std::sin(h), p.y + side * s.r * std::cos(h)};
        const double phi = std::atan2(p.y - c.y, p.x - c.x) + Radians(s.ang);
        p = Point2d{c.x + s.r * std::cos(phi), c.y + s.r * std::sin(phi)};
        sigma += s.ang;
    }
}

void TurnoutRails(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view) {
    const Point2d o{pose.x, pose.y};
    // A right turnout bends toward +y whatever the sign of its catalog angle; a left one uses the
    // angle as it is.
    const double sweep = entry.kind == kRightTurnout ? std::abs(entry.angle) : entry.angle;
    DrawStraightRails(dc, o, Ahead(o, pose.heading, entry.length), entry, view);
    DrawArcRails(dc, o, pose.heading, entry.radius, sweep, entry, view);
    // A turnout set has a straight after the curve: the end of the arc is computed in the piece's
    // frame and joined to connector 2. Radius 400 and angle 30 put that end at 200 along and about
    // 53.6 to the side.
    if (entry.turnoutSet && entry.ConnectorCount() >= 3 && entry.radius > 1.0) {
        const double a = Radians(std::abs(entry.angle));
        const double side = entry.kind == kLeftTurnout ? -1.0 : 1.0;
        const Point2d end = pose.LocalToWorld({entry.radius * std::sin(a), side * entry.radius * (1 - std::cos(a))});
        DrawStraightRails(dc, end, ConnectorPoint(pose, entry, 2), entry, view);
    }
}

void CurvedTurnoutRails(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view) {
    const Point2d o{pose.x, pose.y};
    // The lead is the distance in x between connectors 1 and 2, and the second arc starts that far
    // ahead. With x = 180 and 240 it is 60; with fewer than three connectors it is 0 and both arcs
    // start at the origin.
    const double g =
        entry.ConnectorCount() >= 3 ? std::abs(entry.connectors[2].x - entry.connectors[1].x) : 0.0;
    const Point2d lead = Ahead(o, pose.heading, g);
    DrawArcRails(dc, o, pose.heading, InnerRadius(entry), entry.angle, entry, view);
    DrawArcRails(dc, lead, pose.heading, entry.radius, entry.angle, entry, view);
    if (g > 0.01) DrawStraightRails(dc, o, lead, entry, view);
}

void SpacingTurnoutRails(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view) {
    const Point2d o{pose.x, pose.y};
    DrawArcRails(dc, o, pose.heading, InnerRadius(entry), entry.angle, entry, view);
    // Here the entry's length is the lead before the second arc. Without a length worth drawing,
    // both arcs leave from the origin.
    if (entry.length > 0.01) {
        const Point2d end = Ahead(o, pose.heading, entry.length);
        DrawStraightRails(dc, o, end, entry, view);
        DrawArcRails(dc, end, pose.heading, entry.radius, entry.angle, entry, view);
    } else {
        DrawArcRails(dc, o, pose.heading, entry.radius, entry.angle, entry, view);
    }
}

// Straight rails from connector 0 to 1 and, with four connectors, from 2 to 3.
void ConnectorPairRails(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view) {
    const int count = entry.ConnectorCount();
    if (count >= 2) DrawStraightRails(dc, ConnectorPoint(pose, entry, 0), ConnectorPoint(pose, entry, 1), entry, view);
    if (count >= 4) DrawStraightRails(dc, ConnectorPoint(pose, entry, 2), ConnectorPoint(pose, entry, 3), entry, view);
}

}  // namespace

void DrawStraightRails(wxDC& dc, const Point2d& a, const Point2d& b, const CatalogEntry& entry,
                       const ViewTransform& view) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Guards the division by len below; written as a negation, it also refuses a length that is
    // not a number.
    if (!(len >= 0.001)) return;
    const double f = RailOffset(entry);
    // The normal of a to b, scaled to the rail offset. The factors 1 and -1 in the loop put one
    // rail on each side.
    const double mx = -dy / len * f;
    const double my = dx / len * f;
    DirectCairo cairo(dc);
    if (!cairo) dc.SetPen(SolidPen(RailLine, 1));
    for (const double k : {1.0, -1.0}) {
        const wxPoint p = view.ToPixel({a.x + k * mx, a.y + k * my});
        const wxPoint q = view.ToPixel({b.x + k * mx, b.y + k * my});
        if (cairo)
            cairo.Line(p, q, RailLine.ToWx(), 1);
        else
            dc.DrawLine(p, q);
    }
}

void DrawArcRails(wxDC& dc, const Point2d& start, double heading, double radius, double sweep,
                  const CatalogEntry& entry, const ViewTransform& view) {
    if (!(radius >= 0.001) || !(std::abs(sweep) >= 0.01)) return;
    const double s = sweep >= 0.0 ? 1.0 : -1.0;
    const double h = Radians(heading);
    // The centre lies one radius to the side of the bend: for heading 0 and a positive sweep it is
    // straight toward +y, and phi0 is then -90 degrees. The signed sweep carries phi on from there
    // in the right direction.
    const double cx = start.x - s * radius * std::sin(h);
    const double cy = start.y + s * radius * std::cos(h);
    const double phi0 = std::atan2(start.y - cy, start.x - cx);
    const double a = Radians(sweep);
    const double f = RailOffset(entry);
    DirectCairo cairo(dc);
    if (!cairo) dc.SetPen(SolidPen(RailLine, 1));
    // 24 steps need 25 points; this size, the loop's bound, the divisor and the counts passed on
    // must change together. A sweep of 30 degrees gives steps of 1.25.
    wxPoint points[25];
    for (const double k : {1.0, -1.0}) {
        // The rails share the centre and differ in radius. The factor s keeps a given k on the
        // same side of the direction of travel for both bends.
        const double r = radius + s * k * f;
        for (int j = 0; j <= 24; ++j) {
            const double phi = phi0 + a * j / 24;
            points[j] = view.ToPixel({cx + r * std::cos(phi), cy + r * std::sin(phi)});
        }
        // One polyline of the 24 segments: a single stroke instead of 24 is the
        // difference that matters at close zoom, where every arc has rails.
        if (cairo)
            cairo.Lines(points, 25, RailLine.ToWx(), 1);
        else
            dc.DrawLines(25, points);
    }
}

void DrawPieceRails(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view) {
    const Pose pose = piece.GetPose();
    // Tested before the kind, so such an entry gets straight rails between its connector pairs
    // even if its kind has a route of its own below.
    if (entry.frog && entry.ConnectorCount() >= 4) {
        ConnectorPairRails(dc, pose, entry, view);
        return;
    }
    if (!piece.flex.empty()) {
        FlexRails(dc, piece, entry, view);
        return;
    }
    const Point2d o{pose.x, pose.y};
    switch (entry.kind) {
        case kCurve: DrawArcRails(dc, o, pose.heading, entry.radius, entry.angle, entry, view); break;
        case kLeftTurnout:
        case kRightTurnout: TurnoutRails(dc, pose, entry, view); break;
        case kCurvedTurnout: CurvedTurnoutRails(dc, pose, entry, view); break;
        case kDoubleSlip:
        case kCrossing: ConnectorPairRails(dc, pose, entry, view); break;
        // A turntable gets no rails; without this case it would fall to the default and receive a
        // straight pair along its length.
        case kTurntable: break;
        case kCurvedTurnoutSpacing: SpacingTurnoutRails(dc, pose, entry, view); break;
        default: DrawStraightRails(dc, o, Ahead(o, pose.heading, entry.length), entry, view); break;
    }
}
