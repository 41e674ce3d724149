#pragma once

#include <string>
#include <string_view>

// A typed or pasted label, shape name or level name as it is kept: every control
// character (line breaks, tabs, the C0 and C1 ranges and DEL) becomes one blank.
// The layout file keeps one element per line, so a line break saved inside a
// text would read back as a cut-off text; a blank reads back as shown.
// The text is UTF-8; other characters are left as they are.
std::string BlankControlCharacters(std::string_view text);
