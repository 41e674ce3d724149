/*
 * Asks the user to pick one of two greeting styles and saves the choice. Each button ends the
 * modal run with its own id, and the code after ShowModal turns that id into the stored
 * preference. The dialog lives on the stack, so its handlers may refer to it only while the
 * function runs.
 */
#include "app/ExperienceDialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/Preferences.h"

void ShowExperienceDialog(wxWindow* parent) {
    wxDialog dialog(parent, wxID_ANY, "Choose Your Experience", wxDefaultPosition, wxSize(420, 200),
                    wxDEFAULT_DIALOG_STYLE);
    // Neither button is the cancel button, so Escape has nothing to press.
    dialog.SetEscapeId(wxID_NONE);

    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* question = new wxStaticText(&dialog, wxID_ANY, "How would you like Sorvane to greet you?",
                                      wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    wxFont questionFont = question->GetFont();
    questionFont.SetPointSize(questionFont.GetPointSize() + 1);
    questionFont.MakeBold();
    question->SetFont(questionFont);
    // Wrapping measures the text, so it has to come after the larger bold font is set.
    question->Wrap(380);
    column->Add(question, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 16);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* playful = new wxButton(&dialog, wxID_YES, "Keep it Playful");
    auto* business = new wxButton(&dialog, wxID_NO, "Down to Business");
    wxFont buttonFont = playful->GetFont();
    buttonFont.SetPointSize(buttonFont.GetPointSize() + 1);
    row->AddStretchSpacer();
    for (wxButton* button : {playful, business}) {
        button->SetFont(buttonFont);
        button->SetMinSize(wxSize(160, 38));
        row->Add(button, 0, wxALL, 8);
        // The event carries the id of the pressed button, so one handler returns wxID_YES for the
        // first and wxID_NO for the second.
        button->Bind(wxEVT_BUTTON, [&dialog](wxCommandEvent& event) { dialog.EndModal(event.GetId()); });
    }
    row->AddStretchSpacer();
    column->Add(row, 0, wxEXPAND);
    // Fitting replaces the 420 x 200 start size with what the contents need, so centring has to
    // follow it.
    dialog.SetSizerAndFit(column);
    dialog.Centre(wxBOTH);
    // On a first start the question opens over the splash: keep it in front.
    dialog.Bind(wxEVT_SHOW, [&dialog](wxShowEvent& event) {
        // Raising waits for the event loop, when the showing is over; Skip lets the toolkit's own
        // handling of the event go on.
        if (event.IsShown())
            dialog.CallAfter([&dialog] { dialog.Raise(); });
        event.Skip();
    });

    const int answer = dialog.ShowModal();
    Preferences& prefs = GetPreferences();
    // Any result but wxID_YES is stored as not playful, and the question counts as asked whichever
    // way the dialog was closed.
    prefs.playful = answer == wxID_YES;
    prefs.asked = true;
    prefs.Save();
}

void ShowExperienceDialogLater(wxWindow* mainWindow) {
    ShowExperienceDialog(mainWindow);
}
