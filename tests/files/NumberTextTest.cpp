/*
 * Tests the number conversions used for files: two formatters that must match printf's %.4f and
 * %.10g, and two parsers that read a leading number and give no value when there is none or it is
 * out of range. The formatters are compared with literal text, then with the printf helper over
 * many random values. One test switches the process to a decimal comma to show that formatting and
 * parsing still use a point.
 */
#include "files/NumberText.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

std::string Printf(const char* format, double value) {
    // The largest double has 309 digits before the point. With a sign, the point, four decimals
    // and the end mark that is 316 characters, so nothing is cut off.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

TEST(NumberText, FormatsLikePrintfInTheCLocale) {
    struct Case {
        double value;
        const char* fixed;
        const char* flex;
    };
    // The fixed form keeps the sign of a value that rounds to zero: -0.00001 gives -0.0000. The
    // flex form has ten significant digits and no trailing zeros, and it turns to an exponent
    // below 0.0001 or from ten billion up, so 1234567890123 gives 1.23456789e+12.
    const Case cases[] = {
        {360, "360.0000", "360"},
        {-2.5, "-2.5000", "-2.5"},
        {0, "0.0000", "0"},
        {-0.0, "-0.0000", "-0"},
        {-0.00001, "-0.0000", "-1e-05"},
        {359.99999, "360.0000", "359.99999"},
        {0.0000001, "0.0000", "1e-07"},
        {0.00015, "0.0001", "0.00015"},  // 0.00015 is stored just below the tie
        {0.125, "0.1250", "0.125"},
        {1234567890123.0, "1234567890123.0000", "1.23456789e+12"},
        {2.5e-5, "0.0000", "2.5e-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixedNumber(c.value), c.fixed) << c.value;
        EXPECT_EQ(FormatFlexNumber(c.value), c.flex) << c.value;
        EXPECT_EQ(FormatFixedNumber(c.value), Printf("%.4f", c.value)) << c.value;
        EXPECT_EQ(FormatFlexNumber(c.value), Printf("%.10g", c.value)) << c.value;
    }
    EXPECT_EQ(FormatFixedNumber(std::numeric_limits<double>::max()),
              Printf("%.4f", std::numeric_limits<double>::max()));
}

// Rounding of halfway cases and of every binade must follow printf exactly.
TEST(NumberText, MatchesPrintfOnRandomValues) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 200000; ++i) {
        // Random bits used as a double reach all sizes of exponent, which random decimal values
        // would not. They also produce infinities and NaN, which are skipped below.
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        // Gives -500 to 499.99995 in steps of 0.00005, half of the last fixed decimal, so every
        // odd step lies on or next to a rounding tie; 625 steps are 0.03125, an exact one. The
        // cast comes before the subtraction because the unsigned difference would wrap around.
        const double millimetres = static_cast<double>(static_cast<int64_t>(random() % 20000000) - 10000000) / 20000.0;
        for (double v : {value, millimetres}) {
            ASSERT_EQ(FormatFixedNumber(v), Printf("%.4f", v)) << v;
            ASSERT_EQ(FormatFlexNumber(v), Printf("%.10g", v)) << v;
        }
    }
}

// Switches LC_NUMERIC to a locale with a decimal comma: an installed one, else the
// one the build compiled for the tests.
bool UseDecimalCommaLocale() {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) return true;
#ifdef SORVANE_TEST_LOCALES
    // The variable is set only around the one call, so later locale lookups are not redirected.
    setenv("LOCPATH", SORVANE_TEST_LOCALES, 1);
    const bool found = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return found;
#else
    return false;
#endif
}

TEST(NumberText, IgnoresTheProcessLocale) {
    // A null argument only asks for the current locale. The answer is copied because a later
    // setlocale call may overwrite the returned text.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!UseDecimalCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");  // the locale really is in force
    // Results are collected under the comma locale and checked after it is restored. A parser that
    // followed the locale would stop at the point and give 1.
    const std::string fixed = FormatFixedNumber(-2.5);
    const std::string flex = FormatFlexNumber(0.75);
    const std::optional<double> parsed = ParseNumber("1.25");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(fixed, "-2.5000");
    EXPECT_EQ(flex, "0.75");
    EXPECT_EQ(parsed, 1.25);
}

TEST(NumberText, ParsesIntegersLikeStrtol) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Reading stops at the first character that is no digit, so 1.5 gives 1 and 0x10 gives 0.
    // Unlike strtol, a value outside 32 bits gives no value instead of the nearest limit.
    const Case cases[] = {
        {"12", 12},           {"12x", 12},          {"1.5", 1},           {"  7", 7},
        {"-3", -3},           {"+4", 4},            {"0x10", 0},          {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"", std::nullopt},   {"x1", std::nullopt}, {"-", std::nullopt},  {"+-1", std::nullopt},
        {"2147483648", std::nullopt},               {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
}

TEST(NumberText, ParsesFiniteDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // An exponent mark without digits is left unread, so 1e gives 1. NaN, infinity and overflow
    // such as 1e999 give no value, so callers receive only finite numbers.
    const Case cases[] = {
        {"1.5", 1.5},         {"-0.25x", -0.25},    {" 2", 2.0},          {"+3.5", 3.5},
        {"1e3", 1000.0},      {"2.5E-1", 0.25},     {".5", 0.5},          {"7.", 7.0},
        {"360.0000", 360.0},  {"1e", 1.0},          {"0x10", 0.0},
        {"", std::nullopt},   {".", std::nullopt},  {"abc", std::nullopt}, {"nan", std::nullopt},
        {"-inf", std::nullopt}, {"infinity", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

}  // namespace
