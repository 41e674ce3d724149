#include <string>

#include <gtest/gtest.h>

#include "model/EnteredText.h"

namespace {

TEST(EnteredText, ControlCharactersBecomeOneBlankEach) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"Station\nLoop", "Station Loop"},
        {"A\r\nB", "A  B"},
        {"tab\there", "tab here"},
        {std::string("nul\0end", 7), "nul end"},
        {"bell\x07\x1b\x7f", "bell   "},
        // U+0085 (next line) and U+009F, two bytes each in UTF-8.
        {"a\xc2\x85z\xc2\x9f", "a z "},
        // Letters beyond ASCII stay: U+00A0, U+00DC and the bullet U+2022.
        {"\xc2\xa0Upper \xc3\x9c \xe2\x80\xa2", "\xc2\xa0Upper \xc3\x9c \xe2\x80\xa2"},
        {"", ""},
        // A lead byte at the very end is not a control character.
        {"end\xc2", "end\xc2"},
    };
    for (const Case& c : cases) EXPECT_EQ(BlankControlCharacters(c.typed), c.kept) << c.typed;
}

}  // namespace
