#pragma once

#include <wx/panel.h>

class MainFrame;

// Stand-in for the properties panel until it exists: a blank panel that
// answers the calls the main window makes of it.

class PropertiesPanel : public wxPanel {
public:
    PropertiesPanel(wxWindow* parent, MainFrame*) : wxPanel(parent, wxID_ANY) {}
    void UpdateSelection() {}
    void UpdatePieceCount() {}
    // Keeps a layout point (mm) as the place of the next Add Label.
    void SetPendingLabelPosition(double x, double y) {
        pendingLabelX = x;
        pendingLabelY = y;
        labelPending = true;
    }

    bool labelPending = false;
    double pendingLabelX = 0.0;
    double pendingLabelY = 0.0;
};
