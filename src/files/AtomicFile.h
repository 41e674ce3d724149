#pragma once

#include <string>
#include <string_view>

// Replaces the file at `path` by `bytes` so that it holds either the old contents or
// the new ones, never a mix: the bytes go to a temporary file in the same folder,
// every write is checked, the file is synced, renamed over the target and the folder
// is synced. Result: empty on success; "Cannot open file: " and the path when the
// target is a folder, not writable, or no file can be created beside it; "Cannot
// write file: " and the path when writing fails later. Both are followed by the
// system's reason in parentheses. On failure the old file is untouched and the
// temporary is gone. A replaced file keeps its permission bits.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);
