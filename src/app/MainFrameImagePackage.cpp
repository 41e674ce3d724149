#include <optional>

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/ImagePackage.h"
#include "app/ImagePackage3D.h"
#include "app/MainFrame.h"
#include "platform/Desktop.h"
#include "view3d/View3DFrame.h"

namespace {

constexpr int kShowWaitPasses = 40;
constexpr int kShowWaitMs = 25;

void ShowPackageFailure(wxWindow* parent, const wxString& text) {
    wxMessageBox(text, kImagePackageTitle, wxOK | wxICON_ERROR, parent);
}

// Runs whatever is pending: repaints, the window system's events, queued calls.
void RunPendingEvents() {
    wxTheApp->Yield(true);
}

}  // namespace

bool SaveImagePackage(wxWindow* parent, const wxString& packageName, const wxImage& planImage,
                      const wxImage& image3D) {
    const std::string prompt = BuildImagePrompt();
    wxString error;
    const wxString path = MakePackagePath(packageName, error);
    if (path.empty() || !WritePackageZip(path, planImage, image3D, prompt, error)) {
        ShowPackageFailure(parent, error);
        return false;
    }
    wxMessageDialog box(parent,
                        "Saved to:\n" + path +
                            "\n\nUpload this zip to ChatGPT (or another AI image tool) and ask it to follow "
                            "Prompt.txt. The zip holds the plan (2D.png), a 3D view (3D.png) and the prompt.\n\n"
                            "Start a new chat for each package, so the AI does not reuse an earlier picture.",
                        kImagePackageTitle, wxYES_NO | wxYES_DEFAULT | wxICON_INFORMATION);
    box.SetYesNoLabels("Show in Folder", "OK");
    if (box.ShowModal() == wxID_YES)
        RevealInFileManager(path);
    return true;
}

bool MainFrame::TakePackage3DImage(wxImage& image, wxString& error) {
    bool temporary = false;
    if (view3D) {
        view3D->RebuildScene(document);
    } else {
        view3D = new View3DFrame(this, &document);
        view3D->Bind(wxEVT_CLOSE_WINDOW, &MainFrame::On3DViewClosed, this);
        temporary = true;
    }
    View3DFrame* const window = view3D;
    {
        // Pending events run while we wait: nothing but the 3D window takes input
        // meanwhile, so no other command can start or change the layout.
        wxWindowDisabler others(window);
        window->Show();
        window->Raise();
        for (int pass = 0; pass < kShowWaitPasses && view3D == window; ++pass) {
            if (window->IsShownOnScreen())
                break;
            RunPendingEvents();
            wxMilliSleep(kShowWaitMs);
        }
        if (view3D == window) {
            window->Update();
            RunPendingEvents();
        }
    }
    // The user may have closed the window while events ran; it is then on its
    // way out and must not be touched.
    if (view3D != window) {
        error = "The 3D view could not start OpenGL.";
        return false;
    }
    const bool drawn = RenderPackage3DImage(*window, image, error);
    if (temporary)
        window->Close();
    return drawn;
}

void MainFrame::OnCreateAIImagePackage(wxCommandEvent&) {
    // The wait for the 3D window runs pending events, which could bring this command back.
    if (imagePackageRunning)
        return;
    imagePackageRunning = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{imagePackageRunning};

    if (document.pieces.empty() && document.shapes.empty()) {
        wxMessageBox("There is nothing on the layout yet.", kImagePackageTitle, wxOK | wxICON_INFORMATION, this);
        return;
    }
    std::optional<wxBusyCursor> busy(std::in_place);
    wxImage planImage;
    wxString error;
    if (!RenderPlanImage(document, kPlanImageSize, planImage, error)) {
        busy.reset();
        ShowPackageFailure(this, error);
        return;
    }
    wxImage image3D;
    if (!TakePackage3DImage(image3D, error)) {
        busy.reset();
        ShowPackageFailure(this, error);
        return;
    }
    busy.reset();
    SaveImagePackage(this, ImagePackageName(layoutName, currentPath), planImage, image3D);
}
