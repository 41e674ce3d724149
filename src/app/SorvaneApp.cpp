/*
 * Starts and stops the program in a fixed order. The log opens first so that the later steps can
 * write to it, and it closes in OnExit after the last line is written. When OnInit returns false,
 * wxWidgets quits without running the event loop.
 */
#include "app/SorvaneApp.h"

#include <exception>

#include <wx/image.h>

#include "app/AppLog.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "app/SplashDialog.h"
#include "catalog/TrackCatalog.h"

bool SorvaneApp::OnInit() {
    OpenAppLog();
    WriteAppLog("=== Sorvane starting ===");
    wxInitAllImageHandlers();
    WriteAppLog("Image handlers registered");
    WriteAppLog(wxString::Format("Built-in catalog loaded - %d pieces", GetTrackCatalog().Count()));

    WriteAppLog("Creating MainFrame...");
    MainFrame* frame = nullptr;
    try {
        frame = new MainFrame();
    } catch (const std::exception& e) {
        WriteAppLog(wxString("EXCEPTION: ") + wxString::FromUTF8(e.what()));
        return false;
    } catch (...) {
        WriteAppLog("UNKNOWN EXCEPTION in MainFrame");
        return false;
    }
    WriteAppLog("MainFrame created OK");

    frame->Show();
    WriteAppLog("Show OK");
    frame->document.EnsureDefaultLevel();
    // Must come before the playful test, which reads the loaded preferences to decide on the
    // splash.
    LoadPreferencesWithFallback();
    if (GetPreferences().playful)
        ShowSplashDialog(frame);
    frame->RefreshPieceCount();
    return true;
}

int SorvaneApp::OnExit() {
    WriteAppLog("OnExit");
    CloseAppLog();
    wxApp::OnExit();
    return 0;
}
