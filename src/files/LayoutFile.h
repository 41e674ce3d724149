#pragma once

#include <string>

#include "model/LayoutDocument.h"

// Layout files (".qrv", older ".xml"): one element per CR LF line in a fixed order.
// Both functions return an error text, empty on success, and show nothing.

// Writes the whole document (all but measurements and view state) with the layout
// name in the root element, replacing the file atomically.
std::string WriteLayoutFile(const LayoutDocument& document, const std::string& path, const std::string& layoutName);

// Reads the whole file before changing anything; only a complete read replaces the
// document's records, levels and grade runs (measurements are emptied) and sets
// layoutName. On any failure the document and layoutName stay exactly as they were.
// Ids stay as read, unless one is above kLargestKeptId: then all records are
// numbered afresh from 1 and their references follow.
std::string ReadLayoutFile(LayoutDocument& document, const std::string& path, std::string& layoutName);
