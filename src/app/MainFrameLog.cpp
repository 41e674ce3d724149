/*
 * Opens, appends and closes the trace for each line, so earlier lines are not left in a buffer if
 * the program stops.
 */
#include "app/MainFrameLog.h"

#include <cstdio>
#include <fstream>

#include <wx/filename.h>

#include "app/AppLog.h"

const std::string& GetMainFrameLogPath() {
    static const std::string path((GetLogFolder() + wxFileName::GetPathSeparator() + "mainframe.log").fn_str().data());
    return path;
}

void WriteMainFrameLog(const wxString& text) {
    static bool firstWrite = true;
    const std::string& path = GetMainFrameLogPath();
    if (firstWrite) {
        // The result is ignored, since there may be no earlier trace to remove.
        std::remove(path.c_str());
        firstWrite = false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out)
        out << text.utf8_str().data() << '\n';
}
