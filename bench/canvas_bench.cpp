// Times the canvas repaint while a placement ghost follows the mouse over a
// generated 5,000-piece layout (50 rows of 100 joined C-Track pieces with
// S-bends), once zoomed to fit (the fit's 0.05 px/mm floor, most of the layout
// in view) and once at the opening view of 0.4 px/mm. Each sample is one
// synthetic mouse move through the canvas's event table plus the synchronous
// repaint it asks for. A full repaint (plan drawn again) is timed for contrast.
// A timed driver rather than Google Benchmark: the real main window and its
// event handling are measured. Needs a display (Xvfb).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "canvas/CanvasPanel.h"
#include "BenchToolkit.h"
#include "TrackRows.h"
#include "catalog/TrackCatalog.h"
#include "model/Snapping.h"

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 100;
constexpr int kGhostMoves = 100;
constexpr int kFullRepaints = 10;

const TrackStep kPattern[] = {{"24188", 0, 1}, {"24130", 0, 1}, {"24130", 1, 0}, {"24172", 0, 1}};

void FillLayout(LayoutDocument& doc) {
    AppendTrackRows(doc.pieces, doc.nextId, kPattern, kRows, kPerRow, 400.0, [](Piece&, int, int) {});
}

void Settle() { BenchToolkit::Settle(); }

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* what, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[static_cast<size_t>(q * (samples.size() - 1))]; };
    std::printf("%-28s n=%3zu  median %7.2f ms  p90 %7.2f ms  max %7.2f ms\n", what, samples.size(), at(0.5),
                at(0.9), samples.back());
}

// Times full repaints, then ghost moves, at the canvas's current view.
void RunScenario(MainFrame* frame, const char* name) {
    CanvasPanel* canvas = frame->canvas;
    canvas->Update();
    Settle();
    const wxSize size = canvas->GetClientSize();
    std::printf("%s: canvas %d x %d px, %zu pieces, zoom %.4f px/mm\n", name, size.GetWidth(), size.GetHeight(),
                frame->document.pieces.size(), canvas->zoom);

    std::vector<double> full;
    for (int i = 0; i < kFullRepaints; ++i) {
        const auto start = std::chrono::steady_clock::now();
        canvas->Refresh();
        canvas->Update();
        full.push_back(Millis(std::chrono::steady_clock::now() - start));
    }

    canvas->BeginPiecePlacement("24188");
    const unsigned plansBefore = canvas->PlanDrawCount();
    std::vector<double> moves;
    for (int i = 0; i < kGhostMoves; ++i) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(100 + (i * 7) % (size.GetWidth() - 200), 100 + (i * 13) % (size.GetHeight() - 200)));
        motion.SetEventObject(canvas);
        const auto start = std::chrono::steady_clock::now();
        canvas->ProcessWindowEvent(motion);
        canvas->Update();
        moves.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    const unsigned planRedraws = canvas->PlanDrawCount() - plansBefore;
    canvas->CancelPlacement();

    Report("  full repaint (plan drawn)", full);
    Report("  ghost move + repaint", moves);
    std::printf("  plan drawn during the ghost moves: %u times\n", planRedraws);
}

}  // namespace

int main(int argc, char** argv) {
    BenchToolkit toolkit(argc, argv, "/tmp/sorvane-canvas-bench-XXXXXX");
    if (!toolkit.Started()) return 1;

    auto* frame = new MainFrame();
    frame->Show();
    frame->SetSize(wxSize(1280, 1000));
    Settle();
    FillLayout(frame->document);
    frame->canvas->ZoomToFit();
    RunScenario(frame, "fitted");
    frame->canvas->ResetView();
    RunScenario(frame, "opening view");

    frame->modified = false;
    frame->Destroy();
    Settle();
    return 0;
}
