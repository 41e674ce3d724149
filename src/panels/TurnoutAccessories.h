#pragma once

#include <string_view>

// What a layout's turnouts need besides themselves, read by the bill of
// materials and the shop cart alike.

// Turnout motors per piece of a C-Track or TRIX C turnout (0 for other articles).
int MotorsPerPiece(std::string_view article);
// K-Track turnout motors per piece (0 for other articles).
int KTrackMotorsPerPiece(std::string_view article);
// The decoder article a piece needs, "74462" or "74467", or empty.
std::string_view DecoderFor(std::string_view article);
