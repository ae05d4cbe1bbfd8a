#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The header lines of one response, in the order they came. A name may come more than once;
// every occurrence is kept.
class InternetHeaders {
public:
    using Pair = std::pair<std::string, std::string>;

    void append(std::string name, std::string value);

    // The value of the name's first occurrence, names compared ignoring ASCII letter case as
    // HTTP requires; "" when the name is absent.
    std::string Value(std::string_view name) const;
    bool contains(std::string_view name) const;

    const std::vector<Pair>& pairs() const { return m_pairs; }
    std::size_t size() const { return m_pairs.size(); }
    bool isEmpty() const { return m_pairs.empty(); }

    friend bool operator==(const InternetHeaders&, const InternetHeaders&) = default;

private:
    const Pair* find(std::string_view name) const;

    std::vector<Pair> m_pairs;
};
