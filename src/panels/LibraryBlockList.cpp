/*
 * Lists the block files of a library folder and shifts a loaded block so that it can be placed by
 * its middle.
 */
#include "panels/LibraryBlockList.h"

#include <algorithm>

#include <wx/dir.h>
#include <wx/filename.h>

std::vector<LibraryBlockRow> ListLibraryBlocks(const wxString& folder) {
    std::vector<LibraryBlockRow> rows;
    if (!wxDir::Exists(folder))
        return rows;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return rows;
    wxString fileName;
    for (bool more = dir.GetFirst(&fileName, "*.qrv", wxDIR_FILES); more; more = dir.GetNext(&fileName)) {
        const wxString path = LibraryBlockPath(folder, fileName);
        // The name drops the extension for display, while the path keeps it for reading and
        // deleting.
        if (!path.empty())
            rows.push_back({wxFileName(fileName).GetName(), path});
    }
    return rows;
}

wxString LibraryBlockPath(const wxString& folder, const wxString& fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(wxFileName::GetPathSeparators()) != wxString::npos)
        return wxString();
    return folder + wxFileName::GetPathSeparator() + fileName;
}

void CentreBlockOnOrigin(std::vector<Piece>& pieces, std::vector<SceneryItem>& items) {
    // Pieces and scenery share one box, so their arrangement to each other is kept. Positions at x
    // 100 and 300 give a centre of 200 and become -100 and 100.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    auto extend = [&](double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    };
    for (const Piece& p : pieces)
        extend(p.x, p.y);
    for (const SceneryItem& s : items)
        extend(s.x, s.y);
    // The minimum still holds its start value of 1e9 when both lists are empty; the shift is then
    // zero.
    const bool none = minX > 1e8;
    const double cx = none ? 0.0 : (minX + maxX) / 2.0;
    const double cy = none ? 0.0 : (minY + maxY) / 2.0;
    for (Piece& p : pieces) {
        p.x -= cx;
        p.y -= cy;
    }
    for (SceneryItem& s : items) {
        s.x -= cx;
        s.y -= cy;
    }
}
