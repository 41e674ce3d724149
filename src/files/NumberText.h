#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as layout files hold them: "." as the decimal point and no grouping,
// whatever LC_NUMERIC the toolkit has switched to.

// Fixed point with four decimals, as printf's %.4f writes it in the C locale.
std::string FormatFixedNumber(double value);

// At most ten significant digits, as printf's %.10g writes it in the C locale.
std::string FormatFlexNumber(double value);

// A decimal integer at the start of the text after leading blanks; reading stops
// at the first character that cannot continue it ("12x" gives 12, "1.5" gives 1).
// None when no digit starts the text or the number does not fit.
std::optional<int32_t> ParseInteger(std::string_view text);

// A finite decimal number (fixed or exponent notation) at the start of the text
// after leading blanks, read up to the first character that cannot continue it.
// None when no number starts the text, or it is out of range, nan or infinite.
std::optional<double> ParseNumber(std::string_view text);
