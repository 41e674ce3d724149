#pragma once

#include <wx/app.h>

// The application object: start-up (logs, catalog, main window, preferences,
// splash) and shut-down.
class SorvaneApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};
