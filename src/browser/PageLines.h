#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a camera page, free of line-end characters whatever the camera ends its lines
// with (CR LF, LF or a lone CR): the cleanup keeps a line's last characters, so a stray CR
// would otherwise end up in a name. A page without text has no lines.
//
// The lines stay inside one copy of the page: the page of a large folder has tens of thousands
// of lines, and an allocation of its own for each would leave the memory they took scattered
// between the media list's rows once the listing is over.
class PageLines {
public:
    explicit PageLines(std::string page);
    // The lines look into the page this object holds.
    PageLines(const PageLines&) = delete;
    PageLines& operator=(const PageLines&) = delete;

    std::size_t size() const { return m_lines.size(); }
    std::string_view operator[](std::size_t line) const { return m_lines[line]; }
    auto begin() const { return m_lines.begin(); }
    auto end() const { return m_lines.end(); }

private:
    std::string m_page;
    std::vector<std::string_view> m_lines;
};
