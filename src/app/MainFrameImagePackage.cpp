// File > Create AI Image Package: the plan picture, the 3D picture and the
// prompt packed into one zip in the user's Music folder.

#include <optional>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/ImagePackage.h"
#include "app/MainFrame.h"
#include "platform/Desktop.h"
#include "view3d/TrackGLCanvas.h"
#include "view3d/View3DFrame.h"

namespace {

const char* const kTitle = "Create AI Image Package";

// Set while the command runs: the wait for the 3D window runs pending events,
// which must not start the command a second time.
bool packageRunning = false;

void ShowError(wxWindow* parent, const wxString& text) {
    wxMessageBox(text, kTitle, wxOK | wxICON_ERROR, parent);
}

// Runs pending events; false when the 3D window went away meanwhile.
bool PumpWhileOpen(MainFrame& frame, View3DFrame* window) {
    wxTheApp->Yield(true);
    return frame.view3D == window;
}

}  // namespace

void MainFrame::OnCreateAIImagePackage(wxCommandEvent&) {
    if (packageRunning) return;
    packageRunning = true;
    struct Done {
        ~Done() { packageRunning = false; }
    } done;

    if (document.pieces.empty() && document.shapes.empty()) {
        wxMessageBox("There is nothing on the layout yet.", kTitle, wxOK | wxICON_INFORMATION, this);
        return;
    }
    std::optional<wxBusyCursor> busy(std::in_place);
    wxImage plan, picture3d;
    wxString error;
    if (!RenderPlanImage(document, 3000, plan, error)) {
        busy.reset();
        ShowError(this, error);
        return;
    }

    const bool temporary = view3D == nullptr;
    if (temporary) {
        Open3DWindow();
    } else {
        view3D->RebuildScene(document);
    }
    View3DFrame* window = view3D;
    window->Show();
    window->Raise();
    bool rendered = false;
    {
        // Only the 3D window takes input while events run below.
        wxWindowDisabler others(window);
        bool open = true;
        for (int i = 0; i < 40 && open && !window->IsShownOnScreen(); ++i) {
            open = PumpWhileOpen(*this, window);
            wxMilliSleep(25);
        }
        if (open) {
            window->Update();
            open = PumpWhileOpen(*this, window);
        }
        // A window closed during the wait has no canvas to render through.
        if (open && window->GetCanvas()) {
            rendered = window->GetCanvas()->RenderToImage(3200, 0, picture3d, error);
        } else {
            error = "The 3D view could not start OpenGL.";
        }
        if (temporary && view3D == window) window->Close();
    }
    if (!rendered) {
        busy.reset();
        ShowError(this, error);
        return;
    }
    busy.reset();

    wxString name = layoutName;
    if (name.empty() && !currentPath.empty()) name = wxFileName(currentPath).GetName();
    const wxString path = MakePackagePath(name);
    if (path.empty()) {
        ShowError(this, "Every package name for \"" + PackageBaseName(name) + "\" is taken in " + PackageFolder() +
                            ". Move or delete some packages and try again.");
        return;
    }
    if (!WritePackageZip(path, plan, picture3d, BuildImagePrompt(), error)) {
        ShowError(this, error);
        return;
    }
    wxMessageDialog saved(this,
                          "Saved to:\n" + path +
                              "\n\nUpload this zip to ChatGPT (or another AI image tool) and ask it to follow "
                              "Prompt.txt. The zip holds the plan (2D.png), a 3D view (3D.png) and the prompt.\n\n"
                              "Start a new chat for each package, so the AI does not reuse an earlier picture.",
                          kTitle, wxYES_NO | wxYES_DEFAULT | wxICON_INFORMATION);
    saved.SetYesNoLabels("Show in Folder", "OK");
    if (saved.ShowModal() == wxID_YES) RevealInFileManager(path);
}
