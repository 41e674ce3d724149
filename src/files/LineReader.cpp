/*
 * Reads a file in chunks and hands out its lines as views into one buffer. Next searches the
 * unread bytes for a line feed and calls Fill when there is none; Fill moves those bytes to the
 * front before reading more, which invalidates views given out earlier. ReadFileByLines opens the
 * file, runs the callback and turns the two exception types into error texts.
 */
#include "files/LineReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kReadChunk = size_t{64} << 10;

int OpenFileForReading(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    // Opening a folder read-only succeeds, so it is turned away here instead of failing at the
    // first read.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

LineReader::LineReader(int fd) : fd_(fd) {}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool LineReader::Fill() {
    if (begin_ > 0) {
        buffer_.erase(0, begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() < end_ + kReadChunk) buffer_.resize(end_ + kReadChunk);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, kReadChunk);
        // A signal arrived before any byte was read, so the call is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileReadFailure{};
        if (got == 0) eof_ = true;
        end_ += static_cast<size_t>(got);
        return got > 0;
    }
}

bool LineReader::Next(std::string_view& line) {
    size_t searched = begin_;
    for (;;) {
        const void* found = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
        if (found != nullptr) {
            const size_t newline = static_cast<const char*>(found) - buffer_.data();
            size_t length = newline - begin_;
            // The length still includes a carriage return here. The line number goes up before the
            // throw so that the error text names this line.
            if (length > kMaxLineLength) {
                ++lineNumber_;
                throw MalformedLine{};
            }
            if (length > 0 && buffer_[newline - 1] == '\r') --length;
            line = std::string_view(buffer_.data() + begin_, length);
            begin_ = newline + 1;
            ++lineNumber_;
            return true;
        }
        if (end_ - begin_ > kMaxLineLength) {
            ++lineNumber_;
            throw MalformedLine{};
        }
        // With begin_ 100 and end_ 150 this gives 50; Fill moves the bytes to the front, and the
        // search resumes at the first new one.
        searched = end_ - begin_;  // offset survives the compaction in Fill
        if (eof_ || !Fill()) break;
        searched += begin_;
    }
    // A file ending in a line feed yields no extra empty line.
    if (begin_ == end_) return false;
    // The last line without a line end.
    size_t length = end_ - begin_;
    if (buffer_[end_ - 1] == '\r') --length;
    line = std::string_view(buffer_.data() + begin_, length);
    begin_ = end_;
    ++lineNumber_;
    return true;
}

std::string ReadFileByLines(const std::string& path, const std::function<void(LineReader&)>& read) {
    const int fd = OpenFileForReading(path);
    if (fd < 0) return "Cannot open file: " + path;
    // Declared outside the try block so the handlers can still ask for the line number; its
    // destructor closes fd on every way out.
    LineReader reader(fd);
    try {
        read(reader);
    } catch (const MalformedLine&) {
        return "Malformed line " + std::to_string(reader.LineNumber()) + " in file: " + path;
    } catch (const FileReadFailure&) {
        return "Cannot read file: " + path;
    }
    return {};
}
