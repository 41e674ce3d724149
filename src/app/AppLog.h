#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// The application log "sorvane.log": recreated at every start, one time-stamped
// line per entry, flushed at once.

// The folder of both logs: the per-user local data folder (created with its
// parents when missing), else the temporary folder.
wxString GetLogFolder();

// Creates the log object and opens "sorvane.log" in the log folder, truncating
// it. When opening fails the log stays closed and start-up goes on.
void OpenAppLog();
// Appends one line when the log is open; otherwise does nothing.
void WriteAppLog(const wxString& text);
// Closes the log; later WriteAppLog calls do nothing.
void CloseAppLog();

// "HH:MM:SS.mmm " (local time), the text and "\n".
wxString FormatAppLogLine(const wxDateTime& time, const wxString& text);
