#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include "model/LayoutDocument.h"
#include "panels/PiecePreviewPopup.h"
#include "panels/TrackIconGrid.h"

class CanvasPanel;
class PanelHost;

// Control ids of the palette.
inline constexpr int kIdTrackSystemChoice = 3000;
inline constexpr int kIdLibraryList = 3002;
inline constexpr int kIdSceneryList = 3003;
inline constexpr int kIdSignalsList = 3004;
inline constexpr int kIdDeleteLibraryBlock = 6001;

// The left panel: a track-system choice and the Track, Library, Scenery and
// Signals pages. A double-click or a drag hands the entry to the plan canvas,
// a double-clicked helix kit to the main window.
class PalettePanel : public wxPanel {
public:
    // The host may be null (nothing is then placed).
    PalettePanel(wxWindow* parent, PanelHost* host);

    // TrackSystem code of the chosen entry.
    int32_t GetSelectedTrackSystem() const;
    // The chosen system's folder in the user library; not created here. Empty without a host.
    wxString GetSystemLibraryFolder() const;
    void RefreshLibraryList();
    // Rebuilds every page for the current choice.
    void RefreshPalette();
    // Chooses the track system of a layout's pieces and rebuilds the pages,
    // unless they already show that system.
    void SyncToLayout(const std::vector<Piece>& pieces);
    void SyncToLayout(const LayoutDocument& document) { SyncToLayout(document.pieces); }

    void BuildTrackPalette(int choiceIndex);
    void AddCategory(const wxString& header, const std::vector<std::string>& articles);
    void AddHelixCategory(const wxString& header, const std::vector<std::pair<std::string, std::string>>& kits);
    void RefreshSceneryList();
    void RefreshSignalsList();
    void UpdatePageVisibility(int choiceIndex);
    // Key of the selected row of the Scenery or Signals page, whichever is shown.
    std::string GetSelectedSceneryKey() const;

    // Calls of the icon grid.
    void PlaceItem(const std::string& key);
    void DragItem(const std::string& key);
    void UpdateHoverTip(const std::string& key, wxWindow* window);
    void HidePreview();

    // Asks, then deletes the block file of a Library row; false when nothing was deleted.
    bool DeleteLibraryBlock(int row);

    wxChoice* Choice() const { return choice_; }
    wxNotebook* Notebook() const { return notebook_; }
    TrackIconGrid* Grid() const { return grid_; }
    wxListBox* LibraryList() const { return libraryList_; }
    wxListBox* SceneryList() const { return sceneryList_; }
    wxListBox* SignalsList() const { return signalsList_; }
    const std::vector<wxString>& LibraryPaths() const { return libraryPaths_; }
    PiecePreviewPopup* Preview() const { return preview_.get(); }
    bool ListDragGuard() const { return listDragGuard_; }

private:
    void BuildControls();
    void RebuildPages(int choiceIndex);
    int ChoiceIndex() const;
    CanvasPanel* Canvas() const;

    void OnSystemChoice(wxCommandEvent& event);
    void OnLibraryDClick(wxCommandEvent& event);
    void OnSceneryDClick(wxCommandEvent& event);
    void OnLibraryContextMenu(wxContextMenuEvent& event);
    void OnListLeftDown(wxMouseEvent& event);
    void OnListMotion(wxMouseEvent& event);

    PanelHost* frame_;
    wxChoice* choice_ = nullptr;
    wxNotebook* notebook_ = nullptr;
    TrackIconGrid* grid_ = nullptr;
    wxListBox* libraryList_ = nullptr;
    wxListBox* sceneryList_ = nullptr;
    wxListBox* signalsList_ = nullptr;
    std::vector<wxString> libraryPaths_;
    std::vector<std::string> sceneryKeys_;
    std::vector<std::string> signalKeys_;
    bool sceneryPageShown_ = true;
    int builtChoice_ = -1;  // the choice the pages were last built for
    bool listDragGuard_ = false;  // set by a grid double-click placement: no list drag until the next press
    // Owned by the top-level window, which may destroy it first.
    wxWeakRef<PiecePreviewPopup> preview_;

    wxDECLARE_EVENT_TABLE();
};
