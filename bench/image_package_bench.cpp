// Times File > Create AI Image Package on the 3D benchmarks' 5,000-piece
// layout: each step on its own (plan picture, 3D window open and painted, the
// 3200-pixel render, the zip), then the whole command with its closing box
// answered. Needs a display (Xvfb) with OpenGL (Mesa).
#include <chrono>
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include "View3DLayout.h"
#include "app/CommandIds.h"
#include "app/ImagePackage.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "support/TemporaryHome.h"
#include "view3d/TrackGLCanvas.h"
#include "view3d/View3DFrame.h"

namespace {

double Millis(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Answers every box of the command with its default button.
class AnswerBoxes : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

}  // namespace

int main(int argc, char** argv) {
    const std::string home = UseTemporaryHome("/tmp/sorvane-package-bench-XXXXXX");
    if (home.empty()) return 1;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
        return 1;
    }
    wxTheApp->SetAppName("sorvane");
    WritePreferencesFile(GetPrefsFilePath(), "playful=0\nasked=1\nunits=0\n");
    auto* frame = new MainFrame();
    frame->Show();
    for (int i = 0; i < 10; ++i) wxYield();
    FillView3DLayout(frame->document);
    frame->layoutName = "Bench";

    auto start = std::chrono::steady_clock::now();
    wxImage plan;
    wxString error;
    RenderPlanImage(frame->document, 3000, plan, error);
    std::printf("plan picture %d x %d                  %8.1f ms\n", plan.GetWidth(), plan.GetHeight(), Millis(start));

    start = std::chrono::steady_clock::now();
    auto* window = new View3DFrame(frame, &frame->document);
    for (int i = 0; i < 40 && !window->IsShownOnScreen(); ++i) {
        wxYield();
        wxMilliSleep(25);
    }
    window->Update();
    wxYield();
    std::printf("3D window open, built, painted          %8.1f ms\n", Millis(start));

    start = std::chrono::steady_clock::now();
    wxImage picture;
    const bool ok = window->GetCanvas()->RenderToImage(3200, 0, picture, error);
    std::printf("3D render 3200 x %d                    %8.1f ms%s\n", picture.GetHeight(), Millis(start),
                ok ? "" : " (failed)");
    window->Destroy();
    wxYield();

    start = std::chrono::steady_clock::now();
    const wxString path = MakePackagePath("Bench step");
    WritePackageZip(path, plan, picture, BuildImagePrompt(), error);
    std::printf("zip written                             %8.1f ms\n", Millis(start));

    AnswerBoxes answer;
    answer.Register();
    start = std::chrono::steady_clock::now();
    wxCommandEvent command(wxEVT_MENU, kIdCreateAIImagePackage);
    frame->ProcessWindowEvent(command);
    std::printf("whole command                           %8.1f ms\n", Millis(start));
    answer.Unregister();

    frame->modified = false;
    frame->Destroy();
    for (int i = 0; i < 10; ++i) wxYield();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
