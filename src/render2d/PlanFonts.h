#pragma once

#include <string>
#include <unordered_map>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

// Fonts of the default family and normal style by point size and weight, each
// made once: building a font is costly and a plan writes hundreds of texts in a
// handful of sizes. Sizes below 1 point are drawn at 1.
class PlanFonts {
public:
    const wxFont& Get(int pointSize, bool bold);

    // The size of a one-line text in the context's current font, measured once
    // per text and font: measuring through the toolkit costs about as much as
    // drawing the text. A context of another kind measures afresh.
    wxSize TextExtent(wxDC& dc, const wxString& text);

    // The size a plan label of that point size was last drawn at, if it was.
    const wxSize* LabelSize(int pointSize, const std::string& text) const;
    void NoteLabelSize(int pointSize, const std::string& text, const wxSize& size);

private:
    using Extents = std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual>;

    std::unordered_map<int, wxFont> fonts_;
    std::unordered_map<std::string, Extents> extents_;  // by font description
    const wxClassInfo* extentsKind_ = nullptr;         // the kind of context they were measured on
    double extentsScale_ = 0.0;                        // and its content scale
    wxFont lastFont_;                                  // the font of lastExtents_
    Extents* lastExtents_ = nullptr;
    std::unordered_map<std::string, wxSize> labelSizes_;  // by point size and text
};
