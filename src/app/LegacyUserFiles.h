#pragma once

#include <wx/string.h>

// Copies old layout files and library blocks from the program's folder into the
// user's folders (never overwriting, never deleting) and tells the user when
// it copied any.
void MigrateLegacyUserFiles();

// The same between two given folders; returns the number of files copied.
int MigrateLegacyUserFiles(const wxString& programFolder, const wxString& layoutsFolder);
