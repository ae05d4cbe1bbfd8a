/*
 * Reads one HTTP answer from pieces as they arrive: push gathers bytes until a header block ends,
 * parses it into a status and headers, then hands back body bytes, and close settles the outcome
 * when the connection ends. noteLineEnds records across pieces which line ends have appeared and
 * where each doubled form first occurs, so findBlockEnd need not rescan the buffer. Content-Length
 * decides whether the body is counted to a length or runs to the close; a HEAD answer has none.
 */
#include "platform/net/ResponseReader.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCr = "\r";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

ResponseReader::ResponseReader(bool isHead)
    : m_isHead(isHead) {}

int ResponseReader::statusFromFirstLine(std::string_view line) {
    // The second field when the line is cut at single blanks: "HTTP/1.0  404" has an empty one.
    const auto firstBlank = line.find(' ');
    if (firstBlank == std::string_view::npos) {
        return 0;
    }
    std::string_view field = line.substr(firstBlank + 1);
    field = field.substr(0, field.find(' '));
    // Digits up to the first non-digit, capped at INT_MAX: "HTTP/1.0 404 Not Found" gives 404,
    // "HTTP/1.0 20x" gives 20, and a line with no blank gives 0.
    long long value = 0;
    for (const char c : field) {
        if (!isDigit(c)) {
            break;
        }
        value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(value);
}

std::int64_t ResponseReader::lengthValue(std::string_view value) {
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t length = 0;
    for (const char c : value) {
        if (!isDigit(c)) {
            break;
        }
        const int digit = c - '0';
        // The test keeps length * 10 + digit within the int64 range, so a huge value saturates at
        // the maximum instead of wrapping to a small or negative length.
        length = length > (kMax - digit) / 10 ? kMax : length * 10 + digit;
    }
    // A negative length promises nothing: the body then runs to the close.
    return negative ? 0 : length;
}

bool ResponseReader::statesLength(std::string_view value) {
    if (!value.empty() && value.front() == '+') {
        value.remove_prefix(1);
    }
    // "+12" and "7x" pass, "-3" and "" do not.
    return !value.empty() && isDigit(value.front());
}

void ResponseReader::noteLineEnds(std::size_t from) {
    const std::string_view bytes = m_buffer;
    auto at = [&](std::size_t i, std::string_view pattern) {
        return bytes.substr(i, pattern.size()) == pattern;
    };
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            m_seenLf = true;
            if (m_firstLfLf == std::string::npos && at(i, "\n\n")) {
                m_firstLfLf = i;
            }
        } else if (bytes[i] == '\r') {
            m_seenCr = true;
            if (at(i, kCrLf)) {
                m_seenCrLf = true;
            }
            if (m_firstCrLfCrLf == std::string::npos && at(i, "\r\n\r\n")) {
                m_firstCrLfCrLf = i;
            }
            if (m_firstCrCr == std::string::npos && at(i, "\r\r")) {
                m_firstCrCr = i;
            }
        }
    }
}

bool ResponseReader::findBlockEnd(std::size_t& blockLength, std::size_t& terminatorLength) const {
    struct Candidate {
        std::size_t position;
        std::size_t length;
    };
    const Candidate crLfCrLf{m_firstCrLfCrLf, 4};
    const Candidate lfLf{m_firstLfLf, 2};
    const Candidate crCr{m_firstCrCr, 2};
    // The line end the answer uses, doubled, is looked for first; then the other forms in a
    // fixed order. The first form found wins even if another one comes earlier in the bytes.
    const Candidate preferred = m_seenCrLf ? crLfCrLf
                                : m_seenLf ? lfLf
                                : m_seenCr ? crCr
                                           : crLfCrLf;
    // An answer that uses CRLF but holds "\n\n" before its "\r\n\r\n" ends at the "\r\n\r\n"; with
    // no doubled CRLF the search falls back to "\n\n", then "\r\r".
    for (const Candidate& candidate : {preferred, lfLf, crLfCrLf, crCr}) {
        if (candidate.position != std::string::npos) {
            blockLength = candidate.position;
            terminatorLength = candidate.length;
            return true;
        }
    }
    return false;
}

void ResponseReader::parseBlock(std::string_view block, std::string_view lineEnd) {
    // A line end followed by a blank or a tab continues the previous line.
    std::string folded;
    folded.reserve(block.size());
    // With CRLF line ends, "X: a\r\n b" becomes "X: a b": the line end and the one blank or tab
    // after it turn into a single blank.
    for (std::size_t i = 0; i < block.size();) {
        if (block.substr(i, lineEnd.size()) == lineEnd && i + lineEnd.size() < block.size() &&
            (block[i + lineEnd.size()] == ' ' || block[i + lineEnd.size()] == '\t')) {
            folded.push_back(' ');
            i += lineEnd.size() + 1;
        } else {
            folded.push_back(block[i]);
            ++i;
        }
    }

    std::string_view rest = folded;
    bool first = true;
    while (true) {
        const auto end = rest.find(lineEnd);
        const std::string_view line = rest.substr(0, end);
        if (first) {
            m_status = statusFromFirstLine(line);
            first = false;
        }
        // Lines without a colon are skipped; a value loses leading blanks and tabs but keeps
        // trailing ones, and a repeated name is appended each time.
        if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            const auto start = value.find_first_not_of(" \t");
            value = start == std::string_view::npos ? std::string_view() : value.substr(start);
            m_headers.append(std::string(line.substr(0, colon)), std::string(value));
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + lineEnd.size());
    }
    m_hasHeaders = true;
    // Only the first Content-Length counts; a missing, negative or zero length gives 0, and such a
    // body is read until the connection closes.
    m_expectedLength = lengthValue(m_headers.Value("Content-Length"));
    m_mode = m_isHead ? BodyMode::None
                      : (m_expectedLength >= 1 ? BodyMode::ByLength : BodyMode::UntilClose);
}

std::string_view ResponseReader::takeBody(std::string_view bytes) {
    switch (m_mode) {
    case BodyMode::ByLength: {
        // Example: length 10 with 8 counted, a 5-byte piece returns its first 2 bytes and
        // completes; the other 3 are dropped.
        const auto remaining = static_cast<std::uint64_t>(m_expectedLength - m_bodyCount);
        if (bytes.size() > remaining) {
            bytes = bytes.substr(0, static_cast<std::size_t>(remaining));
        }
        m_bodyCount += static_cast<std::int64_t>(bytes.size());
        if (m_bodyCount == m_expectedLength) {
            m_state = State::Complete;
        }
        return bytes;
    }
    case BodyMode::UntilClose:
        m_bodyCount += static_cast<std::int64_t>(bytes.size());
        return bytes;
    case BodyMode::None:
    case BodyMode::Undecided:
        break;
    }
    return {};
}

std::string_view ResponseReader::push(std::string_view piece) {
    switch (m_state) {
    case State::Complete:
    case State::CutShort:
    case State::Failed:
        return {};
    case State::Body:
        // The view the previous push returned may point into m_buffer, so its leftover bytes are
        // freed here, on the next piece, not before that view was handed out.
        if (!m_buffer.empty()) {
            std::string().swap(m_buffer);
        }
        return takeBody(piece);
    case State::Header:
        break;
    }

    const std::size_t from = m_buffer.size();
    m_buffer.append(piece);
    // A doubled line end is at most four bytes, so starting three bytes back finds one split
    // across pieces, such as "\r\n\r" at the old end and "\n" in the new piece; the npos checks
    // keep positions already found.
    noteLineEnds(from >= 3 ? from - 3 : 0);

    std::size_t blockLength = 0;
    std::size_t terminatorLength = 0;
    if (!findBlockEnd(blockLength, terminatorLength)) {
        // With no end found yet, the buffer may reach the block limit plus the longest terminator,
        // four bytes, before the answer is given up as failed.
        if (m_buffer.size() > kMaxHeaderBlock + 4) {
            m_state = State::Failed;
            std::string().swap(m_buffer);
        }
        return {};
    }
    if (blockLength > kMaxHeaderBlock) {
        m_state = State::Failed;
        std::string().swap(m_buffer);
        return {};
    }
    const std::string_view lineEnd = m_seenCrLf ? kCrLf : m_seenLf ? kLf : m_seenCr ? kCr : kCrLf;
    parseBlock(std::string_view(m_buffer).substr(0, blockLength), lineEnd);
    // Bytes after the terminator are the body's first ones; they stay in m_buffer and the returned
    // view points at them.
    m_buffer.erase(0, blockLength + terminatorLength);
    m_state = State::Body;
    return takeBody(m_buffer);
}

void ResponseReader::close() {
    switch (m_state) {
    case State::Header:
        // The peer went away before a whole header block: no answer, as if it never connected.
        m_state = State::Failed;
        std::string().swap(m_buffer);
        break;
    case State::Body:
        // An answer counted by length that closes early is cut short; one read until the close is
        // complete when the close comes.
        m_state = m_mode == BodyMode::ByLength && m_bodyCount < m_expectedLength ? State::CutShort
                                                                                 : State::Complete;
        break;
    case State::Complete:
    case State::CutShort:
    case State::Failed:
        break;
    }
}
