#pragma once

#include <cstddef>
#include <cstdint>

// Runs one input through a reader and aborts when it breaks the reader's promises:
// a refused read must leave everything as it was, an accepted one must give a
// document the rest of the program can rely on.
void FuzzReadLayoutFile(const uint8_t* data, size_t size);
void FuzzReadLibraryBlock(const uint8_t* data, size_t size);
