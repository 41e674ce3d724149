/*
 * Edits the document's levels from a check list and a second dialog for one level. The list
 * handlers find a level by its row and write visibility and the active level straight into it.
 * Adding, editing and removing go through the model's functions, and RefreshList then rebuilds the
 * rows from the document. The properties dialog never writes to the document: it hands its values
 * back through Properties(), and the manager applies them after OK.
 */
#include "app/LevelManagerDialog.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include "platform/ControlWidth.h"
#include "platform/SharedHandlers.h"
#include "platform/SpinFieldText.h"

namespace {

// Level names are UTF-8 bytes in the model. Bytes that are not valid UTF-8 give an empty string.
wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text.c_str());
}

std::string ToUtf8(const wxString& text) {
    return std::string(text.utf8_str());
}

}  // namespace

LevelManagerDialog::LevelManagerDialog(wxWindow* parent, LayoutDocument& document)
    : wxDialog(parent, wxID_ANY, "Manage Levels", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      document_(&document) {
    // Runs before the first RefreshList, so a level it adds has its row from the start.
    document.EnsureDefaultLevel();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                "Check to show a level.  Double-click a row to edit its properties\n"
                                "(name, height, and track color).  Single-click sets the active level\n"
                                "for new pieces."),
               0, wxALL, 8);

    list_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(420, 200), wxLC_REPORT | wxLC_SINGLE_SEL);
    // CheckItem in RefreshList works only once the check boxes are switched on.
    list_->EnableCheckBoxes(true);
    list_->AppendColumn("Level Name", wxLIST_FORMAT_LEFT, 200);
    list_->AppendColumn("Height", wxLIST_FORMAT_RIGHT, 90);
    list_->AppendColumn("Track Color", wxLIST_FORMAT_LEFT, 90);
    list_->AppendColumn("ID", wxLIST_FORMAT_RIGHT, 40);
    sizer->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* addButton = new wxButton(this, wxID_ANY, "Add Level");
    removeButton_ = new wxButton(this, wxID_ANY, "Remove Level");
    auto* closeButton = new wxButton(this, wxID_OK, "Close");
    buttons->Add(addButton, 0, wxRIGHT, 6);
    buttons->Add(removeButton_, 0);
    buttons->AddStretchSpacer();
    buttons->Add(closeButton, 0);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);

    addButton->Bind(wxEVT_BUTTON, &LevelManagerDialog::OnAddLevel, this);
    removeButton_->Bind(wxEVT_BUTTON, &LevelManagerDialog::OnRemoveLevel, this);
    closeButton->Bind(wxEVT_BUTTON, &EndModalOK);
    list_->Bind(wxEVT_LIST_ITEM_CHECKED, &LevelManagerDialog::OnItemChecked, this);
    list_->Bind(wxEVT_LIST_ITEM_UNCHECKED, &LevelManagerDialog::OnItemUnchecked, this);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, &LevelManagerDialog::OnItemSelected, this);
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, &LevelManagerDialog::OnItemActivated, this);

    Fit();
    // This fixed size replaces the fitted one, and it comes before Centre, which places the dialog
    // by the size it has at that moment.
    SetSize(500, 360);
    Centre();
    RefreshList();
}

// Clears and refills the whole list, so the selection is lost: after an add, edit or removal
// SelectedRow() gives -1 until the user picks a row again.
void LevelManagerDialog::RefreshList() {
    list_->DeleteAllItems();
    const auto& levels = document_->levels;
    wxFont bold = list_->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const long row = list_->InsertItem(static_cast<long>(i), Utf8(level.name));
        list_->SetItem(row, 1, Utf8(LevelHeightText(level.height, document_->units)));
        list_->SetItem(row, 2, level.trackcolor ? "custom" : "-");
        list_->SetItem(row, 3, wxString::Format("%d", level.id));
        // A check event raised by this call would only write back the value just read from the
        // same level.
        list_->CheckItem(row, level.visible);
        // The active level is matched by its id, since its row can shift when another level is
        // removed.
        if (level.id == document_->activeLevel)
            list_->SetItemFont(row, bold);
    }
    UpdateRemoveButton();
}

// With three levels, rows 0 to 2 give a level, while 3 and the -1 of an empty selection give null.
// The pointer leads into the document's own list, so fetch it again after levels were added or
// removed.
Level* LevelManagerDialog::LevelAt(long row) {
    if (row < 0 || static_cast<size_t>(row) >= document_->levels.size())
        return nullptr;
    return &document_->levels[static_cast<size_t>(row)];
}

// The search starts before row 0 and returns -1 when nothing is selected; the list allows one
// selected row at most.
long LevelManagerDialog::SelectedRow() const {
    return list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void LevelManagerDialog::UpdateRemoveButton() {
    removeButton_->Enable(document_->levels.size() > 1);
}

void LevelManagerDialog::OnItemChecked(wxListEvent& event) {
    if (Level* level = LevelAt(event.GetIndex()))
        level->visible = true;
}

void LevelManagerDialog::OnItemUnchecked(wxListEvent& event) {
    if (Level* level = LevelAt(event.GetIndex()))
        level->visible = false;
}

void LevelManagerDialog::OnItemSelected(wxListEvent& event) {
    const Level* level = LevelAt(event.GetIndex());
    if (!level)
        return;
    document_->activeLevel = level->id;
    UpdateRemoveButton();
}

void LevelManagerDialog::OnAddLevel(wxCommandEvent&) {
    wxTextEntryDialog ask(this, "Name for new level:", "Add Level", Utf8(ProposedLevelName(*document_)));
    ask.Centre();
    if (ask.ShowModal() != wxID_OK)
        return;
    // A negative result means no level was added, so the rows stay as they are.
    if (AddLevel(*document_, ToUtf8(ask.GetValue())) < 0)
        return;
    RefreshList();
}

void LevelManagerDialog::OnItemActivated(wxListEvent&) {
    // The row comes from the selection, not from the event, and also serves below as the index of
    // the level to change.
    const long row = SelectedRow();
    Level* level = LevelAt(row);
    if (!level) {
        wxMessageBox("Select a level first.", "Level Properties", wxOK | wxICON_INFORMATION, this);
        return;
    }
    LevelPropertiesDialog properties(this, *level, document_->units);
    if (properties.ShowModal() != wxID_OK)
        return;
    // Reached only after OK; until here the dialog has just read the level, so Cancel leaves the
    // document as it was.
    ApplyLevelProperties(*document_, static_cast<size_t>(row), properties.Properties());
    RefreshList();
}

void LevelManagerDialog::OnRemoveLevel(wxCommandEvent&) {
    // Repeats the rule behind the disabled button, so the last level stays even if this handler is
    // reached another way.
    if (document_->levels.size() <= 1) {
        wxMessageBox("A layout must have at least one level.", "Remove Level", wxOK | wxICON_INFORMATION, this);
        return;
    }
    const long row = SelectedRow();
    const Level* level = LevelAt(row);
    if (!level)
        return;
    // Counted by level id and before the question, for the warning text only.
    const LevelContents contents = CountLevelContents(*document_, level->id);
    // The bullets are UTF-8 in the literal, hence FromUTF8. The level name is an argument and not
    // part of the format, so a percent sign in it is harmless.
    const wxString text = wxString::Format(
        wxString::FromUTF8("Remove level \"%s\"?\n\nThis will PERMANENTLY DELETE everything on this level:\n"
                           "    \u2022 %d track piece(s)\n    \u2022 %d scenery item(s)\n"
                           "    \u2022 %d helix/helices\n\nThis cannot be undone from this dialog. Are you sure?"),
        Utf8(level->name), contents.pieces, contents.scenery, contents.helices);
    wxMessageDialog ask(this, text, wxString::FromUTF8("Remove Level \u2014 Confirm Deletion"),
                        wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    // The doubled ampersand shows as one; a single one would mark a shortcut letter. The button
    // labelled Cancel still answers as No, which is also the default.
    ask.SetYesNoLabels("Delete Level && Contents", "Cancel");
    if (ask.ShowModal() != wxID_YES)
        return;
    // The level pointer leads into the list that changes here and must not be used afterwards.
    RemoveLevel(*document_, static_cast<size_t>(row));
    RefreshList();
}

LevelPropertiesDialog::LevelPropertiesDialog(wxWindow* parent, const Level& level, int32_t units)
    : wxDialog(parent, wxID_ANY, wxString::Format("Level Properties: %s", Utf8(level.name))),
      units_(units),
      storedHeight_(level.height) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    name_ = new wxTextCtrl(this, wxID_ANY, Utf8(level.name), wxDefaultPosition, wxSize(220, -1));
    nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(nameRow, 0, wxEXPAND | wxALL, 10);

    const bool inches = units == kUnitInches;
    // The limit is about ten metres in each unit: 1000 cm and 10000 mm are equal, 400 in is 10160
    // mm. A unit that is neither centimetres nor inches gets the millimetre limit.
    const double maximum = units == kUnitCentimetres ? 1000.0 : inches ? 400.0 : 10000.0;
    auto* heightRow = new wxBoxSizer(wxHORIZONTAL);
    heightRow->Add(new wxStaticText(this, wxID_ANY,
                                    wxString::Format("Height off the ground (%s):", LevelUnitName(units))),
                   0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    height_ = new DecimalSpinField(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                   wxSP_ARROW_KEYS, 0.0, maximum, LevelHeightInUnits(level.height, units),
                                   inches ? 0.1 : 1.0);
    height_->SetDigits(inches ? 2 : 1);
    height_->SetValue(LevelHeightInUnits(level.height, units));  // again, now that the digits are set
    // Read back after the digits are set, and by the same function as in Properties(), so an
    // untouched field compares equal exactly.
    shownHeight_ = TypedSpinValue(height_);
    SetWidthAtLeastNatural(height_, 110);
    heightRow->Add(height_, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(heightRow, 0, wxEXPAND | wxALL, 10);

    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    trackColour_ = new wxCheckBox(this, wxID_ANY, "Color track on this level:");
    trackColour_->SetValue(level.trackcolor);
    // The picker shows the stored colour even while the box is off, and Properties() returns it
    // either way, so switching the colour off does not lose it.
    colour_ = new wxColourPickerCtrl(this, wxID_ANY, wxColour(level.r, level.g, level.b));
    colourRow->Add(trackColour_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    colourRow->Add(colour_, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(colourRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    Centre();
}

LevelProperties LevelPropertiesDialog::Properties() const {
    wxString name = name_->GetValue();
    // The first call trims the end, the second the start; a name of blanks alone comes out empty.
    name.Trim(true).Trim(false);
    const wxColour colour = colour_->GetColour();
    const double shown = TypedSpinValue(height_);
    // For example, 100 mm shows as 3.94 in, which converts back to 100.076 mm; the comparison
    // keeps the 100. A value changed and then set back to the shown one counts as untouched too.
    const double height = shown == shownHeight_ ? storedHeight_ : LevelHeightFromUnits(shown, units_);
    return LevelProperties{ToUtf8(name), height, trackColour_->GetValue(),
                           LevelColour{colour.Red(), colour.Green(), colour.Blue()}};
}
