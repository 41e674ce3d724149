/*
 * Checks how preferences travel between memory and text, first line by line, then as whole texts,
 * then through files on disk. Parsing changes an existing Preferences in place, so a key that the
 * text lacks keeps the value it had, while formatting writes all three keys. The file tests share
 * the global GetPreferences() object and the user's file path, so their fixture clears both before
 * each test. The closing tests follow the fallback from the user's file to a second copy.
 */
#include <string>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "TestHome.h"
#include "app/Preferences.h"

namespace {

// The buffer from fn_str() may be a temporary that lives only to the end of the statement, so the
// characters are copied into a std::string here.
std::string Narrow(const wxString& s) {
    return std::string(s.fn_str().data());
}

TEST(PreferencesLine, OnlyTheFirstCharacterAfterTheKeyCounts) {
    const struct {
        const char* line;
        bool playful;
        bool asked;
        int units;
    } cases[] = {
        // Start values are playful off, asked on, units 1, so every change shows.
        {"playful=1", true, true, 1},
        {"playful=1\r", true, true, 1},
        {"playful=10", true, true, 1},
        {"playful=yes", false, true, 1},
        {"playful=", false, true, 1},
        {"asked=0", false, false, 1},
        {"asked=1", false, true, 1},
        {"asked=", false, false, 1},
        {"units=0", false, true, 0},
        {"units=2", false, true, 2},
        {"units=12", false, true, 1},
        {"units=7", false, true, 0},
        {"units=x", false, true, 0},
        {"units=", false, true, 0},
        {"units=-1", false, true, 0},
        // Not one of the keys: ignored.
        {" playful=1", false, true, 1},
        {"Playful=1", false, true, 1},
        {"playful =1", false, true, 1},
        {"", false, true, 1},
    };
    // Each row gets a fresh object, so no row depends on an earlier one. "units=12" gives 1
    // because the 2 is never looked at, and "units=7" falls back to 0 rather than keeping the 1 it
    // started with.
    for (const auto& c : cases) {
        Preferences prefs;
        prefs.playful = false;
        prefs.asked = true;
        prefs.units = 1;
        ApplyPreferencesLine(prefs, c.line);
        EXPECT_EQ(prefs.playful, c.playful) << '"' << c.line << '"';
        EXPECT_EQ(prefs.asked, c.asked) << '"' << c.line << '"';
        EXPECT_EQ(prefs.units, c.units) << '"' << c.line << '"';
    }
}

TEST(PreferencesText, LastValueWinsAndMissingKeysKeepTheirValues) {
    Preferences prefs;
    ApplyPreferencesText(prefs, "# comment\nunits=1\r\nunits=2\nother=5");
    EXPECT_TRUE(prefs.playful);
    EXPECT_FALSE(prefs.asked);
    EXPECT_EQ(prefs.units, 2);

    // The same object goes on from the first text, so units must still be 2 although this text
    // names only asked.
    ApplyPreferencesText(prefs, "asked=1");  // no final newline
    EXPECT_TRUE(prefs.asked);
    EXPECT_EQ(prefs.units, 2);

    ApplyPreferencesText(prefs, "");
    EXPECT_TRUE(prefs.playful);
    EXPECT_TRUE(prefs.asked);
    EXPECT_EQ(prefs.units, 2);
}

TEST(PreferencesText, FormatWritesTheThreeLinesInOrder) {
    Preferences prefs;
    EXPECT_EQ(FormatPreferences(prefs), "playful=1\nasked=0\nunits=0\n");
    prefs.playful = false;
    prefs.asked = true;
    prefs.units = 2;
    EXPECT_EQ(FormatPreferences(prefs), "playful=0\nasked=1\nunits=2\n");
}

class PreferencesFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder = TestHome() + "/prefs-test";
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        // Removes the folder as well as the file, so Save() has to create it and the fallback test
        // starts without a user file.
        wxFileName::Rmdir(wxFileName(GetPrefsFilePath()).GetPath(), wxPATH_RMDIR_RECURSIVE);
        GetPreferences() = Preferences();
    }
    void TearDown() override { GetPreferences() = Preferences(); }

    std::string folder;
};

TEST_F(PreferencesFileTest, LoadReadsAFileAndRefusesAMissingOne) {
    Preferences prefs;
    // 2 is not the default, so a failed load that reset the object would show up in the formatted
    // text.
    prefs.units = 2;
    EXPECT_FALSE(prefs.Load(folder + "/missing.cfg"));
    EXPECT_EQ(FormatPreferences(prefs), "playful=1\nasked=0\nunits=2\n");

    // An empty file is still a successful load that changes nothing, unlike a missing one.
    WriteFileText(folder + "/empty.cfg", "");
    EXPECT_TRUE(prefs.Load(folder + "/empty.cfg"));
    EXPECT_EQ(prefs.units, 2);

    WriteFileText(folder + "/dos.cfg", "playful=1\r\nasked=1\r\nunits=1\r\n");
    prefs.playful = false;
    EXPECT_TRUE(prefs.Load(folder + "/dos.cfg"));
    EXPECT_EQ(FormatPreferences(prefs), "playful=1\nasked=1\nunits=1\n");
}

TEST_F(PreferencesFileTest, SaveWritesTheUserFileAndItsFolder) {
    EXPECT_EQ(Narrow(GetPrefsFilePath()), TestHome() + "/.local/share/sorvane/prefs.cfg");
    Preferences prefs;
    prefs.asked = true;
    prefs.units = 1;
    prefs.Save();
    EXPECT_EQ(ReadFileText(Narrow(GetPrefsFilePath())), "playful=1\nasked=1\nunits=1\n");

    prefs.units = 0;
    prefs.Save();  // replaces the whole file
    EXPECT_EQ(ReadFileText(Narrow(GetPrefsFilePath())), "playful=1\nasked=1\nunits=0\n");
}

TEST_F(PreferencesFileTest, AFileThatCannotBeWrittenIsNoError) {
    // A plain file where the folder should be.
    WriteFileText(folder + "/blocker", "x");
    EXPECT_FALSE(WritePreferencesFile(folder + "/blocker/prefs.cfg", "playful=1\n"));
    EXPECT_EQ(ReadFileText(folder + "/blocker"), "x");
}

TEST_F(PreferencesFileTest, ProgramFolderCopyIsReadAndSavedForTheUser) {
    const std::string user = Narrow(GetPrefsFilePath());
    const std::string program = folder + "/program/prefs.cfg";
    WriteFileText(program, "playful=0\nunits=2\n");

    // The user file does not exist yet, so the program's copy is read and then written out for the
    // user in full: asked=0 appears although the copy has no such line. The copy itself stays as
    // it was.
    LoadPreferencesWithFallback(user, program);
    EXPECT_FALSE(GetPreferences().playful);
    EXPECT_EQ(GetPreferences().units, 2);
    EXPECT_EQ(ReadFileText(user), "playful=0\nasked=0\nunits=2\n");
    EXPECT_EQ(ReadFileText(program), "playful=0\nunits=2\n");

    // From now on the user's file wins.
    WriteFileText(program, "units=1\n");
    LoadPreferencesWithFallback(user, program);
    EXPECT_EQ(GetPreferences().units, 2);
}

TEST_F(PreferencesFileTest, NoFileAnywhereKeepsTheValues) {
    // With neither file present the defaults stay, and no user file is created from them.
    LoadPreferencesWithFallback(folder + "/a/prefs.cfg", folder + "/b/prefs.cfg");
    EXPECT_EQ(FormatPreferences(GetPreferences()), "playful=1\nasked=0\nunits=0\n");
    EXPECT_FALSE(wxFileName::FileExists(folder + "/a/prefs.cfg"));
}

}  // namespace
