#pragma once

#include <string>

#include <wx/choice.h>
#include <wx/event.h>
#include <wx/listbox.h>
#include <wx/window.h>

#include "app/LayoutsFolder.h"
#include "model/LayoutDocument.h"
#include "panels/PalettePanel.h"
#include "panels/PanelHost.h"

// A host with the program's layouts folder and nothing to place on: the palette
// on its own.
class LayoutsFolderHost : public PanelHost {
public:
    LayoutDocument& Document() override { return document; }
    void MarkModified() override {}
    void RefreshProperties() override {}
    void RefreshViews() override {}
    bool Playful() override { return false; }
    CanvasPanel* PlanCanvas() override { return nullptr; }
    void InsertHelix(double, double, double, const std::string&) override {}
    wxString LayoutsFolder() override { return GetLayoutsFolder(); }

    LayoutDocument document;
};

// Sends a mouse event at a client point of the window, with the left button
// held or not.
inline void SendMouse(wxWindow* window, wxEventType type, const wxPoint& at, bool leftDown = false) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// Chooses a track system as the user does.
inline void ChooseTrackSystem(PalettePanel* palette, int index) {
    palette->Choice()->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, palette->Choice()->GetId());
    event.SetInt(index);
    event.SetEventObject(palette->Choice());
    palette->Choice()->ProcessWindowEvent(event);
}

inline void DoubleClickRow(wxListBox* list, int row) {
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
    event.SetInt(row);
    event.SetEventObject(list);
    list->ProcessWindowEvent(event);
}

// Index of the first grid item with that key, -1 when none.
inline int FindGridItem(const TrackIconGrid* grid, const std::string& key) {
    const auto& items = grid->Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].key == key)
            return static_cast<int>(i);
    return -1;
}

// A client point inside the item (the grid is not scrolled).
inline wxPoint PointOnItem(const TrackIconGrid* grid, int index) {
    const PaletteItem& item = grid->Items()[static_cast<size_t>(index)];
    const int top = grid->RowTops()[static_cast<size_t>(index)];
    const int left = item.IsPiece() ? grid->Metrics().IconLeft(item.column) : 0;
    return wxPoint(left + 20, top + 10);
}
