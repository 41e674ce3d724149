/*
 * Copies a text and puts one blank in place of each control character, whether it takes one byte
 * or two.
 */
#include "model/EnteredText.h"

std::string BlankControlCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // As a signed char, bytes from 0x80 up would be negative and pass for control characters
        // below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            kept += ' ';
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F, two bytes in UTF-8.
            kept += ' ';
            ++i;
        } else {
            kept += text[i];
        }
    }
    return kept;
}
