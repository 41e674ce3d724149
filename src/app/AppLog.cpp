/*
 * Keeps one log file for the whole program behind a single static pointer that the open, write and
 * close functions share. Opening replaces the pointer's file object, writing formats a line and
 * pushes it out, and closing drops the object. Writes made before opening, after closing or after
 * a failed open return at once, so callers need no check of their own.
 */
#include "app/AppLog.h"

#include <memory>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "platform/StandardFolders.h"

namespace {

// Empty until OpenAppLog fills it and again after CloseAppLog, so a null pointer means that no log
// was started.
std::unique_ptr<wxFile>& AppLogFile() {
    static std::unique_ptr<wxFile> file;
    return file;
}

}  // namespace

wxString GetLogFolder() {
    // Silences the toolkit's messages only until the function returns.
    wxLogNull quiet;  // no folder means the temporary one, not a message
    const wxString folder = UserLocalDataFolder();
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Asks the disk again instead of using Mkdir's result, so a folder that appeared in the
    // meantime also counts.
    if (!wxFileName::DirExists(folder))
        return TempFolder();
    return folder;
}

void OpenAppLog() {
    auto& file = AppLogFile();
    // A second call destroys the previous wxFile, which closes it, before the file is opened anew.
    file = std::make_unique<wxFile>();
    const wxString path = GetLogFolder() + wxFileName::GetPathSeparator() + "sorvane.log";
    // The toolkit would report a failed open in a message box; the log just stays off.
    wxLogNull quiet;
    file->Open(path, wxFile::write);
}

void WriteAppLog(const wxString& text) {
    auto& file = AppLogFile();
    if (!file || !file->IsOpened())
        return;
    const wxString line = FormatAppLogLine(wxDateTime::UNow(), text);
    // The length below counts UTF-8 bytes, not characters: a "ü" is one character but two bytes.
    const wxScopedCharBuffer bytes = line.utf8_str();
    file->Write(bytes.data(), bytes.length());
    // Without this, the last entries before a crash could be missing.
    file->Flush();
}

void CloseAppLog() {
    auto& file = AppLogFile();
    if (!file)
        return;
    file->Close();
    file.reset();
}

wxString FormatAppLogLine(const wxDateTime& time, const wxString& text) {
    // %l is the toolkit's own code for milliseconds: 42 ms past 09:05:07 gives "09:05:07.042 ".
    // The time must come from UNow, as Now stops at whole seconds.
    return time.Format("%H:%M:%S.%l ") + text + "\n";
}
