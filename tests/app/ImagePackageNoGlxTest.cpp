// Runs on an X server without GLX (see CMakeLists.txt), where the 3D window
// cannot make a GL context, with the toolkit's assertions off as in the program.
#include <wx/app.h>
#include <wx/dir.h>

#include "TestHome.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "canvas/TestRecords.h"
#include "support/DialogTesting.h"

namespace {

TEST(ImagePackageWithoutOpenGL, TheThreeDStepFailsAndNothingIsWritten) {
    wxSetAssertHandler(nullptr);
    GetPreferences().asked = true;
    auto* frame = new MainFrame;
    frame->Show();
    wxTheApp->ProcessPendingEvents();
    frame->document.levels = {MakeLevel(1, 0)};
    frame->document.pieces = {MakeTrack(1, "24188", 0, 0)};

    wxCommandEvent event(wxEVT_MENU, kIdCreateAIImagePackage);
    event.SetEventObject(frame);
    // The 3D window warns first, then the command reports the failed render.
    wxTEST_DIALOG(frame->ProcessWindowEvent(event),
                  BoxStarting("3D View Unavailable", "Could not create an OpenGL context for the 3D view."),
                  Box("Create AI Image Package", "The 3D view could not start OpenGL.", wxID_OK));
    EXPECT_EQ(frame->view3D, nullptr) << "the window the command opened is closed again";
    wxArrayString zips;
    EXPECT_EQ(wxDir::GetAllFiles(TestHome(), &zips, "*.zip"), 0u);

    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace
