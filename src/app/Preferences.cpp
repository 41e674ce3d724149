/*
 * Loads and saves the process-wide preferences record as key=value text. Loading splits the text
 * into lines and applies each to the record in place, so a key absent from the file keeps its
 * current value. Saving formats the whole record and replaces the file in one step.
 */
#include "app/Preferences.h"

#include <fstream>
#include <iterator>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "files/AtomicFile.h"
#include "platform/StandardFolders.h"

Preferences& GetPreferences() {
    static Preferences prefs;
    return prefs;
}

void ApplyPreferencesLine(Preferences& prefs, std::string_view line) {
    // A line that ends at "=" yields a null character here, which reads as false or as unit 0.
    auto valueAt = [&](size_t pos) { return pos < line.size() ? line[pos] : '\0'; };
    if (line.starts_with("playful=")) {
        prefs.playful = valueAt(8) == '1';
    } else if (line.starts_with("asked=")) {
        prefs.asked = valueAt(6) == '1';
    } else if (line.starts_with("units=")) {
        const char c = valueAt(6);
        // Anything outside 0 to 2 falls back to 0: "units=2" gives 2, "units=7" gives 0. Since one
        // character is read, a trailing carriage return does no harm.
        prefs.units = (c >= '0' && c <= '2') ? c - '0' : 0;
    }
}

void ApplyPreferencesText(Preferences& prefs, std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a newline, end is npos and substr takes the rest, so an unterminated last line
        // still counts.
        ApplyPreferencesLine(prefs, text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

std::string FormatPreferences(const Preferences& prefs) {
    return std::string("playful=") + (prefs.playful ? "1" : "0") + "\n" + "asked=" + (prefs.asked ? "1" : "0") + "\n" +
           "units=" + std::to_string(prefs.units) + "\n";
}

bool Preferences::Load(const wxString& path) {
    std::ifstream in(path.fn_str().data(), std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ApplyPreferencesText(*this, text);
    return true;
}

bool WritePreferencesFile(const wxString& path, const std::string& text) {
    wxLogNull quiet;  // a failure here is not reported to the user
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    // The writer returns an error text, and an empty one means success.
    return WriteFileAtomically(std::string(path.fn_str()), text).empty();
}

void Preferences::Save() const {
    WritePreferencesFile(GetPrefsFilePath(), FormatPreferences(*this));
}

wxString GetPrefsFilePath() {
    return UserDataFolder() + wxFileName::GetPathSeparator() + "prefs.cfg";
}

void LoadPreferencesWithFallback(const wxString& userPath, const wxString& programPath) {
    Preferences& prefs = GetPreferences();
    if (prefs.Load(userPath))
        return;
    // Reached only when the per-user file could not be opened. The copy written here is found
    // first on the next start.
    if (prefs.Load(programPath))
        WritePreferencesFile(userPath, FormatPreferences(prefs));
}

void LoadPreferencesWithFallback() {
    LoadPreferencesWithFallback(GetPrefsFilePath(), ProgramFolder() + wxFileName::GetPathSeparator() + "prefs.cfg");
}
