/*
 * Wraps a target context in an implementation whose setters turn pens, brushes and text colours
 * grey and hand them on, so shapes and text need no conversion when they are drawn. Bitmaps bring
 * their own colours and are converted at draw time instead, icons by way of bitmaps. The
 * unconverted pen, brush and colours stay in the base-class fields, so reading one back gives what
 * the caller set, not its grey. Single colours go through GreyOf, pixels through wxImage. State
 * set directly on the target bypasses the conversion.
 */
#include "render2d/GreyscaleDC.h"

#include <wx/bitmap.h>
#include <wx/image.h>

namespace {

// An invalid or transparent pen goes back as it came, for it has no colour to convert. Otherwise
// only the copy is recoloured: width, style and caps carry over and the caller's pen keeps its
// colour.
wxPen GreyPen(const wxPen& pen) {
    if (!pen.IsOk() || pen.IsTransparent()) return pen;
    wxPen grey(pen);
    grey.SetColour(GreyOf(pen.GetColour()));
    return grey;
}

wxBitmap GreyBitmap(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) return bitmap;
    // The pixels go through a wxImage, and the result is made at the source's depth again.
    return wxBitmap(bitmap.ConvertToImage().ConvertToGreyscale(), bitmap.GetDepth());
}

wxBrush GreyBrush(const wxBrush& brush) {
    if (!brush.IsOk() || brush.IsTransparent()) return brush;
    wxBrush grey(brush);
    grey.SetColour(GreyOf(brush.GetColour()));
    // A stipple has pixels of its own that SetColour does not touch, so it is converted
    // separately.
    if (brush.GetStipple() && brush.GetStipple()->IsOk()) grey.SetStipple(GreyBitmap(*brush.GetStipple()));
    return grey;
}

class GreyscaleDCImpl : public wxDCImpl {
public:
    // The font is copied so that GetFont agrees with the target from the start. The target's pen,
    // brush and text colours are not read: they stay in force there until the matching setter is
    // called here.
    GreyscaleDCImpl(wxDC* owner, wxDC& target) : wxDCImpl(owner), target_(target) {
        m_ok = target.IsOk();
        m_font = target.GetFont();
    }

    bool CanDrawBitmap() const override { return target_.CanDrawBitmap(); }
    bool CanGetTextExtent() const override { return target_.CanGetTextExtent(); }
    void DoGetSize(int* width, int* height) const override { target_.GetSize(width, height); }
    void DoGetSizeMM(int* width, int* height) const override { target_.GetSizeMM(width, height); }
    int GetDepth() const override { return target_.GetDepth(); }
    wxSize GetPPI() const override { return target_.GetPPI(); }
    int GetResolution() const override { return target_.GetResolution(); }

    void SetFont(const wxFont& font) override {
        m_font = font;
        target_.SetFont(font);
    }
    void SetPen(const wxPen& pen) override {
        m_pen = pen;
        // The target gets the grey pen while m_pen keeps the original, so code that saves the pen
        // and sets it back later hands in the true colour again.
        target_.SetPen(GreyPen(pen));
    }
    void SetBrush(const wxBrush& brush) override {
        m_brush = brush;
        target_.SetBrush(GreyBrush(brush));
    }
    void SetBackground(const wxBrush& brush) override {
        m_backgroundBrush = brush;
        target_.SetBackground(GreyBrush(brush));
    }
    void SetBackgroundMode(int mode) override {
        m_backgroundMode = mode;
        target_.SetBackgroundMode(mode);
    }
    void SetTextForeground(const wxColour& colour) override {
        m_textForegroundColour = colour;
        // An invalid colour is passed on unconverted, since GreyOf would read channels it does not
        // have.
        target_.SetTextForeground(colour.IsOk() ? GreyOf(colour) : colour);
    }
    void SetTextBackground(const wxColour& colour) override {
        m_textBackgroundColour = colour;
        target_.SetTextBackground(colour.IsOk() ? GreyOf(colour) : colour);
    }
#if wxUSE_PALETTE
    void SetPalette(const wxPalette&) override {}
#endif
    void SetLogicalFunction(wxRasterOperationMode function) override {
        m_logicalFunction = function;
        target_.SetLogicalFunction(function);
    }

    wxCoord GetCharHeight() const override { return target_.GetCharHeight(); }
    wxCoord GetCharWidth() const override { return target_.GetCharWidth(); }
    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent, wxCoord* externalLeading,
                         const wxFont* font) const override {
        // A null font means the target's current one, which SetFont keeps equal to m_font;
        // measuring and drawing therefore agree.
        target_.GetTextExtent(text, x, y, descent, externalLeading, font);
    }
    void GetMultiLineTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* heightLine,
                                const wxFont* font) const override {
        target_.GetMultiLineTextExtent(text, x, y, heightLine, font);
    }

    // Clears with the background brush that SetBackground has already turned grey.
    void Clear() override { target_.Clear(); }
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override {
        target_.SetClippingRegion(x, y, w, h);
    }
    void DoSetDeviceClippingRegion(const wxRegion& region) override { target_.SetDeviceClippingRegion(region); }
    void DestroyClippingRegion() override { target_.DestroyClippingRegion(); }

    bool DoFloodFill(wxCoord x, wxCoord y, const wxColour& colour, wxFloodFillStyle style) override {
        // The colour here is one to be found on the target, not one to paint with. What was drawn
        // there is grey, so the search must be for the grey: a red border (255, 0, 0) stands there
        // as (76, 76, 76).
        return target_.FloodFill(x, y, GreyOf(colour), style);
    }
    // Reads what the target holds, so a shape drawn in colour reads back as its grey.
    bool DoGetPixel(wxCoord x, wxCoord y, wxColour* colour) const override { return target_.GetPixel(x, y, colour); }

    void DoDrawPoint(wxCoord x, wxCoord y) override { target_.DrawPoint(x, y); }
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override { target_.DrawLine(x1, y1, x2, y2); }
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override {
        target_.DrawArc(x1, y1, x2, y2, xc, yc);
    }
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override {
        target_.DrawEllipticArc(x, y, w, h, sa, ea);
    }
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override { target_.DrawRectangle(x, y, w, h); }
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double radius) override {
        target_.DrawRoundedRectangle(x, y, w, h, radius);
    }
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override { target_.DrawEllipse(x, y, w, h); }
    void DoCrossHair(wxCoord x, wxCoord y) override { target_.CrossHair(x, y); }
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override {
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        // Going through DoDrawBitmap gives the icon its grey conversion; the mask is asked for so
        // that its transparent parts stay open.
        DoDrawBitmap(bitmap, x, y, true);
    }
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask) override {
        target_.DrawBitmap(GreyBitmap(bitmap), x, y, useMask);
    }
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override { target_.DrawText(text, x, y); }
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override {
        target_.DrawRotatedText(text, x, y, angle);
    }
    // What is copied from another context keeps its colours: nothing of the
    // plan does it, and a grey copy would need the pixels first.
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop, bool useMask, wxCoord xsrcMask, wxCoord ysrcMask) override {
        return target_.Blit(xdest, ydest, width, height, source, xsrc, ysrc, rop, useMask, xsrcMask, ysrcMask);
    }
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override {
        // The offsets are passed on for the target to add; adding them to the points here as well
        // would shift the lines twice.
        target_.DrawLines(n, points, xoffset, yoffset);
    }
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle) override {
        target_.DrawPolygon(n, points, xoffset, yoffset, fillStyle);
    }
    void DoDrawPolyPolygon(int n, const int count[], const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                           wxPolygonFillMode fillStyle) override {
        target_.DrawPolyPolygon(n, count, points, xoffset, yoffset, fillStyle);
    }

private:
    // Not owned: the target must outlive this context.
    wxDC& target_;
};

}  // namespace

wxColour GreyOf(const wxColour& colour) {
    unsigned char r = colour.Red(), g = colour.Green(), b = colour.Blue();
    // MakeGrey overwrites all three channels with the one weighted sum: pure red gives 0.299 *
    // 255, so 76 in each. The weights add up to 1, so a colour that is already grey keeps its
    // value and converting twice does no harm.
    wxColour::MakeGrey(&r, &g, &b, 0.299, 0.587, 0.114);
    return wxColour(r, g, b, colour.Alpha());
}

// The wxDC base takes ownership of the implementation and deletes it.
GreyscaleDC::GreyscaleDC(wxDC& target) : wxDC(new GreyscaleDCImpl(this, target)) {}
