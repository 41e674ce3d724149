#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <array>
#include <memory>

#include "model/LayoutDocument.h"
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
        Settle(2);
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

}  // namespace view3d_test
