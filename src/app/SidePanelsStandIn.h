#pragma once

#include <cstdint>

#include <wx/panel.h>

class MainFrame;

// Stand-ins for the side panels until they exist: blank panels that answer the
// calls the main window makes of them.

class PalettePanel : public wxPanel {
public:
    PalettePanel(wxWindow* parent, MainFrame*) : wxPanel(parent, wxID_ANY) {}
    // TrackSystem code of the palette's choice.
    int32_t GetSelectedTrackSystem() const { return 0; }
    void RefreshPalette() {}
    void RefreshLibraryList() {}
};

class PropertiesPanel : public wxPanel {
public:
    PropertiesPanel(wxWindow* parent, MainFrame*) : wxPanel(parent, wxID_ANY) {}
    void UpdateSelection() {}
    void UpdatePieceCount() {}
};
