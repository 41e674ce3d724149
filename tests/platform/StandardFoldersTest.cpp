/*
 * Checks which folders the program picks for its data, the user's documents and music, its own
 * files and temporary files. Each test runs with HOME pointing at a new empty folder and the XDG
 * variables unset, so the results depend on what the test itself sets or creates. The environment
 * belongs to the whole process, so the old values are saved first and restored at the end.
 */
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "platform/StandardFolders.h"

namespace {

// Points HOME and the XDG variables at a fresh temporary folder and puts the
// old values back afterwards.
class StandardFoldersTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sorvane-folders-XXXXXX";
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            // An empty optional marks a variable that was not set at all, which TearDown must
            // unset again rather than set to an empty text.
            saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        setenv("HOME", home.c_str(), 1);
        app = std::string(wxTheApp->GetAppName().utf8_str());
    }

    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    }

    void WriteUserDirs(const std::string& lines) {
        // With XDG_CONFIG_HOME unset, the configuration folder is .config under HOME. It has to
        // exist first, because opening a file for writing does not create its folder.
        wxFileName::Mkdir(home + "/.config", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement, before a test reads it back.
        std::ofstream(home + "/.config/user-dirs.dirs") << lines;
    }

    std::string home;
    std::string app;
    std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(StandardFoldersTest, DataFoldersFollowTheXdgBaseDirectories) {
    EXPECT_EQ(UserDataFolder(), home + "/.local/share/" + app);
    EXPECT_EQ(UserLocalDataFolder(), home + "/.local/state/" + app);

    // The slash at the end is deliberate: the expected path below has a single slash before the
    // application name.
    setenv("XDG_DATA_HOME", (home + "/data/").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    EXPECT_EQ(UserDataFolder(), home + "/data/" + app);
    EXPECT_EQ(UserLocalDataFolder(), home + "/state/" + app);

    // The base-directory rules ignore relative paths.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(UserDataFolder(), home + "/.local/share/" + app);
}

TEST_F(StandardFoldersTest, NamedUserFoldersComeFromUserDirs) {
    // Going through DirName and GetPath drops a closing separator, so the comparison does not
    // depend on whether the function returns one.
    EXPECT_EQ(wxFileName::DirName(DocumentsFolder()).GetPath(), home);
    EXPECT_EQ(ImagePackageFolder(), "") << "no Music folder: the home folder is not offered instead";

    wxFileName::Mkdir(home + "/Docs", wxS_DIR_DEFAULT, 0);
    wxFileName::Mkdir(home + "/Tunes", wxS_DIR_DEFAULT, 0);
    // $HOME is written literally; the code that reads the file has to expand it.
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
    EXPECT_EQ(wxFileName::DirName(DocumentsFolder()).GetPath(), home + "/Docs");
    EXPECT_EQ(wxFileName::DirName(ImagePackageFolder()).GetPath(), home + "/Tunes");
}

TEST_F(StandardFoldersTest, ProgramAndTempFolders) {
    const wxFileName exe(wxFileName::DirName(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath()));
    EXPECT_TRUE(wxFileName::DirName(ProgramFolder()).SameAs(exe));
    EXPECT_TRUE(wxFileName::DirExists(TempFolder()));
}

}  // namespace
