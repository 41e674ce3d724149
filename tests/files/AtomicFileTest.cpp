/*
 * Runs WriteFileAtomically on real files, with a fresh temporary folder for each test. An empty
 * return means success; otherwise the text gives the failed step, the path and the system's
 * reason. Each test then reads a file back for its bytes and lists the folder, where a leftover
 * temporary would show up.
 */
#include "files/AtomicFile.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include <gtest/gtest.h>

#include "FilesTestSupport.h"

namespace {

TEST(AtomicFile, CreatesAndReplacesFilesLeavingNoTemporary) {
    TempFolder folder;
    const std::string path = folder.File("plan.qrv");
    ASSERT_EQ(WriteFileAtomically(path, "first"), "");
    EXPECT_EQ(ReadBytes(path), "first");
    // The replaced file must still have this mode at the end, although a new file put in its place
    // starts with a mode of its own.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // The explicit length of 7 keeps the trailing zero byte; a plain literal would stop after 6.
    ASSERT_EQ(WriteFileAtomically(path, std::string("second\0", 7)), "");
    EXPECT_EQ(ReadBytes(path), std::string("second\0", 7));
    EXPECT_EQ(folder.Listing(), "plan.qrv\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicFile, CannotOpenWhereNoFileCanBeCreated) {
    TempFolder folder;
    WriteBytes(folder.File("plain"), "x");
    ASSERT_EQ(::mkdir(folder.File("sub").c_str(), 0755), 0);
    // The system's reason follows the path.
    const std::pair<std::string, std::string> cases[] = {
        {folder.File("missing/plan.qrv"), " (No such file or directory)"},
        {folder.File("plain/plan.qrv"), " (Not a directory)"},
        {folder.File("sub"), " (Is a directory)"},
    };
    for (const auto& [path, reason] : cases) EXPECT_EQ(WriteFileAtomically(path, "bytes"), "Cannot open file: " + path + reason);
    EXPECT_EQ(folder.Listing(), "plain\nsub\n");
    EXPECT_EQ(ReadBytes(folder.File("plain")), "x");
}

// Permission bits do not stop root, so these cases need an ordinary user.
TEST(AtomicFile, LeavesAReadOnlyFileOrFolderAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores permission bits";
    TempFolder folder;
    const std::string locked = folder.File("locked.qrv");
    WriteBytes(locked, "old");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    // A rename over a file needs write permission on the folder only, so this refusal has to come
    // from the target's own mode.
    EXPECT_EQ(WriteFileAtomically(locked, "new"), "Cannot open file: " + locked + " (Permission denied)");
    EXPECT_EQ(ReadBytes(locked), "old");

    const std::string path = folder.File("plan.qrv");
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    EXPECT_EQ(WriteFileAtomically(path, "new"), "Cannot open file: " + path + " (Permission denied)");
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(folder.Listing(), "locked.qrv\nplan.qrv\n");
}

// A file size limit makes a write fail half way, as a full disk does.
TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    TempFolder folder;
    const std::string path = folder.File("plan.qrv");
    WriteBytes(path, "old contents");

    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; once ignored, the write past the limit fails with
    // an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so an ordinary user can raise it back afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after limit and handler are restored, so neither affects the test
    // framework's own output.
    const std::string error = WriteFileAtomically(path, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, "Cannot write file: " + path + " (File too large)");
    EXPECT_EQ(ReadBytes(path), "old contents");
    EXPECT_EQ(folder.Listing(), "plan.qrv\n");
}

// The temporary beside the target must fit the folder whenever the target's name does.
TEST(AtomicFile, WritesATargetWhoseNameIsAsLongAsTheFolderAllows) {
    TempFolder folder;
    // 251 characters plus 4 for the extension make 255, the usual limit for one name, so adding a
    // suffix for the temporary would exceed it.
    const std::string path = folder.File(std::string(251, 'n') + ".qrv");
    ASSERT_EQ(WriteFileAtomically(path, "bytes"), "");
    EXPECT_EQ(ReadBytes(path), "bytes");
    EXPECT_EQ(folder.Listing(), std::string(251, 'n') + ".qrv\n");
}

}  // namespace
