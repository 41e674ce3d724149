#pragma once

#include <wx/frame.h>

class LayoutDocument;
class TrackGLCanvas;

// The floating 3D window: a status line of mouse hints over one GL canvas.
// It shows the document as it was at the last rebuild and deletes itself when closed.
class View3DFrame : public wxFrame {
public:
    View3DFrame(wxWindow* parent, const LayoutDocument* document);

    // Rebuilds every mesh from the document and repaints.
    void RebuildScene(const LayoutDocument& document);
    // The canvas to render through.
    TrackGLCanvas* GetCanvas() const { return canvas; }

    TrackGLCanvas* canvas = nullptr;
};
