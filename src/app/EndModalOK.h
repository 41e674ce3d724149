#pragma once

class wxCommandEvent;

// Button handler for dialogs with a single way out: ends the modal run of the
// dialog holding the button with wxID_OK.
void EndModalOK(wxCommandEvent& event);
