#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Raised while reading a layout or block file: the current line breaks the format.
struct MalformedLine {};
// Raised when the file stops being readable half way (an I/O error).
struct FileReadFailure {};

// Reads a file line by line. A line ends at a line feed, and a carriage return just
// before it is not part of the line; the last line needs no line end.
class LineReader {
public:
    // Longest line accepted; anything longer is MalformedLine, so no input can make
    // the reader hold more than this.
    static constexpr size_t kMaxLineLength = size_t{1} << 20;

    // Takes ownership of an open file descriptor.
    explicit LineReader(int fd);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, valid until the following call; false at the end of the file.
    bool Next(std::string_view& line);
    // 1-based number of the line Next returned last.
    size_t LineNumber() const { return lineNumber_; }

private:
    bool Fill();

    int fd_;
    std::string buffer_;
    size_t begin_ = 0;  // start of the unread bytes in buffer_
    size_t end_ = 0;    // end of the bytes read into buffer_
    bool eof_ = false;
    size_t lineNumber_ = 0;
};

// Opens the file and lets `read` take its lines; the error text, empty on success:
// "Cannot open file: " and the path when it is missing, unreadable or a folder, and a
// text naming the file and the line when `read` finds a malformed line.
std::string ReadFileByLines(const std::string& path, const std::function<void(LineReader&)>& read);
