/*
 * Checks the start-up copying of a user's layouts from the install folder to the layouts folder,
 * on real files in a scratch tree. Each test writes files on one or both sides, runs the migration
 * through the fixture and compares the returned count, the files and the log. A log target put in
 * place for the length of a scope collects the messages, so a test can also prove that nothing was
 * said.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "TestHome.h"
#include "app/LegacyUserFiles.h"

namespace fs = std::filesystem;

namespace {

// Keeps the messages logged while it is the active target.
class CapturedLog : public wxLog {
public:
    // SetActiveTarget hands back the target it replaces. The destructor puts that one back, so
    // captures must end in the reverse order of their start.
    CapturedLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~CapturedLog() override { wxLog::SetActiveTarget(previous_); }

    std::vector<std::pair<wxLogLevel, wxString>> records;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        records.emplace_back(level, msg);
    }

private:
    wxLog* previous_;
};

class LegacyUserFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree is cleared first as well, since an interrupted run may have left files that
        // would change the counts.
        root = fs::path(TestHome()) / "legacy";
        fs::remove_all(root);
        program = root / "install";
        layouts = root / "Documents" / "Sorvane";
        fs::create_directories(program);
        fs::create_directories(layouts);
    }
    void TearDown() override { fs::remove_all(root); }

    // A file that cannot be opened reads as empty text, so the tests compare with text that is not
    // empty.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    int Migrate(const fs::path& from, const fs::path& to) {
        return MigrateLegacyUserFiles(wxString(from.string()), wxString(to.string()));
    }

    fs::path root, program, layouts;
};

}  // namespace

TEST_F(LegacyUserFilesTest, CopiesOnceAndSaysSoAtMessageLevel) {
    Write(program / "a.qrv", "A");
    Write(program / "b.xml", "B");
    Write(program / "Catalog.XML", "C");
    Write(program / "library" / "Marklin_C-Track" / "Yard.qrv", "Y");
    {
        CapturedLog log;
        // Four files are there but three are copied: the catalog stays behind, and the one in the
        // library keeps its subfolders.
        EXPECT_EQ(Migrate(program, layouts), 3);
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].first, wxLOG_Message);
        EXPECT_EQ(log.records[0].second,
                  "Sorvane: moved 3 file(s) from the install folder to " + wxString(layouts.string()));
    }
    EXPECT_EQ(Read(layouts / "a.qrv"), "A");
    EXPECT_EQ(Read(layouts / "b.xml"), "B");
    EXPECT_FALSE(fs::exists(layouts / "Catalog.XML"));
    EXPECT_EQ(Read(layouts / "library" / "Marklin_C-Track" / "Yard.qrv"), "Y");
    EXPECT_TRUE(fs::exists(program / "a.qrv"));  // copied, not moved

    // The next start finds everything there and says nothing.
    CapturedLog log;
    EXPECT_EQ(Migrate(program, layouts), 0);
    EXPECT_TRUE(log.records.empty());
}

TEST_F(LegacyUserFilesTest, NeverOverwritesTheUsersOwnFile) {
    Write(program / "a.qrv", "old");
    Write(layouts / "a.qrv", "mine");
    CapturedLog log;
    // A file already present is skipped and not counted, and a count of 0 logs nothing.
    EXPECT_EQ(Migrate(program, layouts), 0);
    EXPECT_EQ(Read(layouts / "a.qrv"), "mine");
    EXPECT_TRUE(log.records.empty());
}

TEST_F(LegacyUserFilesTest, AProgramFolderThatIsTheLayoutsFolderCopiesNothing) {
    Write(layouts / "a.qrv", "A");
    Write(layouts / "library" / "Marklin_C-Track" / "Yard.qrv", "Y");
    CapturedLog log;
    // The same folder, however it is spelt.
    EXPECT_EQ(Migrate(layouts, layouts), 0);
    // These paths differ as text but lead to the same folder.
    EXPECT_EQ(Migrate(layouts / ".", layouts), 0);
    EXPECT_EQ(Migrate(root / "Documents" / ".." / "Documents" / "Sorvane", layouts), 0);
    EXPECT_TRUE(log.records.empty());
    EXPECT_EQ(Read(layouts / "a.qrv"), "A");
    EXPECT_EQ(Read(layouts / "library" / "Marklin_C-Track" / "Yard.qrv"), "Y");
}
