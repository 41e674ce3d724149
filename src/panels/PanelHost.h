#pragma once

#include <string>

#include <wx/string.h>

class CanvasPanel;
class LayoutDocument;

// What the side panels use of the main window that holds them (MainFrame
// implements it): the document, the steps that end an edit, and the places
// the palette hands its choices to.
class PanelHost {
public:
    virtual LayoutDocument& Document() = 0;
    // Unsaved flag, title, piece count and the deferred tunnel pass.
    virtual void MarkModified() = 0;
    // The properties panel's summary and piece count.
    virtual void RefreshProperties() = 0;
    // Repaints the canvas and rebuilds an open 3D window.
    virtual void RefreshViews() = 0;

    // The experience mode "Keep it Playful" (pictures in the explanations).
    virtual bool Playful() = 0;

    // The plan canvas the palette places on; null when there is none.
    virtual CanvasPanel* PlanCanvas() = 0;
    // Inserts a helix of a kit (empty or unknown id: the default kit) at a layout point.
    virtual void InsertHelix(double cx, double cy, double heading, const std::string& kitId) = 0;
    // The folder where layouts live (the library lies in it).
    virtual wxString LayoutsFolder() = 0;

protected:
    ~PanelHost() = default;
};
