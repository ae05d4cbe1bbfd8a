// Arbitrary bytes in arbitrary piece sizes into the response reader. The first bytes of the input
// choose the method and how the rest is cut; the reader must keep its own promises whatever
// comes.
#include "platform/net/ResponseReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const bool head = data[0] & 1;
    const bool closeAtEnd = data[0] & 2;
    std::uint32_t cutter = data[1] | 1u;
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

    ResponseReader reader(head);
    std::int64_t returned = 0;
    while (!rest.empty()) {
        // A small generator walks the piece sizes: 1 byte up to a few hundred.
        cutter = cutter * 1103515245u + 12345u;
        const std::size_t piece = std::min<std::size_t>(rest.size(), 1 + (cutter >> 16) % 300);
        const auto state = reader.state();
        const std::string_view body = reader.push(rest.substr(0, piece));
        check(body.size() <= piece);
        if (state == ResponseReader::State::Complete || state == ResponseReader::State::CutShort ||
            state == ResponseReader::State::Failed) {
            check(body.empty());
            check(reader.state() == state);
        }
        returned += static_cast<std::int64_t>(body.size());
        rest.remove_prefix(piece);
    }
    if (closeAtEnd) {
        reader.close();
        check(reader.state() == ResponseReader::State::Complete ||
              reader.state() == ResponseReader::State::CutShort ||
              reader.state() == ResponseReader::State::Failed);
        // Cut short exactly when a promised length was not reached.
        check(reader.isCutShort() == (reader.bodyMode() == BodyMode::ByLength &&
                                      reader.bodyCount() < reader.expectedLength()));
    }
    check(!head || returned == 0);
    if (!head) {
        check(returned == reader.bodyCount());
    }
    check(reader.expectedLength() >= 0);
    check(reader.status() >= 0);
    if (reader.bodyMode() == BodyMode::ByLength) {
        check(reader.bodyCount() <= reader.expectedLength());
    }
    check(reader.hasHeaders() == (reader.bodyMode() != BodyMode::Undecided));
    for (const auto& [name, value] : reader.headers().pairs()) {
        check(reader.headers().contains(name));
        check(name.size() + value.size() <= ResponseReader::kMaxHeaderBlock);
    }
    return 0;
}
