/*
 * Shows the wizard's options in a modal dialog and runs the generator with message boxes as its
 * voice. RunLayoutWizard checks the outline, opens the dialog, copies the selections into plain
 * options and passes them to GenerateLayoutLoop. MessageBoxPrompts carries the generator's notices
 * and its yes-or-no question back to the user.
 */
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "tools/LayoutWizard.h"

namespace {

// The options dialog; its choices carry the names "mainline", "station" and
// "bridge" so tests can find them.
class LayoutWizardDialog : public wxDialog {
public:
    // Rows appear in the order they are added. The controls are children of the dialog and the
    // sizers are handed over with SetSizerAndFit, so wxWidgets frees them and nothing is deleted
    // by hand.
    LayoutWizardDialog(wxWindow* parent, const std::string& summary)
        : wxDialog(parent, wxID_ANY, "Layout Wizard (Experimental)") {
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* title = new wxStaticText(this, wxID_ANY, "Layout Wizard");
        wxFont font = title->GetFont();
        font.SetPointSize(font.GetPointSize() + 3);
        font.MakeBold();
        title->SetFont(font);
        column->Add(title, 0, wxALL, 12);
        column->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(summary)), 0, wxLEFT | wxRIGHT, 12);
        column->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 12);
        mainline_ = AddRow(column, "Mainline:", {"Single-track loop", "Double-track loop"}, "mainline");
        station_ = AddRow(column, "Station:", {"None", "Main + 1 siding"}, "station");
        bridge_ = AddRow(column, "Bridge:", {"None", "Auto (spans sized to fit)"}, "bridge");
        column->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 12);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(new wxButton(this, wxID_OK, "Generate"), 0, wxRIGHT, 6);
        buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
        column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
        // Has to follow the last Add, because the window size is computed from the sizer's
        // contents; Centre then works with the final size.
        SetSizerAndFit(column);
        Centre();
    }

    // List positions double as option values, so the item order given to AddRow matters: position
    // 1 of the mainline list is what the generator reads as a double loop. Reads the live
    // controls, so the dialog must still exist.
    LayoutWizardOptions Options(int32_t trackSystem) const {
        LayoutWizardOptions options;
        options.trackSystem = trackSystem;
        options.mainline = mainline_->GetSelection();
        options.station = station_->GetSelection();
        options.bridge = bridge_->GetSelection();
        return options;
    }

private:
    // The name becomes the window name of the choice, separate from the visible label, so changing
    // a label does not break a lookup by name.
    wxChoice* AddRow(wxSizer* column, const char* label, std::initializer_list<const char*> items, const char* name) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 8);
        wxArrayString texts;
        for (const char* item : items) texts.Add(item);
        auto* choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, texts, 0, wxDefaultValidator, name);
        // Without a preselected item GetSelection would return wxNOT_FOUND, which is -1 and
        // matches no option value.
        choice->SetSelection(0);
        row->Add(choice, 1);
        column->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
        return choice;
    }

    // Set in the constructor body and owned by the dialog as child windows; the pointers must not
    // be deleted here.
    wxChoice* mainline_;
    wxChoice* station_;
    wxChoice* bridge_;
};

// Message boxes are modal, so generation pauses inside each call until the user has answered.
class MessageBoxPrompts : public LayoutWizardPrompts {
public:
    explicit MessageBoxPrompts(wxWindow* parent) : parent_(parent) {}

    void Notify(const std::string& text, WizardNotice kind) override {
        const long icon = kind == WizardNotice::kError     ? wxICON_ERROR
                          : kind == WizardNotice::kWarning ? wxICON_WARNING
                                                           : wxICON_INFORMATION;
        wxMessageBox(wxString::FromUTF8(text), kLayoutWizardCaption, wxOK | icon, parent_);
    }
    // No is the default button, so pressing Enter without reading declines the tight curves. Any
    // result other than wxYES counts as a refusal.
    bool ConfirmSmallRadius(const std::string& text) override {
        return wxMessageBox(wxString::FromUTF8(text), kSmallRadiusCaption, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING,
                            parent_) == wxYES;
    }

private:
    // Not owned; the window has to outlive this object.
    wxWindow* parent_;
};

}  // namespace

// The outline check comes first so the user is not asked for options on a table that will be
// refused. It is also where the limit of eight corners is applied, as the generator does not test
// it.
bool RunLayoutWizard(wxWindow* parent, LayoutDocument& document, int32_t trackSystem) {
    MessageBoxPrompts prompts(parent);
    const std::string refusal = CheckWizardOutline(document);
    if (!refusal.empty()) {
        prompts.Notify(refusal, WizardNotice::kInformation);
        return false;
    }
    LayoutWizardOptions options;
    {
        // The inner scope destroys the dialog before generation starts, so later message boxes do
        // not appear over it. The options are copied out beforehand.
        LayoutWizardDialog dialog(parent, LayoutWizardSummary(document, trackSystem));
        if (dialog.ShowModal() != wxID_OK) return false;
        options = dialog.Options(trackSystem);
    }
    return GenerateLayoutLoop(document, options, prompts);
}
