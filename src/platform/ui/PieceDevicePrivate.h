#pragma once

// Bytes that lie in several pieces of memory, read as one file: the picture decoder is handed a
// view of the answer's bytes without the parts it has no use for, rather than a copy of the
// rest. The pieces are not owned and must outlive the device. Platform layer only.

#include <QIODevice>

#include <string_view>
#include <vector>

class PieceDevice : public QIODevice {
public:
    explicit PieceDevice(std::vector<std::string_view> pieces);

    bool open(OpenMode mode) override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::vector<std::string_view> m_pieces;
    std::vector<qint64> m_starts; // where each piece starts in the whole
    qint64 m_size = 0;
};
