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
};
