#pragma once

#include <cstdint>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "panels/BillOfMaterials.h"
#include "panels/PropertiesEdits.h"
#include "panels/SelectionSummary.h"
#include "panels/ShopTable.h"

class PanelHost;

// Control ids of the properties panel.
inline constexpr int kIdLevelChoice = 4101;
inline constexpr int kIdLabelField = 4107;
inline constexpr int kIdLabelOk = 4108;
inline constexpr int kIdColourChoice = 4109;
inline constexpr int kIdApplyColour = 4110;

// The right-hand pane: Add Label, what is selected (title, info, height,
// grade, warning), the level and colour of the selection, the piece count of
// the layout and the Buy Track button. It keeps no copy of the layout and
// reaches the document through its host when it runs.
class PropertiesPanel : public wxPanel {
public:
    // The host may be null (every entry point then does nothing).
    PropertiesPanel(wxWindow* parent, PanelHost* host);

    // Shows the summary that fits the current selection.
    void UpdateSelection();
    // Fills the piece list.
    void UpdatePieceCount();
    // Keeps a layout point (mm) as the place of the next Add Label and gives
    // the label field the focus.
    void SetPendingLabelPosition(double x, double y);

    // The six summaries.
    void ShowNoSelection();
    void ShowHelixProperties(const Helix& helix);
    void ShowPieceProperties(const Piece& piece, const CatalogEntry& entry);
    void ShowSceneryProperties(int32_t itemId);
    void ShowShapeProperties(int32_t shapeId);
    void ShowStraightRunProperties(const std::vector<const Piece*>& pieces);

    void OnApplyColour(wxCommandEvent& event);
    void OnAddLabel(wxCommandEvent& event);
    void OnLevelChoice(wxCommandEvent& event);
    void OnBuyTrack(wxCommandEvent& event);
    void OnBuyTrackHelp(wxCommandEvent& event);

    // The controls, for the main window's tests and the piece count.
    wxTextCtrl* LabelField() const { return labelField_; }
    wxStaticText* Title() const { return title_; }
    wxStaticText* Info() const { return info_; }
    wxStaticText* HeightCaption() const { return heightCaption_; }
    wxStaticText* HeightValue() const { return heightValue_; }
    wxStaticText* GradeValue() const { return gradeValue_; }
    wxStaticText* Warning() const { return warning_; }
    wxChoice* LevelChoice() const { return levelChoice_; }
    wxChoice* ColourChoice() const { return colourChoice_; }
    wxButton* ApplyButton() const { return applyButton_; }
    wxListCtrl* PieceList() const { return pieceList_; }
    wxButton* BuyTrackButton() const { return buyButton_; }
    wxButton* BuyTrackHelpButton() const { return buyHelpButton_; }
    const ShownRecords& Shown() const { return shown_; }
    bool LabelPending() const { return labelPending_; }
    double PendingLabelX() const { return pendingLabelX_; }
    double PendingLabelY() const { return pendingLabelY_; }

    // The shop table Buy Track and the piece count read (the built-in one unless a test gives its own).
    void UseShopTable(const ShopTable& table) { shopTable_ = &table; }

private:
    void BuildControls();
    void ShowSummary(const SelectionSummary& summary);
    // Puts the info and warning texts back in their controls, broken into lines
    // that fit the panel's width: the toolkit would wrap a longer line itself
    // but leave its control one line high, hiding the rest.
    void WrapLines();
    // Whether the level choice already lists these levels.
    bool SameLevelEntries(const std::vector<SelectionSummary::LevelEntry>& levels) const;

    PanelHost* host_;
    wxTextCtrl* labelField_ = nullptr;
    wxStaticText* title_ = nullptr;
    wxStaticText* info_ = nullptr;
    wxStaticText* heightCaption_ = nullptr;
    wxStaticText* heightValue_ = nullptr;
    wxStaticText* gradeValue_ = nullptr;
    wxStaticText* warning_ = nullptr;
    wxChoice* levelChoice_ = nullptr;
    wxChoice* colourChoice_ = nullptr;
    wxButton* applyButton_ = nullptr;
    wxListCtrl* pieceList_ = nullptr;
    std::vector<BomRow> shownRows_;  // what the piece list shows
    wxButton* buyButton_ = nullptr;
    wxButton* buyHelpButton_ = nullptr;

    double pendingLabelX_ = 0.0;
    double pendingLabelY_ = 0.0;
    bool labelPending_ = false;
    ShownRecords shown_;
    wxString infoText_;
    wxString warningText_;
    int wrapWidth_ = 0;
    // What a text control was last given and wrapped to.
    struct WrappedText {
        wxString text;
        int width = 0;
        bool valid = false;
    };
    WrappedText wrappedInfo_;
    WrappedText wrappedWarning_;
    std::vector<SelectionSummary::LevelEntry> shownLevels_;  // what the level choice lists
    const ShopTable* shopTable_ = &GetShopProductTable();

    wxDECLARE_EVENT_TABLE();
};
