#include "browser/PageLines.h"

#include "platform/core/TextFunctions.h"

#include <algorithm>

PageLines::PageLines(std::string_view page)
    : m_text(ReplaceLineEndings(page, EndOfLine())) {}

PageLines::Iterator::Iterator(const PageLines* lines, std::size_t start)
    : m_lines(lines)
    , m_start(start)
    , m_end(std::min(lines->m_text.find(EndOfLine(), start), lines->m_text.size())) {}

std::string_view PageLines::Iterator::operator*() const {
    return std::string_view(m_lines->m_text).substr(m_start, m_end - m_start);
}

PageLines::Iterator& PageLines::Iterator::operator++() {
    // A line end at the very end of the page leaves one empty line after it, as Split does.
    *this = m_end >= m_lines->m_text.size() ? Iterator()
                                            : Iterator(m_lines, m_end + EndOfLine().size());
    return *this;
}

PageLines::Iterator PageLines::Iterator::operator++(int) {
    Iterator before = *this;
    ++*this;
    return before;
}

PageLines::Iterator PageLines::begin() const {
    // An empty page has no line at all.
    return m_text.empty() ? end() : Iterator(this, 0);
}

PageLines pageLines(std::string_view page) {
    return PageLines(page);
}
