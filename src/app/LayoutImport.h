#pragma once

#include <string>

// Copies a file byte for byte over another; the target keeps its old contents
// when reading the source or writing the target fails. True on success.
bool CopyFileReplacing(const std::string& source, const std::string& target);

// How the import of one layout file ended.
struct ImportOutcome {
    enum Kind { kImported, kNotALayout, kCopyFailed } kind = kImported;
    std::string readError;  // the reader's text when the source did not read
};

// Brings a layout file in under a name: checks that the source reads (without
// touching any open layout), copies it over the target unless both are one path,
// then rewrites the target with `name` as its stored name in the current format.
// A failed rewrite is not an error: the plain copy stays.
ImportOutcome ImportLayoutFile(const std::string& source, const std::string& target, const std::string& name);
