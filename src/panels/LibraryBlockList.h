#pragma once

#include <vector>

#include <wx/string.h>

#include "model/LayoutRecords.h"

// One row of the palette's Library page.
struct LibraryBlockRow {
    wxString name;  // file name without extension, as listed
    wxString path;  // the block file, directly inside the library folder
};

// The block files ("*.qrv", files only) directly in a folder, in the order the
// directory listing gives them; empty when the folder is missing or unreadable.
std::vector<LibraryBlockRow> ListLibraryBlocks(const wxString& folder);

// The path of a file directly inside the folder; empty when the name is not a
// plain file name (a separator, ".", "..") and so would reach elsewhere.
wxString LibraryBlockPath(const wxString& folder, const wxString& fileName);

// Moves the pieces and items so that the middle of their positions' bounding
// box lies on the origin; all other fields stay as read.
void CentreBlockOnOrigin(std::vector<Piece>& pieces, std::vector<SceneryItem>& items);
