// Times the 3D view on the generated 5,000-piece layout of View3DLayout.h:
// building the scene from the document (plain arrays, no GL); then, with a
// display (Xvfb, Mesa), opening the 3D window (build and first frame), the
// redraw after each orbit step of a left drag, and the tiled 3200-pixel render.
// A timed driver that reports medians and maxima.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "TimedRuns.h"
#include "View3DLayout.h"
#include "view3d/SceneData.h"
#include "view3d/TrackGLCanvas.h"
#include "view3d/View3DFrame.h"

void TimeWindow(const LayoutDocument& doc) {
    const auto open = std::chrono::steady_clock::now();
    auto* frame = new View3DFrame(nullptr, &doc);
    TrackGLCanvas& canvas = *frame->GetCanvas();
    const double built = Millis(std::chrono::steady_clock::now() - open);
    if (!canvas.glOk) {
        std::printf("no OpenGL context: window timings skipped\n");
        frame->Destroy();
        return;
    }
    // Until the first frame has been drawn and swapped.
    while (canvas.framesDrawn == 0 && Millis(std::chrono::steady_clock::now() - open) < 10000) {
        wxYield();
        wxMilliSleep(1);
    }
    const double firstFrame = Millis(std::chrono::steady_clock::now() - open);
    std::printf("window open: frame and scene %8.2f ms, first frame drawn at %8.2f ms\n", built, firstFrame);
    Settle();

    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_leftDown = true;
    down.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(down);
    std::vector<double> redraws;
    for (int i = 1; i <= 30; ++i) {
        wxMouseEvent move(wxEVT_MOTION);
        move.m_leftDown = true;
        move.SetPosition({4 * i, i});
        move.SetEventObject(&canvas);
        const auto start = std::chrono::steady_clock::now();
        canvas.ProcessWindowEvent(move);
        canvas.Update();
        redraws.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(up);
    Report("redraw after an orbit step", redraws);

    wxImage image;
    wxString error;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = canvas.RenderToImage(3200, 0, image, error);
    const double render = Millis(std::chrono::steady_clock::now() - start);
    if (ok) {
        std::printf("render 3200 x %d in %d x %d tiles          %8.2f ms\n", image.GetHeight(),
                    canvas.GetClientSize().x, canvas.GetClientSize().y, render);
    } else {
        std::printf("render failed: %s\n", error.utf8_string().c_str());
    }
    frame->Destroy();
    Settle();
}

int main(int argc, char** argv) {
    LayoutDocument doc;
    FillView3DLayout(doc);
    SceneData scene;
    std::vector<double> builds;
    for (int i = 0; i < 11; ++i) {
        const auto start = std::chrono::steady_clock::now();
        BuildScene(doc, scene);
        builds.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    size_t vertices = scene.pierMesh.VertexCount() + scene.baseboardMesh.VertexCount();
    for (const auto& [key, model] : scene.pieceModels) vertices += model.VertexCount();
    for (const auto& [key, model] : scene.sceneryModels) vertices += model.VertexCount();
    std::printf("%zu pieces, %zu piece instances, %zu scenery instances, %zu model and mesh vertices\n",
                doc.pieces.size(), scene.pieceInstances.size(), scene.sceneryInstances.size(), vertices);
    Report("scene build", builds);

    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::printf("no display: window timings skipped\n");
        return 0;
    }
    TimeWindow(doc);
    wxEntryCleanup();
    return 0;
}
