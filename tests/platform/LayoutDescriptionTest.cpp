/*
 * Checks the layout description format: a sequence of records, each a name, one blank and a
 * fixed-width value. describe builds the bytes at compile time from a DescriptionWriter lambda,
 * decodeDescription splits bytes back into records, and SetProperties hands each record to a
 * PropertyHost. The tests cover the toolbar's exact bytes, delivery under the vocabulary's
 * spelling with names matched ignoring case, all-or-nothing failure on broken input, and
 * uniqueness of the folded vocabulary names.
 */
#include "platform/core/LayoutDescription.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The main window's toolbar description, byte for byte: one record of each width a string, an
// integer and a boolean take, with the boundary values (the lowest 32-bit integer in 8 bytes, an
// empty string) that a writer of the wrong width or sign would get wrong.
const std::string kToolbarBytes = std::string("Name \x09\0\0\0Toolbar11", 18) +
                                  std::string("Index \0\0\0\x80\xFF\xFF\xFF\xFF", 14) +
                                  std::string("Visible \x01", 9) + std::string("Enabled \x01", 9) +
                                  std::string("InitialParent \0\0\0\0", 18) +
                                  std::string("TabPanelIndex \0\0\0\0\0\0\0\0", 22);

// The writer lambda is a template argument, so the bytes are a compile-time constant; asView
// exposes them as a view.
constexpr auto kToolbar = describe<[](DescriptionWriter& d) {
    d.string("Name", "Toolbar11")
        .integer("Index", -2147483648LL)
        .boolean("Visible", true)
        .boolean("Enabled", true)
        .string("InitialParent", "")
        .integer("TabPanelIndex", 0);
}>();

// Keeps every setProperty call in order, with the name exactly as SetProperties passed it.
struct Recorder : PropertyHost {
    std::vector<std::pair<std::string, PropertyValue>> set;
    void setProperty(std::string_view name, const PropertyValue& value) override {
        set.emplace_back(std::string(name), value);
    }
};

TEST(LayoutDescription, ToolbarDescriptionEncodesAndDecodesToItsSixRecords) {
    // The six literal pieces are 18 + 14 + 9 + 9 + 18 + 22 = 90 bytes, so a miscounted piece fails
    // here before the byte comparison.
    ASSERT_EQ(kToolbarBytes.size(), 90u);
    EXPECT_EQ(std::string(asView(kToolbar)), kToolbarBytes);

    const auto records = decodeDescription(kToolbarBytes);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].name, "Name");
    EXPECT_EQ(std::get<std::string>(records[0].value), "Toolbar11");
    EXPECT_EQ(std::get<std::int64_t>(records[1].value), -2147483648LL);
    EXPECT_EQ(std::get<std::string>(records[4].value), "");
    EXPECT_EQ(std::get<std::int64_t>(records[5].value), 0);
}

TEST(LayoutDescription, NamesMatchIgnoringCaseAndReachTheDeclaredSpelling) {
    constexpr auto bytes = describe<[](DescriptionWriter& d) {
        d.boolean("Multiline", true).boolean("ScrollbarVertical", true).boolean("yield", false);
        d.string("httpProxyAddress", "").integer("httpProxyPort", 0);
        d.color("TextColor", 0x0B9AFE).real("LineSpacing", 1.0).single("TextSize", 0.0f);
        d.fontUnit("TextUnit", 0);
    }>();
    Recorder host;
    // Names are delivered in the vocabulary's spelling, so "Multiline" arrives as "MultiLine" and
    // "yield" as "Yield".
    SetProperties(host, asView(bytes));
    std::vector<std::string> names;
    for (const auto& [name, value] : host.set) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"MultiLine", "ScrollBarVertical", "Yield",
                                               "HTTPProxyAddress", "HTTPProxyPort", "TextColor",
                                               "LineSpacing", "TextSize", "TextUnit"}));
    EXPECT_EQ(std::get<Color>(host.set[5].second), Color{0x0B9AFE});
    EXPECT_EQ(std::get<double>(host.set[6].second), 1.0);
    // The colour's stored bytes are blue, green, red, 0.
    const std::string stored(asView(bytes));
    EXPECT_NE(stored.find(std::string("TextColor \xFE\x9A\x0B\0", 14)), std::string::npos);
}

TEST(LayoutDescription, BrokenDescriptionsRaiseAndSetNothing) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown name", std::string("Colour \0\0\0\0", 11)},
        {"no blank after the name", "Visible"},
        {"integer cut short", std::string("Width \x01\x02", 8)},
        {"text longer than the rest", std::string("Title \x05\0\0\0abc", 13)},
        {"good record then unknown", std::string("Visible \x01Bogus \x01", 16)},
    };
    for (const auto& c : cases) {
        Recorder host;
        // Even the last case, whose first record is valid, must leave host.set empty, so every
        // record has to be checked before any is set.
        EXPECT_THROW(SetProperties(host, c.bytes), RuntimeException) << c.what;
        EXPECT_TRUE(host.set.empty()) << c.what;
    }
}

TEST(LayoutDescription, VocabularyHoldsEveryNameOnce) {
    std::map<std::string, int> seen;
    for (const auto& info : kPropertyVocabulary) {
        std::string folded(info.name);
        for (char& c : folded) {
            c = layout_detail::foldCase(c);
        }
        EXPECT_EQ(++seen[folded], 1) << info.name;
    }
    // 111 distinct folded names, so adding a vocabulary entry means updating this count.
    EXPECT_EQ(seen.size(), 111u);
}

} // namespace
