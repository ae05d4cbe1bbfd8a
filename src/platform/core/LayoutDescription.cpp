/*
 * Decodes layout descriptions with a cursor over the bytes. Each record's name, which runs up to
 * its blank, is looked up in the vocabulary, and the type found there fixes how many little-endian
 * bytes the value takes. Any failure throws at once, with the offset where the record began.
 * SetProperties decodes the whole description before it applies any record.
 */
#include "platform/core/LayoutDescription.h"

#include "platform/core/Exceptions.h"

namespace {

class Reader {
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes) {}

    bool atEnd() const { return m_pos == m_bytes.size(); }

    DescriptionRecord record() {
        const std::size_t start = m_pos;
        // A name cannot hold a blank; a record that starts with a blank has an empty name and is
        // reported as unknown.
        const std::size_t blank = m_bytes.find(' ', m_pos);
        if (blank == std::string_view::npos) {
            fail(start, "a record without a blank after its name");
        }
        const std::string_view name = m_bytes.substr(m_pos, blank - m_pos);
        const PropertyInfo* info = findProperty(name);
        if (!info) {
            fail(start, "the unknown property \"" + std::string(name) + "\"");
        }
        m_pos = blank + 1;
        // The name returned is the vocabulary's spelling, not the description's: "width" comes
        // back as "Width".
        return {info->name, value(info->type, start)};
    }

private:
    PropertyValue value(PropertyType type, std::size_t start) {
        switch (type) {
        case PropertyType::Integer:
            return static_cast<std::int64_t>(take(8, start));
        case PropertyType::Boolean:
            return take(1, start) != 0;
        case PropertyType::String: {
            const std::uint64_t length = take(4, start);
            // The length is compared with what remains rather than with m_pos + length, so no sum
            // can overflow.
            if (length > m_bytes.size() - m_pos) {
                fail(start, "a text that runs past the end");
            }
            std::string text(m_bytes.substr(m_pos, length));
            m_pos += length;
            return text;
        }
        case PropertyType::Color:
            // Bytes 33 22 11 00 read as 0x00112233, which gives red 0x11, green 0x22 and blue
            // 0x33; the fourth byte is dropped.
            return Color{static_cast<std::uint32_t>(take(4, start) & 0xFFFFFF)};
        case PropertyType::Double:
            return std::bit_cast<double>(take(8, start));
        case PropertyType::Single:
            return std::bit_cast<float>(static_cast<std::uint32_t>(take(4, start)));
        case PropertyType::FontUnit:
            return static_cast<std::uint8_t>(take(1, start));
        }
        fail(start, "a property of no known type");
    }

    // The least significant byte comes first: 0A 00 00 00 gives 10. m_pos never passes the size,
    // so the subtraction cannot wrap.
    std::uint64_t take(std::size_t width, std::size_t start) {
        if (width > m_bytes.size() - m_pos) {
            fail(start, "a value that runs past the end");
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= std::uint64_t(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        }
        m_pos += width;
        return value;
    }

    // Reports the offset where the record started, not the byte that failed.
    [[noreturn]] void fail(std::size_t offset, const std::string& what) const {
        throw RuntimeException("Layout description: " + what + " at byte " +
                               std::to_string(offset));
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

} // namespace

// An empty description gives no records.
std::vector<DescriptionRecord> decodeDescription(std::string_view description) {
    std::vector<DescriptionRecord> records;
    Reader reader(description);
    while (!reader.atEnd()) {
        records.push_back(reader.record());
    }
    return records;
}

void SetProperties(PropertyHost& object, std::string_view description) {
    // Decoding first means a broken description sets nothing rather than half a control.
    for (const DescriptionRecord& record : decodeDescription(description)) {
        object.setProperty(record.name, record.value);
    }
}
