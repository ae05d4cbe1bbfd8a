#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

// The lines of a camera page, free of line-end characters whatever the camera ends its lines
// with (CR LF, LF or a lone CR): the cleanup keeps a line's last characters, so a stray CR
// would otherwise end up in a name. The lines are cut as Split cuts the page at our line end,
// but read in place from the page's own copy: a page of millions of empty lines costs no
// millions of strings.
class PageLines {
public:
    explicit PageLines(std::string_view page);

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        Iterator() = default;
        std::string_view operator*() const;
        Iterator& operator++();
        Iterator operator++(int);
        bool operator==(const Iterator& other) const { return m_start == other.m_start; }

    private:
        friend class PageLines;
        Iterator(const PageLines* lines, std::size_t start);

        const PageLines* m_lines = nullptr;
        std::size_t m_start = std::string::npos; // npos: past the last line
        std::size_t m_end = 0;
    };

    Iterator begin() const;
    Iterator end() const { return {}; }

private:
    std::string m_text;
};

PageLines pageLines(std::string_view page);
