#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <wx/string.h>

// The user's preferences, kept in "prefs.cfg" as three lines "playful=",
// "asked=" and "units=".
struct Preferences {
    bool playful = true;  // experience mode "Keep it Playful"
    bool asked = false;   // the experience question has been answered
    int32_t units = 0;    // preferred LengthUnit, 0..2

    // Reads the file at path into the record; false, with the record
    // unchanged, when the file cannot be opened.
    bool Load(const wxString& path);
    // Writes the record to GetPrefsFilePath(); failures are silent.
    void Save() const;
};

// The one process-wide record.
Preferences& GetPreferences();

// Applies one line of "prefs.cfg": only the first character after "=" counts.
void ApplyPreferencesLine(Preferences& prefs, std::string_view line);
// Applies every line of a file's text; lines end at "\n".
void ApplyPreferencesText(Preferences& prefs, std::string_view text);
// The three lines of the file for a record.
std::string FormatPreferences(const Preferences& prefs);

// Writes the text to path as a whole (old or new file, never a mix), creating
// the folder; false when it could not.
bool WritePreferencesFile(const wxString& path, const std::string& text);

// <per-user data folder>/prefs.cfg
wxString GetPrefsFilePath();

// The per-user file, else the program folder's copy, which is then saved to
// the per-user folder. Both missing: the record keeps its values.
void LoadPreferencesWithFallback();
// The same with the two paths given.
void LoadPreferencesWithFallback(const wxString& userPath, const wxString& programPath);
