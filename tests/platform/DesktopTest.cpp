/*
 * Checks how opening a web address and revealing a file turn into desktop calls, and how a path
 * becomes a file URI. The fixture swaps the shared hooks for lambdas that store their arguments in
 * its vectors, so a test calls the function first and then reads what was recorded. One test puts
 * the real program runner back while the folder hook stays a recorder.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/utils.h>

#include "platform/Desktop.h"

namespace {

// Replaces the desktop with recorders for one test.
class DesktopTest : public testing::Test {
protected:
    void SetUp() override {
        // A reference to the shared hooks, so the assignments below take effect for the functions
        // under test.
        DesktopHooks& hooks = GetDesktopHooks();
        hooks.openBrowser = [this](const wxString& url) {
            urls.push_back(url);
            return true;
        };
        hooks.runProgram = [this](const std::vector<std::string>& argv) {
            commands.push_back(argv);
            return exitCode;
        };
        hooks.openFolder = [this](const wxString& folder) {
            folders.push_back(folder);
            return true;
        };
    }

    // The recorders capture the fixture by pointer, so they must be replaced before it is
    // destroyed. This also runs after a failed assertion.
    void TearDown() override { GetDesktopHooks() = DefaultDesktopHooks(); }

    // Read when the hook runs, not when it is installed, so a test can change it between calls.
    // With 0 the reveal ends there; 1 and -1 both send it on to the folder.
    long exitCode = 0;
    std::vector<wxString> urls;
    std::vector<std::vector<std::string>> commands;
    std::vector<wxString> folders;
};

TEST_F(DesktopTest, WebAddressGoesToTheBrowser) {
    EXPECT_TRUE(OpenWebAddress("https://shop.example/cart/1:2"));
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "https://shop.example/cart/1:2");
}

TEST_F(DesktopTest, RevealAsksTheFileManagerWithAnArgumentList) {
    EXPECT_TRUE(RevealInFileManager("/home/u/Music/Loop - AI Package.zip"));
    ASSERT_EQ(commands.size(), 1u);
    const std::vector<std::string> expected = {"gdbus",
                                               "call",
                                               "--session",
                                               "--timeout",
                                               "5",
                                               "--dest",
                                               "org.freedesktop.FileManager1",
                                               "--object-path",
                                               "/org/freedesktop/FileManager1",
                                               "--method",
                                               "org.freedesktop.FileManager1.ShowItems",
                                               "['file:///home/u/Music/Loop%20-%20AI%20Package.zip']",
                                               ""};
    EXPECT_EQ(commands[0], expected);
    EXPECT_TRUE(folders.empty());
}

TEST_F(DesktopTest, RevealFallsBackToTheFolderWhenNoFileManagerAnswers) {
    exitCode = 1;
    EXPECT_TRUE(RevealInFileManager("/tmp/a b/x.zip"));
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0], "/tmp/a b");

    exitCode = -1;  // gdbus missing
    // Drops the entry of the first call, so the size of 1 below counts the second call alone.
    folders.clear();
    RevealInFileManager("/tmp/a b/x.zip");
    EXPECT_EQ(folders.size(), 1u);
}

TEST_F(DesktopTest, RevealWithTheRealRunnerStillEndsInTheFolder) {
    // A bus that does not exist: gdbus fails at once (or is missing), as on a
    // desktop without a file manager.
    wxString oldBus;
    const bool hadBus = wxGetEnv("DBUS_SESSION_BUS_ADDRESS", &oldBus);
    wxSetEnv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sorvane-test-bus");
    // Only the runner is real here; openFolder still records, so the fallback can be checked
    // without opening a window.
    GetDesktopHooks().runProgram = DefaultDesktopHooks().runProgram;
    RevealInFileManager("/tmp/none/x.zip");
    // The bus address is put back before the assertions, since a failed ASSERT_EQ leaves the test
    // at once and later tests would inherit the dead address.
    if (hadBus)
        wxSetEnv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    else
        wxUnsetEnv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0], "/tmp/none");
}

TEST(FileUriFromPath, EncodesEverythingButPlainCharacters) {
    const struct {
        const char* path;
        const char* uri;
    } cases[] = {
        {"/tmp/plain-name_1.2~.zip", "file:///tmp/plain-name_1.2~.zip"},
        {"/tmp/a b/it's 100%.zip", "file:///tmp/a%20b/it%27s%20100%25.zip"},
        {"/tmp/[x],{y}\"z\\.zip", "file:///tmp/%5Bx%5D%2C%7By%7D%22z%5C.zip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUriFromPath(c.path), c.uri) << c.path;
    // The letter after "Gleis" is two bytes in UTF-8, C3 and A4, and each byte is escaped on its
    // own.
    EXPECT_EQ(FileUriFromPath(wxString::FromUTF8("/tmp/Gleis\xC3\xA4.zip")), "file:///tmp/Gleis%C3%A4.zip");
}

}  // namespace
