/*
 * Gathers a folder's layout files and turns them into sorted rows. The order of gathering matters,
 * since RowsByName lets the first file of a name win.
 */
#include "app/LayoutFileList.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace {

void SortRows(std::vector<FileRow>& rows) {
    // Case is ignored at first and only breaks ties, so "Yard" and "yard" stay together in a fixed
    // order; rows with equal text keep the order of the files.
    std::stable_sort(rows.begin(), rows.end(), [](const FileRow& a, const FileRow& b) {
        const int folded = a.text.CmpNoCase(b.text);
        return folded != 0 ? folded < 0 : a.text.Cmp(b.text) < 0;
    });
}

}  // namespace

std::vector<wxString> ListLayoutFiles(const wxString& folder) {
    std::vector<wxString> files;
    if (folder.empty() || !wxDir::Exists(folder))
        return files;
    for (const char* pattern : {"*.qrv", "*.xml"}) {
        wxArrayString found;
        // Without wxDIR_DIRS in the flags, subfolders are not searched.
        wxDir::GetAllFiles(folder, &found, pattern, wxDIR_FILES);
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

std::vector<FileRow> RowsByName(const std::vector<wxString>& files) {
    std::vector<FileRow> rows;
    for (const wxString& file : files) {
        const wxString name = wxFileName(file).GetName();
        // Each file still gives a row: "Yard.qrv" and "Yard.xml" make two rows "Yard", both with
        // the path of the first.
        const auto first = std::find_if(files.begin(), files.end(),
                                        [&](const wxString& other) { return wxFileName(other).GetName() == name; });
        rows.push_back({name, *first});
    }
    SortRows(rows);
    return rows;
}

std::vector<FileRow> RowsByFullName(const std::vector<wxString>& files) {
    std::vector<FileRow> rows;
    for (const wxString& file : files)
        rows.push_back({wxFileName(file).GetFullName(), file});
    SortRows(rows);
    return rows;
}
