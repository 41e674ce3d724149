/*
 * Asks which of two ways of setting up elevation the user wants and reports it through mode,
 * without touching the layout. Each handler sets mode before it ends the modal loop, so a caller
 * can read it as soon as ShowModal returns.
 */
#include "tools/ElevationWizard.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

// Makes the explanation one point smaller than the default. The font is set before the label
// reaches a sizer, so the layout measures the final size.
wxStaticText* SmallerText(wxWindow* parent, const wxString& text) {
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    wxFont font = label->GetFont();
    font.SetPointSize(font.GetPointSize() - 1);
    label->SetFont(font);
    return label;
}

}  // namespace

ElevationWizard::ElevationWizard(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Elevation Wizard") {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* welcome = new wxStaticText(this, wxID_ANY, "Welcome to the Elevation Wizard");
    wxFont font = welcome->GetFont();
    font.SetPointSize(font.GetPointSize() + 3);
    font.MakeBold();
    welcome->SetFont(font);
    top->Add(welcome, 0, wxALL, 10);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "I'll walk you through setting up track elevation.\n\nFirst, choose how you'd like "
                              "to work:"),
             0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->AddSpacer(8);

    // Starts the radio group that targetHeightButton joins, so it has to be created first. It is
    // also preselected, which means Next always finds a choice.
    setGradeButton = new wxRadioButton(this, wxID_ANY, "Set Grade - choose a gradient angle and direction",
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    setGradeButton->SetValue(true);
    top->Add(setGradeButton, 0, wxLEFT | wxRIGHT, 16);
    top->Add(SmallerText(this,
                         "Pick a starting piece, set the grade, and build track.\nNew pieces automatically inherit "
                         "the elevation.\nRight-click any graded piece to end the run.\n\nTo continue, click Next "
                         "and then click the CONNECTOR\nDOT at the end of the piece where the grade should\nstart - "
                         "the grade extends in that direction."),
             wxSizerFlags().Border(wxLEFT, 30));
    top->AddSpacer(10);

    targetHeightButton = new wxRadioButton(this, wxID_ANY, "Set Target Height - say where you want to end up");
    top->Add(targetHeightButton, 0, wxLEFT | wxRIGHT, 16);
    top->Add(SmallerText(this,
                         "Pick a starting piece, click its connector dot and\ndraw out the dotted line to your "
                         "target location.\nOnce reached, enter desired height into a dialog.\nThe app works out "
                         "the grade and places the track\nfor you automatically."),
             wxSizerFlags().Border(wxLEFT, 30));
    top->AddSpacer(10);

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* next = new wxButton(this, wxID_OK, "Next");
    // Makes Enter act as Next.
    next->SetDefault();
    buttons->Add(next, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);

    // Sets a least width of 420 and leaves the height to the content. It has to come before
    // SetSizerAndFit, which takes the minimum into account when it sizes the dialog.
    top->SetMinSize(wxSize(420, -1));
    SetSizerAndFit(top);
    CentreOnParent();

    // These handlers take the place of wxDialog's own treatment of the two buttons and of closing.
    // None of them calls Skip, so the default handling does not run afterwards and each path ends
    // the dialog once, with mode set.
    Bind(wxEVT_BUTTON, &ElevationWizard::OnNext, this, wxID_OK);
    Bind(wxEVT_BUTTON, &ElevationWizard::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &ElevationWizard::OnClose, this);
}

void ElevationWizard::OnNext(wxCommandEvent&) {
    // One of the two buttons is always on, so testing the first is enough: not Set Grade means Set
    // Target Height.
    mode = setGradeButton->GetValue() ? 1 : 2;
    EndModal(wxID_OK);
}

void ElevationWizard::OnCancel(wxCommandEvent&) {
    // Resets mode explicitly, so the result is right even if the public field was changed before.
    mode = 0;
    EndModal(wxID_CANCEL);
}

// Closing the window counts as Cancel. It ends the modal loop and does not destroy the dialog, so
// the caller can still read mode.
void ElevationWizard::OnClose(wxCloseEvent&) {
    mode = 0;
    EndModal(wxID_CANCEL);
}
