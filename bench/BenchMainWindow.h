#pragma once

#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "TimedRuns.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "support/TemporaryHome.h"

// A timed driver's main window: the toolkit started with HOME in a temporary
// folder, preferences that ask nothing, and a shown 1280 x 1000 MainFrame.
// Everything is taken down again at the end of the scope.
class BenchMainWindow {
public:
    BenchMainWindow(int argc, char** argv, const char* homePattern) : home_(UseTemporaryHome(homePattern)) {
        if (home_.empty())
            return;
        wxApp::SetInstance(new wxApp());
        if (!wxEntryStart(argc, argv)) {
            std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
            return;
        }
        started_ = true;
        wxTheApp->SetAppName("sorvane");
        WritePreferencesFile(GetPrefsFilePath(), "playful=0\nasked=1\nunits=0\n");
        frame = new MainFrame();
        frame->Show();
        frame->SetSize(wxSize(1280, 1000));
        Settle();
    }
    ~BenchMainWindow() {
        if (frame) {
            frame->modified = false;
            frame->Destroy();
            Settle();
        }
        if (started_)
            wxEntryCleanup();
        if (!home_.empty())
            wxFileName::Rmdir(home_, wxPATH_RMDIR_RECURSIVE);
    }
    BenchMainWindow(const BenchMainWindow&) = delete;
    BenchMainWindow& operator=(const BenchMainWindow&) = delete;

    MainFrame* frame = nullptr;  // null when the toolkit could not start

private:
    std::string home_;
    bool started_ = false;
};
