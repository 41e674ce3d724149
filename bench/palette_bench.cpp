// Times the palette's first show of the C-Track page: the panel is built in a
// frame, its pages are filled (50 piece icons rendered, the helix rows, the
// scenery and signal lists, the library listing), the frame is shown and the
// icon grid painted once. Also times painting the filled grid again, which
// only copies the kept icons. HOME points at a temporary folder, so the
// library listing finds nothing and the real home is never touched. Needs a
// display (Xvfb).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include "panels/PalettePanel.h"
#include "support/TemporaryHome.h"

namespace {

struct PaletteWindow {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "palette", wxDefaultPosition, wxSize(240, 900));
    PalettePanel* palette = new PalettePanel(frame, nullptr);

    PaletteWindow() {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(palette, 1, wxEXPAND);
        frame->SetSizer(sizer);
    }
    ~PaletteWindow() {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    void FillAndShow() {
        palette->RefreshPalette();
        frame->Show();
        frame->Layout();
        palette->Grid()->Update();
    }
};

void BM_PaletteFirstShow(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<PaletteWindow>();
        window->FillAndShow();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
// The very first show in the process, caches of the toolkit and the catalogs
// still cold, then the same warm.
BENCHMARK(BM_PaletteFirstShow)->Name("BM_PaletteFirstShow/cold")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaletteFirstShow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TrackPageRebuild(benchmark::State& state) {
    PaletteWindow window;
    window.FillAndShow();
    for (auto _ : state)
        window.palette->BuildTrackPalette(0);
}
BENCHMARK(BM_TrackPageRebuild)->Unit(benchmark::kMillisecond);

void BM_GridRepaint(benchmark::State& state) {
    PaletteWindow window;
    window.FillAndShow();
    TrackIconGrid* grid = window.palette->Grid();
    for (auto _ : state) {
        grid->Refresh();
        grid->Update();
    }
}
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string home = UseTemporaryHome("/tmp/sorvane-palette-bench-XXXXXX");
    if (home.empty()) return 1;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
