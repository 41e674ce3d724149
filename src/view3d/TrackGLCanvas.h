#pragma once

#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/string.h>

#include "view3d/OrbitCamera.h"
#include "view3d/SceneData.h"

class LayoutDocument;

// The OpenGL canvas of the 3D window: its own GL context (shared with nothing),
// the scene built from the document and the orbit camera. Painting and dragging
// only draw what the last build prepared.
class TrackGLCanvas : public wxGLCanvas {
public:
    TrackGLCanvas(wxWindow* parent, const LayoutDocument* document);
    ~TrackGLCanvas() override;

    // One-time GL state: depth test, two lights, colour material, clear colour.
    void InitGL();
    // Rebuilds every mesh from the document; keeps the camera angles and pan.
    void BuildScene(const LayoutDocument& document);
    // Draws the scene into the current context with the current matrices.
    void DrawScene(bool withGrid);
    // The window's picture into the back buffer of the current context: the
    // orbit camera's matrices, a clear and the scene with its grid (no swap).
    void DrawWindowView();
    // Renders a fixed three-quarter view, tile by tile, into an RGB picture of
    // the width (height below 1: follow the layout). False with the error text
    // set when there is no usable context, nothing to show or too small a window.
    bool RenderToImage(int width, int height, wxImage& image, wxString& error);

    bool glOk = true;
    bool glInitialised = false;
    SceneData scene;
    OrbitCamera camera;
    wxPoint lastMouse{0, 0};
    bool leftDragging = false;
    bool rightDragging = false;
    unsigned sceneBuilds = 0;  // how often the scene was built, for the tests
    unsigned framesDrawn = 0;  // paints that reached the screen

private:
    // The drawable's size in pixels: the client size times the content scale.
    wxSize DrawableSize() const;
    bool MakeCurrent();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxGLContext* context_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
