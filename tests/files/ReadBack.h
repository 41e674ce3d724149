#pragma once

#include <string>

#include <gtest/gtest.h>

#include "files/LayoutFile.h"
#include "model/LayoutDocument.h"

// The document as the next Open would show it: written to `path` and read back.
// A write or read error fails the test and gives an empty document.
inline LayoutDocument SavedAndReadBack(const LayoutDocument& document, const std::string& path) {
    LayoutDocument again;
    const std::string written = WriteLayoutFile(document, path, "Read Back");
    EXPECT_EQ(written, "");
    std::string name;
    const std::string read = written.empty() ? ReadLayoutFile(again, path, name) : std::string();
    EXPECT_EQ(read, "");
    return again;
}
