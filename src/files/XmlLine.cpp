/*
 * Turns values into the attributes of an element line and finds them again. For writing, text is
 * escaped before QuotedAttribute wraps it, while numbers are formatted and wrapped directly. For
 * reading, GetAttributeValue locates the quoted text and decodes it, and it can rely on the next
 * double quote being the end because EscapeXml leaves none inside a value. No state is kept
 * between calls.
 */
#include "files/XmlLine.h"

#include <cstring>

#include "files/NumberText.h"

namespace {

struct Entity {
    std::string_view text;
    char character;
};

// Tested in this order.
constexpr Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// Older writers escaped ampersands more than once; a value is decoded up to five times.
constexpr int kMaxDecodePasses = 5;

// Writes the value as it is, so text has to be escaped beforehand. The extra 4 bytes are the
// blank, the equals sign and two quotes.
std::string QuotedAttribute(std::string_view name, std::string_view value) {
    std::string out;
    out.reserve(name.size() + value.size() + 4);
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
    return out;
}

// Where the value of ` name="` begins, or npos. Jumps between occurrences of the
// name's first letter, which are far rarer in a line than blanks.
size_t FindAttributeValue(std::string_view line, std::string_view name) {
    if (name.empty()) return std::string_view::npos;
    const size_t keyLength = name.size() + 2;  // name, =, "
    // Starts at 1 because a match needs a blank before it. The search stops at the last place
    // where name, = and quote still fit, so the reads below stay inside the line. For "id" in <p
    // id="7"> the key length is 4, positions 1 to 6 are searched, the name is found at 3 and the
    // value begins at 7.
    for (size_t at = 1; at + keyLength <= line.size(); ++at) {
        const void* found = std::memchr(line.data() + at, name[0], line.size() - keyLength + 1 - at);
        if (found == nullptr) break;
        at = static_cast<size_t>(static_cast<const char*>(found) - line.data());
        // The blank in front keeps "id" from matching the end of a longer name such as "grid".
        if (line[at - 1] == ' ' && line.compare(at, name.size(), name) == 0 && line[at + name.size()] == '=' &&
            line[at + name.size() + 1] == '"')
            return at + keyLength;
    }
    return std::string_view::npos;
}

}  // namespace

std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string UnescapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            const std::string_view rest = text.substr(i);
            bool replaced = false;
            for (const Entity& entity : kEntities) {
                if (rest.starts_with(entity.text)) {
                    out += entity.character;
                    i += entity.text.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
        }
        out += text[i++];
    }
    return out;
}

std::string GetAttributeValue(std::string_view line, std::string_view name) {
    const size_t begin = FindAttributeValue(line, name);
    if (begin == std::string_view::npos) return {};
    const size_t end = line.find('"', begin);
    if (end == std::string_view::npos) return {};

    const std::string_view raw = line.substr(begin, end - begin);
    if (raw.find('&') == std::string_view::npos) return std::string(raw);
    std::string value = UnescapeXml(raw);
    // One pass is already done, so at most four more follow, and only while an escaped ampersand
    // remains. For example, "A &amp;amp; B" becomes "A &amp; B" in the first pass and "A & B" in
    // the second.
    for (int pass = 1; pass < kMaxDecodePasses && value.size() >= 5 && value.find("&amp;") != std::string::npos;
         ++pass)
        value = UnescapeXml(value);
    return value;
}

std::string FormatAttribute(std::string_view name, std::string_view text) {
    return QuotedAttribute(name, EscapeXml(text));
}

std::string FormatIntAttribute(std::string_view name, int64_t value) {
    return QuotedAttribute(name, std::to_string(value));
}

std::string FormatDoubleAttribute(std::string_view name, double value) {
    return QuotedAttribute(name, FormatFixedNumber(value));
}
