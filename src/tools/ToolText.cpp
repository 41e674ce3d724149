/*
 * Formats text in two passes, measuring and then writing, and maps unit codes to a factor and
 * suffix.
 */
#include "tools/ToolText.h"

#include <cstdarg>
#include <cstdio>

std::string FormatToolText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

DisplayUnit DisplayUnitOf(int32_t units) {
    if (units == 1) return DisplayUnit{0.1, "cm"};
    if (units == 2) return DisplayUnit{1.0 / 25.4, "in"};
    return DisplayUnit{1.0, "mm"};
}
