#include "platform/net/InternetHeaders.h"

#include <algorithm>

namespace {
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters fold: header names are ASCII tokens, and bytes above 127 from a hostile
// answer must compare as themselves, whatever the locale.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}
} // namespace

void InternetHeaders::append(std::string name, std::string value) {
    m_pairs.emplace_back(std::move(name), std::move(value));
}

const InternetHeaders::Pair* InternetHeaders::find(std::string_view name) const {
    const auto it = std::ranges::find_if(
        m_pairs, [name](const Pair& pair) { return equalIgnoringCase(pair.first, name); });
    return it == m_pairs.end() ? nullptr : &*it;
}

std::string InternetHeaders::Value(std::string_view name) const {
    const Pair* pair = find(name);
    return pair ? pair->second : std::string();
}

bool InternetHeaders::contains(std::string_view name) const {
    return find(name) != nullptr;
}
