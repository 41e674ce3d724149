/*
 * Stands in for a real drawing surface by turning wxDC drawing calls into a list of RecordedCall
 * entries. wxDC forwards each public call to the RecordingDCImpl it owns; the setters only store
 * state there, and Record copies pen, brush, font and text state into a new entry at the moment of
 * drawing. The drawing method then adds its own geometry or text to that entry. Tests read the
 * list back through Calls and CallsOf, and ClearCalls empties it between phases without resetting
 * the pen, brush or font.
 */
#include "support/RecordingDC.h"

#include <algorithm>

namespace {

class RecordingDCImpl : public wxDCImpl {
public:
    // m_ok makes the context report itself as usable although no native surface stands behind it.
    RecordingDCImpl(wxDC* owner, wxSize size) : wxDCImpl(owner), size_(size) { m_ok = true; }

    std::vector<RecordedCall> calls;

    bool CanDrawBitmap() const override { return false; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* width, int* height) const override {
        if (width) *width = size_.x;
        if (height) *height = size_.y;
    }
    // Gives the pixel size as millimetres, so this size does not agree with the 96 dots per inch
    // of GetPPI.
    void DoGetSizeMM(int* width, int* height) const override { DoGetSize(width, height); }
    int GetDepth() const override { return 24; }
    wxSize GetPPI() const override { return wxSize(96, 96); }

    void SetFont(const wxFont& font) override { m_font = font; }
    void SetPen(const wxPen& pen) override { m_pen = pen; }
    void SetBrush(const wxBrush& brush) override { m_brush = brush; }
    void SetBackground(const wxBrush& brush) override { m_backgroundBrush = brush; }
    void SetBackgroundMode(int mode) override { m_backgroundMode = mode; }
#if wxUSE_PALETTE
    void SetPalette(const wxPalette&) override {}
#endif
    void SetLogicalFunction(wxRasterOperationMode function) override { m_logicalFunction = function; }

    wxCoord GetCharHeight() const override { return LineHeight(m_font); }
    wxCoord GetCharWidth() const override { return CharWidth(m_font); }
    // Falls back to the current font when none is passed or the passed one is invalid. Five
    // characters at 10 points measure 30 by 13, whatever the letters are, so expected layouts can
    // be worked out by hand on any machine.
    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent, wxCoord* externalLeading,
                         const wxFont* font) const override {
        const wxFont& f = font != nullptr && font->IsOk() ? *font : m_font;
        if (x) *x = CharWidth(f) * static_cast<wxCoord>(text.length());
        if (y) *y = LineHeight(f);
        if (descent) *descent = 0;
        if (externalLeading) *externalLeading = 0;
    }

    // The entry carries the ordinary brush; the background brush that a real clear would paint
    // with is not part of a RecordedCall.
    void Clear() override { Record("Clear"); }
    // The base class keeps the clipping box up to date for queries. Clipping adds no entry and
    // filters none, so shapes outside the region are still recorded.
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override {
        wxDCImpl::DoSetClippingRegion(x, y, w, h);
    }
    void DoSetDeviceClippingRegion(const wxRegion&) override {}

    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override { return false; }
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override { return false; }

    // Coordinates are stored as they arrive here, without conversion to device units.
    void DoDrawPoint(wxCoord x, wxCoord y) override { Record("Point").points = {wxPoint(x, y)}; }
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override {
        Record("Line").points = {wxPoint(x1, y1), wxPoint(x2, y2)};
    }
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override {
        Record("Arc").points = {wxPoint(x1, y1), wxPoint(x2, y2), wxPoint(xc, yc)};
    }
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override {
        RecordedCall& c = Record("EllipticArc");
        c.rect = wxRect(x, y, w, h);
        c.startAngle = sa;
        c.endAngle = ea;
    }
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override { Record("Rectangle").rect = wxRect(x, y, w, h); }
    // The corner radius is not kept, so tests can check just the outer box.
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double) override {
        Record("RoundedRectangle").rect = wxRect(x, y, w, h);
    }
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override { Record("Ellipse").rect = wxRect(x, y, w, h); }
    void DoCrossHair(wxCoord x, wxCoord y) override { Record("CrossHair").points = {wxPoint(x, y)}; }
    void DoDrawIcon(const wxIcon&, wxCoord x, wxCoord y) override { Record("Icon").points = {wxPoint(x, y)}; }
    void DoDrawBitmap(const wxBitmap&, wxCoord x, wxCoord y, bool) override { Record("Bitmap").points = {wxPoint(x, y)}; }
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override {
        RecordedCall& c = Record("Text");
        c.text = text;
        c.points = {wxPoint(x, y)};
    }
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override {
        RecordedCall& c = Record("RotatedText");
        c.text = text;
        c.points = {wxPoint(x, y)};
        // The rotation shares the startAngle field with elliptic arcs.
        c.startAngle = angle;
    }
    bool DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode, bool, wxCoord,
                wxCoord) override {
        // Source, size and position are dropped; the entry shows only that a blit took place, and
        // true tells the caller it worked.
        Record("Blit");
        return true;
    }
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override {
        RecordedCall& c = Record("Lines");
        // The offset is folded into each point, so a shape drawn with an offset compares equal to
        // one given at its final place.
        for (int i = 0; i < n; ++i) c.points.push_back(wxPoint(points[i].x + xoffset, points[i].y + yoffset));
    }
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle) override {
        RecordedCall& c = Record("Polygon");
        for (int i = 0; i < n; ++i) c.points.push_back(wxPoint(points[i].x + xoffset, points[i].y + yoffset));
        c.fillMode = fillStyle;
    }

private:
    // Integer arithmetic: 10 points give 30 / 5 = 6, while 1 point gives 0 and is raised to 1 so
    // that text never has zero width per character.
    static wxCoord CharWidth(const wxFont& f) { return f.IsOk() ? std::max(1, f.GetPointSize() * 3 / 5) : 1; }
    static wxCoord LineHeight(const wxFont& f) { return f.IsOk() ? f.GetPointSize() * 4 / 3 : 1; }

    // Returns a reference into the calls vector for the caller to complete. The next Record may
    // reallocate the vector, so the reference must not be kept beyond the current drawing method.
    // Colours, widths and styles keep their defaults when the pen or brush is invalid.
    RecordedCall& Record(const char* op) {
        RecordedCall c;
        c.op = op;
        c.penOk = m_pen.IsOk();
        if (c.penOk) {
            c.penColour = m_pen.GetColour();
            c.penWidth = m_pen.GetWidth();
            c.penStyle = m_pen.GetStyle();
        }
        c.brushOk = m_brush.IsOk();
        if (c.brushOk) {
            c.brushColour = m_brush.GetColour();
            c.brushStyle = m_brush.GetStyle();
        }
        if (m_font.IsOk()) {
            c.fontPointSize = m_font.GetPointSize();
            c.fontWeight = m_font.GetWeight();
        }
        c.textForeground = m_textForegroundColour;
        c.backgroundMode = m_backgroundMode;
        calls.push_back(std::move(c));
        return calls.back();
    }

    wxSize size_;
};

}  // namespace

// wxDC takes ownership of the implementation and deletes it. It is the type created here that
// makes the static_casts below valid.
RecordingDC::RecordingDC(wxSize size) : wxDC(new RecordingDCImpl(this, size)) {}

// This is the live list: drawing again or calling ClearCalls changes it and can invalidate
// references to its elements. CallsOf returns copies, which stay as they were.
const std::vector<RecordedCall>& RecordingDC::Calls() const {
    return static_cast<const RecordingDCImpl*>(GetImpl())->calls;
}

std::vector<RecordedCall> RecordingDC::CallsOf(const std::string& op) const {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : Calls()) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

void RecordingDC::ClearCalls() { static_cast<RecordingDCImpl*>(GetImpl())->calls.clear(); }
