/*
 * Case-insensitive text functions over UTF-8 strings with 1-based character positions. Positions
 * and lengths walk the bytes with sequenceLength, so each malformed byte counts as one character.
 * Comparison and search fold only ASCII letters, byte by byte. Split, Replace and ReplaceAll all
 * search through findFolded, and CountFields is the size of Split's result.
 */
#include "platform/core/TextFunctions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// Only A to Z fold; bytes of multi-byte sequences are compared as they are, so non-ASCII letters
// keep their case.
char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Byte length of the UTF-8 sequence starting at `s[i]`; 1 for a byte that starts no valid
// sequence, so broken input still advances one byte at a time.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    // Other lead bytes, a sequence cut off by the end, or a byte that is not a continuation byte
    // all give length 1.
    if (i + length > s.size()) {
        return 1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// Byte offset of the character at 0-based character index `index` (s.size() when beyond).
std::size_t byteOffset(std::string_view s, std::int64_t index) {
    std::size_t i = 0;
    // Each step skips a whole character, so for "éa" index 1 gives byte 2.
    for (std::int64_t n = 0; n < index && i < s.size(); ++n) {
        i += sequenceLength(s, i);
    }
    return i;
}

std::int64_t characterCount(std::string_view s, std::size_t bytes) {
    std::int64_t n = 0;
    // A character that starts before `bytes` counts even if it runs past it.
    for (std::size_t i = 0; i < bytes && i < s.size(); i += sequenceLength(s, i)) {
        ++n;
    }
    return n;
}

// Byte offset of the first case-folded match of `find` at or after byte `from`, or npos.
// Matches start only on character boundaries, so a find never begins inside a sequence.
std::size_t findFolded(std::string_view s, std::string_view find, std::size_t from) {
    if (find.empty()) {
        // An empty find matches at `from` itself, so InStr with an empty find returns the start
        // position.
        return from <= s.size() ? from : std::string_view::npos;
    }
    // The loop needs room for all of find's bytes, so a find longer than the rest of the text
    // never matches.
    for (std::size_t i = from; i + find.size() <= s.size(); i += sequenceLength(s, i)) {
        bool match = true;
        for (std::size_t k = 0; k < find.size(); ++k) {
            if (foldAscii(s[i + k]) != foldAscii(find[k])) {
                match = false;
                break;
            }
        }
        if (match) {
            return i;
        }
    }
    return std::string_view::npos;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::int64_t InStr(std::string_view source, std::string_view find) {
    return InStr(1, source, find);
}

std::int64_t InStr(std::int64_t start, std::string_view source, std::string_view find) {
    // A start below 1 counts as 1. For example, InStr(3, "abcabc", "A") gives 0-based index 2 and
    // byte 2, and the match at byte 3 returns characterCount 3 plus 1, which is 4.
    const std::int64_t first = std::max<std::int64_t>(start, 1) - 1;
    const std::size_t from = byteOffset(source, first);
    // A start past the end gives 0, except an empty find starting exactly at the end, which
    // returns Len plus 1.
    if (from >= source.size() && !(find.empty() && from == source.size())) {
        return 0;
    }
    const std::size_t at = findFolded(source, find, from);
    if (at == std::string_view::npos) {
        return 0;
    }
    return characterCount(source, at) + 1;
}

std::string Replace(std::string_view source, std::string_view find, std::string_view replacement) {
    if (find.empty()) {
        return std::string(source);
    }
    // Only the first folded match is replaced; the text around it keeps its own case.
    const std::size_t at = findFolded(source, find, 0);
    if (at == std::string_view::npos) {
        return std::string(source);
    }
    std::string result;
    result.reserve(source.size() - find.size() + replacement.size());
    result.append(source.substr(0, at)).append(replacement).append(source.substr(at + find.size()));
    return result;
}

std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement) {
    if (find.empty()) {
        return std::string(source);
    }
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = findFolded(source, find, 0); at != std::string_view::npos;
         at = findFolded(source, find, from)) {
        result.append(source.substr(from, at - from)).append(replacement);
        // Searching resumes after the match, so matches never overlap and replacement text is
        // never searched: "aaa" with "aa" replaced by "b" gives "ba".
        from = at + find.size();
    }
    result.append(source.substr(from));
    return result;
}

std::string Left(std::string_view source, std::int64_t count) {
    if (count <= 0) {
        return {};
    }
    // byteOffset stops at the end, so a count beyond the length returns the whole string.
    return std::string(source.substr(0, byteOffset(source, count)));
}

std::string Right(std::string_view source, std::int64_t count) {
    if (count <= 0) {
        return {};
    }
    const std::int64_t total = Len(source);
    if (count >= total) {
        return std::string(source);
    }
    // Skips total minus count characters: Right("héllo", 2) skips 3 characters, which is 4 bytes,
    // and returns "lo".
    return std::string(source.substr(byteOffset(source, total - count)));
}

std::string LTrim(std::string_view source) {
    std::size_t i = 0;
    // Only the start is trimmed, using the same six blanks that Val skips.
    while (i < source.size() && isBlank(source[i])) {
        ++i;
    }
    return std::string(source.substr(i));
}

std::vector<std::string> Split(std::string_view source, std::string_view delimiter) {
    std::vector<std::string> fields;
    // An empty source gives no fields rather than one empty field, so CountFields of "" is 0.
    if (source.empty()) {
        return fields;
    }
    // An empty delimiter splits into single characters, one UTF-8 sequence each.
    if (delimiter.empty()) {
        for (std::size_t i = 0; i < source.size();) {
            const std::size_t length = sequenceLength(source, i);
            fields.emplace_back(source.substr(i, length));
            i += length;
        }
        return fields;
    }
    std::size_t from = 0;
    for (std::size_t at = findFolded(source, delimiter, 0); at != std::string_view::npos;
         at = findFolded(source, delimiter, from)) {
        fields.emplace_back(source.substr(from, at - from));
        from = at + delimiter.size();
    }
    // The text after the last delimiter is always added, so "a,b," gives three fields, the last
    // one empty.
    fields.emplace_back(source.substr(from));
    return fields;
}

std::int64_t CountFields(std::string_view source, std::string_view delimiter) {
    return static_cast<std::int64_t>(Split(source, delimiter).size());
}

const std::string& EndOfLine() {
    static const std::string lineEnd = "\n";
    return lineEnd;
}

std::string ReplaceLineEndings(std::string_view source, std::string_view lineEnding) {
    std::string result;
    result.reserve(source.size());
    // Each CR LF pair, lone CR and lone LF becomes one lineEnding: "a\r\nb\rc" with "\n" gives
    // "a\nb\nc".
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\r') {
            if (i + 1 < source.size() && source[i + 1] == '\n') {
                ++i;
            }
            result.append(lineEnding);
        } else if (source[i] == '\n') {
            result.append(lineEnding);
        } else {
            result.push_back(source[i]);
        }
    }
    return result;
}

int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Folded bytes compare as unsigned, so UTF-8 bytes sort after ASCII; a proper prefix sorts
        // first.
        const auto x = static_cast<unsigned char>(foldAscii(a[i]));
        const auto y = static_cast<unsigned char>(foldAscii(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsText(std::string_view a, std::string_view b) {
    return CompareText(a, b) == 0;
}

std::string ToText(std::int64_t value) {
    return std::to_string(value);
}

std::string ToText(double value) {
    std::array<char, 400> buffer{};
    const double magnitude = std::fabs(value);
    // Fixed notation for every size a user can meet; exponents only at the extremes, where the
    // fixed form would run to hundreds of digits.
    const bool fixed = value == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    const auto result = fixed ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::fixed)
                              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // Negative zero writes as "-0" in fixed form and is shown as "0".
    if (text == "-0") {
        text = "0";
    }
    return text;
}

std::int64_t Len(std::string_view source) {
    return characterCount(source, source.size());
}
