#include "render2d/DirectCairo.h"

#include <algorithm>
#include <cmath>

#include <dlfcn.h>

#include <wx/graphics.h>

namespace {

// The few cairo calls needed, found in the toolkit's own cairo at run time:
// the cairo development headers are not a build dependency. Their arguments
// are cairo's stable interface.
typedef struct _cairo cairo_t;
constexpr int kLineCapRound = 1;     // CAIRO_LINE_CAP_ROUND, the toolkit's default cap
constexpr int kLineJoinRound = 1;    // CAIRO_LINE_JOIN_ROUND, its default join
constexpr int kFillRuleEvenOdd = 1;  // CAIRO_FILL_RULE_EVEN_ODD

struct Cairo {
    void (*rectangle)(cairo_t*, double, double, double, double);
    void (*fill)(cairo_t*);
    void (*moveTo)(cairo_t*, double, double);
    void (*lineTo)(cairo_t*, double, double);
    void (*closePath)(cairo_t*);
    void (*translate)(cairo_t*, double, double);
    void (*userToDeviceDistance)(cairo_t*, double*, double*);
    void (*setSourceRgba)(cairo_t*, double, double, double, double);
    void (*setLineWidth)(cairo_t*, double);
    void (*setLineCap)(cairo_t*, int);
    void (*setLineJoin)(cairo_t*, int);
    void (*setDash)(cairo_t*, const double*, int, double);
    void (*setFillRule)(cairo_t*, int);
    void (*fillPreserve)(cairo_t*);
    void (*stroke)(cairo_t*);
    bool ok = false;
};

template <class F>
bool Find(F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    return function != nullptr;
}

const Cairo& GetCairo() {
    static const Cairo cairo = [] {
        Cairo c{};
        c.ok = Find(c.rectangle, "cairo_rectangle") && Find(c.fill, "cairo_fill") && Find(c.moveTo, "cairo_move_to") && Find(c.lineTo, "cairo_line_to") &&
               Find(c.closePath, "cairo_close_path") && Find(c.translate, "cairo_translate") &&
               Find(c.userToDeviceDistance, "cairo_user_to_device_distance") &&
               Find(c.setSourceRgba, "cairo_set_source_rgba") && Find(c.setLineWidth, "cairo_set_line_width") &&
               Find(c.setLineCap, "cairo_set_line_cap") && Find(c.setLineJoin, "cairo_set_line_join") &&
               Find(c.setDash, "cairo_set_dash") && Find(c.setFillRule, "cairo_set_fill_rule") &&
               Find(c.fillPreserve, "cairo_fill_preserve") && Find(c.stroke, "cairo_stroke");
        return c;
    }();
    return cairo;
}

bool gAllowed = true;

cairo_t* Cr(void* cairo) { return static_cast<cairo_t*>(cairo); }

// The toolkit's colour of a pen or brush: each component over 255.
void SetSource(cairo_t* cr, const wxColour& colour) {
    GetCairo().setSourceRgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                             colour.Alpha() / 255.0);
}

// One device pixel in user units, as the toolkit measures it for its offset
// and for pens of width 0.
double DevicePixel(cairo_t* cr) {
    double x = 1.0, y = 1.0;
    GetCairo().userToDeviceDistance(cr, &x, &y);
    return 1.0 / std::min(std::fabs(x), std::fabs(y));
}

}  // namespace

void DirectCairo::Allow(bool allowed) { gAllowed = allowed; }

DirectCairo::DirectCairo(wxDC& dc) {
    if (!gAllowed || !GetCairo().ok || dc.GetLogicalFunction() != wxCOPY) return;
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() ||
        gc->GetContentScaleFactor() != 1.0)
        return;
    cairo_ = gc->GetNativeContext();
    offsetEnabled_ = gc->OffsetEnabled();
}

double DirectCairo::Offset(int width) const {
    // The toolkit shifts everything drawn with an odd pen width (0 counting as
    // 1) by half a device pixel, fills included.
    if (!offsetEnabled_ || (width == 0 ? 1 : width) % 2 == 0) return 0.0;
    return 0.5 * DevicePixel(Cr(cairo_));
}

void DirectCairo::Path(const wxPoint* points, size_t n) {
    const Cairo& c = GetCairo();
    cairo_t* cr = Cr(cairo_);
    c.moveTo(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < n; ++i) c.lineTo(cr, points[i].x, points[i].y);
}

void DirectCairo::Stroke(const wxColour& colour, int width) {
    const Cairo& c = GetCairo();
    cairo_t* cr = Cr(cairo_);
    SetSource(cr, colour);
    c.setLineWidth(cr, width > 0 ? width : DevicePixel(cr));
    c.setLineCap(cr, kLineCapRound);
    c.setLineJoin(cr, kLineJoinRound);
    c.setDash(cr, nullptr, 0, 0.0);
    c.stroke(cr);
}

void DirectCairo::Polygon(const wxPoint* points, size_t n, const wxColour& fill, const wxColour& outline, int width) {
    if (n == 0) return;
    const Cairo& c = GetCairo();
    cairo_t* cr = Cr(cairo_);
    const double offset = Offset(width);
    if (offset != 0.0) c.translate(cr, offset, offset);
    // The toolkit ends an open polygon at its first point and closes the path.
    Path(points, n);
    if (points[n - 1] != points[0]) c.lineTo(cr, points[0].x, points[0].y);
    c.closePath(cr);
    // It fills and strokes a path built twice alike; once, kept, is the same path.
    SetSource(cr, fill);
    c.setFillRule(cr, kFillRuleEvenOdd);
    c.fillPreserve(cr);
    Stroke(outline, width);
    if (offset != 0.0) c.translate(cr, -offset, -offset);
}

void DirectCairo::Box(const wxRect& box, const wxColour& fill) {
    // Without a pen nothing is shifted; an empty box draws nothing.
    if (box.width <= 0 || box.height <= 0) return;
    const Cairo& c = GetCairo();
    cairo_t* cr = Cr(cairo_);
    SetSource(cr, fill);
    c.rectangle(cr, box.x, box.y, box.width, box.height);
    c.fill(cr);
}

void DirectCairo::Lines(const wxPoint* points, size_t n, const wxColour& colour, int width) {
    if (n < 2) return;
    const Cairo& c = GetCairo();
    cairo_t* cr = Cr(cairo_);
    const double offset = Offset(width);
    if (offset != 0.0) c.translate(cr, offset, offset);
    Path(points, n);
    Stroke(colour, width);
    if (offset != 0.0) c.translate(cr, -offset, -offset);
}

void DirectCairo::Line(const wxPoint& a, const wxPoint& b, const wxColour& colour, int width) {
    const wxPoint points[2] = {a, b};
    Lines(points, 2, colour, width);
}
