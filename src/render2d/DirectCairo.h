#pragma once

#include <cstddef>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// The plan's most frequent drawings made with cairo's own calls on a context
// that draws through the toolkit's cairo graphics context. For every polygon
// and line the toolkit makes a pen, a brush and a path object (the path on a
// cairo context of its own), copies the path into the picture's context twice
// and fills and strokes it: at the small sizes of a large plan that took about
// as long as the filling and stroking. These make the same calls the toolkit
// makes to the picture's context, with the same arguments and in the same
// order, so the pixels are the same.
//
// They leave the context's pen and brush as they were: a drawing through the
// context afterwards sets its own.
class DirectCairo {
public:
    // Empty unless `dc` draws through the toolkit's cairo graphics context at
    // a content scale of 1 with the plain copy function.
    explicit DirectCairo(wxDC& dc);
    explicit operator bool() const { return cairo_ != nullptr; }

    // Whether contexts may be drawn on this way (by default they may). A test
    // switches it off to draw the toolkit's way and compare the pixels.
    static void Allow(bool allowed);

    // What SetBrush(solid fill), SetPen(solid outline of that width) and
    // DrawPolygon(n, points, 0, 0, wxODDEVEN_RULE) draw.
    void Polygon(const wxPoint* points, size_t n, const wxColour& fill, const wxColour& outline, int width);
    // What SetPen(wxTRANSPARENT_PEN), SetBrush(solid fill) and DrawRectangle(box) draw.
    void Box(const wxRect& box, const wxColour& fill);
    // What SetPen(solid colour of that width) and DrawLines(n, points) draw.
    void Lines(const wxPoint* points, size_t n, const wxColour& colour, int width);
    // What SetPen(solid colour of that width) and DrawLine(a, b) draw.
    void Line(const wxPoint& a, const wxPoint& b, const wxColour& colour, int width);
    // What the graphics context's DrawText draws of a one-line text at its
    // top-left corner in that font and colour, on no background. The toolkit
    // lays the text out anew for every drawing; this keeps the layout of each
    // text and font and draws it again. False, with nothing drawn, for an
    // empty text or a font that is not set.
    bool Text(const wxString& text, const wxFont& font, const wxColour& colour, int x, int y);

private:
    // The toolkit's half-pixel shift of odd pen widths, and the path.
    double Offset(int width) const;
    void Path(const wxPoint* points, size_t n);
    void Stroke(const wxColour& colour, int width);

    void* cairo_ = nullptr;  // the picture's cairo_t
    bool offsetEnabled_ = false;
};
