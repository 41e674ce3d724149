/*
 * Builds the properties pane, shows summaries of the selection in it and turns its buttons and
 * choices into document edits. The show methods have a SelectionSummary made from the document,
 * and ShowSummary alone copies it into the controls, remembering which record is shown so that a
 * later level choice acts on that one. Edit handlers call the plain edit functions and tell the
 * host to mark the document and repaint only if these report a change. Texts, level entries and
 * piece rows are remembered as last shown, which lets an unchanged part skip costly toolkit work.
 */
#include "panels/PropertiesPanel.h"

#include <cstdint>

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/wupdlock.h>

#include <memory>
#include <utility>

#include <wx/msgdlg.h>

#include "catalog/TrackCatalog.h"
#include "panels/BillOfMaterials.h"
#include "panels/BuyTrackHelpDialog.h"
#include "panels/PanelHost.h"
#include "panels/ShopCart.h"
#include "platform/Desktop.h"
#include "platform/WebAddresses.h"

namespace {

// The title control ends a long text with an ellipsis; a run of thousands of
// pieces gives a title far longer than can ever show, and handing all of it
// to the label costs a great deal of time for nothing.
constexpr size_t kMaxTitleChars = 300;

// The border on both sides of the summary's texts.
constexpr int kTextBorder = 6;

// Shared by the warning text and the value of a steep grade.
const wxColour kWarningColour(200, 40, 40);
const wxColour kRecommendColour(60, 60, 160);

void AddSeparator(wxSizer* sizer, wxWindow* parent) {
    sizer->Add(new wxStaticLine(parent, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
}

// Packs a level id into the choice's pointer-sized client data. It is a number and not an address,
// so it must never be dereferenced or freed; OnLevelChoice reverses the cast, and negative ids
// survive the round trip.
void* LevelData(int32_t id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(PropertiesPanel, wxPanel)
    EVT_CHOICE(kIdLevelChoice, PropertiesPanel::OnLevelChoice)
    EVT_BUTTON(kIdLabelOk, PropertiesPanel::OnAddLabel)
    EVT_TEXT_ENTER(kIdLabelField, PropertiesPanel::OnAddLabel)
wxEND_EVENT_TABLE();
// clang-format on

PropertiesPanel::PropertiesPanel(wxWindow* parent, PanelHost* host) : wxPanel(parent, wxID_ANY), host_(host) {
    BuildControls();
}

// Creates each control once, from top to bottom in the order the sizer stacks them. Handlers bound
// at the end need their buttons to exist by then.
void PropertiesPanel::BuildControls() {
    auto* main = new wxBoxSizer(wxVERTICAL);

    // Controls inside a static box take the box as their parent. Their command events still travel
    // up to the panel, where the event table catches them.
    auto* labelBox = new wxStaticBoxSizer(wxVERTICAL, this, "Add Label");
    auto* labelRow = new wxBoxSizer(wxHORIZONTAL);
    // Without wxTE_PROCESS_ENTER the field would send no text-enter event, and Enter would not add
    // the label.
    labelField_ = new wxTextCtrl(labelBox->GetStaticBox(), kIdLabelField, wxString(), wxDefaultPosition,
                                 wxDefaultSize, wxTE_PROCESS_ENTER);
    labelRow->Add(labelField_, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    labelRow->Add(new wxButton(labelBox->GetStaticBox(), kIdLabelOk, "OK", wxDefaultPosition, wxDefaultSize,
                               wxBU_EXACTFIT),
                  0, wxALIGN_CENTRE_VERTICAL);
    labelBox->Add(labelRow, 0, wxEXPAND | wxALL, 4);
    main->Add(labelBox, 0, wxEXPAND | wxALL, 4);
    AddSeparator(main, this);

    title_ = new wxStaticText(this, wxID_ANY, "No selection", wxDefaultPosition, wxDefaultSize,
                              wxST_ELLIPSIZE_END);
    title_->SetFont(title_->GetFont().Bold());
    main->Add(title_, 0, wxEXPAND | wxALL, 6);
    info_ = new wxStaticText(this, wxID_ANY, wxString());
    main->Add(info_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kTextBorder);
    AddSeparator(main, this);

    auto* levelRow = new wxBoxSizer(wxHORIZONTAL);
    levelRow->Add(new wxStaticText(this, wxID_ANY, "Level:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    levelChoice_ = new wxChoice(this, kIdLevelChoice);
    // Stays disabled until a summary sets levelsEnabled.
    levelChoice_->Disable();
    levelRow->Add(levelChoice_, 1, wxALIGN_CENTRE_VERTICAL);
    main->Add(levelRow, 0, wxEXPAND | wxALL, 6);

    auto* colourBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Color");
    wxArrayString colours;
    // The entries keep the table's order, because OnApplyColour passes the selected position
    // straight on as an index into PieceColours().
    for (const PieceColour& colour : PieceColours())
        colours.Add(colour.name);
    colourChoice_ = new wxChoice(colourBox->GetStaticBox(), kIdColourChoice, wxDefaultPosition, wxDefaultSize,
                                 colours);
    colourChoice_->SetSelection(0);
    colourBox->Add(colourChoice_, 1, wxALIGN_CENTRE_VERTICAL | wxALL, 4);
    applyButton_ = new wxButton(colourBox->GetStaticBox(), kIdApplyColour, "Apply", wxDefaultPosition,
                                wxDefaultSize, wxBU_EXACTFIT);
    colourBox->Add(applyButton_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    main->Add(colourBox, 0, wxEXPAND | wxALL, 4);
    AddSeparator(main, this);

    auto* heightRow = new wxBoxSizer(wxHORIZONTAL);
    heightCaption_ = new wxStaticText(this, wxID_ANY, "Height:");
    heightRow->Add(heightCaption_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    heightValue_ = new wxStaticText(this, wxID_ANY, "-");
    heightRow->Add(heightValue_, 0, wxALIGN_CENTRE_VERTICAL);
    main->Add(heightRow, 0, wxLEFT | wxRIGHT | wxTOP, 6);

    auto* gradeRow = new wxBoxSizer(wxHORIZONTAL);
    gradeRow->Add(new wxStaticText(this, wxID_ANY, "Grade:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    gradeValue_ = new wxStaticText(this, wxID_ANY, "-");
    gradeRow->Add(gradeValue_, 0, wxALIGN_CENTRE_VERTICAL);
    main->Add(gradeRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

    warning_ = new wxStaticText(this, wxID_ANY, wxString());
    warning_->SetForegroundColour(kWarningColour);
    main->Add(warning_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kTextBorder);
    AddSeparator(main, this);

    auto* countCaption = new wxStaticText(this, wxID_ANY, "Piece Count");
    countCaption->SetFont(countCaption->GetFont().Bold());
    main->Add(countCaption, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    // The list is the one item in the main sizer with a proportion of 1, so it takes the height
    // left over; 180 is its starting height.
    pieceList_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 180),
                                wxLC_REPORT | wxLC_NO_HEADER | wxBORDER_NONE);
    pieceList_->AppendColumn("Piece", wxLIST_FORMAT_LEFT, 110);
    pieceList_->AppendColumn("Count", wxLIST_FORMAT_RIGHT, 40);
    main->Add(pieceList_, 1, wxEXPAND | wxALL, 4);
    AddSeparator(main, this);

    auto* buyRow = new wxBoxSizer(wxHORIZONTAL);
    buyButton_ = new wxButton(this, wxID_ANY, "  Buy Track  ");
    buyButton_->SetBackgroundColour(wxColour(20, 110, 20));
    buyButton_->SetForegroundColour(*wxWHITE);
    wxFont buyFont = GetFont();
    buyFont.SetPointSize(buyFont.GetPointSize() + 2);
    buyFont.SetNumericWeight(800);
    buyButton_->SetFont(buyFont);
    buyButton_->SetMinSize(wxSize(-1, 36));
    buyRow->Add(buyButton_, 1, wxEXPAND | wxRIGHT, 4);
    buyHelpButton_ = new wxButton(this, wxID_ANY, "?", wxDefaultPosition, wxSize(30, 36), wxBORDER_NONE);
    buyHelpButton_->SetToolTip("About Buy Track");
    buyRow->Add(buyHelpButton_, 0);
    main->Add(buyRow, 0, wxEXPAND | wxALL, 6);

    // Only a new width can change the line breaks, so a change of height alone wraps nothing. Skip
    // lets the normal size handling go on, which lays out the sizer after the texts have their new
    // breaks.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        if (GetClientSize().GetWidth() != wrapWidth_)
            WrapLines();
        event.Skip();
    });
    applyButton_->Bind(wxEVT_BUTTON, &PropertiesPanel::OnApplyColour, this);
    buyButton_->Bind(wxEVT_BUTTON, &PropertiesPanel::OnBuyTrack, this);
    buyHelpButton_->Bind(wxEVT_BUTTON, &PropertiesPanel::OnBuyTrackHelp, this);
    SetSizer(main);
    Layout();
}

namespace {

// Gives a text control its label; false when it already had it.
bool SetText(wxStaticText* text, const wxString& label) {
    if (text->GetLabel() == label)
        return false;
    text->SetLabel(label);
    return true;
}

}  // namespace

// Measures the text controls, fills them, then measures again to decide on a layout. Everything
// that can change a text's size must therefore happen between the two measurements.
void PropertiesPanel::ShowSummary(const SelectionSummary& summary) {
    // Holds back painting until the function returns, so the controls change on screen together.
    wxWindowUpdateLocker frozen(this);
    // Braced in the field order of ShownRecords: piece, scenery, helix, shape. MoveToLevel later
    // picks its target from these ids.
    shown_ = {summary.shownPiece, summary.shownScenery, summary.shownHelix, summary.shownShape};

    // The panel is laid out again only when a text's size changed (a new
    // width, more lines) or the level list was refilled: a layout costs the
    // toolkit more than everything else here.
    std::vector<std::pair<wxWindow*, wxSize>> sizes;
    for (wxWindow* control : {static_cast<wxWindow*>(title_), static_cast<wxWindow*>(info_),
                              static_cast<wxWindow*>(heightCaption_), static_cast<wxWindow*>(heightValue_),
                              static_cast<wxWindow*>(gradeValue_), static_cast<wxWindow*>(warning_)})
        sizes.emplace_back(control, control->GetBestSize());

    wxString title = wxString::FromUTF8(summary.title);
    if (title.length() > kMaxTitleChars)
        title.Truncate(kMaxTitleChars);
    SetText(title_, title);
    // Info and warning are kept unwrapped, since their controls may hold inserted line breaks.
    // WrapLines needs the original text to break it anew at another width.
    infoText_ = wxString::FromUTF8(summary.info);
    warningText_ = wxString::FromUTF8(summary.warning);
    WrapLines();
    SetText(heightCaption_, wxString::FromUTF8(summary.heightCaption));
    SetText(heightValue_, wxString::FromUTF8(summary.heightValue));
    SetText(gradeValue_, wxString::FromUTF8(summary.gradeValue));
    const wxColour gradeColour =
        summary.steepGrade ? kWarningColour : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    // Both colours are handled here, so a grade that is no longer steep loses the red of the
    // summary before it.
    if (gradeValue_->GetForegroundColour() != gradeColour)
        gradeValue_->SetForegroundColour(gradeColour);

    bool relayout = false;
    // With keepLevels set, both the entries and the selected level stay as they were; only the
    // enabled state below still follows the summary.
    if (!summary.keepLevels) {
        // Refilled only when the levels themselves (ids, names) changed.
        if (!SameLevelEntries(summary.levels)) {
            levelChoice_->Clear();
            for (const SelectionSummary::LevelEntry& entry : summary.levels)
                levelChoice_->Append(wxString::FromUTF8(entry.name), LevelData(entry.id));
            shownLevels_ = summary.levels;
            relayout = true;
        }
        // A position outside the list clears the selection: with three levels, 0 to 2 select an
        // entry, while -1 or 3 leaves none. SetSelection sends no choice event, so showing a
        // summary cannot set off a level move.
        if (summary.levelSelection >= 0 && summary.levelSelection < static_cast<int>(levelChoice_->GetCount())) {
            if (levelChoice_->GetSelection() != summary.levelSelection)
                levelChoice_->SetSelection(summary.levelSelection);
        } else if (levelChoice_->GetSelection() != wxNOT_FOUND) {
            levelChoice_->SetSelection(wxNOT_FOUND);
        }
    }
    levelChoice_->Enable(summary.levelsEnabled);
    // Any one changed size is enough; a text replaced by another of equal size needs no layout.
    for (const auto& [control, size] : sizes)
        relayout = relayout || control->GetBestSize() != size;
    if (relayout)
        Layout();
}

// Compares against both the remembered entries and the control's own count, so a list that has
// lost step with shownLevels_ is refilled. Order counts as well: the same levels in another order
// are a difference, because the selection is a position.
bool PropertiesPanel::SameLevelEntries(const std::vector<SelectionSummary::LevelEntry>& levels) const {
    if (levels.size() != shownLevels_.size() || levelChoice_->GetCount() != levels.size())
        return false;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].id != shownLevels_[i].id || levels[i].name != shownLevels_[i].name)
            return false;
    return true;
}

void PropertiesPanel::WrapLines() {
    // Recorded before anything else, as the size handler compares against it to tell whether the
    // width is new. A client width of 212 leaves 200 for the text after a border of 6 on each
    // side.
    wrapWidth_ = GetClientSize().GetWidth();
    const int width = wrapWidth_ - 2 * kTextBorder;
    for (auto [text, label, wrapped] : {std::tuple{info_, &infoText_, &wrappedInfo_},
                                        std::tuple{warning_, &warningText_, &wrappedWarning_}}) {
        // Each text is wrapped once per width.
        if (wrapped->text == *label && wrapped->width == width && wrapped->valid)
            continue;
        // The unbroken text goes back first: Wrap adds breaks to the label it finds, and those
        // made for a narrower panel would otherwise remain in a wider one.
        text->SetLabel(*label);
        // Before the panel has a usable width the text stays in one piece; the next change of
        // width wraps it.
        if (width > 0 && text->GetTextExtent(*label).GetWidth() > width)
            text->Wrap(width);
        *wrapped = WrappedText{*label, width, true};
    }
}

void PropertiesPanel::UpdateSelection() {
    if (!host_)
        return;
    ShowSummary(SummariseSelection(host_->Document()));
}

// Recounts the whole layout on each call but touches the list only when the resulting rows differ
// from those on display.
void PropertiesPanel::UpdatePieceCount() {
    if (!host_ || !pieceList_)
        return;
    std::vector<BomRow> rows = CountBillOfMaterials(host_->Document(), *shopTable_);
    // Most edits (a move step, a turn) leave the counts as they are; refilling
    // the list would cost the toolkit a relayout and lose its scroll position.
    if (rows == shownRows_)
        return;
    shownRows_ = std::move(rows);
    {
        // The inner block ends this lock before Update below, so the list is no longer frozen when
        // it is told to paint.
        wxWindowUpdateLocker frozen(pieceList_);
        pieceList_->DeleteAllItems();
        for (const BomRow& row : shownRows_) {
            const long item = pieceList_->InsertItem(pieceList_->GetItemCount(), wxString::FromUTF8(row.name));
            // A heading row is set apart by bold type and colour and has no number; its count
            // column stays blank.
            if (row.kind == BomRow::kRecommendHeader) {
                wxFont bold = pieceList_->GetFont();
                bold.SetNumericWeight(700);
                pieceList_->SetItemFont(item, bold);
                pieceList_->SetItemTextColour(item, kRecommendColour);
            } else {
                pieceList_->SetItem(item, 1, wxString::Format("%d", row.count));
            }
        }
    }
    // The list would place its rows at the next idle and be drawn a frame
    // later than the rest of the window: after an Open, after the plan.
    pieceList_->Update();
}

// Needs no document, so unlike the other summaries it also works without a host.
void PropertiesPanel::ShowNoSelection() {
    ShowSummary(SummariseNoSelection());
}

void PropertiesPanel::ShowHelixProperties(const Helix& helix) {
    if (host_)
        ShowSummary(SummariseHelix(host_->Document(), helix));
}

void PropertiesPanel::ShowPieceProperties(const Piece& piece, const CatalogEntry& entry) {
    if (host_)
        ShowSummary(SummarisePiece(host_->Document(), piece, &entry));
}

void PropertiesPanel::ShowSceneryProperties(int32_t itemId) {
    if (host_)
        ShowSummary(SummariseScenery(host_->Document(), itemId));
}

void PropertiesPanel::ShowShapeProperties(int32_t shapeId) {
    if (host_)
        ShowSummary(SummariseShape(host_->Document(), shapeId));
}

void PropertiesPanel::ShowStraightRunProperties(const std::vector<const Piece*>& pieces) {
    if (host_)
        ShowSummary(SummariseStraightRun(host_->Document(), pieces));
}

// The point stays pending until a label is really added, or a later call replaces it. Selecting
// the old text lets typing overwrite it.
void PropertiesPanel::SetPendingLabelPosition(double x, double y) {
    pendingLabelX_ = x;
    pendingLabelY_ = y;
    labelPending_ = true;
    labelField_->SetFocus();
    labelField_->SelectAll();
}

// The selection is cleared only after painting, since it names the pieces to paint. The properties
// are refreshed after that, so they describe the emptied selection.
void PropertiesPanel::OnApplyColour(wxCommandEvent&) {
    if (!host_)
        return;
    LayoutDocument& document = host_->Document();
    if (!ApplyColourToSelection(document, colourChoice_->GetSelection()))
        return;
    host_->MarkModified();
    document.ClearSelection();
    host_->RefreshProperties();
    host_->RefreshViews();
}

// Reached from both the OK button and Enter. Without a pending point the label goes to (0, 0). A
// blank text returns early with the point still pending, so the next attempt lands there; after a
// success the point is used up.
void PropertiesPanel::OnAddLabel(wxCommandEvent&) {
    if (!host_)
        return;
    const std::string text = TrimLabelText(labelField_->GetValue().utf8_string());
    if (!AddLabel(host_->Document(), text, labelPending_ ? pendingLabelX_ : 0.0,
                  labelPending_ ? pendingLabelY_ : 0.0))
        return;
    labelField_->Clear();
    labelPending_ = false;
    host_->MarkModified();
    host_->RefreshViews();
}

void PropertiesPanel::OnLevelChoice(wxCommandEvent&) {
    if (!host_ || !levelChoice_)
        return;
    const int chosen = levelChoice_->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    // Undoes LevelData by way of intptr_t, as a pointer may be wider than the 32-bit id.
    const auto levelId = static_cast<int32_t>(reinterpret_cast<intptr_t>(levelChoice_->GetClientData(chosen)));
    // A negative id, such as that of a mixed entry, is refused here, and then neither the modified
    // mark nor a repaint follows.
    if (!MoveToLevel(host_->Document(), shown_, levelId))
        return;
    host_->MarkModified();
    host_->RefreshViews();
}

// Turns the layout into a cart and opens its address. An empty cart stops with a message, whereas
// missing articles only bring a warning: once it is closed, the page opens with what the cart does
// hold.
void PropertiesPanel::OnBuyTrack(wxCommandEvent&) {
    if (!host_)
        return;
    const ShopCart cart = BuildShopCart(host_->Document(), *shopTable_);
    if (cart.text.empty()) {
        wxMessageBox("No purchasable track pieces found in your layout.", "Buy Track", wxOK | wxICON_INFORMATION,
                     this);
        return;
    }
    if (!cart.missing.empty())
        wxMessageBox(wxString::FromUTF8(MissingArticlesText(cart.missing)), "Some pieces not available",
                     wxOK | wxICON_WARNING, this);
    OpenWebAddress(wxString::FromUTF8(CartAddress(GetWebAddresses().shopCartBase.utf8_string(), cart)));
}

void PropertiesPanel::OnBuyTrackHelp(wxCommandEvent&) {
    // A null host counts as not playful, so the help opens without one. The dialog is modal, which
    // allows the unique_ptr to delete it on leaving the function, after ShowModal has returned.
    std::unique_ptr<wxDialog> dialog(CreateBuyTrackHelpDialog(this, host_ && host_->Playful()));
    dialog->ShowModal();
}
