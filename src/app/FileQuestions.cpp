/*
 * Wraps the toolkit's message box for the file commands, so that they all ask and report in the
 * same form.
 */
#include "app/FileQuestions.h"

#include <wx/msgdlg.h>

bool AskToReplace(wxWindow* parent, const wxString& question) {
    return wxMessageBox(question, "Confirm Replace", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, parent) == wxYES;
}

void ShowFileFailure(wxWindow* parent, const wxString& text, const wxString& title) {
    wxMessageBox(text, title, wxOK | wxICON_ERROR, parent);
}
