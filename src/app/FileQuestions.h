#pragma once

#include <wx/string.h>

class wxWindow;

// The question before a file is replaced: "Confirm Replace", Yes and No with
// No preselected. True only for Yes.
bool AskToReplace(wxWindow* parent, const wxString& question);

// A failed file command: the text under the command's failure title, OK, error icon.
void ShowFileFailure(wxWindow* parent, const wxString& text, const wxString& title);
