#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/string.h>

// One entry of the track icon grid. An item with neither flag set is a piece.
struct PaletteItem {
    bool header = false;   // category bar: never hit, never selected
    bool textRow = false;  // full-width text row (a helix kit)
    wxString label;        // header text
    wxString secondLabel;  // text of a text row
    std::string key;       // article number, "@helix:" + kit id, or empty for a header
    wxBitmap icon;         // the rendered piece (pieces only), set when first drawn
    int column = 0;        // 0 to 2, set by the layout

    bool IsPiece() const { return !header && !textRow; }
};
