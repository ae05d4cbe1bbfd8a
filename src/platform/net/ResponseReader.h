#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/InternetHeaders.h"

// How a response's body ends.
enum class BodyMode {
    Undecided,  // the header block has not ended yet
    None,       // HEAD: no body is taken; the answer ends with the close
    ByLength,   // "Content-Length" of at least 1: complete when that many bytes are counted
    UntilClose, // no usable length: everything up to the close
};

// Reads one HTTP/1.0 answer from bytes pushed in pieces of any size. It knows nothing of
// sockets or time; the socket hands it what arrives and acts on what it says.
class ResponseReader {
public:
    // A header block that has not ended after this many bytes is not an HTTP answer worth
    // waiting for: anyone can answer in the camera's place.
    static constexpr std::size_t kMaxHeaderBlock = 64 * 1024;

    // CutShort: the peer closed before the body reached its Content-Length. What came is all
    // there is; whether that is an answer is the caller's decision (a page is none, a download
    // keeps its partial file).
    enum class State { Header, Body, Complete, CutShort, Failed };

    explicit ResponseReader(bool isHead = false);

    // Takes the next piece. Returns the body bytes it holds (possibly empty): a view into the
    // piece, or into the reader's own buffer when the header block ended in this piece; valid
    // until the next call. Bytes past the expected length are dropped, never returned.
    std::string_view push(std::string_view piece);

    // The peer closed the connection. Completes the answer, cuts it short when its body had a
    // length still unreached, or fails it when its header block never ended.
    void close();

    State state() const { return m_state; }
    bool isComplete() const { return m_state == State::Complete; }
    bool hasFailed() const { return m_state == State::Failed; }
    bool isCutShort() const { return m_state == State::CutShort; }
    bool hasHeaders() const { return m_hasHeaders; }

    int status() const { return m_status; }
    const InternetHeaders& headers() const { return m_headers; }
    BodyMode bodyMode() const { return m_mode; }
    std::int64_t expectedLength() const { return m_expectedLength; }
    std::int64_t bodyCount() const { return m_bodyCount; }

    // The parts of header parsing, open for tests.
    static int statusFromFirstLine(std::string_view line);
    static std::int64_t lengthValue(std::string_view value);
    // Whether a "Content-Length" value states a size at all, "0" included: a digit first, after
    // an optional "+". lengthValue reads the size it states.
    static bool statesLength(std::string_view value);

private:
    void noteLineEnds(std::size_t from);
    bool findBlockEnd(std::size_t& blockLength, std::size_t& terminatorLength) const;
    void parseBlock(std::string_view block, std::string_view lineEnd);
    std::string_view takeBody(std::string_view bytes);

    bool m_isHead = false;
    State m_state = State::Header;
    BodyMode m_mode = BodyMode::Undecided;
    std::string m_buffer; // the header block while it grows, then the first body bytes
    // First occurrence of each line end and each doubled form, found incrementally so a piece
    // of one byte at a time costs no rescan of the whole buffer.
    bool m_seenCrLf = false;
    bool m_seenLf = false;
    bool m_seenCr = false;
    std::size_t m_firstCrLfCrLf = std::string::npos;
    std::size_t m_firstLfLf = std::string::npos;
    std::size_t m_firstCrCr = std::string::npos;
    bool m_hasHeaders = false;
    int m_status = 0;
    InternetHeaders m_headers;
    std::int64_t m_expectedLength = 0;
    std::int64_t m_bodyCount = 0;
};
