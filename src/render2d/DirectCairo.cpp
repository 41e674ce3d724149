#include "render2d/DirectCairo.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <cairo.h>
#include <gdk/gdk.h>
#include <pango/pangocairo.h>

#include <wx/fontutil.h>
#include <wx/graphics.h>

namespace {

bool gAllowed = true;

// The toolkit scales every font it draws by the screen's resolution over 96 dpi.
float FontScaling() {
    GdkScreen* screen = gdk_screen_get_default();
    return screen != nullptr ? static_cast<float>(gdk_screen_get_resolution(screen) / 96.0) : 1.0f;
}

// What a layout takes from the cairo context it is drawn on: the font options
// of the context and of its picture, and the transformation without its shift.
class TextSetting {
public:
    TextSetting() : surface_(cairo_font_options_create()), context_(cairo_font_options_create()) {}
    void Read(cairo_t* cr) {
        cairo_surface_get_font_options(cairo_get_target(cr), surface_);
        cairo_get_font_options(cr, context_);
        cairo_get_matrix(cr, &matrix_);
    }
    bool Same(const TextSetting& other) const {
        return cairo_font_options_equal(surface_, other.surface_) && cairo_font_options_equal(context_, other.context_) &&
               matrix_.xx == other.matrix_.xx && matrix_.yx == other.matrix_.yx && matrix_.xy == other.matrix_.xy &&
               matrix_.yy == other.matrix_.yy;
    }

private:
    cairo_font_options_t* surface_;
    cairo_font_options_t* context_;
    cairo_matrix_t matrix_{};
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
            pango_cairo_update_layout(cr, layout.layout);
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
        PangoLayout* layout = pango_cairo_create_layout(cr);
        // As the toolkit lays a text out: the font (scaled), the text, the font's
        // underline and strike-through.
        const wxFont drawn = scaling_ == 1.0f ? font : font.Scaled(scaling_);
        pango_layout_set_font_description(layout, drawn.GetNativeFontInfo()->description);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout);
        ++count_;
        return layout;
    }
    void Clear() {
        for (auto& [data, kept] : fonts_)
            for (auto& [text, layout] : kept.layouts) g_object_unref(layout.layout);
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
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                             colour.Alpha() / 255.0);
}

// One device pixel in user units, as the toolkit measures it for its offset
// and for pens of width 0.
double DevicePixel(cairo_t* cr) {
    double x = 1.0, y = 1.0;
    cairo_user_to_device_distance(cr, &x, &y);
    return 1.0 / std::min(std::fabs(x), std::fabs(y));
}

}  // namespace

void DirectCairo::Allow(bool allowed) { gAllowed = allowed; }

DirectCairo::DirectCairo(wxDC& dc) {
    if (!gAllowed || dc.GetLogicalFunction() != wxCOPY) return;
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
    cairo_t* cr = Cr(cairo_);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < n; ++i) cairo_line_to(cr, points[i].x, points[i].y);
}

void DirectCairo::Stroke(const wxColour& colour, int width) {
    cairo_t* cr = Cr(cairo_);
    SetSource(cr, colour);
    cairo_set_line_width(cr, width > 0 ? width : DevicePixel(cr));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_stroke(cr);
}

void DirectCairo::Polygon(const wxPoint* points, size_t n, const wxColour& fill, const wxColour& outline, int width) {
    if (n == 0) return;
    cairo_t* cr = Cr(cairo_);
    const double offset = Offset(width);
    if (offset != 0.0) cairo_translate(cr, offset, offset);
    // The toolkit ends an open polygon at its first point and closes the path.
    Path(points, n);
    if (points[n - 1] != points[0]) cairo_line_to(cr, points[0].x, points[0].y);
    cairo_close_path(cr);
    // It fills and strokes a path built twice alike; once, kept, is the same path.
    SetSource(cr, fill);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill_preserve(cr);
    Stroke(outline, width);
    if (offset != 0.0) cairo_translate(cr, -offset, -offset);
}

void DirectCairo::Box(const wxRect& box, const wxColour& fill) {
    // Without a pen nothing is shifted; an empty box draws nothing.
    if (box.width <= 0 || box.height <= 0) return;
    cairo_t* cr = Cr(cairo_);
    SetSource(cr, fill);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_fill(cr);
}

void DirectCairo::Lines(const wxPoint* points, size_t n, const wxColour& colour, int width) {
    if (n < 2) return;
    cairo_t* cr = Cr(cairo_);
    const double offset = Offset(width);
    if (offset != 0.0) cairo_translate(cr, offset, offset);
    Path(points, n);
    Stroke(colour, width);
    if (offset != 0.0) cairo_translate(cr, -offset, -offset);
}

bool DirectCairo::Text(const wxString& text, const wxFont& font, const wxColour& colour, int x, int y) {
    if (!font.IsOk() || text.empty()) return false;
    // Never destroyed: its fonts would outlive the toolkit at the program's end.
    static TextLayouts& layouts = *new TextLayouts;
    cairo_t* cr = Cr(cairo_);
    PangoLayout* layout = layouts.Find(cr, font, text);
    SetSource(cr, colour);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    return true;
}

void DirectCairo::Line(const wxPoint& a, const wxPoint& b, const wxColour& colour, int width) {
    const wxPoint points[2] = {a, b};
    Lines(points, 2, colour, width);
}
