/*
 * Turns text, polygons, markers and connector dots into drawing calls on a wxDC. Where a
 * DirectCairo can be made for the context, polygons, text boxes and transparent text go through
 * it; otherwise the graphics context or the wxDC with its own pen and brush does the work.
 * DrawTextOnBox ends in DrawPlainText and ConnectorBand in FillPolygon, so they share those
 * choices. Millimetre coordinates pass through the ViewTransform before they reach a drawing call.
 */
#include "render2d/PlanPrimitives.h"


#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

#include "render2d/DirectCairo.h"
#include "render2d/TrackBands.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

wxPen SolidPen(const Rgb& colour, int width) { return wxPen(colour.ToWx(), width, wxPENSTYLE_SOLID); }

wxBrush SolidBrush(const Rgb& colour) { return wxBrush(colour.ToWx(), wxBRUSHSTYLE_SOLID); }

void DrawPlainText(wxDC& dc, const wxString& text, int x, int y) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // The graphics context already maps the context's coordinates.
    if (gc == nullptr || text.empty() || text.find('\n') != wxString::npos || dc.GetLogicalFunction() != wxCOPY) {
        dc.DrawText(text, x, y);
        return;
    }
    if (dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT) {
        gc->DrawText(text, x, y, gc->CreateBrush(wxBrush(dc.GetTextBackground())));
        return;
    }
    // A false result from Text falls through to the graphics context below, so the text still
    // appears.
    if (DirectCairo cairo(dc); cairo && cairo.Text(text, dc.GetFont(), dc.GetTextForeground(), x, y)) return;
    gc->DrawText(text, x, y);
}

void FillPolygon(wxDC& dc, const std::vector<wxPoint>& polygon, const Rgb& fill, const Rgb& outline, int penWidth) {
    if (polygon.size() < 3) return;
    if (DirectCairo cairo(dc); cairo) {
        cairo.Polygon(polygon.data(), polygon.size(), fill.ToWx(), outline.ToWx(), penWidth);
        return;
    }
    dc.SetBrush(SolidBrush(fill));
    dc.SetPen(SolidPen(outline, penWidth));
    dc.DrawPolygon(static_cast<int>(polygon.size()), polygon.data(), 0, 0, wxODDEVEN_RULE);
}

void DrawTextOnBox(wxDC& dc, const wxString& text, const wxPoint& at, const wxColour& box, const wxSize& extent) {
    const int mode = dc.GetBackgroundMode();
    wxCoord tw = extent.x, th = extent.y;
    if (extent == wxDefaultSize) dc.GetMultiLineTextExtent(text, &tw, &th);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (DirectCairo cairo(dc); cairo && tw > 0 && th > 0) {
        cairo.Box(wxRect(at.x, at.y, tw, th), box);
    } else {
        dc.SetBrush(wxBrush(box, wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(at.x, at.y, tw, th);
    }
    // Must precede DrawPlainText: with a solid mode still set, that would paint a second
    // background behind the text and never reach its cairo branch.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    DrawPlainText(dc, text, at.x, at.y);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(mode);
}

void ConnectorBand(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view, int i, int j,
                   double halfWidth, const Rgb& fill, const Rgb& outline, int penWidth) {
    const int count = entry.ConnectorCount();
    if (i < 0 || j < 0 || i >= count || j >= count) return;
    // Connector positions are in the piece's own frame; ToPixels applies the pose and then the
    // view to the finished band.
    const ConnectorPose& a = entry.connectors[static_cast<size_t>(i)];
    const ConnectorPose& b = entry.connectors[static_cast<size_t>(j)];
    const Outline band = ConnectorBandOutline({a.x, a.y}, {b.x, b.y}, halfWidth);
    FillPolygon(dc, ToPixels(band, piece.GetPose(), view), fill, outline, penWidth);
}

void DrawMarkerRect(wxDC& dc, const ViewTransform& view, double x, double y, double heading, double along,
                    double halfLength, double halfWidth, int penWidth) {
    const double h = heading * kPi / 180.0;
    const double ux = std::cos(h), uy = std::sin(h);
    const double nx = -uy, ny = ux;
    auto corner = [&](double a, double c) {
        return view.ToPixel(Point2d{x + a * ux + c * nx, y + a * uy + c * ny});
    };
    // The order walks round the rectangle so that its edges do not cross. With heading 0, along
    // 94, halfLength 8 and halfWidth 4 the offsets from (x, y) are (102, 4), (102, -4), (86, -4)
    // and (86, 4).
    const wxPoint corners[4] = {corner(along + halfLength, halfWidth), corner(along + halfLength, -halfWidth),
                                corner(along - halfLength, -halfWidth), corner(along - halfLength, halfWidth)};
    dc.SetPen(SolidPen(Rgb{60, 60, 160}, std::max(1, penWidth)));
    dc.SetBrush(SolidBrush(Rgb{100, 120, 220}));
    dc.DrawPolygon(4, corners, 0, 0, wxODDEVEN_RULE);
}

void DrawConnectorDots(PlanRenderer& /*renderer*/, wxDC& dc, const Piece& piece, const CatalogEntry& entry,
                       const ViewTransform& view) {
    if (view.scale < 0.2) return;
    // The dots keep a radius of 3 pixels until the zoom makes them larger: scale 1 gives 2, raised
    // to 3, and scale 2 gives 5.
    const int radius = std::max(3, static_cast<int>(2.5 * view.scale));
    for (int i = 0; i < entry.ConnectorCount(); ++i) {
        const ConnectorPose pose = piece.ConnectorWorldPose(entry, i);
        const Rgb colour = pose.free ? FreeConnectorDot : JoinedConnectorDot;
        dc.SetBrush(SolidBrush(colour));
        dc.SetPen(wxPen(colour.ToWx().ChangeLightness(70), 1, wxPENSTYLE_SOLID));
        dc.DrawCircle(view.ToPixel({pose.x, pose.y}), radius);
    }
}
