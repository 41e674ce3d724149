#pragma once

#include <string>

// The temporary folder that HOME points at while the application tests run;
// the XDG data, state and config folders lie in it.
const std::string& TestHome();

// Reads a whole file; empty when it cannot be read.
std::string ReadFileText(const std::string& path);
// Writes a whole file, creating its folder.
void WriteFileText(const std::string& path, const std::string& text);
