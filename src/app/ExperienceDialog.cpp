#include "app/ExperienceDialog.h"

void ShowExperienceDialog(wxWindow*) {}
