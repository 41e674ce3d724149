#pragma once

#include <string>

#include <wx/string.h>

// Names typed by the user become file names inside the layouts or library
// folder, so each must stay one plain path component there.

// Longest file name the file systems the program runs on hold, in bytes.
inline constexpr size_t kMaxFileNameBytes = 255;

// Empty when the name can be used as a file name; otherwise the reason, ready to
// be shown. Refused: an empty name, a name that with ".qrv" is longer than
// kMaxFileNameBytes, a path separator ("/" or "\"), "..", a leading dot (the file
// would be hidden from every list) and control characters.
wxString CheckFileNameComponent(const wxString& name);

// The name offered by the Save dialog: the layout's own name, else "My Layout".
wxString ProposedLayoutName(const wxString& layoutName);
// The name a typed Save text stands for: trimmed at both ends, "My Layout" when blank.
wxString ChosenLayoutName(const wxString& typed);

// The name an Export "Save as" text stands for: a folder part is dropped and an
// extension (the last dot and what follows) removed; blanks at both ends trimmed.
wxString ExportFileName(const wxString& typed);

// folder + separator + name + ".qrv".
wxString LayoutFilePath(const wxString& folder, const wxString& name);

// A path in the platform's narrow file-name encoding, as the file services take it.
std::string NarrowPath(const wxString& path);
