#pragma once

#include <cstdint>

enum PrintScaling : int32_t {
    kPrintFitToPage = 0,
    kPrintActualScale = 1,
    kPrintCustomPercent = 2,
};

// What the Print Options dialog chooses; kept by the main window for the
// session, never saved.
struct PrintOptions {
    int32_t scaling = kPrintFitToPage;
    int32_t scaleN = 10;      // 1 : N
    int32_t percent = 100;    // of the fit-to-page scale
    int32_t levelChoice = 0;  // 0 active level only, 1 all levels
    int32_t colourMode = 0;   // 0 colour, 1 greyscale
    bool includeGrid = false;
    bool includeOutline = true;
};
