// Printing through the GTK backend that File > Print uses, exported to PDF
// (a GTK print operation in export mode with the toolkit's own begin-print and
// draw-page steps: no dialog, no printer), and the PDF measured with
// ghostscript and poppler's tools: true scale, vector pages, where the texts
// land, the page count of a tiled job and whole layouts on fitted pages.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "app/LayoutPrintout.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "support/GtkExportPrint.h"
#include "support/RecordingDC.h"

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

std::string Output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    return out;
}

bool HaveTools() {
    return std::system("gs --version > /dev/null 2>&1") == 0 && std::system("pdfinfo -v > /dev/null 2>&1") == 0;
}

// A printed PDF, removed with the object.
class PrintedPdf {
public:
    PrintedPdf() : path_(std::string(wxFileName::CreateTempFileName("sorvane-gtk-print").fn_str()) + ".pdf") {}
    ~PrintedPdf() { std::remove(path_.c_str()); }
    PrintedPdf(const PrintedPdf&) = delete;
    PrintedPdf& operator=(const PrintedPdf&) = delete;
    const std::string& Path() const { return path_; }

    int Pages() const {
        const std::string info = Output("pdfinfo '" + path_ + "' 2>/dev/null");
        const size_t at = info.find("Pages:");
        int pages = -1;
        if (at != std::string::npos) std::sscanf(info.c_str() + at, "Pages: %d", &pages);
        return pages;
    }

private:
    std::string path_;
};

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // millimetres
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The ink of every page, from ghostscript's bounding-box device (white does not count).
std::vector<Box> InkBoxes(const std::string& pdf) {
    std::vector<Box> boxes;
    for (const std::string& line : Lines(Output("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox '" + pdf + "' 2>&1"))) {
        Box b;
        if (std::sscanf(line.c_str(), "%%%%HiResBoundingBox: %lf %lf %lf %lf", &b.x0, &b.y0, &b.x1, &b.y1) == 4)
            boxes.push_back(Box{b.x0 / kPointsPerMm, b.y0 / kPointsPerMm, b.x1 / kPointsPerMm, b.y1 / kPointsPerMm});
    }
    return boxes;
}

// Width and height in pixels of every image in the file.
std::vector<std::pair<int, int>> Images(const std::string& pdf) {
    std::vector<std::pair<int, int>> images;
    for (const std::string& line : Lines(Output("pdfimages -list '" + pdf + "' 2>/dev/null"))) {
        int page = 0, number = 0, width = 0, height = 0;
        char type[32] = {};
        if (std::sscanf(line.c_str(), "%d %d %31s %d %d", &page, &number, type, &width, &height) == 5)
            images.emplace_back(width, height);
    }
    return images;
}

// Where each word landed on the first page, in millimetres from its top-left corner.
std::vector<std::pair<std::string, Box>> Words(const std::string& pdf) {
    const std::string out = Output("pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>/dev/null");
    std::vector<std::pair<std::string, Box>> words;
    for (size_t at = out.find("<word "); at != std::string::npos; at = out.find("<word ", at + 1)) {
        Box b;
        int text = 0;
        if (std::sscanf(out.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n", &b.x0, &b.y0,
                        &b.x1, &b.y1, &text) != 4 || text == 0)
            continue;
        const size_t start = at + static_cast<size_t>(text);
        const size_t end = out.find("</word>", start);
        if (end == std::string::npos) break;
        words.emplace_back(out.substr(start, end - start), Box{b.x0 / kPointsPerMm, b.y0 / kPointsPerMm,
                                                                b.x1 / kPointsPerMm, b.y1 / kPointsPerMm});
    }
    return words;
}

wxPrintData A4(int dpi, wxPrintOrientation orientation = wxPORTRAIT) {
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(orientation);
    // A resolution of its own: the quality names alone leave GTK at 300 dpi.
    data.SetQuality(static_cast<wxPrintQuality>(dpi));
    return data;
}

void Print(LayoutDocument& doc, const PrintOptions& options, const wxPrintData& paper, const PrintedPdf& pdf) {
    LayoutPrintout printout("Sorvane Layout", &doc, options);
    const std::string failure = PrintThroughGtkToPdf(printout, paper, pdf.Path());
    ASSERT_EQ(failure, "");
}

Piece At(const char* article, double x, double y, double heading = 0.0) {
    Piece piece;
    piece.article = article;
    piece.x = x;
    piece.y = y;
    piece.heading = heading;
    piece.joints.assign(static_cast<size_t>(GetTrackCatalog().Find(article)->ConnectorCount()), Joint{});
    return piece;
}

LayoutDocument Plain() {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    doc.showLabels = false;
    doc.showGrid = false;
    return doc;
}

class GtkPrintTest : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveTools()) GTEST_SKIP() << "needs ghostscript and poppler-utils";
    }
};

// A row of joined straights along x.
LayoutDocument Straights(int count) {
    LayoutDocument doc = Plain();
    const double length = GetTrackCatalog().Find("24188")->length;
    for (int i = 0; i < count; ++i) {
        doc.pieces.push_back(At("24188", i * length, 0));
        doc.pieces.back().id = doc.nextId++;
        if (i > 0) {
            doc.pieces.back().joints[0] = Joint{doc.pieces.back().id - 1, 1};
            doc.pieces[static_cast<size_t>(i) - 1].joints[1] = Joint{doc.pieces.back().id, 0};
        }
    }
    return doc;
}

TEST_F(GtkPrintTest, StraightsPrintAtTrueScaleAsDrawingsAt300And1200Dpi) {
    struct Case {
        int count, scaleN;
    };
    for (const Case& c : {Case{1, 1}, Case{10, 10}}) {
        for (int dpi : {300, 1200}) {
            for (int32_t colourMode : {0, 1}) {
                LayoutDocument doc = Straights(c.count);
                PrintOptions options;
                options.scaling = kPrintActualScale;
                options.scaleN = c.scaleN;
                options.includeOutline = false;
                options.colourMode = colourMode;
                const PrintedPdf pdf;
                // Landscape, as the program prints by default.
                Print(doc, options, A4(dpi, wxLANDSCAPE), pdf);
                const std::string what = std::to_string(c.count) + " at 1:" + std::to_string(c.scaleN) + ", " +
                                         std::to_string(dpi) + " dpi" + (colourMode ? ", grey" : "");
                ASSERT_EQ(pdf.Pages(), 1) << what;
                const std::vector<Box> ink = InkBoxes(pdf.Path());
                ASSERT_EQ(ink.size(), 1u) << what;
                // The ink is one pen (1/1200 inch) wider than the piece.
                EXPECT_NEAR(ink[0].Width(), 188.3, 0.1) << what;
                // A drawing, not a picture of one.
                EXPECT_TRUE(Images(pdf.Path()).empty()) << what;
            }
        }
    }
}

// The first text call of the preview that holds `text`, in millimetres of the page.
Box PreviewText(LayoutDocument& doc, const PrintOptions& options, const std::string& text, int dpi) {
    const int w = static_cast<int>(210 / 25.4 * dpi), h = static_cast<int>(297 / 25.4 * dpi);
    RecordingDC page(wxSize(w, h));
    LayoutPrintout preview("Sorvane Layout", &doc, options);
    preview.SetDC(&page);
    preview.SetPageSizePixels(w, h);
    preview.SetPaperRectPixels(wxRect(0, 0, w, h));
    preview.SetPPIPrinter(dpi, dpi);
    preview.OnPreparePrinting();
    EXPECT_TRUE(preview.OnPrintPage(1));
    for (const RecordedCall& call : page.CallsOf("Text")) {
        if (call.text.utf8_string() != text) continue;
        wxCoord tw = 0, th = 0;
        page.SetFont(wxFontInfo(call.fontPointSize));
        page.GetTextExtent(call.text, &tw, &th);
        const double mm = 25.4 / dpi;
        return Box{call.points[0].x * mm, call.points[0].y * mm, (call.points[0].x + tw) * mm,
                   (call.points[0].y + th) * mm};
    }
    ADD_FAILURE() << "the preview has no text " << text;
    return Box{};
}

TEST_F(GtkPrintTest, ALabelAndAnEdgeLengthPrintWhereThePreviewShowsThem) {
    LayoutDocument doc = Straights(1);
    doc.showLabels = true;
    doc.labels.push_back(Label{doc.nextId++, "Station", 50, 60, false});
    Shape shape;
    shape.id = doc.nextId++;
    shape.vertices = {{0, 100}, {300, 100}, {300, 220}, {0, 220}};
    shape.dims = true;
    doc.shapes.push_back(shape);
    const PrintOptions options;
    const PrintedPdf pdf;
    Print(doc, options, A4(300), pdf);
    const auto words = Words(pdf.Path());
    const auto find = [&words](const std::string& text) {
        for (const auto& [word, box] : words)
            if (word == text) return box;
        ADD_FAILURE() << "no word " << text << " on the page";
        return Box{};
    };

    // A label's top-left corner is its point.
    const Box label = find("Station");
    const Box shown = PreviewText(doc, options, "Station", 300);
    EXPECT_NEAR(label.x0, shown.x0, 1.0);
    EXPECT_NEAR(label.y0, shown.y0, 1.5);
    // An edge length is centred 12 pixels outside its edge: the top edge's is
    // the first of the two "300 mm" texts on the paper as in the preview.
    const Box number = find("300"), unit = find("mm");
    const Box length = PreviewText(doc, options, "300 mm", 300);
    EXPECT_NEAR((number.x0 + unit.x1) / 2, (length.x0 + length.x1) / 2, 1.0);
    EXPECT_NEAR((number.y0 + number.y1) / 2, (length.y0 + length.y1) / 2, 1.0);
}

TEST_F(GtkPrintTest, ATiledJobPrintsEveryPageOfThePrintout) {
    LayoutDocument doc = Straights(2);
    doc.pieces.push_back(At("24188", 300, 400, 90));
    PrintOptions options;
    options.scaling = kPrintActualScale;
    options.scaleN = 1;
    LayoutPrintout printout("Sorvane Layout", &doc, options);
    const PrintedPdf pdf;
    ASSERT_EQ(PrintThroughGtkToPdf(printout, A4(300), pdf.Path()), "");
    EXPECT_EQ(printout.Tiling().pagesAcross, 2);
    EXPECT_EQ(printout.Tiling().pagesDown, 3);
    EXPECT_EQ(pdf.Pages(), printout.Tiling().PageCount());
}

// The first page rendered in grey at `dpi`: width, height and the pixels.
struct Raster {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    unsigned char At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Raster Render(const std::string& pdf, int dpi) {
    const std::string pgm = pdf + ".pgm";
    const std::string command = "gs -q -dSAFER -dNOPAUSE -dBATCH -dFirstPage=1 -dLastPage=1 -sDEVICE=pgmraw -r" +
                                std::to_string(dpi) + " -sOutputFile='" + pgm + "' '" + pdf + "' > /dev/null 2>&1";
    Raster raster;
    if (std::system(command.c_str()) != 0) return raster;
    std::ifstream in(pgm, std::ios::binary);
    // The header's fields, with ghostscript's comment lines between them.
    const auto field = [&in] {
        std::string token;
        while (in >> token && token[0] == '#') std::getline(in, token);
        return token;
    };
    const std::string magic = field();
    raster.width = std::atoi(field().c_str());
    raster.height = std::atoi(field().c_str());
    field();  // the largest grey value
    in.get();
    raster.pixels.resize(static_cast<size_t>(raster.width) * raster.height);
    in.read(reinterpret_cast<char*>(raster.pixels.data()), static_cast<std::streamsize>(raster.pixels.size()));
    std::remove(pgm.c_str());
    if (magic != "P5" || !in) raster.width = raster.height = 0;
    return raster;
}

// Three 24130 curves, each joined at the end of the one before.
LayoutDocument ThreeCurves() {
    LayoutDocument doc = Plain();
    const CatalogEntry& curve = *GetTrackCatalog().Find("24130");
    Pose pose{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        doc.pieces.push_back(At("24130", pose.x, pose.y, pose.heading));
        doc.pieces.back().id = doc.nextId++;
        const ConnectorPose end = doc.pieces.back().ConnectorWorldPose(curve, 1);
        pose = Pose{end.x, end.y, end.heading};
    }
    return doc;
}

// A straight between a helix on its right and a deck reaching far to its left.
LayoutDocument HelixAndDeck() {
    LayoutDocument doc = Straights(1);
    Helix helix;
    helix.id = doc.nextId++;
    helix.cx = 700;
    helix.cy = 0;
    doc.helices.push_back(helix);
    doc.levels[0].outline = {{-900, -300}, {100, -300}, {100, 250}, {-900, 250}};
    return doc;
}

TEST_F(GtkPrintTest, AFittedPageHoldsTheWholeLayout) {
    struct Case {
        const char* what;
        LayoutDocument doc;
    };
    Case cases[] = {{"three curves", ThreeCurves()}, {"a helix and a deck", HelixAndDeck()}};
    for (Case& c : cases) {
        const PrintedPdf pdf;
        Print(c.doc, PrintOptions{}, A4(300), pdf);
        const Raster page = Render(pdf.Path(), 50);
        ASSERT_GT(page.width, 300) << c.what;
        int edge = 0, ink = 0;
        for (int y = 0; y < page.height; ++y) {
            for (int x = 0; x < page.width; ++x) {
                const bool drawn = page.At(x, y) < 250;
                ink += drawn;
                edge += drawn && (x == 0 || y == 0 || x == page.width - 1 || y == page.height - 1);
            }
        }
        EXPECT_EQ(edge, 0) << c.what << ": the page's edge cuts the layout";
        EXPECT_GT(ink, 1000) << c.what;
        // Fitted: the layout fills the page's width or its height.
        const std::vector<Box> box = InkBoxes(pdf.Path());
        ASSERT_EQ(box.size(), 1u);
        EXPECT_TRUE(box[0].Width() > 0.85 * 210 || box[0].Height() > 0.85 * 297)
            << c.what << ": " << box[0].Width() << " x " << box[0].Height();
    }
}

}  // namespace
