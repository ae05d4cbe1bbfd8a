#pragma once

#include <string>
#include <string_view>

// Numbers as users see them: Format writes and CDbl reads the locale's separators; Val reads the
// plain notation that ToText(double) writes.
//
// The locale is the user's (the system locale) unless a test has set another.

// `value` written by a pattern in which "#" is an optional digit, "0" a required digit, "," marks
// grouping in the integer part and "." the decimal point: "#,###,###,###.0" writes one decimal
// and groups by thousands, so 1234.56 gives "1,234.6" in English and "1.234,6" in German, and
// 0 gives ".0". Rounding is half away from zero on the decimal value (the shortest text that
// reads back to the double), so 0.25 gives ".3" and 1.005 with two decimals gives "1.01".
std::string Format(double value, std::string_view pattern);

// The number a user-facing text shows, 0 when it starts with none. A text holding the locale's
// decimal separator is read in the locale's notation, group separators skipped; any other text is
// read with a point as decimal separator (the plain notation of ToText), skipping the locale's
// group separator unless that is itself a point. Leading white space is skipped.
double CDbl(std::string_view text);

// The leading number of `text` in the plain notation (point, no grouping, optional sign and
// exponent), 0 when there is none. Leading white space is skipped.
double Val(std::string_view text);

namespace testing_seam {
// Uses the named locale ("en_US", "de_DE", ...) instead of the user's; an empty name goes back
// to the user's.
void setLocale(const std::string& name);
} // namespace testing_seam
