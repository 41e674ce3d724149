#include "render2d/DirectCairo.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <dlfcn.h>

#include <wx/fontutil.h>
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

// The Pango, GLib, GDK and further cairo calls a text needs, found the same way.
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_options cairo_font_options_t;
struct CairoMatrix {
    double xx, yx, xy, yy, x0, y0;
};

struct Pango {
    PangoLayout* (*createLayout)(cairo_t*);
    void (*updateLayout)(cairo_t*, PangoLayout*);
    void (*showLayout)(cairo_t*, PangoLayout*);
    void (*setFontDescription)(PangoLayout*, const PangoFontDescription*);
    void (*setText)(PangoLayout*, const char*, int);
    void (*unref)(void*);
    void* (*defaultScreen)();
    double (*screenResolution)(void*);
    cairo_surface_t* (*target)(cairo_t*);
    cairo_font_options_t* (*optionsCreate)();
    void (*surfaceOptions)(cairo_surface_t*, cairo_font_options_t*);
    void (*contextOptions)(cairo_t*, cairo_font_options_t*);
    int (*optionsEqual)(const cairo_font_options_t*, const cairo_font_options_t*);
    void (*getMatrix)(cairo_t*, CairoMatrix*);
    bool ok = false;
};

const Pango& GetPango() {
    static const Pango pango = [] {
        Pango p{};
        p.ok = Find(p.createLayout, "pango_cairo_create_layout") && Find(p.updateLayout, "pango_cairo_update_layout") &&
               Find(p.showLayout, "pango_cairo_show_layout") &&
               Find(p.setFontDescription, "pango_layout_set_font_description") &&
               Find(p.setText, "pango_layout_set_text") && Find(p.unref, "g_object_unref") &&
               Find(p.defaultScreen, "gdk_screen_get_default") &&
               Find(p.screenResolution, "gdk_screen_get_resolution") && Find(p.target, "cairo_get_target") &&
               Find(p.optionsCreate, "cairo_font_options_create") &&
               Find(p.surfaceOptions, "cairo_surface_get_font_options") &&
               Find(p.contextOptions, "cairo_get_font_options") && Find(p.optionsEqual, "cairo_font_options_equal") &&
               Find(p.getMatrix, "cairo_get_matrix");
        return p;
    }();
    return pango;
}

// The toolkit scales every font it draws by the screen's resolution over 96 dpi.
float FontScaling() {
    const Pango& p = GetPango();
    void* screen = p.defaultScreen();
    return screen != nullptr ? static_cast<float>(p.screenResolution(screen) / 96.0) : 1.0f;
}

// What a layout takes from the cairo context it is drawn on: the font options
// of the context and of its picture, and the transformation without its shift.
class TextSetting {
public:
    TextSetting() : surface_(GetPango().optionsCreate()), context_(GetPango().optionsCreate()) {}
    void Read(cairo_t* cr) {
        const Pango& p = GetPango();
        p.surfaceOptions(p.target(cr), surface_);
        p.contextOptions(cr, context_);
        p.getMatrix(cr, &matrix_);
    }
    bool Same(const TextSetting& other) const {
        const Pango& p = GetPango();
        return p.optionsEqual(surface_, other.surface_) && p.optionsEqual(context_, other.context_) &&
               matrix_.xx == other.matrix_.xx && matrix_.yx == other.matrix_.yx && matrix_.xy == other.matrix_.xy &&
               matrix_.yy == other.matrix_.yy;
    }

private:
    cairo_font_options_t* surface_;
    cairo_font_options_t* context_;
    CairoMatrix matrix_{};
};

// Laid-out texts by font (held, so that its data stays the same object) and
// text, each with the setting it was last brought up to.
class TextLayouts {
public:
    // The text's layout, brought up to the context's setting.
    PangoLayout* Find(cairo_t* cr, const wxFont& font, const wxString& text) {
        const float scaling = FontScaling();
        if (scaling != scaling_ || count_ > kMostLayouts) {
            Clear();
            scaling_ = scaling;
        }
        now_.Read(cr);
        if (!now_.Same(last_)) {
            std::swap(now_, last_);
            ++setting_;
        }
        Font& kept = fonts_[font.GetRefData()];
        if (!kept.font.IsOk()) kept.font = font;
        auto it = kept.layouts.find(text);
        if (it == kept.layouts.end()) it = kept.layouts.emplace(text, Layout{Make(cr, font, text), setting_}).first;
        Layout& layout = it->second;
        // Bringing a layout up to a context lays it out again whether or not
        // anything it depends on differs; only a new setting needs it.
        if (layout.setting != setting_) {
            GetPango().updateLayout(cr, layout.layout);
            layout.setting = setting_;
        }
        return layout.layout;
    }

private:
    static constexpr size_t kMostLayouts = 20000;
    struct Layout {
        PangoLayout* layout;
        unsigned setting;
    };
    struct Font {
        wxFont font;
        std::unordered_map<wxString, Layout, wxStringHash, wxStringEqual> layouts;
    };
    PangoLayout* Make(cairo_t* cr, const wxFont& font, const wxString& text) {
        const Pango& p = GetPango();
        PangoLayout* layout = p.createLayout(cr);
        // As the toolkit lays a text out: the font (scaled), the text, the font's
        // underline and strike-through.
        const wxFont drawn = scaling_ == 1.0f ? font : font.Scaled(scaling_);
        p.setFontDescription(layout, drawn.GetNativeFontInfo()->description);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        p.setText(layout, utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout);
        ++count_;
        return layout;
    }
    void Clear() {
        for (auto& [data, kept] : fonts_)
            for (auto& [text, layout] : kept.layouts) GetPango().unref(layout.layout);
        fonts_.clear();
        count_ = 0;
    }
    std::unordered_map<const wxObjectRefData*, Font> fonts_;
    size_t count_ = 0;
    float scaling_ = 1.0f;
    TextSetting last_, now_;
    unsigned setting_ = 0;
};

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
    if (!offsetEnabled_ || (width == 0 ? 1 : width) % 2 != 1) return 0.0;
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

bool DirectCairo::Text(const wxString& text, const wxFont& font, const wxColour& colour, int x, int y) {
    if (!GetPango().ok || !font.IsOk() || text.empty()) return false;
    // Never destroyed: its fonts would outlive the toolkit at the program's end.
    static TextLayouts& layouts = *new TextLayouts;
    cairo_t* cr = Cr(cairo_);
    PangoLayout* layout = layouts.Find(cr, font, text);
    SetSource(cr, colour);
    GetCairo().moveTo(cr, x, y);
    GetPango().showLayout(cr, layout);
    return true;
}

void DirectCairo::Line(const wxPoint& a, const wxPoint& b, const wxColour& colour, int width) {
    const wxPoint points[2] = {a, b};
    Lines(points, 2, colour, width);
}
