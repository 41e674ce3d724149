#pragma once

class wxWindow;

// Asks for the experience mode and stores the answer in the preferences.
// The question is not built yet: until then nothing is shown or stored.
void ShowExperienceDialog(wxWindow* parent);
