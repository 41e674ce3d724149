/*
 * Draws a single track piece, placed or as a ghost, by choosing a body for its kind and laying
 * details over it. DrawTrackPiece works from the bottom up: body, side boxes, rails, then article
 * number and connector dots, so the order of its calls decides what covers what. Bodies come from
 * cached outlines in the piece's frame, except for flex pieces, which are sampled anew, and
 * turntables, which are drawn from circles. Outlines are converted into the shared buffer pixels_,
 * whose contents last only until the next conversion, so each outline must be drawn before another
 * is converted.
 */
#include "render2d/PlanRenderer.h"

#include <algorithm>
#include <cmath>

#include "model/LayoutDocument.h"
#include "render2d/DirectCairo.h"
#include "render2d/PlanPrimitives.h"
#include "render2d/RailLines.h"
#include "render2d/TrackBands.h"
#include "render2d/TrackColours.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// A negative distance gives a point behind the pose, which is how the turntable's bridge finds its
// second end.
Point2d Ahead(const Pose& pose, double distance) {
    const double h = Radians(pose.heading);
    return Point2d{pose.x + distance * std::cos(h), pose.y + distance * std::sin(h)};
}

// +1 when the curve bends toward +y (connector 1 at y >= 0), else -1.
double CurveSide(const CatalogEntry& entry) {
    return entry.ConnectorCount() < 2 || entry.connectors[1].y >= 0.0 ? 1.0 : -1.0;
}

// The axis-parallel blue mark at the middle of a circuit curve, sized by the zoom.
void DrawCircuitCurveMark(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view) {
    // Half the sweep leads to the middle of the arc. Radius 360 and angle 30 give a half of 15
    // degrees and a point about 93.2 along and 12.3 to the side, the side coming from CurveSide
    // and not from the sign of the angle.
    const double half = Radians(std::abs(entry.angle) / 2);
    const double s = CurveSide(entry);
    const wxPoint m =
        view.ToPixel(pose.LocalToWorld({entry.radius * std::sin(half), s * entry.radius * (1 - std::cos(half))}));
    // The half sizes follow the zoom down to a floor of 3 by 2 pixels, so the mark does not
    // vanish: scale 0.5 gives 4 by 2, scale 0.1 would give 0 by 0.
    const int hx = std::max(3, static_cast<int>(8 * view.scale));
    const int hy = std::max(2, static_cast<int>(4 * view.scale));
    dc.SetPen(SolidPen(Rgb{60, 60, 160}, 1));
    dc.SetBrush(SolidBrush(Rgb{100, 120, 220}));
    dc.DrawRectangle(m.x - hx, m.y - hy, 2 * hx, 2 * hy);
}

// The flattened half ellipse over a curved bridge.
void DrawCurveArch(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view) {
    const double s = CurveSide(entry);
    const double r = entry.radius;
    const double half = Radians(std::abs(entry.angle) / 2);
    const wxPoint m = view.ToPixel(pose.LocalToWorld({r * std::sin(half), s * r * (1 - std::cos(half))}));
    // Half the width of the ellipse in whole pixels, 22 percent of the radius. The height is a
    // third of the width, and the two angles below lie 180 degrees apart, which leaves half of the
    // ellipse.
    const int k = static_cast<int>(r * 0.22 * view.scale);
    dc.SetPen(wxPen(wxColour(80, 100, 130, 200), std::max(1, static_cast<int>(1.5 * view.scale)), wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipticArc(m.x - k, m.y - k / 3, 2 * k, 2 * k / 3, std::trunc(s * 90 + pose.heading),
                       std::trunc(s * 90 + pose.heading + 180));
}

// The flattened half ellipse over a straight bridge.
void DrawStraightArch(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view) {
    const wxPoint m = view.ToPixel(Ahead(pose, entry.length / 2));
    // Half the piece's length in pixels, so the ellipse is as wide as the bridge is long: length
    // 188 at scale 0.5 gives k = 47, a box 94 wide and 23 high.
    const int k = static_cast<int>(entry.length * 0.5 * view.scale);
    dc.SetPen(wxPen(wxColour(80, 100, 130, 180), std::max(1, static_cast<int>(1.5 * view.scale)), wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipticArc(m.x - k, m.y - k / 4, 2 * k, k / 2, std::trunc(pose.heading + 180), std::trunc(pose.heading + 360));
}

// Circuit and uncoupler marks and the bumper's end bar of straight-like pieces.
void DrawStraightDetails(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view) {
    const double len = entry.length;
    if (entry.article == "24994") DrawMarkerRect(dc, view, pose.x, pose.y, pose.heading, len / 2, 8, 4, 1);
    if (entry.article == "24997") DrawMarkerRect(dc, view, pose.x, pose.y, pose.heading, len / 2, 16, 4, 1);
    if (entry.kind == kBumper) {
        const double h = Radians(pose.heading);
        const Point2d end = Ahead(pose, len);
        // The heading's normal scaled to 8 mm; the bar reaches that far to both sides of the
        // track's end, 16 mm in total.
        const double nx = -std::sin(h) * 8, ny = std::cos(h) * 8;
        dc.SetPen(SolidPen(Rgb{40, 40, 40}, std::max(4, static_cast<int>(4 * view.scale))));
        dc.DrawLine(view.ToPixel({end.x + nx, end.y + ny}), view.ToPixel({end.x - nx, end.y - ny}));
    }
}

// Arches, marks and end bars on top of a placed piece's body.
void DrawBodyDetails(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view) {
    if (entry.kind == kCurve) {
        if (entry.bridge) DrawCurveArch(dc, pose, entry, view);
        if (entry.article == "24294") DrawCircuitCurveMark(dc, pose, entry, view);
    } else if (entry.kind == kStraight || entry.kind == kBumper || entry.kind == kUncoupler) {
        if (entry.bridge) DrawStraightArch(dc, pose, entry, view);
        DrawStraightDetails(dc, pose, entry, view);
    }
}

int Truncated(double v) { return static_cast<int>(v); }

// A turntable's surround (its outer diameter is the entry's length), its pit
// (the connector ring) and its bridge.
void DrawTurntablePit(wxDC& dc, const Pose& pose, const CatalogEntry& entry, const ViewTransform& view,
                      const wxBrush& surround, const TrackColours& colours, const wxPen& bridge) {
    // Drawn from the outside in, since each filled shape covers the middle of the one before:
    // surround, pit, then the bridge across the pit. The length is a diameter and is halved, while
    // the radius is used as it stands.
    const wxPoint centre = view.ToPixel({pose.x, pose.y});
    dc.SetBrush(surround);
    dc.SetPen(SolidPen(colours.outline, 1));
    dc.DrawCircle(centre, Truncated(view.scale * entry.length / 2));
    dc.SetBrush(SolidBrush(colours.fill));
    dc.DrawCircle(centre, Truncated(view.scale * entry.radius));
    dc.SetPen(bridge);
    dc.DrawLine(view.ToPixel(Ahead(pose, entry.radius)), view.ToPixel(Ahead(pose, -entry.radius)));
}

// A placed turntable: pit, bridge, the tracks leaving from joined connectors and
// a mark at every connector.
void DrawTurntable(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view,
                   const TrackColours& colours, bool selected) {
    const Pose pose = piece.GetPose();
    DrawTurntablePit(dc, pose, entry, view, SolidBrush(Rgb{220, 215, 210}), colours,
                     SolidPen(selected ? SelectionBlue : Rgb{80, 60, 40}, 3));

    const std::vector<ConnectorPose> connectors = ConnectorWorldPoses(piece, entry);
    dc.SetPen(SolidPen(Rgb{100, 80, 60}, 2));
    for (int i = 0; i < entry.ConnectorCount(); ++i) {
        // A negative target marks an open joint, which gets no track across the surround.
        if (piece.JointAt(i).target < 0) continue;
        const ConnectorPose& c = connectors[static_cast<size_t>(i)];
        // The catalog heading is relative to the piece, so the pose's heading is added. The rim
        // point is measured from the turntable's centre, not from the connector, at half the
        // length, which is the surround's edge.
        const double theta = Radians(entry.connectors[static_cast<size_t>(i)].heading + pose.heading);
        const Point2d rim{pose.x + entry.length / 2 * std::cos(theta), pose.y + entry.length / 2 * std::sin(theta)};
        dc.DrawLine(view.ToPixel({c.x, c.y}), view.ToPixel(rim));
    }
    // The marks come after the tracks so that they cover the tracks' inner ends.
    dc.SetBrush(SolidBrush(Rgb{160, 140, 100}));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const int mark = std::max(2, Truncated(3 * view.scale));
    for (const ConnectorPose& c : connectors) dc.DrawCircle(view.ToPixel({c.x, c.y}), mark);
}

}  // namespace

PlanRenderer::PlanRenderer() = default;
PlanRenderer::~PlanRenderer() = default;

Piece StandInPiece(const CatalogEntry& entry, const Pose& pose) {
    Piece piece;
    piece.article = entry.article;
    piece.x = pose.x;
    piece.y = pose.y;
    piece.heading = pose.heading;
    // Keeps the joints parallel to the connectors, so that a connector's number is also a valid
    // index into the joints.
    piece.joints.assign(entry.connectors.size(), Joint{});
    return piece;
}

// Paints the parts in the order the figure lists them, later parts over earlier ones. The figure
// is in the piece's frame, so one cached figure serves any pose and zoom.
void PlanRenderer::DrawFigureBody(wxDC& dc, const PieceFigure& figure, const Pose& pose, const ViewTransform& view,
                                  const TrackColours& colours) {
    DirectCairo cairo(dc);
    for (const FigurePart& part : figure.body) {
        ToPixelsInto(part.points, pose, view, pixels_);
        const Rgb shade = ShadeOf(colours.fill, part.shade);
        switch (part.kind) {
            case FigurePart::Kind::Band: FillPolygon(dc, pixels_, shade, colours.outline, 1); break;
            // The outline takes the fill's own shade and width 0, so no contrasting edge shows
            // where this band meets its neighbours.
            case FigurePart::Kind::SoftBand: FillPolygon(dc, pixels_, shade, shade, 0); break;
            case FigurePart::Kind::Polyline:
                if (cairo) {
                    cairo.Lines(pixels_.data(), pixels_.size(), colours.outline.ToWx(), 1);
                    break;
                }
                // Set again for this part because FillPolygon, when it has no cairo to draw with,
                // leaves its own pen in the context.
                dc.SetPen(SolidPen(colours.outline, 1));
                dc.DrawLines(static_cast<int>(pixels_.size()), pixels_.data());
                break;
            case FigurePart::Kind::Line:
                if (cairo) {
                    // Uses just the first and last point, so a Line part must hold at least one
                    // point.
                    cairo.Line(pixels_.front(), pixels_.back(), colours.outline.ToWx(), 1);
                    break;
                }
                dc.SetPen(SolidPen(colours.outline, 1));
                dc.DrawLine(pixels_.front(), pixels_.back());
                break;
        }
    }
}

// Builds the body as a ribbon: the sampled centre line is shifted by half the track's width to
// both sides and the two edges are joined into one polygon. Fewer than two samples have no
// direction and draw nothing.
void PlanRenderer::DrawFlexBody(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view,
                                const TrackColours& colours) {
    const std::vector<Point2d> samples = piece.SampleFlexPath(12.0);
    const size_t count = samples.size();
    if (count < 2) return;
    const double w = TrackHalfWidth(entry);
    Outline left, right;
    left.reserve(count);
    right.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // The direction at a sample runs from its predecessor to its successor, which smooths the
        // edges at bends. At either end the index is clamped, so the sample itself stands in for
        // the missing neighbour.
        const Point2d& a = samples[i == 0 ? 0 : i - 1];
        const Point2d& b = samples[std::min(i + 1, count - 1)];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        // Coinciding neighbours would mean a division by zero; the piece's own x axis serves as
        // the direction instead.
        if (len < 1e-9) {
            dx = 1.0;
            dy = 0.0;
        } else {
            dx /= len;
            dy /= len;
        }
        // (-dy, dx) is the normal of the direction. For direction (1, 0) and w = 20 the left point
        // lies at y + 20 and the right one at y - 20.
        left.push_back({samples[i].x - w * dy, samples[i].y + w * dx});
        right.push_back({samples[i].x + w * dy, samples[i].y - w * dx});
    }
    // The right edge is appended backwards, so the outline goes up one side and returns down the
    // other; in forward order the polygon would cross itself.
    left.insert(left.end(), right.rbegin(), right.rend());
    ToPixelsInto(left, piece.GetPose(), view, pixels_);
    FillPolygon(dc, pixels_, colours.fill, colours.outline, 1);
}


// Returns the bold font for the number and rebuilds it when the size or the context's font has
// changed. A match with the made font means the context still holds it from the last number; a
// match with the base means the context was given its former font again. The reference is to a
// member, which the next rebuild changes.
const wxFont& PlanRenderer::ArticleFont(const wxFont& current, int pointSize) {
    // Building a font is costly; the context usually still holds the one made last.
    if (articleFont_.IsOk() && articleFont_.GetPointSize() == pointSize &&
        (current == articleFont_ || current == articleFontBase_)) {
        return articleFont_;
    }
    articleFontBase_ = current;
    articleFont_ = current.IsOk() ? current : wxFont(wxFontInfo(pointSize));
    articleFont_.SetPointSize(pointSize);
    articleFont_.SetWeight(wxFONTWEIGHT_BOLD);
    return articleFont_;
}

// Centres the number on the middle of the track: the middle sample of a flex piece, the middle of
// a curve's arc, or half the length ahead for other kinds. Flex is tested first because its shape
// comes from its sections, not from the catalog entry. The context keeps the font, text colour and
// background mode set here.
void PlanRenderer::DrawArticleNumber(wxDC& dc, const Piece& piece, const CatalogEntry& entry,
                                     const ViewTransform& view, bool selected) {
    const Pose pose = piece.GetPose();
    Point2d anchor;
    wxString text = wxString::FromUTF8(entry.article);
    if (!piece.flex.empty()) {
        const std::vector<Point2d> samples = piece.SampleFlexPath(12.0);
        anchor = pose.LocalToWorld(samples[samples.size() / 2]);
        text += wxString::Format("  %.0f mm", piece.FlexLength());
    } else if (entry.kind == kCurve && entry.radius > 0.0) {
        const double a = entry.angle;
        const double s = a >= 0.0 ? 1.0 : -1.0;
        // The arc starts at -90 degrees from its centre when it bends toward +y and at +90
        // otherwise; half the signed sweep is added. Angle 30 with radius 360 gives -75 degrees
        // and the point (93.2, 12.3), angle -30 gives 75 degrees and (93.2, -12.3).
        const double phi = Radians((a >= 0.0 ? -90.0 : 90.0) + a / 2);
        anchor = pose.LocalToWorld({entry.radius * std::cos(phi), entry.radius * std::sin(phi) + s * entry.radius});
    } else {
        anchor = Ahead(pose, entry.length / 2);
    }
    // The font must be in the context before the text is measured. Its size follows the zoom but
    // not below 6 points: scale 0.5 gives 4, raised to 6, and scale 2 gives 18.
    dc.SetFont(ArticleFont(dc.GetFont(), std::max(6, Truncated(9 * view.scale))));
    dc.SetTextForeground(selected ? SelectionBlue.ToWx() : wxColour(50, 50, 50));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize extent = fonts_.TextExtent(dc, text);
    const wxCoord tw = extent.x, th = extent.y;
    const wxPoint p = view.ToPixel(anchor);
    DrawPlainText(dc, text, p.x - tw / 2, p.y - th / 2);
}

void PlanRenderer::DrawTrackPiece(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view,
                                  bool selected, bool showLabels, bool dimmed) {
    const TrackColours colours = PieceTrackColours(*this, piece, entry, selected, dimmed);
    const Pose pose = piece.GetPose();
    // Fetched even for flex pieces and turntables, whose bodies do not use it, because the side
    // boxes below come from it.
    const PieceFigure& figure = figures_.Placed(entry);

    // A frog entry with four or more connectors is drawn from its figure alone, whatever its kind:
    // it takes neither the turntable branch nor arches and marks.
    const bool frog = entry.frog && entry.ConnectorCount() >= 4;
    if (!piece.flex.empty()) {
        DrawFlexBody(dc, piece, entry, view, colours);
    } else if (entry.kind == kTurntable && !frog) {
        DrawTurntable(dc, piece, entry, view, colours, selected);
    } else {
        DrawFigureBody(dc, figure, pose, view, colours);
        if (!frog) DrawBodyDetails(dc, pose, entry, view);
    }

    if (!figure.sideBoxes.empty()) {
        // Selection outranks dimming, so a selected piece keeps its full side box colours.
        const bool pale = dimmed && !selected;
        const Rgb fill = pale ? Rgb{180, 180, 184} : Rgb{120, 120, 128};
        const Rgb outline = pale ? Rgb{150, 150, 154} : Rgb{70, 70, 78};
        DirectCairo cairo(dc);
        // Without cairo one brush and pen serve for the whole loop, as nothing in it changes them.
        if (!cairo) {
            dc.SetBrush(SolidBrush(fill));
            dc.SetPen(SolidPen(outline, 1));
        }
        for (const Outline& box : figure.sideBoxes) {
            if (box.empty()) continue;
            ToPixelsInto(box, pose, view, pixels_);
            if (cairo)
                cairo.Polygon(pixels_.data(), pixels_.size(), fill.ToWx(), outline.ToWx(), 1);
            else
                dc.DrawPolygon(static_cast<int>(pixels_.size()), pixels_.data(), 0, 0, wxODDEVEN_RULE);
        }
    }

    // Rails appear from scale 0.15, labels and dots from 0.2, so in between a piece shows rails
    // alone. Dimming suppresses the rails but not the labels.
    if (document != nullptr && document->showRails && view.scale >= 0.15 && !dimmed) {
        DrawPieceRails(dc, piece, entry, view);
    }
    if (showLabels && view.scale >= 0.2) {
        DrawArticleNumber(dc, piece, entry, view, selected);
        DrawConnectorDots(*this, dc, piece, entry, view);
    }
}

void PlanRenderer::DrawPieceGhost(wxDC& dc, const CatalogEntry& entry, const Pose& pose, const ViewTransform& view) {
    const TrackColours colours{GhostFill, Rgb{80, 150, 80}};
    // Needed only for the connector dots, which ask a piece for its connectors' world poses.
    const Piece ghost = StandInPiece(entry, pose);
    if (entry.kind == kTurntable) {
        DrawTurntablePit(dc, pose, entry, view, wxBrush(wxColour(220, 215, 210, 180), wxBRUSHSTYLE_SOLID), colours,
                         SolidPen(Rgb{80, 60, 40}, 3));
        // A turntable ghost ends here, without the connector marks and outgoing tracks of a placed
        // one.
        return;
    }
    DrawFigureBody(dc, figures_.Ghost(entry), pose, view, colours);
    // Ghosts carry fewer details than placed pieces: no arches, and dots just for the turnout,
    // slip and crossing kinds listed here.
    switch (entry.kind) {
        case kCurve:
            if (entry.article == "24294") DrawCircuitCurveMark(dc, pose, entry, view);
            break;
        case kStraight:
        case kBumper:
        case kUncoupler: DrawStraightDetails(dc, pose, entry, view); break;
        case kLeftTurnout:
        case kRightTurnout:
        case kCurvedTurnout:
        case kDoubleSlip:
        case kCrossing:
        case kCurvedTurnoutSpacing: DrawConnectorDots(*this, dc, ghost, entry, view); break;
        default: break;
    }
}
