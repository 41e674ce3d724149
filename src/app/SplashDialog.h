#pragma once

class wxWindow;

// Shows the splash modally over parent. The splash is not built yet: until
// then nothing is shown.
void ShowSplashDialog(wxWindow* parent);
