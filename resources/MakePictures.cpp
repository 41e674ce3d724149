// Build-time generator of the program's three pictures. It paints each one
// into a plain RGB buffer, encodes it as JPEG and writes a C++ source that
// embeds the bytes:
//   make_pictures <output.cpp>
// The pictures are the program's own: a layout scene for the splash, a parcel
// of track for the Buy Track explanation and a signal over a line for the help.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
            static_cast<int>(a.b + (b.b - a.b) * t)};
}

struct P {
    double x, y;
};

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h * 3, 0) {}

    int Width() const { return w_; }
    int Height() const { return h_; }
    unsigned char* Data() { return pixels_.data(); }

    void Put(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_)
            return;
        unsigned char* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 3];
        p[0] = static_cast<unsigned char>(std::clamp(c.r, 0, 255));
        p[1] = static_cast<unsigned char>(std::clamp(c.g, 0, 255));
        p[2] = static_cast<unsigned char>(std::clamp(c.b, 0, 255));
    }

    void VerticalGradient(int top, int bottom, Rgb from, Rgb to) {
        for (int y = top; y < bottom; ++y) {
            const Rgb c = Mix(from, to, static_cast<double>(y - top) / std::max(1, bottom - top - 1));
            for (int x = 0; x < w_; ++x)
                Put(x, y, c);
        }
    }

    void Rect(double x0, double y0, double x1, double y1, Rgb c) {
        Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
    }

    // Even-odd scanline fill, sampled at pixel centres.
    void Polygon(const std::vector<P>& pts, Rgb c) {
        if (pts.size() < 3)
            return;
        double minY = pts[0].y, maxY = pts[0].y;
        for (const P& p : pts) {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
        const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(maxY)));
        std::vector<double> xs;
        for (int y = y0; y <= y1; ++y) {
            const double sy = y + 0.5;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                const P& a = pts[i];
                const P& b = pts[(i + 1) % pts.size()];
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                    xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const int from = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
                const int to = std::min(w_ - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
                for (int x = from; x <= to; ++x)
                    Put(x, y, c);
            }
        }
    }

    void Ellipse(double cx, double cy, double rx, double ry, Rgb c) {
        std::vector<P> pts;
        for (int i = 0; i < 180; ++i) {
            const double a = i * 2.0 * M_PI / 180.0;
            pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        Polygon(pts, c);
    }

    // A ring between two concentric ellipses.
    void EllipseRing(double cx, double cy, double rx, double ry, double width, Rgb c) {
        std::vector<P> pts;
        const int n = 360;
        for (int i = 0; i <= n; ++i) {
            const double a = i * 2.0 * M_PI / n;
            pts.push_back({cx + (rx + width / 2) * std::cos(a), cy + (ry + width / 2) * std::sin(a)});
        }
        for (int i = n; i >= 0; --i) {
            const double a = i * 2.0 * M_PI / n;
            pts.push_back({cx + (rx - width / 2) * std::cos(a), cy + (ry - width / 2) * std::sin(a)});
        }
        Polygon(pts, c);
    }

    void Line(P a, P b, double width, Rgb c) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        if (len <= 0)
            return;
        const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
    }

private:
    int w_, h_;
    std::vector<unsigned char> pixels_;
};

void Tree(Canvas& c, double x, double base, double size) {
    c.Rect(x - size * 0.08, base - size * 0.35, x + size * 0.08, base, {96, 64, 38});
    c.Polygon({{x - size * 0.45, base - size * 0.3}, {x + size * 0.45, base - size * 0.3}, {x, base - size * 1.3}},
              {44, 110, 52});
    c.Polygon({{x - size * 0.35, base - size * 0.7}, {x + size * 0.35, base - size * 0.7}, {x, base - size * 1.6}},
              {56, 130, 60});
}

// A loop of track on a baseboard seen at an angle, with a short train, hills and trees.
Canvas Splash() {
    Canvas c(1536, 1024);
    c.VerticalGradient(0, 560, {118, 170, 225}, {214, 232, 246});
    c.Ellipse(1260, 150, 70, 70, {255, 236, 170});
    std::vector<P> hills = {{0, 560}};
    for (int x = 0; x <= 1536; x += 16)
        hills.push_back({static_cast<double>(x), 470 - 60 * std::sin(x / 210.0) - 35 * std::sin(x / 77.0 + 1)});
    hills.push_back({1536, 560});
    c.Polygon(hills, {92, 142, 96});
    c.VerticalGradient(540, 1024, {120, 170, 90}, {84, 132, 62});
    // The baseboard's front edge.
    c.Rect(0, 960, 1536, 1024, {120, 84, 52});
    c.Rect(0, 952, 1536, 960, {150, 108, 70});

    const double cx = 768, cy = 720, rx = 560, ry = 170;
    c.EllipseRing(cx, cy, rx, ry, 70, {150, 140, 125});
    for (int i = 0; i < 96; ++i) {
        const double a = i * 2.0 * M_PI / 96;
        const double ca = std::cos(a), sa = std::sin(a);
        c.Line({cx + (rx - 30) * ca, cy + (ry - 30) * sa}, {cx + (rx + 30) * ca, cy + (ry + 30) * sa}, 9,
               {92, 62, 40});
    }
    c.EllipseRing(cx, cy, rx - 14, ry - 14, 5, {70, 70, 78});
    c.EllipseRing(cx, cy, rx + 14, ry + 14, 5, {70, 70, 78});

    // A locomotive and two coaches on the front straight.
    const double railY = cy + ry;
    const Rgb red{178, 40, 36}, dark{40, 40, 46}, window{210, 230, 240};
    c.Rect(560, railY - 120, 760, railY - 20, red);
    c.Rect(700, railY - 170, 760, railY - 120, red);
    c.Rect(590, railY - 155, 620, railY - 120, dark);
    for (int i = 0; i < 3; ++i)
        c.Ellipse(600 + i * 60, railY - 20, 24, 24, dark);
    for (int car = 0; car < 2; ++car) {
        const double left = 780 + car * 230;
        c.Rect(left, railY - 130, left + 210, railY - 25, {40, 92, 160});
        for (int w = 0; w < 4; ++w)
            c.Rect(left + 16 + w * 48, railY - 110, left + 48 + w * 48, railY - 78, window);
        c.Ellipse(left + 40, railY - 20, 20, 20, dark);
        c.Ellipse(left + 170, railY - 20, 20, 20, dark);
    }
    // A small station building inside the loop.
    c.Rect(700, 560, 900, 660, {222, 200, 160});
    c.Polygon({{686, 562}, {914, 562}, {800, 500}}, {150, 60, 50});
    c.Rect(785, 610, 815, 660, {110, 74, 46});
    for (double x : {120.0, 230.0, 1330.0, 1440.0, 1380.0})
        Tree(c, x, 900, 110);
    for (double x : {430.0, 1100.0})
        Tree(c, x, 600, 70);
    return c;
}

// A parcel with a curved track piece resting on it.
Canvas BuyTrack() {
    Canvas c(641, 798);
    c.VerticalGradient(0, 798, {250, 236, 206}, {232, 196, 150});
    c.Ellipse(320, 690, 250, 40, {205, 170, 128});
    // The box: front, side and lid.
    c.Polygon({{110, 380}, {430, 380}, {430, 690}, {110, 690}}, {196, 146, 92});
    c.Polygon({{430, 380}, {540, 320}, {540, 620}, {430, 690}}, {168, 120, 72});
    c.Polygon({{110, 380}, {220, 320}, {540, 320}, {430, 380}}, {214, 168, 112});
    c.Rect(250, 380, 290, 690, {226, 206, 170});
    c.Polygon({{250, 380}, {290, 380}, {400, 320}, {360, 320}}, {232, 214, 180});
    // A curved piece of track above the lid.
    const double cx = 330, cy = 560, r = 300;
    std::vector<P> bed;
    for (int i = 0; i <= 40; ++i) {
        const double a = (-150 + i * 3) * M_PI / 180;
        bed.push_back({cx + (r + 28) * std::cos(a), cy + (r + 28) * std::sin(a) * 0.8});
    }
    for (int i = 40; i >= 0; --i) {
        const double a = (-150 + i * 3) * M_PI / 180;
        bed.push_back({cx + (r - 28) * std::cos(a), cy + (r - 28) * std::sin(a) * 0.8});
    }
    c.Polygon(bed, {130, 130, 136});
    for (int i = 0; i <= 20; ++i) {
        const double a = (-148 + i * 5.8) * M_PI / 180;
        c.Line({cx + (r - 24) * std::cos(a), cy + (r - 24) * std::sin(a) * 0.8},
               {cx + (r + 24) * std::cos(a), cy + (r + 24) * std::sin(a) * 0.8}, 7, {96, 66, 44});
    }
    for (double rr : {r - 12, r + 12}) {
        for (int i = 0; i < 40; ++i) {
            const double a0 = (-150 + i * 3) * M_PI / 180, a1 = (-150 + (i + 1) * 3) * M_PI / 180;
            c.Line({cx + rr * std::cos(a0), cy + rr * std::sin(a0) * 0.8},
                   {cx + rr * std::cos(a1), cy + rr * std::sin(a1) * 0.8}, 4, {190, 190, 200});
        }
    }
    // A green tick badge.
    c.Ellipse(520, 140, 70, 70, {20, 110, 20});
    c.Line({485, 140}, {512, 170}, 14, {255, 255, 255});
    c.Line({512, 170}, {560, 110}, 14, {255, 255, 255});
    return c;
}

// A light signal beside a line running into the distance at dusk.
Canvas Help() {
    Canvas c(653, 811);
    c.VerticalGradient(0, 420, {40, 52, 96}, {236, 150, 96});
    c.VerticalGradient(420, 811, {70, 96, 60}, {40, 64, 36});
    // Track in perspective towards a vanishing point.
    const P vanish{330, 420};
    auto along = [&](double t, double offset) {
        const double y = vanish.y + (811 - vanish.y) * t;
        return P{vanish.x + offset * t, y};
    };
    c.Polygon({along(0, 0), along(1, -330), along(1, 330)}, {128, 120, 108});
    for (int i = 1; i <= 40; ++i) {
        const double t = std::pow(i / 40.0, 1.6);
        c.Line(along(t, -230), along(t, 230), std::max(1.5, 18 * t), {86, 58, 38});
    }
    c.Line(along(0, 0), along(1, -160), 8, {188, 188, 196});
    c.Line(along(0, 0), along(1, 160), 8, {188, 188, 196});
    // The signal: mast, head, lamps.
    c.Rect(500, 160, 516, 700, {60, 60, 64});
    c.Rect(470, 120, 546, 330, {30, 30, 34});
    c.Ellipse(508, 170, 24, 24, {230, 40, 36});
    c.Ellipse(508, 230, 24, 24, {70, 60, 30});
    c.Ellipse(508, 290, 24, 24, {40, 80, 40});
    c.Rect(480, 690, 536, 712, {90, 90, 94});
    for (double x : {70.0, 150.0})
        Tree(c, x, 520, 90);
    c.Ellipse(140, 90, 2, 2, {255, 255, 255});
    c.Ellipse(260, 50, 2, 2, {255, 255, 255});
    c.Ellipse(390, 110, 2, 2, {255, 255, 255});
    return c;
}

std::string Jpeg(Canvas& canvas) {
    wxImage image(canvas.Width(), canvas.Height(), canvas.Data(), true);
    image.SetOption(wxIMAGE_OPTION_QUALITY, 82);
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, wxBITMAP_TYPE_JPEG))
        return {};
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void WriteArray(FILE* file, const char* name, const std::string& bytes) {
    std::fprintf(file, "const unsigned char %s[] = {", name);
    for (size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(file, "%s%u,", i % 24 == 0 ? "\n" : "", static_cast<unsigned char>(bytes[i]));
    std::fprintf(file, "\n};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <output.cpp>\n");
        return 2;
    }
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxImage::AddHandler(new wxJPEGHandler);

    Canvas splash = Splash();
    Canvas buyTrack = BuyTrack();
    Canvas help = Help();
    const std::string splashJpeg = Jpeg(splash);
    const std::string buyTrackJpeg = Jpeg(buyTrack);
    const std::string helpJpeg = Jpeg(help);
    if (splashJpeg.empty() || buyTrackJpeg.empty() || helpJpeg.empty()) {
        std::fprintf(stderr, "make_pictures: JPEG encoding failed\n");
        return 1;
    }

    const std::string temporary = std::string(argv[1]) + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return 1;
    std::fprintf(file, "// Generated by resources/MakePictures.cpp; do not edit.\n#include \"resources/Pictures.h\"\n\n");
    std::fprintf(file, "namespace {\n\n");
    WriteArray(file, "kSplash", splashJpeg);
    WriteArray(file, "kBuyTrack", buyTrackJpeg);
    WriteArray(file, "kHelp", helpJpeg);
    std::fprintf(file, "}  // namespace\n\n");
    std::fprintf(file, "PictureBytes SplashPicture() { return {kSplash, sizeof kSplash}; }\n");
    std::fprintf(file, "PictureBytes BuyTrackPicture() { return {kBuyTrack, sizeof kBuyTrack}; }\n");
    std::fprintf(file, "PictureBytes HelpPicture() { return {kHelp, sizeof kHelp}; }\n");
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), argv[1]) != 0) {
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
