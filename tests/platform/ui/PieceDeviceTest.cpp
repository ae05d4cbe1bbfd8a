// The view the picture decoder reads: bytes in several pieces read as one file, in reads of any
// size, from any position a seek or a peek leaves.
#include "platform/ui/PieceDevicePrivate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string whole(const std::vector<std::string_view>& pieces) {
    std::string bytes;
    for (const std::string_view piece : pieces) {
        bytes += piece;
    }
    return bytes;
}

struct PiecesCase {
    const char* name;
    std::vector<std::string_view> pieces;
};

const std::string kBytes = "0123456789abcdefghijklmnopqrstuvwxyz";
const std::string_view kView = kBytes;

const PiecesCase kCases[] = {
    {"one piece", {kView}},
    {"pieces of one byte", {kView.substr(0, 1), kView.substr(5, 1), kView.substr(9, 1)}},
    {"pieces of every size", {kView.substr(0, 3), kView.substr(10, 7), kView.substr(20, 16)}},
    {"an empty piece between", {kView.substr(0, 4), kView.substr(4, 0), kView.substr(30, 6)}},
    {"no pieces", {}},
};

// A decoder reads in pieces of its own choosing; the toolkit's JPEG reader 4096 bytes at a time,
// its PNG reader a chunk's length, type, data and checksum apart.
TEST(PieceDevice, ReadsInAnySizesGiveThePiecesInOrder) {
    std::mt19937 random(3);
    for (const PiecesCase& c : kCases) {
        const std::string expected = whole(c.pieces);
        for (int round = 0; round < 20; ++round) {
            PieceDevice device(c.pieces);
            ASSERT_TRUE(device.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(device.size(), static_cast<qint64>(expected.size())) << c.name;
            std::string read;
            while (!device.atEnd()) {
                char buffer[8];
                const qint64 n = device.read(buffer, 1 + static_cast<qint64>(random() % 8));
                ASSERT_GT(n, 0) << c.name;
                read.append(buffer, static_cast<std::size_t>(n));
            }
            EXPECT_EQ(read, expected) << c.name;
        }
    }
}

TEST(PieceDevice, SeeksAndPeeksLandWhereTheWholeWould) {
    const std::vector<std::string_view> pieces = {kView.substr(0, 3), kView.substr(10, 7),
                                                  kView.substr(20, 16)};
    const std::string expected = whole(pieces);
    PieceDevice device(pieces);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    for (qint64 at = 0; at <= device.size(); ++at) {
        ASSERT_TRUE(device.seek(at)) << at;
        EXPECT_EQ(device.peek(5).toStdString(), expected.substr(static_cast<std::size_t>(at), 5))
            << at;
        EXPECT_EQ(device.read(4).toStdString(), expected.substr(static_cast<std::size_t>(at), 4))
            << at;
    }
    EXPECT_FALSE(device.open(QIODevice::ReadWrite));
}

} // namespace
