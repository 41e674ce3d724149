#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The pieces of one element line of the layout and block files. The files are
// written and read line by line with plain text matching, never by an XML parser:
// what these functions accept is exactly what the files have always accepted.

// Replaces &, <, > and " by their entities; every other byte is copied.
std::string EscapeXml(std::string_view text);

// One left-to-right pass replacing &amp; &lt; &gt; &quot; &apos; by their characters;
// a replaced character is not looked at again, any other ampersand is kept.
std::string UnescapeXml(std::string_view text);

// The decoded value of `name` in an element line: the text between ` name="` (whole
// name only) and the next double quote, empty when either is missing.
std::string GetAttributeValue(std::string_view line, std::string_view name);

// One attribute as written in a tag: a blank, the name, =, and the quoted value.
std::string FormatAttribute(std::string_view name, std::string_view text);  // escaped text
std::string FormatIntAttribute(std::string_view name, int64_t value);
std::string FormatDoubleAttribute(std::string_view name, double value);  // four decimals
