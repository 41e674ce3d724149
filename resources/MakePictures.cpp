// Build-time generator of the program's pictures. It paints each one into a
// plain pixel buffer, encodes it and writes a C++ source that embeds the bytes,
// and writes the program's icon as one PNG file per size for the desktop:
//   make_pictures <output.cpp> <icon folder> <size>...
// The icon of size N goes to <icon folder>/NxN/apps/sorvane.png.
// The pictures are the program's own: a layout scene for the splash, a parcel
// of track for the Buy Track explanation, a signal over a line for the help and
// the splash's loop and locomotive on a baseboard for the icon.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
    // An opaque canvas, black until painted.
    Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h * 3, 0) {}
    // A canvas that stays transparent where nothing is painted. The colour under the clear
    // pixels is the one a scale-down blends into the painted edge, so it should match it.
    Canvas(int w, int h, Rgb underClear) : Canvas(w, h) {
        alpha_.assign(static_cast<size_t>(w) * h, 0);
        for (size_t i = 0; i < pixels_.size(); i += 3) {
            pixels_[i] = static_cast<unsigned char>(underClear.r);
            pixels_[i + 1] = static_cast<unsigned char>(underClear.g);
            pixels_[i + 2] = static_cast<unsigned char>(underClear.b);
        }
    }

    int Width() const { return w_; }
    int Height() const { return h_; }
    unsigned char* Data() { return pixels_.data(); }
    // Null for an opaque canvas.
    unsigned char* Alpha() { return alpha_.empty() ? nullptr : alpha_.data(); }

    void Put(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_)
            return;
        unsigned char* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 3];
        p[0] = static_cast<unsigned char>(std::clamp(c.r, 0, 255));
        p[1] = static_cast<unsigned char>(std::clamp(c.g, 0, 255));
        p[2] = static_cast<unsigned char>(std::clamp(c.b, 0, 255));
        if (!alpha_.empty())
            alpha_[static_cast<size_t>(y) * w_ + x] = 255;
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

    // A rectangle with corners rounded to the radius.
    void RoundedRect(double x0, double y0, double x1, double y1, double radius, Rgb c) {
        std::vector<P> pts;
        const P centres[] = {{x1 - radius, y0 + radius}, {x1 - radius, y1 - radius},
                             {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius}};
        for (int corner = 0; corner < 4; ++corner) {
            for (int i = 0; i <= 12; ++i) {
                const double a = (corner * 90 - 90 + i * 7.5) * M_PI / 180;
                pts.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
            }
        }
        Polygon(pts, c);
    }

private:
    int w_, h_;
    std::vector<unsigned char> pixels_;
    std::vector<unsigned char> alpha_;
};

void Tree(Canvas& c, double x, double base, double size) {
    c.Rect(x - size * 0.08, base - size * 0.35, x + size * 0.08, base, {96, 64, 38});
    c.Polygon({{x - size * 0.45, base - size * 0.3}, {x + size * 0.45, base - size * 0.3}, {x, base - size * 1.3}},
              {44, 110, 52});
    c.Polygon({{x - size * 0.35, base - size * 0.7}, {x + size * 0.35, base - size * 0.7}, {x, base - size * 1.6}},
              {56, 130, 60});
}

struct Oval {
    double cx, cy, rx, ry;
};

// How a loop of track is drawn: its bed, its sleepers and its two rails.
struct TrackLook {
    double bedWidth;
    int sleepers;
    double sleeperHalfLength, sleeperWidth;
    double railOffset, railWidth;
};

// A ballast bed round the oval, sleepers across it and a rail either side of the middle.
void TrackLoop(Canvas& c, Oval o, TrackLook t) {
    c.EllipseRing(o.cx, o.cy, o.rx, o.ry, t.bedWidth, {150, 140, 125});
    for (int i = 0; i < t.sleepers; ++i) {
        const double a = i * 2.0 * M_PI / t.sleepers;
        const double ca = std::cos(a), sa = std::sin(a);
        const double in = t.sleeperHalfLength;
        c.Line({o.cx + (o.rx - in) * ca, o.cy + (o.ry - in) * sa}, {o.cx + (o.rx + in) * ca, o.cy + (o.ry + in) * sa},
               t.sleeperWidth, {92, 62, 40});
    }
    c.EllipseRing(o.cx, o.cy, o.rx - t.railOffset, o.ry - t.railOffset, t.railWidth, {70, 70, 78});
    c.EllipseRing(o.cx, o.cy, o.rx + t.railOffset, o.ry + t.railOffset, t.railWidth, {70, 70, 78});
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
    TrackLoop(c, {cx, cy, rx, ry}, {70, 96, 30, 9, 14, 5});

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

// The splash's loop of track and its locomotive on a baseboard, painted large on a clear
// square so that every icon size is a smooth scale-down of it.
Canvas Icon() {
    const Rgb wood{120, 84, 52};
    Canvas c(1024, 1024, wood);
    // The baseboard: a wooden edge round a green top.
    c.RoundedRect(24, 24, 1000, 1000, 150, wood);
    c.RoundedRect(64, 64, 960, 960, 115, {98, 152, 75});

    const double cx = 512, cy = 470, rx = 330, ry = 250;
    TrackLoop(c, {cx, cy, rx, ry}, {120, 36, 50, 22, 26, 14});

    // The locomotive on the front of the loop.
    const double railY = cy + ry;
    const Rgb red{178, 40, 36}, dark{40, 40, 46};
    c.Rect(330, railY - 200, 650, railY - 40, red);
    c.Rect(540, railY - 290, 650, railY - 200, red);
    c.Rect(380, railY - 270, 430, railY - 200, dark);
    c.Rect(560, railY - 270, 630, railY - 220, {210, 230, 240});
    for (int i = 0; i < 3; ++i)
        c.Ellipse(390 + i * 100, railY - 40, 42, 42, dark);
    return c;
}

std::string Encode(const wxImage& image, wxBitmapType type) {
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, type))
        return {};
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string Jpeg(Canvas& canvas) {
    wxImage image(canvas.Width(), canvas.Height(), canvas.Data(), true);
    image.SetOption(wxIMAGE_OPTION_QUALITY, 82);
    return Encode(image, wxBITMAP_TYPE_JPEG);
}

// The painting scaled down to size x size, as PNG.
std::string IconPng(Canvas& canvas, int size) {
    const wxImage image(canvas.Width(), canvas.Height(), canvas.Data(), canvas.Alpha(), true);
    return Encode(image.Scale(size, size, wxIMAGE_QUALITY_HIGH), wxBITMAP_TYPE_PNG);
}

void AppendArray(std::string& source, const std::string& name, const std::string& bytes) {
    source += "const unsigned char " + name + "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0)
            source += '\n';
        source += std::to_string(static_cast<unsigned char>(bytes[i])) + ',';
    }
    source += "\n};\n\n";
}

// Writes the whole file or, on any failure, leaves what was there and says so.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file)
        written = std::fclose(file) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    std::fprintf(stderr, "make_pictures: could not write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> iconSizes;
    for (int i = 3; i < argc; ++i)
        iconSizes.push_back(std::atoi(argv[i]));
    if (argc < 4 || std::any_of(iconSizes.begin(), iconSizes.end(), [](int n) { return n < 1 || n > 1024; })) {
        std::fprintf(stderr, "usage: make_pictures <output.cpp> <icon folder> <size>...\n");
        return 2;
    }
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxPNGHandler);

    Canvas splash = Splash();
    Canvas buyTrack = BuyTrack();
    Canvas help = Help();
    Canvas icon = Icon();
    const std::string splashJpeg = Jpeg(splash);
    const std::string buyTrackJpeg = Jpeg(buyTrack);
    const std::string helpJpeg = Jpeg(help);
    std::vector<std::string> iconPngs;
    for (int size : iconSizes)
        iconPngs.push_back(IconPng(icon, size));
    if (splashJpeg.empty() || buyTrackJpeg.empty() || helpJpeg.empty() ||
        std::any_of(iconPngs.begin(), iconPngs.end(), [](const std::string& png) { return png.empty(); })) {
        std::fprintf(stderr, "make_pictures: encoding failed\n");
        return 1;
    }

    std::string source = "// Generated by resources/MakePictures.cpp; do not edit.\n#include \"resources/Pictures.h\"\n\n";
    source += "namespace {\n\n";
    AppendArray(source, "kSplash", splashJpeg);
    AppendArray(source, "kBuyTrack", buyTrackJpeg);
    AppendArray(source, "kHelp", helpJpeg);
    std::string iconList;
    for (size_t i = 0; i < iconSizes.size(); ++i) {
        const std::string name = "kIcon" + std::to_string(iconSizes[i]);
        AppendArray(source, name, iconPngs[i]);
        iconList += "{" + name + ", sizeof " + name + "}, ";
    }
    source += "}  // namespace\n\n";
    source += "PictureBytes SplashPicture() { return {kSplash, sizeof kSplash}; }\n";
    source += "PictureBytes BuyTrackPicture() { return {kBuyTrack, sizeof kBuyTrack}; }\n";
    source += "PictureBytes HelpPicture() { return {kHelp, sizeof kHelp}; }\n";
    source += "std::vector<PictureBytes> ProgramIconPictures() { return {" + iconList + "}; }\n";

    const std::filesystem::path iconFolder = argv[2];
    for (size_t i = 0; i < iconSizes.size(); ++i) {
        const std::string size = std::to_string(iconSizes[i]);
        const std::filesystem::path folder = iconFolder / (size + "x" + size) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (!WriteWhole(folder / "sorvane.png", iconPngs[i]))
            return 1;
    }
    return WriteWhole(argv[1], source) ? 0 : 1;
}
