#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The framework's text functions over std::string holding UTF-8 bytes.
//
// Letter case: every search and comparison here folds ASCII letters only ("a".."z" match
// "A".."Z"). The camera's names, markers and month abbreviations are ASCII; other characters
// must match exactly, so no UTF-8 sequence is ever split or altered by folding.
//
// Positions and lengths count characters (UTF-8 sequences), not bytes, and are 1-based where
// the framework's are. A byte that starts no valid sequence counts as one character.

// 1-based character position of the first occurrence of `find` in `source` at or after the
// character position `start`; 0 when absent. An empty `find` is found at `start`.
std::int64_t InStr(std::string_view source, std::string_view find);
std::int64_t InStr(std::int64_t start, std::string_view source, std::string_view find);

// `source` with the first occurrence of `find` replaced by `replacement`.
std::string Replace(std::string_view source, std::string_view find, std::string_view replacement);
// `source` with every occurrence of `find` replaced, scanning left to right without overlap.
std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement);

// The first / last `count` characters; the whole text when it is shorter, empty for count <= 0.
std::string Left(std::string_view source, std::int64_t count);
std::string Right(std::string_view source, std::int64_t count);

// Without leading white space (blank, tab, line feed, carriage return, vertical tab, form feed).
std::string LTrim(std::string_view source);

// The fields between occurrences of `delimiter` (letter case ignored). An empty text gives no
// field at all; an empty delimiter gives one field per character.
std::vector<std::string> Split(std::string_view source, std::string_view delimiter);
// The number of fields Split gives.
std::int64_t CountFields(std::string_view source, std::string_view delimiter);

// The platform's line end: "\n" on Linux and macOS.
const std::string& EndOfLine();
// Every CR LF, lone CR and lone LF in `source` turned into `lineEnding`.
std::string ReplaceLineEndings(std::string_view source, std::string_view lineEnding);

// The string comparison: <0, 0, >0 with ASCII letters folded.
int CompareText(std::string_view a, std::string_view b);
bool EqualsText(std::string_view a, std::string_view b);

// Int64.ToText: plain decimal digits with a leading "-" for negatives, no grouping.
std::string ToText(std::int64_t value);
// Any other integer (a row count, a picture's width) converts as Int64, not as a double.
template <std::integral T> std::string ToText(T value) {
    return ToText(static_cast<std::int64_t>(value));
}
// Double.ToText with no locale: point as decimal separator, no grouping, the shortest digits
// that read back to the same double (0.36 gives "0.36", 1000.26 gives "1000.26", 5 gives "5").
std::string ToText(double value);

// Number of characters in `source`.
std::int64_t Len(std::string_view source);
