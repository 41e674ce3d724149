#include "files/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// Long enough for %.4f of the largest double (309 digits before the point).
constexpr size_t kNumberBufferSize = 400;

template <typename... Format>
std::string ToChars(double value, Format... format) {
    char buffer[kNumberBufferSize];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, result.ptr);
}

// What strtol and strtod skip and accept before the digits: blanks, then one optional
// sign. from_chars takes a minus but neither blanks nor a plus.
std::string_view NumberStart(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    text.remove_prefix(i);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return {};
    }
    return text;
}

}  // namespace

std::string FormatFixedNumber(double value) { return ToChars(value, std::chars_format::fixed, 4); }

std::string FormatFlexNumber(double value) {
    std::string text = ToChars(value, std::chars_format::general, 10);
    // Ten digits round a value within 1e-10 of the largest double beyond it, where a
    // reader finds no number; the shortest exact form reads back.
    if (std::isfinite(value) && !ParseNumber(text)) text = ToChars(value);
    return text;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
    text = NumberStart(text);
    int32_t value = 0;
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(std::string_view text) {
    text = NumberStart(text);
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}
