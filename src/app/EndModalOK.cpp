/*
 * Ends a modal dialog from one of its buttons, finding the dialog through the event alone, so one
 * handler serves many dialogs.
 */
#include "app/EndModalOK.h"

#include <wx/dialog.h>
#include <wx/event.h>

void EndModalOK(wxCommandEvent& event) {
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    // Does nothing when the event came from no window or the top-level parent is not a dialog.
    if (auto* dialog = window ? wxDynamicCast(wxGetTopLevelParent(window), wxDialog) : nullptr)
        dialog->EndModal(wxID_OK);
}
