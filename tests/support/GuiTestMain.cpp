// Test main for binaries that need the toolkit started (and so a display).
// Listing the tests needs neither, so test discovery works at build time.

#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "support/WxAssertFailure.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
        return 1;
    }
    InstallWxAssertFailure();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
