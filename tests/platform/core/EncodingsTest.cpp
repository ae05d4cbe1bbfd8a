/*
 * Checks conversion between UTF-8 and Windows ANSI. DefineEncoding only labels bytes.
 * ConvertEncoding takes the target encoding and, optionally, the source. fitsWindowsAnsi reports
 * whether UTF-8 text converts without loss, and isValidUtf8 checks well-formedness.
 */
#include "platform/core/Encodings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Encodings, DefineEncodingKeepsTheBytes) {
    const std::string bytes = "GOPR\xC3\xA9\xFF";
    // The bytes come back unchanged even though a lone 0xFF byte is never valid UTF-8.
    EXPECT_EQ(DefineEncoding(bytes, Encodings::UTF8), bytes);
}

TEST(Encodings, ConvertToWindowsAnsiAndBack) {
    const struct {
        const char* name;
        std::string utf8;
        std::string ansi;
    } cases[] = {
        {"ASCII unchanged", "/Users/me/Pictures", "/Users/me/Pictures"},
        {"Latin-1 letter", "/home/Jos\xC3\xA9", "/home/Jos\xE9"},
        {"euro sign from the 0x80 row", "\xE2\x82\xAC", "\x80"},
        {"curly quote", "\xE2\x80\x9C", "\x93"},
        {"y with diaeresis", "\xC3\xBF", "\xFF"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        // Each pair must convert both ways, and every UTF-8 side must report that it fits.
        EXPECT_EQ(ConvertEncoding(c.utf8, Encodings::WindowsANSI), c.ansi) << c.name;
        EXPECT_EQ(ConvertEncoding(c.ansi, Encodings::UTF8, Encodings::WindowsANSI), c.utf8)
            << c.name;
        EXPECT_TRUE(fitsWindowsAnsi(c.utf8)) << c.name;
    }
}

TEST(Encodings, CharactersWindowsAnsiLacksBecomeQuestionMarks) {
    // Each character with no Windows ANSI byte becomes a single '?', including a four-byte
    // sequence. So does a byte that is not valid UTF-8.
    EXPECT_EQ(ConvertEncoding("a\xE6\x97\xA5z", Encodings::WindowsANSI), "a?z");
    EXPECT_EQ(ConvertEncoding("a\xF0\x9F\x93\xB7", Encodings::WindowsANSI), "a?");
    EXPECT_EQ(ConvertEncoding("a\xFFz", Encodings::WindowsANSI), "a?z");
    EXPECT_FALSE(fitsWindowsAnsi("\xE6\x97\xA5"));
    EXPECT_FALSE(fitsWindowsAnsi("\xFF"));
}

// Bytes 1 to 255, NUL left out. Each must map to valid UTF-8 and back to the same byte.
TEST(Encodings, EveryByteSurvivesARoundTripThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string utf8 = ConvertEncoding(all, Encodings::UTF8, Encodings::WindowsANSI);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(ConvertEncoding(utf8, Encodings::WindowsANSI), all);
}

TEST(Encodings, ValidUtf8) {
    const struct {
        const char* name;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"ASCII", "abc", true},
        {"two-byte", "\xC3\xA9", true},
        {"three-byte", "\xE2\x82\xAC", true},
        {"four-byte", "\xF0\x9F\x93\xB7", true},
        {"empty", "", true},
        {"lone Windows-1252 byte", "Jos\xE9", false},
        {"truncated sequence", "\xE2\x82", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"stray continuation", "\x80", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.name;
    }
}

} // namespace
