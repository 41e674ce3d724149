// Times the printout on a generated 5,000-piece layout (50 rows of 100 joined
// C-Track pieces): a print preview page (a Letter page at the GTK printer's
// 1200 dpi, shown 740 x 571 pixels as the preview window does at its opening
// zoom) in colour and in greyscale, then one greyscale Letter page at the full
// 1200 dpi (13200 x 10200 pixels) with the process's peak memory. The 1200 dpi
// page goes to a context that keeps nothing of what it is given, so the peak
// is the printout's own (tiles, images) over the start-up baseline.
// A timed driver rather than Google Benchmark. Needs a display (Xvfb).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "TimedRuns.h"
#include "TrackRows.h"
#include "app/LayoutPrintout.h"
#include "support/RecordingDC.h"

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 100;
constexpr int kPageWidth = 13200;
constexpr int kPageHeight = 10200;
constexpr int kPpi = 1200;
constexpr int kPreviewRuns = 15;

LayoutDocument BuildLayout() {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    AppendTrackRows(doc.pieces, doc.nextId, kMixedRowPattern, kRows, kPerRow, 500.0, [](Piece& p, int r, int k) {
        p.z = (r % 5 == 4) ? 20.0 + k : 0.0;
    });
    doc.baseboard = {{-200, -300}, {12000, -300}, {12000, 25000}, {-200, 25000}};
    return doc;
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// One page as the print framework asks for it.
double DrawPage(LayoutDocument& doc, wxDC& dc, const PrintOptions& options, bool* ok) {
    LayoutPrintout printout("Sorvane Layout", &doc, options);
    printout.SetDC(&dc);
    printout.SetPageSizePixels(kPageWidth, kPageHeight);
    printout.SetPaperRectPixels(wxRect(0, 0, kPageWidth, kPageHeight));
    printout.SetPPIPrinter(kPpi, kPpi);
    printout.SetPPIScreen(96, 96);
    const auto start = std::chrono::steady_clock::now();
    printout.OnPreparePrinting();
    *ok = printout.OnPrintPage(1);
    return Millis(std::chrono::steady_clock::now() - start);
}

void PreviewPages(LayoutDocument& doc, int32_t colourMode, const char* name) {
    PrintOptions options;
    options.colourMode = colourMode;
    wxBitmap bitmap(740, 571, 24);
    wxMemoryDC dc(bitmap);
    std::vector<double> samples;
    bool ok = true;
    for (int i = 0; i < kPreviewRuns && ok; ++i) samples.push_back(DrawPage(doc, dc, options, &ok));
    std::sort(samples.begin(), samples.end());
    std::printf("preview page, %-9s n=%2zu  median %7.2f ms  max %7.2f ms%s\n", name, samples.size(),
                samples[samples.size() / 2], samples.back(), ok ? "" : "  (FAILED)");
}

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
        return 1;
    }
    {
        LayoutDocument doc = BuildLayout();
        std::printf("%zu pieces, page %d x %d px at %d dpi\n", doc.pieces.size(), kPageWidth, kPageHeight, kPpi);
        PreviewPages(doc, 0, "colour");
        PreviewPages(doc, 1, "greyscale");

        const long before = PeakMegabytes();
        PrintOptions options;
        options.colourMode = 1;
        RecordingDC paper(wxSize(kPageWidth, kPageHeight));
        bool ok = false;
        const double ms = DrawPage(doc, paper, options, &ok);
        std::printf("greyscale 1200 dpi page: %.0f ms, %zu tiles, peak memory %ld MB (%ld MB before the page)%s\n",
                    ms, paper.CallsOf("Bitmap").size(), PeakMegabytes(), before, ok ? "" : "  (FAILED)");
    }
    wxEntryCleanup();
    return 0;
}
