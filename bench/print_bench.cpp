// Times the printout on a generated 5,000-piece layout (50 rows of 100 joined
// C-Track pieces): a print preview page (a Letter page at the GTK printer's
// 1200 dpi, shown 740 x 571 pixels as the preview window does at its opening
// zoom) in colour and in greyscale, then one greyscale Letter page at the full
// 1200 dpi (13200 x 10200 pixels) with the process's peak memory. The 1200 dpi
// page goes to a context that keeps nothing of what it is given, so the peak
// is the printout's own over the start-up baseline.
//
// Then the real print path: one A4 page at 1200 dpi through the GTK backend
// File > Print uses, exported to PDF (no dialog, no printer), in colour and in
// greyscale, for one straight and for the 5,000-piece layout fitted. Each kind
// runs in a process of its own (this program started again with --gtk), so
// each peak is that page's: time per page (median and spread of a few pages)
// and the process's peak memory.
// A timed driver rather than Google Benchmark. Needs a display (Xvfb).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "TimedRuns.h"
#include "TrackRows.h"
#include "app/LayoutPrintout.h"
#include "support/GtkExportPrint.h"
#include "support/RecordingDC.h"

extern char** environ;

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
    AppendTrackRows(doc.pieces.EditAll(), doc.nextId, kMixedRowPattern, kRows, kPerRow, 500.0, [](Piece& p, int r, int k) {
        p.z = (r % 5 == 4) ? 20.0 + k : 0.0;
    });
    doc.baseboard = {{-200, -300}, {12000, -300}, {12000, 25000}, {-200, 25000}};
    return doc;
}

// The process's peak resident memory (the kernel's high-water mark, which,
// unlike the resource usage's, starts afresh in a newly started program).
long PeakMegabytes() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes / 1024;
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

constexpr int kGtkPages = 5;

LayoutDocument OneStraight() {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    Piece piece;
    piece.id = doc.nextId++;
    piece.article = "24188";
    piece.joints.assign(2, Joint{});
    doc.pieces.push_back(piece);
    return doc;
}

// In a process of its own: kGtkPages A4 pages at 1200 dpi through the GTK
// backend into a PDF, one job each; prints the timing and the peak.
int GtkPages(const char* layout, const char* colour) {
    LayoutDocument doc = std::strcmp(layout, "one-straight") == 0 ? OneStraight() : BuildLayout();
    PrintOptions options;
    options.colourMode = std::strcmp(colour, "greyscale") == 0 ? 1 : 0;
    wxPrintData paper;
    paper.SetPaperId(wxPAPER_A4);
    paper.SetOrientation(wxLANDSCAPE);
    paper.SetQuality(static_cast<wxPrintQuality>(kPpi));
    const std::string pdf = "/tmp/sorvane-print-bench-" + std::to_string(getpid()) + ".pdf";
    const long before = PeakMegabytes();
    std::vector<double> samples;
    std::string failure;
    for (int i = 0; i < kGtkPages && failure.empty(); ++i) {
        LayoutPrintout printout("Sorvane Layout", &doc, options);
        const auto start = std::chrono::steady_clock::now();
        failure = PrintThroughGtkToPdf(printout, paper, pdf, 120);
        samples.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    std::remove(pdf.c_str());
    std::sort(samples.begin(), samples.end());
    std::printf("GTK A4 1200 dpi, %-12s %-9s n=%d  median %8.1f ms  min %8.1f  max %8.1f  peak %4ld MB"
                " (%ld before)%s\n",
                layout, colour, kGtkPages, samples[samples.size() / 2], samples.front(), samples.back(),
                PeakMegabytes(), before, failure.empty() ? "" : ("  FAILED: " + failure).c_str());
    return failure.empty() ? 0 : 1;
}

// Runs this program again for one kind of GTK page and waits for it.
void RunGtkPages(const char* self, const char* layout, const char* colour) {
    std::fflush(stdout);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--gtk"), const_cast<char*>(layout),
                    const_cast<char*>(colour), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args, environ) != 0) {
        std::printf("cannot start the GTK page run\n");
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
        return 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "--gtk") == 0) {
        const int result = GtkPages(argv[2], argv[3]);
        wxEntryCleanup();
        return result;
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
        std::printf("greyscale 1200 dpi page: %.0f ms, %zu bitmaps, peak memory %ld MB (%ld MB before the page)%s\n",
                    ms, paper.CallsOf("Bitmap").size(), PeakMegabytes(), before, ok ? "" : "  (FAILED)");
    }
    for (const char* layout : {"one-straight", "5000-pieces"})
        for (const char* colour : {"colour", "greyscale"}) RunGtkPages(argv[0], layout, colour);
    wxEntryCleanup();
    return 0;
}
