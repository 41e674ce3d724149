#pragma once

#include <wx/frame.h>

class LayoutDocument;

// Stand-in for the 3D window until the 3D view exists: the window with its
// title, size and status text, and no scene.
class View3DFrame : public wxFrame {
public:
    View3DFrame(wxWindow* parent, LayoutDocument* document);
    void RebuildScene(const LayoutDocument&) {}
};
