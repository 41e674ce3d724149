/*
 * Draws the grade arrows, text labels and measurements of a document, mapping plan coordinates to
 * pixels through the view. Sizes added before the mapping grow with the zoom, those added after it
 * are fixed pixels. Where an area is given, a label or measurement is first reduced to a box of
 * the pixels it may touch and skipped if that misses the area, so the reach functions must cover
 * whatever the drawing code paints. Label sizes are shared through PlanFonts: drawing a label
 * notes its size, and later reach tests use it in place of an estimate.
 */
#include "render2d/PlanAnnotations.h"

#include <algorithm>
#include <cmath>

#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "render2d/FrameBounds.h"
#include "render2d/LengthText.h"
#include "render2d/PlanPrimitives.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr Rgb kRisingArrow{220, 100, 20};
constexpr Rgb kFallingArrow{30, 100, 200};
constexpr Rgb kAnnotationSelected{40, 80, 200};
constexpr Rgb kMeasurementLine{60, 60, 60};
constexpr Rgb kAnnotationText{20, 20, 20};

int Truncated(double v) { return static_cast<int>(v); }

// The font size max(least, trunc(factor * scale)), kept to a sane range at absurd zooms.
int ZoomedPointSize(int least, double factor, double scale) {
    const double size = factor * scale;
    // With least 8 and factor 11, scale 0.5 gives 5.5 and so 8, scale 2 gives 22, and scale 200 is
    // cut to 1000. The cut comes before the conversion because a double beyond int's range must
    // not be cast; a NaN size fails the test and gives least.
    return size >= least ? Truncated(std::min(size, 1000.0)) : least;
}

// Connector 0 open and connector 1 joined: the run continues backward.
bool RunsBackward(const Piece& piece) {
    return piece.JointAt(0).target == -1 && piece.joints.size() > 1 && piece.joints[1].target != -1;
}

// The arrowhead of a measurement at end p, its base 10 pixels inward along u.
void MeasurementHead(wxDC& dc, const wxPoint& p, double ux, double uy, double inward, const Rgb& colour,
                     int penWidth) {
    // (-uy, ux) is at right angles to u and spreads the base 5 pixels to each side. For p = (100,
    // 50), u = (1, 0) and inward 1 the base corners are (110, 55) and (110, 45); inward -1 turns
    // the head round for the other end.
    const wxPoint q(Truncated(p.x + inward * 10 * ux), Truncated(p.y + inward * 10 * uy));
    const std::vector<wxPoint> head{p, wxPoint(Truncated(q.x - 5 * uy), Truncated(q.y + 5 * ux)),
                                    wxPoint(Truncated(q.x + 5 * uy), Truncated(q.y - 5 * ux))};
    FillPolygon(dc, head, colour, colour, penWidth);
}

}  // namespace

// Every measurement, or only those that reach the area.
static void DrawMeasurements(wxDC& dc, const LayoutDocument& document, const ViewTransform& view,
                             const PlanArea& area, PlanFonts& fonts, bool all);

void DrawGradeRunArrows(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, PlanFonts& fonts) {
    const TrackCatalog& catalog = GetTrackCatalog();
    for (const GradeRun& run : document.gradeRuns) {
        if (run.anchor < 0) continue;
        const Piece* piece = document.FindPiece(run.anchor);
        if (piece == nullptr) continue;
        const CatalogEntry* entry = catalog.Find(piece->article);
        if (entry == nullptr) continue;

        const double h = piece->heading * kPi / 180.0;
        double dx = std::cos(h), dy = std::sin(h);
        if (RunsBackward(*piece)) {
            dx = -dx;
            dy = -dy;
        }
        // The arrow starts half the entry's length from the piece's point, along its heading or
        // against it.
        const Point2d base{piece->x + entry->length / 2 * dx, piece->y + entry->length / 2 * dy};
        // These lengths are in plan units and so zoom with the track: 20 long, with a head 8 long
        // and 12 wide.
        const Point2d tip{base.x + 20 * dx, base.y + 20 * dy};
        const Point2d back{base.x + 12 * dx, base.y + 12 * dy};
        const double nx = -dy, ny = dx;

        // A level run counts as rising: 0 is drawn in the rising colour and labelled +0.0 deg.
        const Rgb colour = run.deg >= 0 ? kRisingArrow : kFallingArrow;
        dc.SetPen(SolidPen(colour, 3));
        const wxPoint tipPixel = view.ToPixel(tip);
        dc.DrawLine(view.ToPixel(base), tipPixel);
        FillPolygon(dc,
                    {tipPixel, view.ToPixel({back.x + 6 * nx, back.y + 6 * ny}),
                     view.ToPixel({back.x - 6 * nx, back.y - 6 * ny})},
                    colour, colour, 3);

        if (view.scale >= 0.25) {
            // The text stays at 7 points until the scale passes 0.875, where 8 * scale overtakes
            // it.
            dc.SetFont(fonts.Get(ZoomedPointSize(7, 8, view.scale), true));
            dc.SetTextForeground(colour.ToWx());
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            DrawPlainText(dc, wxString::Format("%+.1f deg", run.deg), tipPixel.x + 4, tipPixel.y - 10);
        }
    }
}

PixelBox LabelReach(const Label& label, const ViewTransform& view, const PlanFonts* fonts) {
    // Must be the same formula as in DrawTextLabels, or the noted size would be looked up under
    // another point size.
    const int points = ZoomedPointSize(8, 11, view.scale);
    if (const wxSize* size = fonts != nullptr ? fonts->LabelSize(points, label.text) : nullptr) {
        // The text's box from its corner, the selection's dotted frame 2 pixels
        // round it and a pixel of antialiasing.
        const double x = label.x * view.scale + view.offsetX, y = label.y * view.scale + view.offsetY;
        const PixelBox box{x - 5, y - 5, x + size->x + 5, y + size->y + 5};
        // A NaN coordinate fails these comparisons; the label then counts as reaching everywhere
        // and is drawn rather than lost.
        if (box.minX <= box.maxX && box.minY <= box.maxY) return box;
        return PixelBox::Everywhere();
    }
    // Measuring every text would cost as much as drawing it: a character
    // (or a line) is never larger than 1.5 times the point size.
    FrameBounds at;
    at.Add({label.x, label.y});
    // Ten characters at 8 points give 1.5 * 8 * 12 = 144 pixels. The size counts UTF-8 bytes, so
    // accented text only makes the estimate larger.
    return PixelReach(at, Pose{}, view, 1.5 * points * (static_cast<double>(label.text.size()) + 2));
}

PixelBox MeasurementReach(const Measurement& m, const ViewTransform& view) {
    FrameBounds line;
    line.Add({m.x1, m.y1});
    line.Add({m.x2, m.y2});
    // The 12 pixels cover the arrowheads' 5 pixels to the side and the pen's width.
    PixelBox box = PixelReach(line, Pose{}, view, 12.0);
    // The length text in 10 points, in a box about its label point; no unit's
    // text is longer than 16 characters.
    FrameBounds at;
    at.Add({(m.x1 + m.x2) / 2 + m.labelDx, (m.y1 + m.y2) / 2 + m.labelDy});
    // 16 characters and 2 spare at 10 points: 270 pixels around the label point.
    box.Unite(PixelReach(at, Pose{}, view, 1.5 * 10 * 18));
    return box;
}

void DrawTextLabels(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const wxSize& size,
                    PlanFonts& fonts) {
    DrawTextLabels(dc, document, view, PlanArea(size), fonts);
}

void DrawTextLabels(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const PlanArea& area,
                    PlanFonts& fonts) {
    const int points = ZoomedPointSize(8, 11, view.scale);
    // The font and colours are set once and the foreground only when it
    // changes: each change makes the toolkit build its text state anew.
    bool styled = false;
    bool selectedColour = false;
    for (const Label& label : document.labels) {
        // Tested before any styling, so a view without visible labels sets no font at all.
        if (!area.Reaches(LabelReach(label, view, &fonts))) continue;
        // Code added to this loop must leave the font and text colour as they are, since they are
        // not set again for each label.
        if (!styled || label.selected != selectedColour) {
            if (!styled) dc.SetFont(fonts.Get(points, true));
            dc.SetTextForeground(label.selected ? kAnnotationSelected.ToWx() : kAnnotationText.ToWx());
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            styled = true;
            selectedColour = label.selected;
        }
        const wxString text = wxString::FromUTF8(label.text);
        const wxPoint p = view.ToPixel({label.x, label.y});
        // Measured once per text, for its box, the selection's frame and for
        // telling which part of the picture the label covers.
        const wxSize* known = fonts.LabelSize(points, label.text);
        wxSize size;
        if (known) {
            size = *known;
        } else {
            // Measures with the font now set on the context, so the styling above has to come
            // first.
            dc.GetMultiLineTextExtent(text, &size.x, &size.y);
            fonts.NoteLabelSize(points, label.text, size);
        }
        DrawTextOnBox(dc, text, p, wxColour(255, 255, 220, 200), size);
        if (label.selected) {
            dc.SetPen(wxPen(kAnnotationSelected.ToWx(), 1, wxPENSTYLE_DOT));
            // Without the transparent brush the frame would be filled and hide the text just
            // drawn.
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(p.x - 2, p.y - 2, size.x + 4, size.y + 4);
        }
    }
}

void DrawMeasurements(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, PlanFonts& fonts) {
    // The empty area only fills the parameter: with all set it is not consulted.
    DrawMeasurements(dc, document, view, PlanArea(wxSize(0, 0)), fonts, true);
}

void DrawMeasurements(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const PlanArea& area,
                      PlanFonts& fonts) {
    DrawMeasurements(dc, document, view, area, fonts, false);
}

static void DrawMeasurements(wxDC& dc, const LayoutDocument& document, const ViewTransform& view,
                             const PlanArea& area, PlanFonts& fonts, bool all) {
    for (const Measurement& m : document.measurements) {
        if (!all && !area.Reaches(MeasurementReach(m, view))) continue;
        const wxPoint p1 = view.ToPixel({m.x1, m.y1});
        const wxPoint p2 = view.ToPixel({m.x2, m.y2});
        const Rgb colour = m.selected ? kAnnotationSelected : kMeasurementLine;
        const int penWidth = m.selected ? 3 : 2;
        dc.SetPen(SolidPen(colour, penWidth));
        dc.DrawLine(p1, p2);

        const double pixels = std::hypot(p2.x - p1.x, p2.y - p1.y);
        // The limit also keeps the division below away from zero when both ends fall on one pixel.
        if (pixels > 6) {
            // Unit vector from p1 to p2: a step of (30, 40) has length 50 and gives (0.6, 0.8).
            const double ux = (p2.x - p1.x) / pixels, uy = (p2.y - p1.y) / pixels;
            MeasurementHead(dc, p1, ux, uy, 1.0, colour, penWidth);
            MeasurementHead(dc, p2, ux, uy, -1.0, colour, penWidth);
        }

        // Measured in plan coordinates, so the figure does not change with the zoom: (0, 0) to
        // (300, 400) reads 500 mm or 50.0 cm.
        const wxString text = LengthText(std::hypot(m.x2 - m.x1, m.y2 - m.y1), document.units);
        dc.SetFont(fonts.Get(10, true));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const wxSize extent = fonts.TextExtent(dc, text);
        const wxCoord tw = extent.x, th = extent.y;
        // The label's offset is added in plan units before the mapping, so the box keeps its place
        // relative to the line at any zoom.
        const wxPoint c = view.ToPixel({(m.x1 + m.x2) / 2 + m.labelDx, (m.y1 + m.y2) / 2 + m.labelDy});
        dc.SetBrush(wxBrush(m.selected ? wxColour(220, 232, 255, 235) : wxColour(255, 248, 220, 235),
                            wxBRUSHSTYLE_SOLID));
        dc.SetPen(SolidPen(colour, 1));
        // Leaves 5 pixels beside the text and 2 above and below. A 40 by 16 text centred on (200,
        // 100) gets a 50 by 20 box at (175, 90) and starts at (180, 92). The box goes first so
        // that the text lies on it.
        dc.DrawRoundedRectangle(c.x - tw / 2 - 5, c.y - th / 2 - 2, tw + 10, th + 4, 3);
        dc.SetTextForeground(kAnnotationText.ToWx());
        DrawPlainText(dc, text, c.x - tw / 2, c.y - th / 2);
    }
}
