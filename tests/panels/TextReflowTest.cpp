/*
 * Checks how ReflowLines breaks text to a width that the caller defines through a predicate: words
 * that do not fit move to the front of the next line, and blank lines stop them.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "panels/TextReflow.h"

namespace {

TEST(TextReflow, ALineTooLongCarriesItsRestIntoTheParagraphsNextLine) {
    struct Case {
        const char* why;
        size_t width;  // characters
        std::string text;
        std::string shown;
    };
    // In the second row "waiting" would make 27 characters, so it moves down; "waiting in the
    // cart" has 19, and "now" no longer fits.
    const Case cases[] = {
        {"lines that fit keep their breaks", 20, "one two\nthree four\n\nfive", "one two\nthree four\n\nfive"},
        {"the rest joins the next line instead of standing alone", 20,
         "aaaa bbbb cccc dddd waiting\nin the cart now", "aaaa bbbb cccc dddd\nwaiting in the cart\nnow"},
        {"what is left at a paragraph's end wraps on its own", 10,
         "one two three four five\n\nnext", "one two\nthree four\nfive\n\nnext"},
        {"a carried word never crosses into the next paragraph", 12, "alpha beta gamma\n\ndelta",
         "alpha beta\ngamma\n\ndelta"},
        {"a word wider than the line stays whole", 4, "enormous ab", "enormous\nab"},
        {"blanks between words count once", 9, "one   two three", "one two\nthree"},
    };
    for (const Case& c : cases) {
        // The limit is inclusive. It counts bytes, which equal characters for these plain ASCII
        // texts.
        const auto fits = [&c](std::string_view line) { return line.size() <= c.width; };
        EXPECT_EQ(ReflowLines(c.text, fits), c.shown) << c.why;
    }
}

}  // namespace
