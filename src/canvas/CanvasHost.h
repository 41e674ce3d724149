#pragma once

#include <cstdint>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

class LayoutDocument;

// What the canvas asks of the window that holds it: the document and the
// services every edit ends in. The main window implements it; tests script it.
// A service whose panel or tool does not exist yet does nothing.
class CanvasHost {
public:
    virtual ~CanvasHost() = default;

    // The one layout being edited.
    virtual LayoutDocument& Document() = 0;
    // Status field 0 takes prompts, 1 the piece count, 2 the pointer position.
    virtual void SetStatusText(const wxString& text, int field) = 0;

    // Ends every edit: unsaved flag, title, piece count, deferred tunnel pass.
    virtual void MarkModified() = 0;
    // The properties panel's selection view and piece count.
    virtual void RefreshProperties() = 0;
    // The properties panel's piece count only.
    virtual void RefreshPieceCount() = 0;
    // The properties panel's selection view only.
    virtual void UpdateSelection() = 0;
    // Repaints the canvas and rebuilds an open 3D view.
    virtual void RefreshViews() = 0;
    // A canvas pixel becomes the place of the next Add Label.
    virtual void SetPendingLabelPosition(int x, int y) = 0;
    // Places a pending Bridge Wizard bridge centred on a canvas pixel; false,
    // with nothing changed, when none is pending.
    virtual bool PlaceBridge(const wxPoint& canvasPoint) = 0;
    // Inserts a helix of a kit at a layout point (empty or unknown kit id: the default kit).
    virtual void InsertHelix(double cx, double cy, double heading, const std::string& kitId) = 0;
    // Releases a tool-bar check tool (Measure 2014, Polygon 2015) when a tool ends.
    virtual void ReleaseTool(int toolId) = 0;
};
