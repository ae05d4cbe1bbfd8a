/*
 * Presents several pieces of memory, which it does not own, as one read-only, seekable device. The
 * constructor records where each piece starts in the whole. readData finds the piece that holds
 * the current position by binary search over those starts, then copies forward across piece
 * boundaries.
 */
#include "platform/ui/PieceDevicePrivate.h"

#include <algorithm>
#include <cstring>

PieceDevice::PieceDevice(std::vector<std::string_view> pieces)
    : m_pieces(std::move(pieces)) {
    m_starts.reserve(m_pieces.size());
    for (const std::string_view piece : m_pieces) {
        m_starts.push_back(m_size);
        m_size += static_cast<qint64>(piece.size());
    }
}

bool PieceDevice::open(OpenMode mode) {
    if (mode & WriteOnly) {
        return false;
    }
    // The bytes are in memory already: a buffer of the device's own would only copy them.
    return QIODevice::open(mode | Unbuffered);
}

qint64 PieceDevice::readData(char* data, qint64 maxSize) {
    qint64 at = pos();
    qint64 done = 0;
    // upper_bound gives the first piece that starts after the position, so the one holding it is
    // index - 1. For example, starts {0, 10, 25} and position 12 give index 2: piece 1, offset 2.
    // With no pieces the index is 0 and nothing is read.
    auto piece = std::upper_bound(m_starts.begin(), m_starts.end(), at);
    std::size_t index = static_cast<std::size_t>(piece - m_starts.begin());
    while (done < maxSize && index > 0 && index <= m_pieces.size()) {
        const std::string_view bytes = m_pieces[index - 1];
        const qint64 offset = at - m_starts[index - 1];
        const qint64 count = std::min(maxSize - done, static_cast<qint64>(bytes.size()) - offset);
        // An empty piece gives a count of 0 and is only stepped over. After a whole piece is
        // copied, at equals the next start, so the next offset is 0.
        if (count > 0) {
            std::memcpy(data + done, bytes.data() + offset, static_cast<std::size_t>(count));
            done += count;
            at += count;
        }
        ++index;
    }
    return done;
}
