#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <array>
#include <memory>

#include "canvas/TestRecords.h"
#include "model/LayoutDocument.h"
#include "view3d/InstanceMatrix.h"
#include "view3d/OrbitCamera.h"
#include "view3d/TrackGLCanvas.h"
#include "view3d/View3DFrame.h"

// A 3D window on a document of the test's own, closed at the end.
namespace view3d_test {

inline void Settle(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

struct Window {
    LayoutDocument doc;
    View3DFrame* frame = nullptr;

    TrackGLCanvas& Canvas() { return *frame->GetCanvas(); }

    // Opens the window with the canvas's client area of the given size.
    void Open(int width = 400, int height = 300) {
        frame = new View3DFrame(nullptr, &doc);
        Resize(width, height);
    }
    void Resize(int width, int height) {
        frame->SetClientSize(width, height);
        frame->Layout();
        Settle();
        Canvas().Update();
    }
    ~Window() {
        if (!frame) return;
        if (frame->GetCanvas()->HasCapture()) frame->GetCanvas()->ReleaseMouse();
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
};

struct Pixel {
    int r, g, b;
};

inline Pixel At(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Where a point of the 3D frame lands in the rendered picture.
inline wxPoint PixelOf(const RenderFraming& f, Vec3 p) {
    const std::array<double, 2> uv = ProjectForRender(f, p);
    return {static_cast<int>((uv[0] - f.left) / (f.right - f.left) * f.width),
            static_cast<int>((f.top - uv[1]) / (f.top - f.bottom) * f.height)};
}

// Where a point of the 3D frame lands under the current context's matrices, in
// GL window pixels (y grows up the screen).
inline std::array<double, 3> ProjectWithGL(Vec3 p) {
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::array<double, 3> w{};
    gluProject(p.x, p.y, p.z, model, projection, viewport, &w[0], &w[1], &w[2]);
    return w;
}

// A church on a baseboard between two pieces of track: its spire is the
// tallest thing in the layout.
inline void PlaceChurch(LayoutDocument& doc) {
    doc.pieces = {MakeTrack(1, "24188", -200, -200, 0), MakeTrack(2, "24188", 600, 600, 0)};
    SceneryItem church = MakeItem(3, "church_130490", 300, 200);
    church.heading = 20;
    doc.sceneryItems = {church};
    doc.baseboard = {{-200, -200}, {800, -200}, {800, 600}, {-200, 600}};
}

// The highest point of the scene's first scenery model where it is drawn, and
// the floor point straight below it.
struct Upright {
    Vec3 top, base;
};
inline Upright TopAndBase(const SceneData& scene) {
    const SceneryInstance& item = scene.sceneryInstances.at(0);
    const Mesh& model = scene.sceneryModels.at(item.key);
    Vec3 top{0, 0, -1e9f};
    for (uint32_t v = 0; v < model.VertexCount(); ++v)
        if (model.Position(v).z > top.z) top = model.Position(v);
    top = Transform(SceneryInstanceMatrix(item), top);
    return {top, {top.x, top.y, 0}};
}

}  // namespace view3d_test
