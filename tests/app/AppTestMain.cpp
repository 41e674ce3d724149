// Test main for the application tests. HOME and the XDG folders point into a
// fresh temporary folder before the toolkit starts, and the application object
// is SorvaneApp, so a test can run its start-up and shut-down. Listing the
// tests needs no display, so test discovery works at build time.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include "TestHome.h"
#include "app/SorvaneApp.h"
#include "support/TemporaryHome.h"
#include "support/WxAssertFailure.h"

namespace {

std::string& HomeFolder() {
    static std::string home;
    return home;
}

}  // namespace

const std::string& TestHome() {
    return HomeFolder();
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileText(const std::string& path, const std::string& text) {
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    HomeFolder() = UseTemporaryHome("/tmp/sorvane-app-test-XXXXXX");
    if (HomeFolder().empty())
        return 1;
    wxApp::SetInstance(new SorvaneApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
        return 1;
    }
    // The per-user folders are named after the application, as in the program.
    wxTheApp->SetAppName("sorvane");
    InstallWxAssertFailure();
    // A log message must not wait in a message box for a click that never comes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    wxFileName::Rmdir(TestHome(), wxPATH_RMDIR_RECURSIVE);
    return result;
}
