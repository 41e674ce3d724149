// The file commands' plain rules: typed names, proposed names, the sorted file
// lists and the import copying. No window is opened.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "TestHome.h"
#include "app/LayoutFileList.h"
#include "app/LayoutFileNames.h"
#include "app/LayoutImport.h"
#include "app/OpenedLayout.h"
#include "files/LayoutFile.h"

namespace {

// CheckFileNameComponent answers with a refusal text, so an empty answer means the name is
// accepted. A failing case prints the name it was checking.
TEST(LayoutFileNames, RefusesNamesThatAreNotOnePlainComponent) {
    // Both slashes count as separators. Two dots in a row are refused even inside a name, as in
    // "x..y", and so are a leading dot and control characters, DEL included.
    const std::vector<std::string> refused = {
        "", "../escape", "a/b", "a\\b", "..", "x..y", ".hidden", "tab\there", "new\nline", std::string("nul\x01", 4),
        "del\x7f"};
    for (const std::string& name : refused)
        EXPECT_FALSE(CheckFileNameComponent(wxString::FromUTF8(name)).empty()) << name;
    // A single dot inside a name, blanks, brackets and non-ASCII letters are all allowed.
    const std::vector<std::string> accepted = {"Station Loop", "v2.final", "Plan (2)", "Bahnhof Süd", "a-b_c"};
    for (const std::string& name : accepted)
        EXPECT_TRUE(CheckFileNameComponent(wxString::FromUTF8(name)).empty()) << name;
}

// With ".qrv" the file name must fit the file system's 255 bytes, or no save can succeed.
TEST(LayoutFileNames, NamesLongerThanTheFileSystemHoldsAreRefused) {
    // The extension takes 4 bytes, so 251 + 4 = 255 still fits and 252 is the first length
    // refused.
    EXPECT_TRUE(CheckFileNameComponent(wxString(251, 'a')).empty());
    const wxString refusal = CheckFileNameComponent(wxString(252, 'a'));
    EXPECT_TRUE(refusal.StartsWith("The name is too long to be a file name.")) << refusal;
    EXPECT_NE(refusal.find("251 bytes"), wxString::npos);
}

TEST(LayoutFileNames, SaveNamesAreProposedAndTrimmed) {
    EXPECT_EQ(ProposedLayoutName(""), "My Layout");
    EXPECT_EQ(ProposedLayoutName("Station Loop"), "Station Loop");
    // A name of nothing but blanks counts as no name and falls back to the default. Blanks and
    // tabs around a real name are cut.
    EXPECT_EQ(ChosenLayoutName("   "), "My Layout");
    EXPECT_EQ(ChosenLayoutName("  Yard \t"), "Yard");
    EXPECT_EQ(LayoutFilePath("/f", "Yard"), "/f/Yard.qrv");
}

// Only the last extension goes, so "a.b.c" becomes "a.b". Everything up to the last slash is
// dropped as well, which leaves nothing of "folder/"; a caller has to be ready for an empty
// result.
TEST(LayoutFileNames, ExportNamesLoseFolderAndExtension) {
    EXPECT_EQ(ExportFileName("v2.final"), "v2");
    EXPECT_EQ(ExportFileName(" plan "), "plan");
    EXPECT_EQ(ExportFileName("a.b.c"), "a.b");
    EXPECT_EQ(ExportFileName("../../etc/evil.qrv"), "evil");
    EXPECT_EQ(ExportFileName("folder/"), "");
}

TEST(LayoutFileList, RowsAreSortedAndKeepTheirFiles) {
    // Directory order, ".qrv" before ".xml", differs from the sorted order.
    const std::vector<wxString> files = {"/f/zeta.qrv", "/f/Station.qrv", "/f/alpha.qrv", "/f/Station.xml",
                                         "/f/beta.xml"};
    // The text of these rows has no extension, and the order ignores case: by plain byte values
    // "Station" would come before "alpha".
    const std::vector<FileRow> byName = RowsByName(files);
    const std::vector<std::pair<wxString, wxString>> expected = {{"alpha", "/f/alpha.qrv"},
                                                                 {"beta", "/f/beta.xml"},
                                                                 {"Station", "/f/Station.qrv"},
                                                                 {"Station", "/f/Station.qrv"},
                                                                 {"zeta", "/f/zeta.qrv"}};
    ASSERT_EQ(byName.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(byName[i].text, expected[i].first) << i;
        EXPECT_EQ(byName[i].path, expected[i].second) << i;
    }

    const std::vector<FileRow> byFullName = RowsByFullName(files);
    ASSERT_EQ(byFullName.size(), files.size());
    // Sorting must move text and path together, so that picking a row opens the file it shows.
    for (const FileRow& row : byFullName)
        EXPECT_EQ("/f/" + row.text, row.path);
    EXPECT_EQ(byFullName.front().text, "alpha.qrv");
    // With the full name as text, equal stems are ordered by their extension: "Station.qrv" before
    // "Station.xml".
    EXPECT_EQ(byFullName[2].text, "Station.qrv");
    EXPECT_EQ(byFullName[3].text, "Station.xml");
}

// Of the five files written, two are listed: the dot file, the text file and the one in the
// subfolder are left out.
TEST(LayoutFileList, ListsLayoutFilesOnly) {
    const wxString folder = TestHome() + "/listing";
    WriteFileText(std::string((folder + "/a.xml").utf8_str()), "x");
    WriteFileText(std::string((folder + "/b.qrv").utf8_str()), "x");
    WriteFileText(std::string((folder + "/.hidden.qrv").utf8_str()), "x");
    WriteFileText(std::string((folder + "/notes.txt").utf8_str()), "x");
    WriteFileText(std::string((folder + "/sub/c.qrv").utf8_str()), "x");
    const std::vector<wxString> files = ListLayoutFiles(folder);
    ASSERT_EQ(files.size(), 2u);
    // The ".qrv" files come ahead of the ".xml" ones, so b precedes a. A folder that does not
    // exist gives an empty list instead of an error.
    EXPECT_EQ(files[0], folder + "/b.qrv");
    EXPECT_EQ(files[1], folder + "/a.xml");
    EXPECT_TRUE(ListLayoutFiles(folder + "/missing").empty());
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// Without grade runs the text is the idle "Ready". Otherwise each run adds its grade with one
// decimal and its sign if negative, in the order given; the other two numbers of a run do not
// appear.
TEST(OpenedLayout, StatusShowsEachGradeRun) {
    EXPECT_EQ(OpenedLayoutStatusText({}), "Ready");
    EXPECT_EQ(OpenedLayoutStatusText({GradeRun{2.0, 1, 1}, GradeRun{-1.5, 2, 0}}),
              "[ELEV] 2.0 deg -1.5 deg  (right-click piece to stop)");
}

// Gives each test an import folder of its own making, removed with its contents afterwards, so no
// target file is left over from the test before.
class LayoutImportTest : public testing::Test {
protected:
    void SetUp() override { wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL); }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    std::string Path(const char* name) const { return std::string(folder.utf8_str()) + "/" + name; }

    wxString folder = TestHome() + "/import";
};

// The name given to the import replaces the one stored in the source, here "Old", while the pieces
// and their ids come through unchanged.
TEST_F(LayoutImportTest, ACheckedFileIsCopiedAndStoresItsNewName) {
    WriteFileText(Path("old.xml"),
                  "<layout name=\"Old\" units=\"0\">\n<pieces>\n<piece id=\"4\" cat=\"24188\" x=\"1\" y=\"2\" "
                  "heading=\"0\">\n</piece>\n</pieces>\n</layout>\n");
    const ImportOutcome outcome = ImportLayoutFile(Path("old.xml"), Path("New.qrv"), "New");
    EXPECT_EQ(outcome.kind, ImportOutcome::kImported);
    LayoutDocument document;
    std::string name;
    // An empty string from ReadLayoutFile means success; the stored name comes back through the
    // last argument.
    ASSERT_EQ(ReadLayoutFile(document, Path("New.qrv"), name), "");
    EXPECT_EQ(name, "New");
    ASSERT_EQ(document.pieces.size(), 1u);
    EXPECT_EQ(document.pieces[0].id, 4);
}

TEST_F(LayoutImportTest, AFileThatDoesNotReadLeavesTheTargetAlone) {
    // This piece has no x and is not closed, and the layout element has no end either.
    WriteFileText(Path("bad.qrv"), "<layout>\n<pieces>\n<piece id=\"1\" cat=\"24188\" y=\"2\">\n</pieces>\n");
    WriteFileText(Path("Kept.qrv"), "kept");
    const ImportOutcome outcome = ImportLayoutFile(Path("bad.qrv"), Path("Kept.qrv"), "Kept");
    EXPECT_EQ(outcome.kind, ImportOutcome::kNotALayout);
    EXPECT_FALSE(outcome.readError.empty());
    // The source has to be read through before the target is touched, or a bad import would cost
    // the user the file already there.
    EXPECT_EQ(ReadFileText(Path("Kept.qrv")), "kept");

    // A source that is missing is reported like one that cannot be read, not as a failed copy.
    EXPECT_EQ(ImportLayoutFile(Path("missing.qrv"), Path("Kept.qrv"), "Kept").kind, ImportOutcome::kNotALayout);
}

TEST_F(LayoutImportTest, AFileImportedOntoItselfIsRewrittenUnderTheNewName) {
    WriteFileText(Path("Same.qrv"), "<layout name=\"Older\" units=\"0\">\n<pieces>\n<piece id=\"3\" cat=\"24188\" "
                                    "x=\"1\" y=\"2\" heading=\"0\">\n</piece>\n</pieces>\n</layout>\n");
    // With source and target the same, the content must be in memory before writing starts;
    // otherwise the piece with id 3 would be gone.
    EXPECT_EQ(ImportLayoutFile(Path("Same.qrv"), Path("Same.qrv"), "Same").kind, ImportOutcome::kImported);
    LayoutDocument document;
    std::string name;
    ASSERT_EQ(ReadLayoutFile(document, Path("Same.qrv"), name), "");
    EXPECT_EQ(name, "Same");
    ASSERT_EQ(document.pieces.size(), 1u);
    EXPECT_EQ(document.pieces[0].id, 3);
}

TEST_F(LayoutImportTest, ACopyIntoAMissingFolderFails) {
    WriteFileText(Path("good.qrv"), "<layout name=\"G\">\n</layout>\n");
    // The source reads well, even without pieces, so the failure comes from the copy step: the
    // folders on the way to the target are not created.
    EXPECT_EQ(ImportLayoutFile(Path("good.qrv"), Path("no/such/T.qrv"), "T").kind, ImportOutcome::kCopyFailed);
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(CopyFileReplacing(Path("missing.qrv"), Path("T.qrv")));
    EXPECT_FALSE(wxFileName::Exists(Path("T.qrv")));
}

}  // namespace
