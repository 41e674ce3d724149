#pragma once

#include <filesystem>

// The user's library folder below the layouts folder, made with any missing parents
// when it does not exist. The path is returned even when making it failed; later file
// operations report their own errors.
std::filesystem::path GetUserLibraryDir(const std::filesystem::path& layoutsFolder);

// Copies a file into a folder under its own name unless a file of that name is
// already there. True exactly when a copy was made; a failed copy leaves nothing behind.
bool CopyFileIfMissing(const std::filesystem::path& source, const std::filesystem::path& targetFolder);

// Copies old layouts ("*.qrv", "*.xml" except "catalog.xml") from the program folder
// into the layouts folder, and old blocks ("library/<system>/*.qrv") into the user
// library folder, never overwriting and never deleting. Does nothing when both
// folders are one. Returns the number of files copied.
int CopyLegacyUserFiles(const std::filesystem::path& programFolder, const std::filesystem::path& layoutsFolder);
