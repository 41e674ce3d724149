// Times the 3D view. First on the generated 5,000-piece layout of
// View3DLayout.h: building the scene from the document (plain arrays, no GL);
// then, with a display (Xvfb, Mesa), opening the 3D window (build and first
// frame), the redraw after each orbit step of a left drag, and the tiled
// 3200-pixel render. Then the scene build, first frame and orbit step of track
// layouts of 1,000, 5,000 and 20,000 pieces with half of them on bridges: the
// build should grow in step with the piece count.
// A timed driver that reports medians, 90th percentiles and maxima.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "TimedRuns.h"
#include "View3DLayout.h"
#include "catalog/TrackCatalog.h"
#include "view3d/SceneData.h"
#include "view3d/TrackGLCanvas.h"
#include "view3d/View3DFrame.h"

namespace {

constexpr int kBridgeLayoutSizes[] = {1000, 5000, 20000};

// Builds the scene from the document `runs` times; prints its size and the times.
std::vector<double> TimeBuilds(const LayoutDocument& doc, int runs, const char* what) {
    SceneData scene;
    std::vector<double> builds;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        BuildScene(doc, scene);
        builds.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    size_t vertices = scene.pierMesh.VertexCount() + scene.baseboardMesh.VertexCount();
    for (const auto& [key, model] : scene.pieceModels) vertices += model.VertexCount();
    for (const auto& [key, model] : scene.sceneryModels) vertices += model.VertexCount();
    size_t bridges = 0;
    for (const Piece& p : doc.pieces) {
        const CatalogEntry* e = GetTrackCatalog().Find(p.article);
        bridges += e && e->bridge;
    }
    std::printf("%zu pieces (%zu on bridges), %zu piece instances, %zu scenery instances, %zu model and mesh vertices\n",
                doc.pieces.size(), bridges, scene.pieceInstances.size(), scene.sceneryInstances.size(), vertices);
    Report(what, builds);
    return builds;
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct WindowTimes {
    double firstFrame = 0.0;  // ms from creating the window to its first swapped frame
    std::vector<double> orbitSteps;
};

// Opens the 3D window on the document, waits for its first frame and drags an
// orbit of 30 steps; renders the 3200-pixel picture when asked to.
WindowTimes TimeWindow(const LayoutDocument& doc, bool render) {
    WindowTimes times;
    const auto open = std::chrono::steady_clock::now();
    auto* frame = new View3DFrame(nullptr, &doc);
    TrackGLCanvas& canvas = *frame->GetCanvas();
    const double built = Millis(std::chrono::steady_clock::now() - open);
    if (!canvas.glOk) {
        std::printf("no OpenGL context: window timings skipped\n");
        frame->Destroy();
        return times;
    }
    // Until the first frame has been drawn and swapped.
    while (canvas.framesDrawn == 0 && Millis(std::chrono::steady_clock::now() - open) < 10000) {
        wxYield();
        wxMilliSleep(1);
    }
    times.firstFrame = Millis(std::chrono::steady_clock::now() - open);
    std::printf("window open: frame and scene %8.2f ms, first frame drawn at %8.2f ms\n", built, times.firstFrame);
    Settle();

    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_leftDown = true;
    down.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(down);
    for (int i = 1; i <= 30; ++i) {
        wxMouseEvent move(wxEVT_MOTION);
        move.m_leftDown = true;
        move.SetPosition({4 * i, i});
        move.SetEventObject(&canvas);
        const auto start = std::chrono::steady_clock::now();
        canvas.ProcessWindowEvent(move);
        canvas.Update();
        times.orbitSteps.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(up);
    Report("redraw after an orbit step", times.orbitSteps);

    if (render) {
        wxImage image;
        wxString error;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = canvas.RenderToImage(3200, 0, image, error);
        const double ms = Millis(std::chrono::steady_clock::now() - start);
        if (ok) {
            std::printf("render 3200 x %d in %d x %d tiles          %8.2f ms\n", image.GetHeight(),
                        canvas.GetClientSize().x, canvas.GetClientSize().y, ms);
        } else {
            std::printf("render failed: %s\n", error.utf8_string().c_str());
        }
    }
    frame->Destroy();
    Settle();
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    LayoutDocument doc;
    FillView3DLayout(doc);
    TimeBuilds(doc, 11, "scene build");

    std::printf("\n-- track with half of it on bridges\n");
    std::vector<std::unique_ptr<LayoutDocument>> bridgeLayouts;
    std::vector<double> bridgeBuilds;
    for (const int pieces : kBridgeLayoutSizes) {
        bridgeLayouts.push_back(std::make_unique<LayoutDocument>());
        FillBridgeLayout(*bridgeLayouts.back(), pieces);
        bridgeBuilds.push_back(Median(TimeBuilds(*bridgeLayouts.back(), 11, "scene build")));
    }

    wxApp::SetInstance(new wxApp());
    const bool display = wxEntryStart(argc, argv);
    std::vector<WindowTimes> windows(bridgeLayouts.size());
    if (display) {
        std::printf("\n-- the 5,000-piece layout in the window\n");
        TimeWindow(doc, true);
        for (size_t i = 0; i < bridgeLayouts.size(); ++i) {
            std::printf("\n-- %d pieces, half on bridges, in the window\n", kBridgeLayoutSizes[i]);
            windows[i] = TimeWindow(*bridgeLayouts[i], false);
        }
    } else {
        std::printf("no display: window timings skipped\n");
    }

    std::printf("\n%8s %16s %14s %14s %16s\n", "pieces", "build median ms", "us per piece", "first frame ms",
                "orbit median ms");
    for (size_t i = 0; i < bridgeLayouts.size(); ++i) {
        const int n = kBridgeLayoutSizes[i];
        const double orbit = windows[i].orbitSteps.empty() ? 0.0 : Median(windows[i].orbitSteps);
        std::printf("%8d %16.2f %14.2f %14.2f %16.2f\n", n, bridgeBuilds[i], 1000.0 * bridgeBuilds[i] / n,
                    windows[i].firstFrame, orbit);
    }
    if (display) wxEntryCleanup();
    return 0;
}
