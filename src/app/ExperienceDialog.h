#pragma once

class wxWindow;

// Asks "Keep it Playful" or "Down to Business" and stores the answer in the
// preferences (playful, asked) at once. The close box counts as "Down to
// Business"; Escape does nothing.
void ShowExperienceDialog(wxWindow* parent);

// The body of the call the main window queues on a first start.
void ShowExperienceDialogLater(wxWindow* mainWindow);
