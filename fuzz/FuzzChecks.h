#pragma once

// What the fuzz targets state their invariants with. A broken invariant aborts with its wording,
// so libFuzzer keeps the input and the report says what broke. The reference searches here are
// written apart from the text functions under test, byte by byte: they fold ASCII letters only,
// and every marker they look for is ASCII, so a match can never start inside a multi-byte
// character and they agree with the text functions wherever those are right.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

inline void check(bool condition, const char* invariant) {
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline char foldedAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Byte offset of the first match of `what` with ASCII letters folded, or npos.
inline std::size_t findFolded(std::string_view text, std::string_view what) {
    if (what.size() > text.size()) {
        return std::string_view::npos;
    }
    for (std::size_t at = 0; at + what.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < what.size() && foldedAscii(text[at + k]) == foldedAscii(what[k])) {
            ++k;
        }
        if (k == what.size()) {
            return at;
        }
    }
    return std::string_view::npos;
}

inline bool containsFolded(std::string_view text, std::string_view what) {
    return findFolded(text, what) != std::string_view::npos;
}

// `text` with the first folded match of `what` taken out.
inline std::string withoutFirst(std::string_view text, std::string_view what) {
    const std::size_t at = findFolded(text, what);
    if (what.empty() || at == std::string_view::npos) {
        return std::string(text);
    }
    return std::string(text.substr(0, at)).append(text.substr(at + what.size()));
}

// The lines of a text cut at CR LF, a lone CR or a lone LF; none for an empty text, and an
// empty last line after a line end at the very end.
inline std::vector<std::string_view> referenceLines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

inline bool holdsLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The first line of `input` and the rest after its line end (LF only, so a seed stays readable).
inline std::string_view takeLine(std::string_view& input) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}
