#include "render2d/PlanFonts.h"

#include <algorithm>

const wxFont& PlanFonts::Get(int pointSize, bool bold) {
    const int size = std::max(1, pointSize);
    const int key = size * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        wxFontInfo info(size);
        info.Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Bold(bold);
        it = fonts_.emplace(key, wxFont(info)).first;
    }
    return it->second;
}
