#include "files/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ParentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A short hidden name beside the target, unique within this process and, with the
// pid, among processes; O_EXCL catches what is left. It does not repeat the target's
// name, so it fits the folder whenever the target's name does.
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + ".sorvane-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// The system's reason for the last failure, as a suffix of an error text.
std::string Reason(int error) { return error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string(); }

int CreateTemporary(const std::string& path, std::string& tempPath) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        tempPath = TemporaryName(path);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// After the rename the new file is in place; syncing the folder only makes the
// rename itself durable, so a failure here cannot be undone and is not reported.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string cannotOpen = "Cannot open file: " + path;
    if (path.empty()) return cannotOpen;
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) return cannotOpen + Reason(EISDIR);
    if (replacing && ::access(path.c_str(), W_OK) != 0) return cannotOpen + Reason(errno);

    std::string tempPath;
    const int fd = CreateTemporary(path, tempPath);
    if (fd < 0) return cannotOpen + Reason(errno);

    bool ok = (!replacing || ::fchmod(fd, existing.st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
              ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return "Cannot write file: " + path + Reason(error);
    }
    SyncFolder(ParentFolder(path));
    return {};
}
