#pragma once

#include <functional>
#include <string>
#include <string_view>

// Breaks a text written with line breaks of its own for a width that may be
// narrower. A line that fits stays as written; one that does not is broken after
// its last word that fits, and the words left over start the paragraph's next
// line, so no short remnant is left on a line of its own. An empty line ends a
// paragraph; a single word wider than the width stays whole on its line.
// `fits` says whether one line of text fits the width.
std::string ReflowLines(std::string_view text, const std::function<bool(std::string_view)>& fits);
