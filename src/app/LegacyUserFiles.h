#pragma once

// Copies old layout files and library blocks from the program's folder into the
// user's folders (never overwriting, never deleting) and tells the user when
// it copied any.
void MigrateLegacyUserFiles();
