#pragma once

#include <cmath>

#include "model/LayoutRecords.h"

// The length of flex track a section takes: an arc's is its absolute sweep
// times its radius, whatever length is stored with it, so a right-hand arc
// never counts negative.
inline double FlexSectionLength(const FlexSection& section) {
    return section.arc ? std::fabs(section.ang) * M_PI / 180.0 * section.r : section.len;
}

// The cut length of a flex piece: the sum of its sections.
inline double FlexCutLength(const Piece& piece) {
    double total = 0.0;
    for (const FlexSection& section : piece.flex)
        total += FlexSectionLength(section);
    return total;
}
