#pragma once

#include <wx/dc.h>

// A drawing context that passes every call on to another one with its colours
// (pens, brushes, text, background, bitmaps) turned grey by the toolkit's
// standard weights. A greyscale printed page stays a drawing this way: the
// printer gets vector lines and text, not a page of bitmaps held until the page
// ends. Coordinates, fonts and text extents are the target's own: this context
// maps nothing itself, so the target's scale and origin still apply.
class GreyscaleDC : public wxDC {
public:
    explicit GreyscaleDC(wxDC& target);
};

// The grey of a colour by the standard weights (0.299, 0.587, 0.114), as
// wxImage::ConvertToGreyscale makes it; alpha is kept.
wxColour GreyOf(const wxColour& colour);
