#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Layout descriptions: the stored form of a window's or control's initial properties.
// A description is records back to back (name, one blank, a value whose width the property's
// type fixes), with no count and no terminator. The name alone fixes the type, so the
// vocabulary below is shared by every reader and writer.

enum class PropertyType : std::uint8_t {
    Integer,
    Boolean,
    String,
    Color,
    Double,
    Single,
    FontUnit
};

// #RRGGBB; stored as the bytes BB GG RR 00.
struct Color {
    std::uint32_t rgb = 0;
    constexpr std::uint8_t red() const { return (rgb >> 16) & 0xFF; }
    constexpr std::uint8_t green() const { return (rgb >> 8) & 0xFF; }
    constexpr std::uint8_t blue() const { return rgb & 0xFF; }
    friend constexpr bool operator==(Color, Color) = default;
};

using PropertyValue =
    std::variant<std::int64_t, bool, std::string, Color, double, float, std::uint8_t>;

struct PropertyInfo {
    std::string_view name; // the spelling the classes declare
    PropertyType type;
};

inline constexpr PropertyInfo kPropertyVocabulary[] = {
    {"_ScrollOffset", PropertyType::Integer},
    {"_ScrollWidth", PropertyType::Integer},
    {"AcceptFocus", PropertyType::Boolean},
    {"AcceptTabs", PropertyType::Boolean},
    {"Address", PropertyType::String},
    {"Alignment", PropertyType::Integer},
    {"AutoComplete", PropertyType::Boolean},
    {"AutoDeactivate", PropertyType::Boolean},
    {"AutoHideScrollbars", PropertyType::Boolean},
    {"AutomaticallyCheckSpelling", PropertyType::Boolean},
    {"AutoPlay", PropertyType::Boolean},
    {"AutoResize", PropertyType::Boolean},
    {"BackColor", PropertyType::Color},
    {"Bold", PropertyType::Boolean},
    {"Border", PropertyType::Boolean},
    {"ButtonStyle", PropertyType::Integer},
    {"Cancel", PropertyType::Boolean},
    {"Caption", PropertyType::String},
    {"CloseButton", PropertyType::Boolean},
    {"ColumnCount", PropertyType::Integer},
    {"ColumnsResizable", PropertyType::Boolean},
    {"ColumnWidths", PropertyType::String},
    {"Composite", PropertyType::Boolean},
    {"Controller", PropertyType::Integer},
    {"CueText", PropertyType::String},
    {"DataField", PropertyType::String},
    {"DataSource", PropertyType::String},
    {"Default", PropertyType::Boolean},
    {"DefaultRowHeight", PropertyType::Integer},
    {"DoubleBuffer", PropertyType::Boolean},
    {"Enabled", PropertyType::Boolean},
    {"EnableDrag", PropertyType::Boolean},
    {"EnableDragReorder", PropertyType::Boolean},
    {"EraseBackground", PropertyType::Boolean},
    {"Format", PropertyType::String},
    {"Frame", PropertyType::Integer},
    {"FullScreen", PropertyType::Boolean},
    {"FullScreenButton", PropertyType::Boolean},
    {"GridLinesHorizontal", PropertyType::Integer},
    {"GridLinesVertical", PropertyType::Integer},
    {"HasBackColor", PropertyType::Boolean},
    {"HasHeading", PropertyType::Boolean},
    {"HasStep", PropertyType::Boolean},
    {"HeadingIndex", PropertyType::Integer},
    {"Height", PropertyType::Integer},
    {"HelpTag", PropertyType::String},
    {"HideSelection", PropertyType::Boolean},
    {"Hierarchical", PropertyType::Boolean},
    {"HTTPProxyAddress", PropertyType::String},
    {"HTTPProxyPort", PropertyType::Integer},
    {"Index", PropertyType::Integer},
    {"InitialParent", PropertyType::String},
    {"InitialValue", PropertyType::String},
    {"Italic", PropertyType::Boolean},
    {"Left", PropertyType::Integer},
    {"LimitText", PropertyType::Integer},
    {"LineHeight", PropertyType::Double},
    {"LineSpacing", PropertyType::Double},
    {"ListIndex", PropertyType::Integer},
    {"LiveResize", PropertyType::Boolean},
    {"LockBottom", PropertyType::Boolean},
    {"LockLeft", PropertyType::Boolean},
    {"LockRight", PropertyType::Boolean},
    {"LockTop", PropertyType::Boolean},
    {"Looping", PropertyType::Boolean},
    {"MacProcID", PropertyType::Integer},
    {"Mask", PropertyType::String},
    {"MaxHeight", PropertyType::Integer},
    {"MaximizeButton", PropertyType::Boolean},
    {"Maximum", PropertyType::Integer},
    {"MaxWidth", PropertyType::Integer},
    {"MenuBarVisible", PropertyType::Boolean},
    {"MinHeight", PropertyType::Integer},
    {"MinimizeButton", PropertyType::Boolean},
    {"MinWidth", PropertyType::Integer},
    {"MultiLine", PropertyType::Boolean},
    {"Name", PropertyType::String},
    {"Palindrome", PropertyType::Boolean},
    {"Password", PropertyType::Boolean},
    {"Placement", PropertyType::Integer},
    {"PlayerType", PropertyType::Integer},
    {"Port", PropertyType::Integer},
    {"ReadOnly", PropertyType::Boolean},
    {"RequiresSelection", PropertyType::Boolean},
    {"Resizeable", PropertyType::Boolean},
    {"ScrollBarHorizontal", PropertyType::Boolean},
    {"ScrollBarVertical", PropertyType::Boolean},
    {"Selectable", PropertyType::Boolean},
    {"SelectionType", PropertyType::Integer},
    {"SmallTabs", PropertyType::Boolean},
    {"Speaker", PropertyType::Boolean},
    {"Styled", PropertyType::Boolean},
    {"TabDefinition", PropertyType::String},
    {"TabIndex", PropertyType::Integer},
    {"TabPanelIndex", PropertyType::Integer},
    {"TabStop", PropertyType::Boolean},
    {"Text", PropertyType::String},
    {"TextAlign", PropertyType::Integer},
    {"TextColor", PropertyType::Color},
    {"TextFont", PropertyType::String},
    {"TextSize", PropertyType::Single},
    {"TextUnit", PropertyType::FontUnit},
    {"Title", PropertyType::String},
    {"Top", PropertyType::Integer},
    {"Transparent", PropertyType::Boolean},
    {"Underline", PropertyType::Boolean},
    {"UseFocusRing", PropertyType::Boolean},
    {"Value", PropertyType::Integer},
    {"Visible", PropertyType::Boolean},
    {"Width", PropertyType::Integer},
    {"Yield", PropertyType::Boolean},
};

namespace layout_detail {
constexpr char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) {
            return false;
        }
    }
    return true;
}
// Negative, 0 or positive as a sorts before, with or after b, letter case ignored.
constexpr int compareIgnoringCase(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) {
            return foldCase(a[i]) < foldCase(b[i]) ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
constexpr bool vocabularySorted() {
    for (std::size_t i = 1; i < std::size(kPropertyVocabulary); ++i) {
        if (compareIgnoringCase(kPropertyVocabulary[i - 1].name, kPropertyVocabulary[i].name) >=
            0) {
            return false;
        }
    }
    return true;
}
static_assert(vocabularySorted(), "the vocabulary stays sorted by name, letter case ignored");
} // namespace layout_detail

// The vocabulary index of a name, letter case ignored; -1 for a name nobody knows. (An index
// rather than a pointer: gcc's undefined-behaviour checks reject comparing the address of a
// constant array element in a constant expression.) Every record of every description a window
// applies as it opens is looked up here: the sorted vocabulary is searched by halves.
constexpr int propertyIndex(std::string_view name) {
    int low = 0;
    int high = int(std::size(kPropertyVocabulary));
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int order =
            layout_detail::compareIgnoringCase(kPropertyVocabulary[middle].name, name);
        if (order == 0) {
            return middle;
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return -1;
}

// The vocabulary entry for a name, letter case ignored; nullptr for a name nobody knows.
constexpr const PropertyInfo* findProperty(std::string_view name) {
    const int i = propertyIndex(name);
    return i < 0 ? nullptr : &kPropertyVocabulary[i];
}

// Anything that a description can be applied to: windows, controls, sockets.
class PropertyHost {
public:
    virtual ~PropertyHost() = default;
    // `name` is the vocabulary's spelling, whatever the description wrote. A host ignores
    // properties it has no use for (fixed values such as TextFont "System").
    virtual void setProperty(std::string_view name, const PropertyValue& value) = 0;
};

struct DescriptionRecord {
    std::string_view name; // vocabulary spelling
    PropertyValue value;
};

// Reads every record; throws RuntimeException naming the offset for an unknown name,
// a malformed name or a value that runs past the end.
std::vector<DescriptionRecord> decodeDescription(std::string_view description);

// Applies the records in stored order.
void SetProperties(PropertyHost& object, std::string_view description);

// Builds descriptions, at compile time for the stored ones (see describe()). A value of the
// wrong type for its name does not compile when built in a constant expression.
class DescriptionWriter {
public:
    static constexpr std::size_t kCapacity = 4096;

    constexpr DescriptionWriter& integer(std::string_view name, std::int64_t value) {
        header(name, PropertyType::Integer);
        return raw(static_cast<std::uint64_t>(value), 8);
    }
    constexpr DescriptionWriter& boolean(std::string_view name, bool value) {
        header(name, PropertyType::Boolean);
        return raw(value ? 1 : 0, 1);
    }
    constexpr DescriptionWriter& string(std::string_view name, std::string_view value) {
        header(name, PropertyType::String);
        raw(value.size(), 4);
        for (char c : value) {
            put(c);
        }
        return *this;
    }
    constexpr DescriptionWriter& color(std::string_view name, std::uint32_t rgb) {
        header(name, PropertyType::Color);
        return raw(rgb & 0xFFFFFF, 4);
    }
    constexpr DescriptionWriter& real(std::string_view name, double value) {
        header(name, PropertyType::Double);
        return raw(std::bit_cast<std::uint64_t>(value), 8);
    }
    constexpr DescriptionWriter& single(std::string_view name, float value) {
        header(name, PropertyType::Single);
        return raw(std::bit_cast<std::uint32_t>(value), 4);
    }
    constexpr DescriptionWriter& fontUnit(std::string_view name, std::uint8_t value) {
        header(name, PropertyType::FontUnit);
        return raw(value, 1);
    }

    constexpr std::size_t size() const { return m_size; }
    constexpr char at(std::size_t i) const { return m_bytes[i]; }
    std::string bytes() const { return std::string(m_bytes.data(), m_size); }

private:
    constexpr void header(std::string_view name, PropertyType type) {
        const int i = propertyIndex(name);
        if (i < 0 || kPropertyVocabulary[i].type != type) {
            throw "property name unknown, or written with a value of another type";
        }
        for (char c : name) {
            put(c);
        }
        put(' ');
    }
    constexpr DescriptionWriter& raw(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    constexpr void put(char c) {
        if (m_size == kCapacity) {
            throw "description too long";
        }
        m_bytes[m_size++] = c;
    }

    std::array<char, kCapacity> m_bytes{};
    std::size_t m_size = 0;
};

// A stored description: its bytes, computed while compiling.
//   inline constexpr auto kDesc = describe<[](DescriptionWriter& d) { d.integer("Width", 10); }>();
template <auto Build> consteval auto describe() {
    constexpr DescriptionWriter writer = [] {
        DescriptionWriter w;
        Build(w);
        return w;
    }();
    std::array<char, writer.size()> bytes{};
    for (std::size_t i = 0; i < writer.size(); ++i) {
        bytes[i] = writer.at(i);
    }
    return bytes;
}

template <std::size_t N> constexpr std::string_view asView(const std::array<char, N>& bytes) {
    return std::string_view(bytes.data(), N);
}
