/*
 * Works through the text line by line, handing words that do not fit down to the next written
 * line. ReflowLines separates lines and words with Split, cuts lines with TakeLine and holds the
 * leftover in carried, which is written out at an empty line and at the end.
 */
#include "panels/TextReflow.h"

#include <vector>

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Moves the longest run of whole words that fits (at least one word) from the
// front of `words` into a line of its own.
std::string TakeLine(std::vector<std::string>& words, const std::function<bool(std::string_view)>& fits) {
    // The first word is taken untested, so each call removes at least one word and the flush loop
    // ends. The list must not be empty.
    std::string line = words.front();
    size_t used = 1;
    for (; used < words.size(); ++used) {
        const std::string longer = line + ' ' + words[used];
        if (!fits(longer)) break;
        line = longer;
    }
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(used));
    return line;
}

}  // namespace

std::string ReflowLines(std::string_view text, const std::function<bool(std::string_view)>& fits) {
    std::vector<std::string> lines;
    std::vector<std::string> carried;  // words that did not fit on the line before
    auto flush = [&] {
        while (!carried.empty()) lines.push_back(TakeLine(carried, fits));
    };
    for (std::string_view written : Split(text, '\n')) {
        if (written.empty()) {
            flush();
            lines.emplace_back();
            continue;
        }
        std::vector<std::string> words = std::move(carried);
        // A moved-from vector has no promised content, so it is cleared before reuse.
        carried.clear();
        for (std::string_view word : Split(written, ' '))
            if (!word.empty()) words.emplace_back(word);
        std::string joined;
        for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
        if (words.empty() || fits(joined)) {
            lines.push_back(joined);
            continue;
        }
        // At a width of ten characters, "one two three" followed by "four" becomes "one two" and
        // "three four".
        lines.push_back(TakeLine(words, fits));
        carried = std::move(words);
    }
    flush();
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}
