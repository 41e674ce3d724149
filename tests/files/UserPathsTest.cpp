/*
 * Tests copying a user's files from the program folder to the layouts folder, and locating the
 * library folder there. Each test gets an empty folder tree under the system's temporary folder,
 * fills it with small files, runs the copy and compares names and contents. The return value
 * counts the files copied in that call, so a repeated run must give 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/UserPaths.h"

namespace fs = std::filesystem;

namespace {

class UserPathsTest : public ::testing::Test {
protected:
    fs::path root, program, layouts;

    void SetUp() override {
        // The test name in the path keeps tests apart when they run in parallel processes.
        // Clearing the folder first removes what an aborted run left behind.
        root = fs::temp_directory_path() /
               ("sorvane-userpaths-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        program = root / "program";
        layouts = root / "Documents" / "Sorvane";
        fs::create_directories(program);
        fs::create_directories(layouts);
    }
    void TearDown() override { fs::remove_all(root); }

    static void Write(const fs::path& p, const std::string& text) {
        // An output stream does not create folders, and its failure would go unnoticed here.
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the code under test looks for it.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted before comparing. Subfolders are
        // listed too.
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(UserPathsTest, CopiesLayoutsOnceAndSkipsCatalog) {
    Write(program / "a.qrv", "A");
    Write(program / "b.xml", "B");
    Write(program / "Catalog.XML", "C");
    Write(program / "notes.txt", "N");
    Write(program / ".hidden.qrv", "H");
    // Only a.qrv and b.xml count. The catalog is skipped whatever the case of its name, as are the
    // dot file and the text file.
    EXPECT_EQ(CopyLegacyUserFiles(program, layouts), 2);
    EXPECT_EQ(Names(layouts), (std::vector<std::string>{"a.qrv", "b.xml"}));
    EXPECT_EQ(CopyLegacyUserFiles(program, layouts), 0);
    // The originals stay.
    EXPECT_TRUE(fs::exists(program / "a.qrv"));
}

TEST_F(UserPathsTest, NeverOverwritesTheUsersFile) {
    Write(program / "a.qrv", "old install");
    Write(layouts / "a.qrv", "mine");
    Write(layouts / "other.qrv", "x");
    // The name alone decides: the two a.qrv files differ, yet the existing one stays and nothing
    // is counted.
    EXPECT_EQ(CopyLegacyUserFiles(program, layouts), 0);
    EXPECT_EQ(Read(layouts / "a.qrv"), "mine");
    EXPECT_FALSE(CopyFileIfMissing(program / "a.qrv", layouts));
}

TEST_F(UserPathsTest, CopiesBlocksPerSystemFolderOnly) {
    Write(program / "library" / "Marklin C-Track" / "yard.qrv", "Y");
    Write(program / "library" / "Marklin C-Track" / "loop.qrv", "L");
    Write(program / "library" / "Marklin C-Track" / "readme.txt", "R");
    // Blocks are taken from exactly one folder below library. This one lies too deep, and
    // loose.qrv below lies directly in library, so neither is copied.
    Write(program / "library" / "Marklin C-Track" / "deeper" / "x.qrv", "X");
    Write(program / "library" / "loose.qrv", "S");
    EXPECT_EQ(CopyLegacyUserFiles(program, layouts), 2);
    const fs::path userSystem = layouts / "library" / "Marklin C-Track";
    EXPECT_EQ(Names(userSystem), (std::vector<std::string>{"loop.qrv", "yard.qrv"}));
    EXPECT_FALSE(fs::exists(layouts / "library" / "loose.qrv"));
}

TEST_F(UserPathsTest, ProgramFolderIsLayoutsFolderCopiesNothing) {
    Write(program / "a.qrv", "A");
    Write(program / "library" / "K" / "b.qrv", "B");
    // The added dot names the same folder with a different path text, so comparing the two texts
    // would not notice that source and target are one.
    EXPECT_EQ(CopyLegacyUserFiles(program, program / "."), 0);
    EXPECT_EQ(Names(program / "library"), std::vector<std::string>{"K"});
    EXPECT_FALSE(fs::exists(program / "library" / "library"));
}

TEST_F(UserPathsTest, FailedCopyCountsAsNotCopied) {
    Write(program / "a.qrv", "A");
    // The target folder is not created on demand. The result is false for a missing target, a
    // missing source and an existing file alike, so it does not tell the reason.
    EXPECT_FALSE(CopyFileIfMissing(program / "a.qrv", root / "missing-folder"));
    EXPECT_FALSE(CopyFileIfMissing(program / "nope.qrv", layouts));
    EXPECT_TRUE(Names(layouts).empty());
}

TEST_F(UserPathsTest, LibraryDirIsMadeAndAlwaysReturned) {
    EXPECT_EQ(GetUserLibraryDir(layouts), layouts / "library");
    EXPECT_TRUE(fs::is_directory(layouts / "library"));
    // A plain file stands where the layouts folder should be, so no library folder can be made
    // below it. The path is returned all the same; a caller must not take it as proof that the
    // folder exists.
    Write(root / "file", "f");
    EXPECT_EQ(GetUserLibraryDir(root / "file"), root / "file" / "library");
}
