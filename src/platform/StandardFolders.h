#pragma once

#include <wx/string.h>

// The desktop's standard folders, laid out after the XDG base directories.
// Folder names follow the application name (by default the executable's name).
// None of these creates a folder.

// Per-user data: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
wxString UserDataFolder();
// Per-user local data (logs): $XDG_STATE_HOME/<app>, else ~/.local/state/<app>.
wxString UserLocalDataFolder();
// The user's documents folder (XDG user dirs); the home folder when the
// desktop names none.
wxString DocumentsFolder();
// The temporary folder.
wxString TempFolder();
// The folder that holds the running program.
wxString ProgramFolder();
// The folder that receives image packages (the user's Music folder); empty
// when the desktop names none.
wxString ImagePackageFolder();
