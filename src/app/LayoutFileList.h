#pragma once

#include <vector>

#include <wx/string.h>

// The layout files of a folder: those matching "*.qrv", then those matching
// "*.xml" (files only, no hidden files), each group in directory order.
std::vector<wxString> ListLayoutFiles(const wxString& folder);

// One row of a sorted file list and the file it stands for.
struct FileRow {
    wxString text;
    wxString path;
};

// Rows showing each file's name without extension, sorted. A row stands for the
// first file of `files` with that name, so ".qrv" wins over ".xml".
std::vector<FileRow> RowsByName(const std::vector<wxString>& files);
// Rows showing each file's full name, sorted; each row stands for its own file.
std::vector<FileRow> RowsByFullName(const std::vector<wxString>& files);
