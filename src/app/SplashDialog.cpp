#include "app/SplashDialog.h"

void ShowSplashDialog(wxWindow*) {}
