/*
 * Tests the locale-dependent number functions. Format renders a double through a pattern in the
 * current locale, CDbl reads localized text back, and Val reads plain point-decimal text whatever
 * the locale. Each test chooses its locale through testing_seam::setLocale before calling them.
 * The fixture's TearDown resets the locale with an empty value, so no test passes its locale on to
 * the next. The round-trip test ties Format and CDbl together, and another test holds both readers
 * to the double std::from_chars gives.
 */
#include "platform/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace {

class NumberFormat : public testing::Test {
protected:
    // TearDown runs even after a failed assertion, so the locale is cleared however the test
    // ended.
    void TearDown() override { testing_seam::setLocale({}); }
};

// One row of the format table: the same value and pattern must give `english` under en_US and
// `german` under de_DE, where the roles of point and comma are swapped.
struct FormatCase {
    const char* name;
    double value;
    const char* pattern;
    std::string english;
    std::string german;
};

// kSize keeps exactly one decimal and has no required integer digit, so a value below one has no
// leading zero (0.36 gives ".4"). kTotal keeps two decimals.
constexpr const char* kSize = "#,###,###,###.0";
constexpr const char* kTotal = "#,###.00";

TEST_F(NumberFormat, FormatInEnglishAndGerman) {
    // Ties round away from zero on the decimal text of the value, not on its binary value. 0.35 is
    // stored slightly below 0.35, yet it gives ".4", and 1.005 gives "1.01" with kTotal.
    const FormatCase cases[] = {
        {"zero has no integer digit", 0.0, kSize, ".0", ",0"},
        {"zero with two decimals", 0.0, kTotal, ".00", ",00"},
        {"below one", 0.36, kSize, ".4", ",4"},
        {"under 0.05 shows .0", 0.04, kSize, ".0", ",0"},
        {"tie rounds away from zero", 0.05, kSize, ".1", ",1"},
        {"exact binary tie", 0.25, kSize, ".3", ",3"},
        {"tie on the decimal text, not the binary value", 0.35, kSize, ".4", ",4"},
        {"two-decimal tie on the decimal text", 1.005, kTotal, "1.01", "1,01"},
        {"grouped", 1234.56, kSize, "1,234.6", "1.234,6"},
        {"grouped millions", 1234567.89, kSize, "1,234,567.9", "1.234.567,9"},
        {"carry into a new group", 999.95, kSize, "1,000.0", "1.000,0"},
        {"carry into a new digit", 9.96, kSize, "10.0", "10,0"},
        {"beyond the pattern's digits", 12345678901234.0, kSize, "12,345,678,901,234.0",
         "12.345.678.901.234,0"},
        {"digits past the second decimal dropped", 1.00026, kTotal, "1.00", "1,00"},
        {"exactly a thousand", 1000.0, kTotal, "1,000.00", "1.000,00"},
        {"round down", 1.2345, kTotal, "1.23", "1,23"},
        {"negative", -1234.5, kTotal, "-1,234.50", "-1.234,50"},
        {"negative rounding to zero has no sign", -0.04, kSize, ".0", ",0"},
        {"required integer digit", 0.5, "0.00", "0.50", "0,50"},
        {"no decimals", 1234.5, "#,###", "1,235", "1.235"},
    };
    // Both locales are checked for each row in one pass, and the row name is streamed into each
    // failure so the failing case can be told apart.
    for (const auto& c : cases) {
        testing_seam::setLocale("en_US");
        EXPECT_EQ(Format(c.value, c.pattern), c.english) << c.name;
        testing_seam::setLocale("de_DE");
        EXPECT_EQ(Format(c.value, c.pattern), c.german) << c.name;
    }
}

// Shared by the CDbl and Val tests; expected is the double that the text must read as.
struct ReadCase {
    const char* name;
    std::string text;
    double expected;
};

// In en_US, CDbl stops at the first character that cannot continue the number, so "12 MB" reads
// 12. It gives 0 for empty or non-numeric text rather than failing.
TEST_F(NumberFormat, CDblReadsEnglishTexts) {
    testing_seam::setLocale("en_US");
    const ReadCase cases[] = {
        {"grouped size", "1,234.6", 1234.6},
        {"grouped total", "1,000.00", 1000.0},
        {"no integer digit", ".4", 0.4},
        {"zero size", ".0", 0.0},
        {"plain text", "0.36", 0.36},
        {"content length", "1234567", 1234567.0},
        {"grouped integer", "1,234", 1234.0},
        {"leading blanks", "  5", 5.0},
        {"trailing text", "12 MB", 12.0},
        {"negative", "-1.5", -1.5},
        {"empty", "", 0.0},
        {"no number", "abc", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CDbl(c.text), c.expected) << c.name;
    }
}

// Under de_DE, CDbl must read both its own grouped form, with points grouping and a comma marking
// decimals, and plain text such as "0.36" with a point as the decimal mark.
TEST_F(NumberFormat, CDblReadsGermanTexts) {
    testing_seam::setLocale("de_DE");
    const ReadCase cases[] = {
        {"grouped size", "1.234,6", 1234.6},
        {"grouped millions", "1.234.567,9", 1234567.9},
        {"grouped total", "1.000,00", 1000.0},
        {"no integer digit", ",4", 0.4},
        {"zero size", ",0", 0.0},
        // The newest row holds the plain text until it is rewritten; the summary reads it.
        {"plain text keeps its point", "0.36", 0.36},
        {"plain whole number", "500", 500.0},
        {"content length", "1234567", 1234567.0},
        {"empty", "", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CDbl(c.text), c.expected) << c.name;
    }
}

// For every value and locale, CDbl(Format(v, kSize)) must give v back. Each value has at most one
// decimal, so kSize's rounding loses nothing; fr_FR and de_CH only need to be read back the way
// they were written.
TEST_F(NumberFormat, CDblReadsBackWhatFormatWrote) {
    for (const char* locale : {"en_US", "de_DE", "fr_FR", "de_CH"}) {
        testing_seam::setLocale(locale);
        for (const double value : {0.0, 0.4, 12.3, 999.9, 1234.5, 9876543.2}) {
            const std::string text = Format(value, kSize);
            EXPECT_DOUBLE_EQ(CDbl(text), value) << locale << " " << text;
        }
    }
}

// The quick readings of short decimals must give the very double the general reading gives, also
// where they hand over to it (more than 15 significant digits, many decimals).
TEST_F(NumberFormat, CDblAndValAgreeWithTheGeneralReading) {
    // plain is the same number written with no groups and a point as decimal mark, which
    // std::from_chars parses as the reference.
    struct Case {
        const char* name;
        const char* locale;
        std::string text;
        std::string plain; // the same number as the general reading takes it
    };
    // The rows sit on both sides of where a quick reading must hand over to the general one: 15
    // against 16 or 17 significant digits, and 26 decimals in the row named for exact powers of
    // ten.
    const Case cases[] = {
        {"16-digit mantissa", "en_US", "1234567890.123456", "1234567890.123456"},
        {"17-digit mantissa", "en_US", "0.12345678901234567", "0.12345678901234567"},
        {"17 digits with groups", "en_US", "12,345,678,901,234.567", "12345678901234.567"},
        {"15 significant digits", "en_US", "123456789.012345", "123456789.012345"},
        {"leading zeros are not significant", "en_US", "0000000000000001.5", "1.5"},
        {"tiny", "en_US", "0.000999", "0.000999"},
        {"tiny in German", "de_DE", "0,000999", "0.000999"},
        {"tiny plain in German", "de_DE", "0.000999", "0.000999"},
        {"more decimals than exact powers of ten", "en_US", "0.00000000000000000000000123",
         "0.00000000000000000000000123"},
        {"plain megabytes", "en_US", "2.500131", "2.500131"},
        {"plain megabytes in German", "de_DE", "40.007919", "40.007919"},
        {"grouped size", "en_US", "1,234.6", "1234.6"},
        {"grouped size in German", "de_DE", "1.234,6", "1234.6"},
        {"grouped millions in German", "de_DE", "12.345.678,9", "12345678.9"},
        {"grouped 17 digits in German", "de_DE", "123.456.789.012,34567", "123456789012.34567"},
        {"no integer digit in German", "de_DE", ",3", "0.3"},
        {"a tenth that is not exact in binary", "en_US", "0.1", "0.1"},
        {"a sum's two decimals", "en_US", "1,000.26", "1000.26"},
    };
    for (const auto& c : cases) {
        testing_seam::setLocale(c.locale);
        double general = 0.0;
        const auto result =
            std::from_chars(c.plain.data(), c.plain.data() + c.plain.size(), general);
        // ASSERT ends the test if the reference itself fails to parse, since otherwise the readers
        // would be compared with the 0.0 that general was set to.
        ASSERT_EQ(result.ec, std::errc()) << c.name;
        // EXPECT_EQ rather than EXPECT_DOUBLE_EQ: the readers must give the very same double, not
        // one a few units in the last place away.
        EXPECT_EQ(CDbl(c.text), general) << c.name << ": CDbl of " << c.text;
        EXPECT_EQ(Val(c.plain), general) << c.name << ": Val of " << c.plain;
    }
}

// Val ignores the de_DE locale set here. A comma ends the number ("1,5" reads 1), an exponent is
// taken, a dangling "e" is dropped, overflow gives infinity and underflow gives 0.
TEST_F(NumberFormat, Val) {
    testing_seam::setLocale("de_DE");
    const ReadCase cases[] = {
        {"plain", "0.36", 0.36},
        {"comma ends the number, whatever the locale", "1,5", 1.0},
        {"no integer digit", ".5", 0.5},
        {"trailing point", "5.", 5.0},
        {"leading white space and sign", "  -2.5x", -2.5},
        {"plus sign", "+3", 3.0},
        {"exponent", "1e3", 1000.0},
        {"dangling exponent", "1e", 1.0},
        {"sign alone", "-", 0.0},
        {"point alone", ".", 0.0},
        {"empty", "", 0.0},
        {"no number", "abc", 0.0},
        {"huge", "1e999", std::numeric_limits<double>::infinity()},
        {"tiny", "1e-999", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Val(c.text), c.expected) << c.name;
    }
}

} // namespace
