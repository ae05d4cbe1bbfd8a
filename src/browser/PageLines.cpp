#include "browser/PageLines.h"

PageLines::PageLines(std::string page)
    : m_page(std::move(page)) {
    if (m_page.empty()) {
        return;
    }
    const std::string_view text(m_page);
    std::size_t from = 0;
    for (std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
         at = text.find_first_of("\r\n", from)) {
        m_lines.push_back(text.substr(from, at - from));
        from = at + (text.compare(at, 2, "\r\n") == 0 ? 2 : 1);
    }
    m_lines.push_back(text.substr(from));
}
