/*
 * Brings wxWidgets up in the constructor and takes it down in the destructor, so a driver checks
 * Started() before creating windows and destroys them before this object goes.
 */
#pragma once

#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "TimedRuns.h"
#include "app/Preferences.h"
#include "support/TemporaryHome.h"

// The toolkit of a benchmark that drives the real main window, under a temporary
// home with preferences that ask nothing at start.
class BenchToolkit {
public:
    BenchToolkit(int argc, char** argv, const char* homePattern) : home_(UseTemporaryHome(homePattern)) {
        // With an empty path started_ stays false and the destructor has nothing to undo.
        if (home_.empty()) return;
        wxApp::SetInstance(new wxApp());
        if (!wxEntryStart(argc, argv)) {
            std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
            return;
        }
        started_ = true;
        wxTheApp->SetAppName("sorvane");
        WritePreferencesFile(GetPrefsFilePath(), "playful=0\nasked=1\nunits=0\n");
    }
    ~BenchToolkit() {
        // Skipped after a failed wxEntryStart, while the home folder, if there is one, is still
        // removed, after the toolkit has shut down.
        if (started_) wxEntryCleanup();
        if (!home_.empty()) wxFileName::Rmdir(home_, wxPATH_RMDIR_RECURSIVE);
    }
    BenchToolkit(const BenchToolkit&) = delete;
    BenchToolkit& operator=(const BenchToolkit&) = delete;

    bool Started() const { return started_; }

private:
    std::string home_;
    bool started_ = false;
};
