/*
 * Paints a bridge plan as a side view, from the background and headline through ramps, piers and
 * spans to the dimension lines, with later strokes lying over earlier ones. Lengths come from
 * TallyBridge and the plan, and one ElevationScale turns them into pixels with separate factors
 * across and up. The descent is not stored anywhere: it is the ascent mirrored from the far end of
 * the footprint. Pen, brush, font and text colour are state of the drawing context, so each step
 * relies on what was set before it.
 */
#include "tools/BridgeElevation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const wxColour kBackground(250, 251, 252);
const wxColour kInk(28, 43, 57);
const wxColour kSlate(74, 93, 110);
const wxColour kRed(200, 16, 46);
const wxColour kPierFill(231, 225, 210);
const wxColour kPierEdge(143, 134, 111);
const wxColour kSteel(62, 108, 142);

// Text beyond 255 bytes is cut off. Strings must be passed as C strings, since the values go
// straight to snprintf.
wxString Printf(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return wxString::FromUTF8(text);
}

// Lengths of the headline texts: inches with one decimal, else metres.
wxString HeadlineLength(double mm, int32_t unit) {
    if (unit == kUnitInches) return Printf("%.1f\"", mm / 25.4);
    return Printf("%.2f m", mm / 1000.0);
}

// Maps bridge distances and heights to pixels.
struct ElevationScale {
    double kx = 0.0, ky = 0.0;
    int y0 = 0;
    // The 22 pixels are the left margin; kx is fitted to the width less 44, so the right margin is
    // the same.
    int X(double d) const { return static_cast<int>(std::lround(d * kx)) + 22; }
    // Pixel rows grow downward, so a height is subtracted from the ground line.
    int Y(double h) const { return y0 - static_cast<int>(std::lround(h * ky)); }
};

void DrawPier(wxDC& dc, const ElevationScale& s, int x, double height) {
    // A pier is 70 mm wide to scale but held to 4 to 10 pixels, so it stays visible on a long
    // bridge and slim on a short one.
    const int width = std::clamp(static_cast<int>(std::lround(70.0 * s.kx)), 4, 10);
    const int top = s.Y(height);
    dc.SetPen(wxPen(kPierEdge, 1));
    dc.SetBrush(wxBrush(kPierFill));
    dc.DrawRectangle(x - width / 2, top, width, s.y0 - top);
}

}  // namespace

// Draws with the pen, font and text colour the caller has set. The heads point outward only when
// x1 is left of x2, and a text wider than the line sticks out equally on both sides.
void DrawDimensionArrow(wxDC& dc, int x1, int x2, int y, const wxString& text) {
    dc.DrawLine(x1, y, x2, y);
    dc.DrawLine(x1, y, x1 + 5, y - 3);
    dc.DrawLine(x1, y, x1 + 5, y + 3);
    dc.DrawLine(x2, y, x2 - 5, y - 3);
    dc.DrawLine(x2, y, x2 - 5, y + 3);
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(text, &tw, &th);
    dc.DrawText(text, (x1 + x2 - tw) / 2, y - th - 1);
}

void DrawBridgeElevation(wxDC& dc, const wxSize& size, const BridgeKit& kit, const BridgePlan& plan, int32_t unit) {
    const int W = size.GetWidth();
    const int H = size.GetHeight();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kBackground));
    dc.DrawRectangle(0, 0, W, H);
    const BridgeTally tally = TallyBridge(kit, plan);
    const double A = tally.ascent;
    const double S = tally.spanLength;
    const double F = tally.footprint;
    // Nothing but the background is drawn for an empty plan, and the division by F below stays
    // sound.
    if (F < 1.0) return;

    ElevationScale s;
    s.y0 = H - 34;
    s.kx = (W - 44) / F;
    // Heights are stretched up to five times, less when the deck would rise into the texts: 80
    // pixels stay free above it and 34 below the ground. With H = 314 and a deck at 250 mm the cap
    // is 200 / 250 = 0.8 pixels per mm, which puts the deck at row 80. The lower bound of 1 avoids
    // dividing by a deck height of zero.
    s.ky = std::min(5.0 * s.kx, (H - 114) / std::max(1.0, plan.deckHeight));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    dc.SetFont(wxFont(13, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    dc.SetTextForeground(kRed);
    dc.DrawText("TOTAL FOOTPRINT: " + HeadlineLength(F, unit), 8, 4);
    const wxFont small(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    dc.SetFont(small);
    dc.SetTextForeground(kSlate);
    wxString line = "ascent " + HeadlineLength(A, unit) + "  +  bridge " + HeadlineLength(S, unit) +
                    "  +  descent " + HeadlineLength(A, unit) + "      clearance " +
                    wxString::FromUTF8(FormatWizardLength(plan.deckHeight, unit));
    line += plan.synthesized ? Printf("  (custom - %.1f%% grade, synthesized)", plan.grade)
                             : wxString("  (Marklin catalog table)");
    dc.DrawText(line, 8, 24);
    const wxString scale = Printf("vertical scale x%.1f", s.ky / s.kx);
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(scale, &tw, &th);
    dc.DrawText(scale, W - 6 - tw, 4);

    dc.SetPen(wxPen(kInk, 2));
    dc.DrawLine(0, s.y0, W, s.y0);

    const auto& h = plan.heights;
    // There is one height more than there are steps, since the list includes the starting point.
    const int n = static_cast<int>(h.size()) - 1;
    const double L = plan.stepLength;
    for (int i = 0; i < n; ++i) {
        const double h0 = h[static_cast<size_t>(i)];
        const double h1 = h[static_cast<size_t>(i) + 1];
        dc.DrawLine(s.X(i * L), s.Y(h0), s.X((i + 1) * L), s.Y(h1));
        dc.DrawLine(s.X(F - i * L), s.Y(h0), s.X(F - (i + 1) * L), s.Y(h1));
    }
    // The profiles built in BridgeProfiles.cpp begin with two heights of zero, so the first pier
    // stands at index 2 and is numbered 1, as in the summary text. Above 20 steps the numbers are
    // left out.
    for (int i = 2; i <= n; ++i) {
        const double height = h[static_cast<size_t>(i)];
        if (height < 0.1) continue;
        for (const int x : {s.X(i * L), s.X(F - i * L)}) {
            DrawPier(dc, s, x, height);
            if (n <= 20) dc.DrawText(Printf("%d", i - 1), x - 4, s.y0 + 3);
        }
    }

    const int deck = s.Y(plan.deckHeight);
    double at = A;
    for (size_t k = 0; k < plan.spans.size(); ++k) {
        const std::string& article = plan.spans[k];
        const double length = SpanLength(kit, article);
        const int x1 = s.X(at);
        const int x2 = s.X(at + length);
        dc.SetPen(wxPen(kInk, 3));
        dc.DrawLine(x1, deck, x2, deck);
        // An article that is not the truss, or a kit whose truss and arch are the same article,
        // gets the arch shape.
        if (article == kit.trussArticle && article != kit.archArticle) {
            dc.SetPen(wxPen(kInk, 1));
            dc.DrawLine(x1, deck, x1, deck - 14);
            dc.DrawLine(x1, deck - 14, x2, deck - 14);
            dc.DrawLine(x2, deck - 14, x2, deck);
            dc.SetPen(wxPen(kSteel, 1));
            // Panels are about 18 pixels wide, at least two per span: 100 pixels give five of 20.
            // Each edge is computed from x1 afresh, so neighbours share it and rounding does not
            // add up.
            const int p = std::max(2, (x2 - x1) / 18);
            for (int j = 0; j < p; ++j) {
                const int a = x1 + (x2 - x1) * j / p;
                const int b = x1 + (x2 - x1) * (j + 1) / p;
                const int mid = (a + b) / 2;
                dc.DrawLine(a, deck, mid, deck - 14);
                dc.DrawLine(mid, deck - 14, b, deck);
            }
        } else {
            const int a = std::min((x2 - x1) / 3, 46);
            dc.SetPen(wxPen(kInk, 2));
            dc.DrawSpline(x1, deck, (x1 + x2) / 2, deck - 2 * a, x2, deck);
            dc.SetPen(wxPen(kSteel, 1));
            for (int j = 1; j <= 6; ++j) {
                // Hanger length follows the parabola 4at(1 - t), zero at both ends of the span.
                // With a = 42, the two at t = 3/7 and 4/7 are about 41 pixels long.
                const double t = j / 7.0;
                const int x = static_cast<int>(x1 + t * (x2 - x1));
                dc.DrawLine(x, deck, x, static_cast<int>(deck - 4.0 * a * t * (1.0 - t)));
            }
        }
        at += length;
        // Only joints between spans get a pier here; those under the two ends of the bridge were
        // drawn with the ramps.
        if (k + 1 < plan.spans.size() && plan.deckHeight >= 0.1) DrawPier(dc, s, s.X(at), plan.deckHeight);
    }

    dc.SetPen(wxPen(kSlate, 1));
    dc.SetTextForeground(kInk);
    DrawDimensionArrow(dc, s.X(0), s.X(A), 62, HeadlineLength(A, unit));
    DrawDimensionArrow(dc, s.X(A + S), s.X(F), 62, HeadlineLength(A, unit));
    // Without spans there is no bridge length to dimension and no opening to measure the clearance
    // in.
    if (plan.spans.empty()) return;
    DrawDimensionArrow(dc, s.X(A), s.X(A + S), 62, HeadlineLength(S, unit));

    const int x = s.X(A + S / 2.0);
    dc.SetPen(wxPen(kRed, 1));
    dc.DrawLine(x, s.y0, x, deck);
    dc.DrawLine(x, deck, x - 3, deck + 6);
    dc.DrawLine(x, deck, x + 3, deck + 6);
    dc.DrawLine(x, s.y0, x - 3, s.y0 - 6);
    dc.DrawLine(x, s.y0, x + 3, s.y0 - 6);
    dc.SetTextForeground(kRed);
    dc.DrawText(wxString::FromUTF8(FormatWizardLength(plan.deckHeight, unit)), x + 5, (deck + s.y0) / 2 - 7);
}
