// Test main for binaries that need the toolkit started (and so a display).
// Listing the tests needs neither, so test discovery works at build time.

#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "support/GuiTestRun.h"
#include "support/WxAssertFailure.h"

int RunGuiTests(int argc, char** argv, bool failOnAsserts) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
        return 1;
    }
    if (failOnAsserts) {
        InstallWxAssertFailure();
    } else {
        wxSetAssertHandler(nullptr);
    }
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}

#ifndef SORVANE_OWN_TEST_MAIN
int main(int argc, char** argv) { return RunGuiTests(argc, argv, true); }
#endif
