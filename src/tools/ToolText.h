#pragma once

#include <string>

// printf-style text for the messages the track tools hand to their windows; the
// tools themselves call no toolkit function.
std::string FormatToolText(const char* format, ...) __attribute__((format(printf, 1, 2)));

#include <cstdint>

// A length shown in the display unit (a LengthUnit): the factor from millimetres
// and the unit text.
struct DisplayUnit {
    double factor;
    const char* text;
};
DisplayUnit DisplayUnitOf(int32_t units);
