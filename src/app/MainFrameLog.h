#pragma once

#include <string>

#include <wx/string.h>

// The start-up trace "mainframe.log" in the log folder: removed at the first
// write of a run, then appended one plain line per step.

// Full path of the trace, computed on the first call and kept for the run.
const std::string& GetMainFrameLogPath();
// Appends one line; a line that cannot be written is lost silently.
void WriteMainFrameLog(const wxString& text);
