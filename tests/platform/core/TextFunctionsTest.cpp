/*
 * Tests the text helpers: InStr, Replace and ReplaceAll, Left and Right, LTrim, Split and
 * CountFields, ReplaceLineEndings, CompareText and EqualsText, ToText and Len. The tables show one
 * character model throughout. Positions and counts are in UTF-8 characters rather than bytes, and
 * letter case is folded only for ASCII, so non-ASCII bytes must match exactly. Most tests are
 * tables of named rows, and the row name is streamed into each failure message.
 */
#include "platform/core/TextFunctions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// start and the expected result are 1-based character positions, and 0 means not found.
struct InStrCase {
    const char* name;
    std::int64_t start;
    std::string source;
    std::string find;
    std::int64_t expected;
};

// In "a link and a link", searching "link" from 4 skips the match at 3 and finds the one at 14. A
// start below 1 counts from 1, and an empty find matches at the start. "Caf\xC3\xA9 link" gives 6
// because the two-byte character counts as one.
TEST(TextFunctions, InStr) {
    const InStrCase cases[] = {
        {"found at start", 1, "GOPR0001.JPG", "GOPR", 1},
        {"1-based position", 1, "GOPR0001.JPG", ".JPG", 9},
        {"absent gives 0", 1, "GOPR0001.JPG", "MP4", 0},
        {"letter case ignored", 1, "GOPR0001.JPG", "jpg", 10},
        {"first occurrence", 1, "a link and a link", "link", 3},
        {"start skips earlier match", 4, "a link and a link", "link", 14},
        {"start before 1 counts from 1", -5, "abc", "a", 1},
        {"start past the end", 9, "abc", "a", 0},
        {"empty source", 1, "", "x", 0},
        {"empty find found at start", 1, "abc", "", 1},
        {"find longer than source", 1, "ab", "abc", 0},
        {"characters counted, not bytes", 1, "Caf\xC3\xA9 link", "link", 6},
        {"non-ASCII must match exactly", 1, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t", 1},
        {"non-ASCII not folded", 1, "\xC3\x89t\xC3\xA9", "\xC3\xA9t", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InStr(c.start, c.source, c.find), c.expected) << c.name;
    }
    // The two-argument form searches from the first character and also ignores case.
    EXPECT_EQ(InStr("x MP4 y", "mp4"), 3);
}

// first is the expected result of Replace, which changes only the first match; all is the expected
// result of ReplaceAll.
struct ReplaceCase {
    const char* name;
    std::string source;
    std::string find;
    std::string replacement;
    std::string first;
    std::string all;
};

// ReplaceAll resumes after each replacement it inserts. So replacing "a" with "aa" doubles each
// original "a" rather than looping, and matches never overlap: "aaa" with "aa" gives "ba". An
// empty find leaves the source as it is.
TEST(TextFunctions, ReplaceAndReplaceAll) {
    const ReplaceCase cases[] = {
        {"first only vs all", "a,b,c", ",", "", "ab,c", "abc"},
        {"letter case ignored", "GOPR0001.MP4", "mp4", "THM", "GOPR0001.THM", "GOPR0001.THM"},
        {"only the first of two", "MP4MP4", "MP4", "LRV", "LRVMP4", "LRVLRV"},
        {"absent changes nothing", "abc", "x", "y", "abc", "abc"},
        {"empty find changes nothing", "abc", "", "y", "abc", "abc"},
        {"empty source", "", "a", "b", "", ""},
        {"replacement holding the find", "aa", "a", "aa", "aaa", "aaaa"},
        {"no overlap", "aaa", "aa", "b", "ba", "ba"},
        {"quotes", "\"a\":\"b\"", "\"", "", "a\":\"b\"", "a:b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Replace(c.source, c.find, c.replacement), c.first) << c.name;
        EXPECT_EQ(ReplaceAll(c.source, c.find, c.replacement), c.all) << c.name;
    }
}

struct LeftRightCase {
    const char* name;
    std::string source;
    std::int64_t count;
    std::string left;
    std::string right;
};

// Counts are in characters, and are clamped to 0 and to the text length. With count 1,
// "\xC3\xA9t\xC3\xA9" keeps the two-byte character whole at either end, and the four-byte
// character is kept whole too.
TEST(TextFunctions, LeftAndRight) {
    const LeftRightCase cases[] = {
        {"shorter count", "GOPR0001.JPG", 4, "GOPR", ".JPG"},
        {"exact length", "abc", 3, "abc", "abc"},
        {"longer than text gives the whole text", "abc", 12, "abc", "abc"},
        {"zero", "abc", 0, "", ""},
        {"negative", "abc", -1, "", ""},
        {"empty text", "", 5, "", ""},
        {"never splits a UTF-8 sequence", "\xC3\xA9t\xC3\xA9", 1, "\xC3\xA9", "\xC3\xA9"},
        {"four-byte character", "a\xF0\x9F\x93\xB7", 1, "a", "\xF0\x9F\x93\xB7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Left(c.source, c.count), c.left) << c.name;
        EXPECT_EQ(Right(c.source, c.count), c.right) << c.name;
    }
}

// Only the left end is trimmed, so the trailing blank in the first row survives. Tab, CR and LF
// count as white space here.
TEST(TextFunctions, LTrimRemovesLeadingWhiteSpaceOnly) {
    const struct {
        const char* name;
        std::string source;
        std::string expected;
    } cases[] = {
        {"tab and blanks", "\t  GOPR0001.JPG ", "GOPR0001.JPG "},
        {"line ends", "\r\n x", "x"},
        {"nothing to trim", "x y", "x y"},
        {"only white space", " \t ", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LTrim(c.source), c.expected) << c.name;
    }
}

// CountFields must equal the size of Split's result on every row. Empty text gives no field, but a
// trailing delimiter adds an empty last field, and an empty delimiter splits into characters
// without cutting a UTF-8 sequence.
TEST(TextFunctions, SplitAndCountFields) {
    const struct {
        const char* name;
        std::string source;
        std::string delimiter;
        std::vector<std::string> expected;
    } cases[] = {
        {"three fields", "a\nb\nc", "\n", {"a", "b", "c"}},
        {"trailing delimiter gives an empty last field", "a\n", "\n", {"a", ""}},
        {"empty fields kept", "a\n\nb", "\n", {"a", "", "b"}},
        {"no delimiter", "abc", "\n", {"abc"}},
        {"empty text gives no field", "", "\n", {}},
        {"delimiter letter case ignored", "aXbxc", "x", {"a", "b", "c"}},
        {"empty delimiter splits characters", "a\xC3\xA9", "", {"a", "\xC3\xA9"}},
        {"multi-character delimiter", "a, b, c", ", ", {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.source, c.delimiter), c.expected) << c.name;
        EXPECT_EQ(CountFields(c.source, c.delimiter), static_cast<std::int64_t>(c.expected.size()))
            << c.name;
    }
}

// Each CR LF pair, lone CR and lone LF is one line end. Only a CR followed by an LF pairs, so LF
// CR counts as two. EndOfLine() is "\n", so the table normalizes every line end to LF.
TEST(TextFunctions, ReplaceLineEndings) {
    const struct {
        const char* name;
        std::string source;
        std::string expected;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", "a\nb\n"},
        {"lone CR", "a\rb\r", "a\nb\n"},
        {"LF kept", "a\nb", "a\nb"},
        {"mixed", "a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"LF CR is two line ends", "a\n\rb", "a\n\nb"},
        {"CR CR LF", "a\r\r\nb", "a\n\nb"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceLineEndings(c.source, EndOfLine()), c.expected) << c.name;
    }
    EXPECT_EQ(ReplaceLineEndings("a\nb", "\r\n"), "a\r\nb");
    EXPECT_EQ(EndOfLine(), "\n");
}

TEST(TextFunctions, ComparisonIgnoresLetterCase) {
    const struct {
        const char* name;
        std::string a;
        std::string b;
        int sign;
    } cases[] = {
        {"equal but for case", "Import", "IMPORT", 0},
        {"less", "abc", "ABD", -1},
        {"greater", "b", "A", 1},
        {"prefix is less", "ab", "abc", -1},
        {"empty equals empty", "", "", 0},
        {"non-ASCII compared exactly", "\xC3\xA9", "\xC3\x89", 1},
    };
    for (const auto& c : cases) {
        const int result = CompareText(c.a, c.b);
        // The result is reduced to -1, 0 or 1, so only its sign is checked and any size of result
        // passes. EqualsText must agree with a zero sign.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.name;
        EXPECT_EQ(EqualsText(c.a, c.b), c.sign == 0) << c.name;
    }
}

// The lowest int64, whose magnitude is larger than the highest int64, must still print in full.
// The int and size_t overloads give plain digits as well.
TEST(TextFunctions, IntegerToTextIsPlainDigits) {
    EXPECT_EQ(ToText(std::int64_t{0}), "0");
    EXPECT_EQ(ToText(std::int64_t{4000}), "4000");
    EXPECT_EQ(ToText(std::int64_t{-42}), "-42");
    EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToText(42), "42");
    EXPECT_EQ(ToText(std::size_t{3}), "3");
}

// ToText prints without grouping or a trailing ".0", keeps these sizes in fixed form, switches to
// exponent form for 1e-7, and prints negative zero as "0".
TEST(TextFunctions, DoubleToTextIsPlainAndRoundTrips) {
    const struct {
        const char* name;
        double value;
        std::string expected;
    } cases[] = {
        {"not rounded to one decimal", 0.36, "0.36"},
        {"whole number has no point", 5.0, "5"},
        {"no grouping", 1000.26, "1000.26"},
        {"megabytes of an odd byte count", 12.345678, "12.345678"},
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "0"},
        {"negative", -1.5, "-1.5"},
        {"large sizes stay fixed", 1e6, "1000000"},
        {"tiny value", 1e-7, "1e-07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.value), c.expected) << c.name;
    }
    // Each value, including ones with no exact binary form such as 0.1 and 1/3, must read back
    // through std::stod to the same double.
    for (const double value : {0.1, 1.0 / 3.0, 123456.789012, 2.5e-6}) {
        EXPECT_EQ(std::stod(ToText(value)), value) << ToText(value);
    }
}

TEST(TextFunctions, LenCountsCharacters) {
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Len("abc"), 3);
    EXPECT_EQ(Len("\xC3\xA9t\xC3\xA9"), 3);
    // A stray byte counts as one character rather than swallowing its neighbours.
    EXPECT_EQ(Len("a\xC3"), 2);
}

} // namespace
