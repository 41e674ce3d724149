/*
 * Fills the palette's pages for a chosen track system and turns clicks and drags on them into
 * placements. The index of the choice control selects the content of the pages, and RebuildPages
 * refills them together. Each list box has a parallel vector of keys or paths, so a row number is
 * enough to find what to place. The icon grid calls back into PlaceItem, DragItem and
 * UpdateHoverTip. Placements go through the host to its canvas, and either may be absent.
 */
#include "panels/PalettePanel.h"

#include <filesystem>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "canvas/CanvasPanel.h"
#include "catalog/HelixKit.h"
#include "catalog/TrackCatalog.h"
#include "files/LibraryBlock.h"
#include "files/UserPaths.h"
#include "panels/LibraryBlockList.h"
#include "panels/PanelHost.h"
#include "panels/SceneryPageRows.h"
#include "panels/TrackPaletteLists.h"
#include "panels/TrackSystemChoices.h"

namespace {

// Where a helix picked by double-click goes: no pointer position belongs to it.
constexpr double kHelixInsertX = 500.0;
constexpr double kHelixInsertY = 500.0;

// Row i of the list belongs to keys[i]. Both are cleared and filled in step, and the list boxes
// are created without a sort style, which would break that match.
void FillList(wxListBox* list, std::vector<std::string>& keys, const std::vector<SceneryPageRow>& rows) {
    list->Clear();
    keys.clear();
    for (const SceneryPageRow& row : rows) {
        list->Append(wxString::FromUTF8(row.label));
        keys.push_back(row.key);
    }
}

// No selection arrives as -1 and gives an empty key, which the callers take as nothing to place.
std::string SelectedKey(const wxListBox* list, const std::vector<std::string>& keys) {
    const int row = list->GetSelection();
    if (row < 0 || static_cast<size_t>(row) >= keys.size())
        return std::string();
    return keys[static_cast<size_t>(row)];
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(PalettePanel, wxPanel)
    EVT_CHOICE(kIdTrackSystemChoice, PalettePanel::OnSystemChoice)
    EVT_LISTBOX_DCLICK(kIdLibraryList, PalettePanel::OnLibraryDClick)
    EVT_LISTBOX_DCLICK(kIdSceneryList, PalettePanel::OnSceneryDClick)
    EVT_LISTBOX_DCLICK(kIdSignalsList, PalettePanel::OnSceneryDClick)
wxEND_EVENT_TABLE()
// clang-format on

PalettePanel::PalettePanel(wxWindow* parent, PanelHost* frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER), frame_(frame) {
    BuildControls();
}

// Creates the controls but leaves the pages empty; RefreshPalette or SyncToLayout fills them.
// Since builtChoice_ starts at -1, the first SyncToLayout rebuilds even when the layout belongs to
// entry 0, which is already selected here.
void PalettePanel::BuildControls() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    choice_ = new wxChoice(this, kIdTrackSystemChoice);
    // Appended in table order, because the selection index is later used to index
    // TrackSystemChoices.
    for (const TrackSystemChoice& entry : TrackSystemChoices())
        choice_->Append(entry.text);
    choice_->SetSelection(0);
    sizer->Add(choice_, 0, wxEXPAND | wxALL, 4);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Double-click to place on canvas."), 0,
               wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);

    notebook_ = new wxNotebook(this, wxID_ANY);
    grid_ = new TrackIconGrid(notebook_, this);
    libraryList_ = new wxListBox(notebook_, kIdLibraryList, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    sceneryList_ = new wxListBox(notebook_, kIdSceneryList, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    signalsList_ = new wxListBox(notebook_, kIdSignalsList, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    notebook_->AddPage(grid_, "Track");
    notebook_->AddPage(libraryList_, "Library");
    notebook_->AddPage(sceneryList_, "Scenery");
    notebook_->AddPage(signalsList_, "Signals");
    libraryList_->Bind(wxEVT_CONTEXT_MENU, &PalettePanel::OnLibraryContextMenu, this);
    // Only these two lists start a drag; library blocks are placed by double-click.
    for (wxListBox* list : {sceneryList_, signalsList_}) {
        list->Bind(wxEVT_LEFT_DOWN, &PalettePanel::OnListLeftDown, this);
        list->Bind(wxEVT_MOTION, &PalettePanel::OnListMotion, this);
    }
    sizer->Add(notebook_, 1, wxEXPAND | wxALL, 4);
    SetSizer(sizer);

    preview_ = new PiecePreviewPopup(wxGetTopLevelParent(this));
}

// Falls back to the first entry so that the result can serve as a table index.
int PalettePanel::ChoiceIndex() const {
    const int selection = choice_ ? choice_->GetSelection() : wxNOT_FOUND;
    return selection == wxNOT_FOUND ? 0 : selection;
}

CanvasPanel* PalettePanel::Canvas() const {
    return frame_ ? frame_->PlanCanvas() : nullptr;
}

int32_t PalettePanel::GetSelectedTrackSystem() const {
    return TrackSystemOfChoice(ChoiceIndex());
}

// The host's layouts folder leads to the user library, and the current choice picks the subfolder
// below it. The path changes to std::filesystem and back using the file name encoding, so that
// non-ASCII folder names survive.
wxString PalettePanel::GetSystemLibraryFolder() const {
    if (!frame_)
        return wxString();
    const std::filesystem::path library =
        GetUserLibraryDir(std::filesystem::path(std::string(frame_->LayoutsFolder().fn_str())));
    const wxString folder(library.c_str(), *wxConvFileName);
    return folder + wxFileName::GetPathSeparator() +
           TrackSystemChoices()[static_cast<size_t>(ChoiceIndex())].libraryFolder;
}

// The list refreshes read ChoiceIndex() rather than the argument, so the control has to show
// choiceIndex already. Otherwise the Track page and the lists would belong to different systems.
void PalettePanel::RebuildPages(int choiceIndex) {
    BuildTrackPalette(choiceIndex);
    RefreshLibraryList();
    RefreshSceneryList();
    RefreshSignalsList();
    UpdatePageVisibility(choiceIndex);
    // Set last, because BuildTrackPalette and AddCategory reset it to -1.
    builtChoice_ = choiceIndex;
}

void PalettePanel::RefreshPalette() {
    RebuildPages(ChoiceIndex());
}

void PalettePanel::SyncToLayout(const std::vector<Piece>& pieces) {
    const int index = ChoiceForPieces(pieces);
    // Both tests are needed: the control may show the right system while the pages were built for
    // another one, or the grid was changed since.
    if (index == builtChoice_ && index == ChoiceIndex())
        return;
    // SetSelection sends no choice event, so the rebuild has to be called here.
    choice_->SetSelection(index);
    RebuildPages(index);
}

void PalettePanel::OnSystemChoice(wxCommandEvent&) {
    RebuildPages(ChoiceIndex());
}

void PalettePanel::BuildTrackPalette(int choiceIndex) {
    // The grid is about to differ from the other pages; -1 makes the next SyncToLayout rebuild
    // unless RebuildPages completes first.
    builtChoice_ = -1;
    // Holds back repainting until the grid is filled, which avoids flicker.
    grid_->Freeze();
    grid_->Clear();
    for (const PaletteCategory& category : TrackPaletteCategories(choiceIndex))
        AddCategory(wxString::FromUTF8(category.header), category.articles);
    if (TrackPaletteHasHelixKits(choiceIndex)) {
        std::vector<std::pair<std::string, std::string>> kits;
        for (const HelixKit& kit : GetHelixKits())
            kits.emplace_back(kit.id, kit.name);
        AddHelixCategory(kHelixCategoryHeader, kits);
    }
    grid_->Thaw();
}

// Articles the track catalog does not know are passed over, but the header is added even if none
// remain.
void PalettePanel::AddCategory(const wxString& header, const std::vector<std::string>& articles) {
    builtChoice_ = -1;
    grid_->AddHeader(header);
    for (const std::string& article : articles)
        if (GetTrackCatalog().Find(article))
            grid_->AddPiece(article);
}

void PalettePanel::AddHelixCategory(const wxString& header,
                                    const std::vector<std::pair<std::string, std::string>>& kits) {
    grid_->AddHeader(header);
    // HelixKey marks the id as a kit, so PlaceItem and DragItem can tell it from an article number
    // with ParseHelixKey.
    for (const auto& [id, name] : kits)
        grid_->AddTextRow(wxString::FromUTF8(name), HelixKey(id));
}

void PalettePanel::RefreshLibraryList() {
    libraryList_->Clear();
    // Cleared before the folder test, so that without a host no old path stays behind to be loaded
    // or deleted.
    libraryPaths_.clear();
    const wxString folder = GetSystemLibraryFolder();
    if (folder.empty())
        return;
    for (const LibraryBlockRow& row : ListLibraryBlocks(folder)) {
        libraryList_->Append(row.name);
        libraryPaths_.push_back(row.path);
    }
}

void PalettePanel::RefreshSceneryList() {
    FillList(sceneryList_, sceneryKeys_, SceneryPageRows(ChoiceIndex()));
}

void PalettePanel::RefreshSignalsList() {
    FillList(signalsList_, signalKeys_, SignalPageRows(ChoiceIndex()));
}

void PalettePanel::UpdatePageVisibility(int choiceIndex) {
    const bool wanted = ChoiceHasScenery(choiceIndex);
    // Without this return a second call would add the Scenery page twice.
    if (wanted == sceneryPageShown_)
        return;
    if (wanted) {
        // AddPage appends, so a page that returns stands after Signals.
        notebook_->AddPage(sceneryList_, "Scenery", false);
    } else {
        const int page = notebook_->FindPage(sceneryList_);
        if (page != wxNOT_FOUND) {
            // Moves to the first page before the visible one is taken away.
            if (notebook_->GetSelection() == page)
                notebook_->SetSelection(0);
            // RemovePage only detaches the list, where DeletePage would destroy it. sceneryList_
            // therefore stays valid for refilling and for adding the page again.
            notebook_->RemovePage(static_cast<size_t>(page));
        }
    }
    sceneryPageShown_ = wanted;
}

// The shown page decides, since both lists may keep a selection at once; the Track and Library
// pages give an empty key.
std::string PalettePanel::GetSelectedSceneryKey() const {
    const wxWindow* page = notebook_->GetCurrentPage();
    if (page == sceneryList_)
        return SelectedKey(sceneryList_, sceneryKeys_);
    if (page == signalsList_)
        return SelectedKey(signalsList_, signalKeys_);
    return std::string();
}

void PalettePanel::OnLibraryDClick(wxCommandEvent&) {
    const int row = libraryList_->GetSelection();
    if (row < 0 || static_cast<size_t>(row) >= libraryPaths_.size())
        return;
    std::string name;
    std::vector<Piece> pieces;
    std::vector<SceneryItem> items;
    const std::string error =
        ReadLibraryBlock(std::string(libraryPaths_[static_cast<size_t>(row)].fn_str()), name, pieces, items);
    // An empty error text means the block was read.
    if (!error.empty()) {
        wxMessageBox(wxString::FromUTF8(error), "Load Block Failed", wxOK | wxICON_ERROR, nullptr);
        return;
    }
    if (pieces.empty() && items.empty())
        return;
    // Centring comes before the hand-over, so the canvas receives coordinates measured from the
    // block's middle.
    CentreBlockOnOrigin(pieces, items);
    if (CanvasPanel* canvas = Canvas())
        canvas->BeginBlockPlacement(std::move(pieces), std::move(items));
}

void PalettePanel::OnLibraryContextMenu(wxContextMenuEvent& event) {
    const wxPoint position = event.GetPosition();
    int row = libraryList_->GetSelection();
    // A menu opened from the keyboard has no position and applies to the selected row. With the
    // mouse, the row under the pointer wins, and a click below the last row falls back to the
    // selection.
    if (position != wxDefaultPosition) {
        const int hit = libraryList_->HitTest(libraryList_->ScreenToClient(position));
        if (hit != wxNOT_FOUND)
            row = hit;
    }
    if (row < 0 || static_cast<size_t>(row) >= libraryPaths_.size())
        return;
    // Shows the user which block the menu refers to.
    libraryList_->SetSelection(row);
    wxMenu menu;
    menu.Append(kIdDeleteLibraryBlock, "Delete...");
    if (libraryList_->GetPopupMenuSelectionFromUser(menu) == kIdDeleteLibraryBlock)
        DeleteLibraryBlock(row);
}

// Checks the row itself, as it can be called without the menu. The question defaults to No.
bool PalettePanel::DeleteLibraryBlock(int row) {
    if (row < 0 || static_cast<size_t>(row) >= libraryPaths_.size())
        return false;
    const wxString path = libraryPaths_[static_cast<size_t>(row)];
    const wxString question =
        wxString::Format("Delete library block \"%s\"?\n\nThis cannot be undone.", libraryList_->GetString(row));
    if (wxMessageBox(question, "Delete Library Block", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) != wxYES)
        return false;
    if (!wxRemoveFile(path)) {
        wxMessageBox("Could not delete:\n" + path, "Delete Failed", wxOK | wxICON_ERROR, this);
        return false;
    }
    // Reads the folder again, which renumbers the rows; row numbers taken before the deletion no
    // longer apply.
    RefreshLibraryList();
    return true;
}

void PalettePanel::OnSceneryDClick(wxCommandEvent&) {
    const std::string key = GetSelectedSceneryKey();
    if (key.empty())
        return;
    if (CanvasPanel* canvas = Canvas())
        canvas->BeginSceneryPlacement(key);
}

void PalettePanel::OnListLeftDown(wxMouseEvent& event) {
    // A new press ends the block on list drags that PlaceItem set up.
    listDragGuard_ = false;
    // Skip passes the press on to the list box, which needs it to select the row.
    event.Skip();
}

void PalettePanel::OnListMotion(wxMouseEvent& event) {
    // The guard stops motion that still belongs to a double-click in the grid from placing the row
    // selected in a list.
    if (event.LeftIsDown() && event.Dragging() && !listDragGuard_) {
        const std::string key = GetSelectedSceneryKey();
        if (!key.empty()) {
            if (CanvasPanel* canvas = Canvas())
                canvas->BeginSceneryPlacement(key);
            // The event is used up here; motion that starts no placement goes on to the list box
            // below.
            return;
        }
    }
    event.Skip();
}

void PalettePanel::PlaceItem(const std::string& key) {
    if (key.empty())
        return;
    // Set before the placement, so it already holds for mouse events that arrive while the
    // placement runs.
    listDragGuard_ = true;
    HidePreview();
    std::string kitId;
    if (ParseHelixKey(key, kitId)) {
        // A kit goes to the host at the fixed point, while an article goes to the canvas.
        if (frame_)
            frame_->InsertHelix(kHelixInsertX, kHelixInsertY, 0.0, kitId);
    } else if (CanvasPanel* canvas = Canvas()) {
        canvas->PlaceFromPalette(key);
    }
}

// Unlike PlaceItem, both kinds go to the canvas here, because a drag has a pointer position for
// the helix as well. The guard is cleared, as the button is held for a real drag.
void PalettePanel::DragItem(const std::string& key) {
    if (key.empty())
        return;
    listDragGuard_ = false;
    HidePreview();
    CanvasPanel* canvas = Canvas();
    if (!canvas)
        return;
    std::string kitId;
    if (ParseHelixKey(key, kitId))
        canvas->BeginHelixPlacement(kitId);
    else
        canvas->BeginPiecePlacement(key);
}

void PalettePanel::UpdateHoverTip(const std::string& key, wxWindow* window) {
    HidePreview();
    const CatalogEntry* entry = key.empty() ? nullptr : GetTrackCatalog().Find(key);
    // An empty key or one outside the track catalog removes the tip, so the previous piece's name
    // does not linger.
    if (!entry) {
        window->UnsetToolTip();
        return;
    }
    const wxString tip = wxString::FromUTF8(entry->name);
    // Repeated hover calls over the same piece leave the tip alone instead of restarting it.
    if (window->GetToolTipText() != tip)
        window->SetToolTip(tip);
}

void PalettePanel::HidePreview() {
    // The weak reference turns null when the top-level window destroys the popup first.
    if (preview_)
        preview_->HidePreview();
}
