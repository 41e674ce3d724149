/*
 * Caches fonts and text sizes for plan drawing. Get supplies fonts, TextExtent measures a text in
 * whatever font is set on the context, so the font must be set first, and the label sizes are a
 * separate store that callers fill through NoteLabelSize.
 */
#include "render2d/PlanFonts.h"

#include <algorithm>

const wxFont& PlanFonts::Get(int pointSize, bool bold) {
    const int size = std::max(1, pointSize);
    // Weight takes the lowest bit, so keys cannot clash: 11 points give 22, or 23 in bold.
    const int key = size * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        wxFontInfo info(size);
        info.Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Bold(bold);
        it = fonts_.emplace(key, wxFont(info)).first;
    }
    return it->second;
}

wxSize PlanFonts::TextExtent(wxDC& dc, const wxString& text) {
    const wxClassInfo* kind = dc.GetImpl() ? dc.GetImpl()->GetClassInfo() : nullptr;
    const double scale = dc.GetContentScaleFactor();
    if (kind != extentsKind_ || scale != extentsScale_) {
        // lastExtents_ points into this map and has to be dropped with it.
        extents_.clear();
        lastExtents_ = nullptr;
        extentsKind_ = kind;
        extentsScale_ = scale;
    }
    const wxFont& font = dc.GetFont();
    // The same font object as last time skips building its description.
    if (lastExtents_ == nullptr || !font.IsOk() || font.GetRefData() != lastFont_.GetRefData()) {
        const std::string key = font.IsOk() ? font.GetNativeFontInfoDesc().utf8_string() : std::string();
        // Adding further fonts does not move the elements of an unordered_map, so the pointer
        // stays valid until the clear above.
        lastExtents_ = &extents_[key];
        lastFont_ = font;
    }
    auto it = lastExtents_->find(text);
    if (it != lastExtents_->end()) return it->second;
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    return lastExtents_->emplace(text, wxSize(w, h)).first->second;
}

namespace {

std::string LabelKey(int pointSize, const std::string& text) {
    std::string key = std::to_string(pointSize);
    // The separator keeps size 1 with text "23" apart from size 12 with text "3".
    key += '\x1f';
    key += text;
    return key;
}

}  // namespace

const wxSize* PlanFonts::LabelSize(int pointSize, const std::string& text) const {
    const auto it = labelSizes_.find(LabelKey(pointSize, text));
    return it == labelSizes_.end() ? nullptr : &it->second;
}

void PlanFonts::NoteLabelSize(int pointSize, const std::string& text, const wxSize& size) {
    // Bounded: a long session of edited labels must not grow it for ever.
    if (labelSizes_.size() > 100000) labelSizes_.clear();
    labelSizes_[LabelKey(pointSize, text)] = size;
}
