/*
 * Tests the text handling for files that are read one line at a time: escaping, finding an
 * attribute's value in a line, and formatting attributes. The formatter puts a blank before the
 * name, and the lookup requires that blank, so the two have to change together.
 */
#include "files/XmlLine.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlLine, EscapesTheFourMarkupCharactersOnly) {
    // Apostrophes and UTF-8 bytes pass through unchanged, yet unescaping also accepts the
    // apostrophe entity.
    EXPECT_EQ(EscapeXml("a&b<c>d\"e'f\xC3\xA4"), "a&amp;b&lt;c&gt;d&quot;e'f\xC3\xA4");
    EXPECT_EQ(UnescapeXml("a&amp;b&lt;c&gt;d&quot;e&apos;f"), "a&b<c>d\"e'f");
}

TEST(XmlLine, UnescapesInOnePassAndKeepsUnknownAmpersands) {
    EXPECT_EQ(UnescapeXml("&amp;lt;"), "&lt;");  // produced characters are not looked at again
    EXPECT_EQ(UnescapeXml("&foo; & &am"), "&foo; & &am");
    EXPECT_EQ(UnescapeXml("&&amp;"), "&&");
}

TEST(XmlLine, FindsWholeAttributeNamesOnly) {
    // The letter r also ends trackcolor, and color is the tail of that name, so a plain substring
    // search would find the wrong value.
    const std::string line = R"(    <level id="1" name="Top" trackcolor="0" r="180" g="200" b="220"/>)";
    EXPECT_EQ(GetAttributeValue(line, "r"), "180");
    EXPECT_EQ(GetAttributeValue(line, "trackcolor"), "0");
    EXPECT_EQ(GetAttributeValue(line, "color"), "");
    EXPECT_EQ(GetAttributeValue(R"(<v x="1)", "x"), "");  // no closing quote
    // An attribute that is empty, missing or unterminated gives the same empty text; callers
    // cannot tell these apart.
    EXPECT_EQ(GetAttributeValue(R"(<v x="" y="2"/>)", "x"), "");
    EXPECT_EQ(GetAttributeValue(R"(<v	x="1"/>)", "x"), "");  // only a blank separates attributes
    EXPECT_EQ(GetAttributeValue(R"(<v x="1" x="2"/>)", "x"), "1");
    EXPECT_EQ(GetAttributeValue(R"(x="1")", "x"), "");  // no blank before the name
    EXPECT_EQ(GetAttributeValue(R"(<v xx="1" x="2")", "x"), "2");
    EXPECT_EQ(GetAttributeValue(R"(<v x=")", "x"), "");
}

TEST(XmlLine, DecodesAmpersandsUpToFiveTimes) {
    struct Case {
        const char* raw;
        const char* value;
    };
    // Each pass removes one level of escaping. An ampersand escaped five times is fully decoded,
    // and one escaped six times keeps one level.
    const Case cases[] = {
        {"a &amp; b", "a & b"},
        {"a &amp;amp; b", "a & b"},  // the user typed "&amp;": it comes back as "&"
        {"&amp;amp;", "&"},
        {"&amp;amp;amp;amp;amp;", "&"},
        {"&amp;amp;amp;amp;amp;amp;", "&amp;"},  // five passes, then it stops
        {"&amp;lt;", "&lt;"},  // shorter than five characters after one pass
        {"x&amp;", "x&"},
        {"&amp;&amp;", "&&"},
    };
    for (const Case& c : cases) {
        // The raw text goes in without escaping, so each case controls exactly what the lookup
        // sees.
        const std::string line = std::string("<label text=\"") + c.raw + "\"/>";
        EXPECT_EQ(GetAttributeValue(line, "text"), c.value) << c.raw;
    }
}

TEST(XmlLine, FormatsAttributesWithALeadingBlank) {
    EXPECT_EQ(FormatAttribute("name", "A \"B\" & C"), R"( name="A &quot;B&quot; &amp; C")");
    EXPECT_EQ(FormatIntAttribute("id", -12), R"( id="-12")");
    EXPECT_EQ(FormatDoubleAttribute("x", 360), R"( x="360.0000")");
}

}  // namespace
