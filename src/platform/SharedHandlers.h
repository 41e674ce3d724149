#pragma once

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

// One-line handlers several windows bind.

// Ends the modal run of the dialog the event's window belongs to with wxID_OK.
inline void EndModalOK(wxCommandEvent& event) {
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (auto* dialog = window ? wxDynamicCast(wxGetTopLevelParent(window), wxDialog) : nullptr)
        dialog->EndModal(wxID_OK);
}

// Lets an event pass on to the toolkit's own handling.
inline void SkipEvent(wxEvent& event) {
    event.Skip();
}
