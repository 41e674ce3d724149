#pragma once

#include <unordered_map>

#include <wx/font.h>

// Fonts of the default family and normal style by point size and weight, each
// made once: building a font is costly and a plan writes hundreds of texts in a
// handful of sizes. Sizes below 1 point are drawn at 1.
class PlanFonts {
public:
    const wxFont& Get(int pointSize, bool bold);

private:
    std::unordered_map<int, wxFont> fonts_;
};
