/*
 * Converts text between UTF-8 and Windows-1252 and checks whether bytes are well-formed UTF-8. A
 * Windows-1252 byte becomes a code point through ansiToCodePoint and goes back through
 * codePointToAnsi; appendUtf8 writes a code point as UTF-8, and decodeUtf8 reads one and rejects
 * malformed input. ConvertEncoding, isValidUtf8 and fitsWindowsAnsi all walk their input through
 * decodeUtf8, which moves the index forward by at least one byte on every call, so each of their
 * loops ends.
 */
#include "platform/core/Encodings.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Windows-1252 bytes 0x80..0x9F; the others above 0x7F equal their Latin-1 code points.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only bytes 0x80..0x9F need the table; every other byte is its own code point, so 0xE9 gives
// U+00E9.
char32_t ansiToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

// Code points below 0x80 or in 0xA0..0xFF are their own byte. Any other code point is looked for
// among the 32 table entries, and its index plus 0x80 is the byte; the result is nullopt when the
// code point is not there.
std::optional<unsigned char> codePointToAnsi(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

// A code point below 0x800 takes two bytes: U+00E9 becomes 0xC0|(0xE9>>6) = 0xC3, then
// 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at `i`, advancing `i`; nullopt (and `i` one byte on)
// for a malformed one.
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 could
    // only give values past U+10FFFF. Both go to the malformed branch, along with stray
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return std::nullopt;
    }
    if (i + length > s.size()) {
        ++i;
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(s[i + k]);
        if ((byte & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    // Rejects an overlong form (E0 80 80 decodes to 0, under the minimum 0x800), a surrogate (ED
    // A0 80 gives 0xD800) and a value past the range (F4 90 80 80 gives 0x110000).
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return std::nullopt;
    }
    i += length;
    return c;
}

} // namespace

std::string DefineEncoding(std::string_view bytes, TextEncoding) {
    return std::string(bytes);
}

std::string ConvertEncoding(std::string_view text, TextEncoding to, TextEncoding from) {
    if (to == from) {
        return std::string(text);
    }
    std::string out;
    // The reserve is only a capacity hint; the string still grows when three-byte sequences make
    // the output longer.
    out.reserve(text.size() * (to == TextEncoding::UTF8 ? 2 : 1));
    if (to == TextEncoding::UTF8) {
        for (const char byte : text) {
            appendUtf8(out, ansiToCodePoint(static_cast<unsigned char>(byte)));
        }
        return out;
    }
    // The enumeration has only two values, so a differing pair reaching this loop means UTF-8 to
    // Windows-1252. A malformed byte and a character with no Windows-1252 byte each give one "?".
    for (std::size_t i = 0; i < text.size();) {
        const auto c = decodeUtf8(text, i);
        const auto byte = c ? codePointToAnsi(*c) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (!decodeUtf8(bytes, i)) {
            return false;
        }
    }
    return true;
}

bool fitsWindowsAnsi(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = decodeUtf8(text, i);
        if (!c || !codePointToAnsi(*c)) {
            return false;
        }
    }
    return true;
}
