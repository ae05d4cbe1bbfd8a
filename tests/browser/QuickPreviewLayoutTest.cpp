/*
 * Checks the stored layout descriptions of the quick preview window, its player and its close
 * button. Each is decoded with decodeDescription and compared by property names, counts and
 * values. namesOf keeps the stored order and any repeats. valuesOf keeps the last value stored for
 * a name.
 */
#include "browser/QuickPreviewLayout.h"

#include "platform/core/LayoutDescription.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> namesOf(std::string_view description) {
    std::vector<std::string_view> names;
    for (const auto& record : decodeDescription(description)) {
        names.push_back(record.name);
    }
    return names;
}

std::map<std::string_view, PropertyValue> valuesOf(std::string_view description) {
    std::map<std::string_view, PropertyValue> values;
    for (const auto& record : decodeDescription(description)) {
        values[record.name] = record.value;
    }
    return values;
}

// Builds the 64-bit integer alternative of PropertyValue, so each expected number compares against
// the decoded integer kind.
PropertyValue integer(std::int64_t value) {
    return value;
}

// The window has 22 stored properties. It is a fixed 578 by 375 frame titled "Quick Preview", with
// a close button but no minimize button and no resizing.
TEST(QuickPreviewLayout, TheWindowIsAFixedDialogOfItsLayoutSize) {
    const auto values = valuesOf(QuickPreviewLayout::Window);
    EXPECT_EQ(namesOf(QuickPreviewLayout::Window).size(), 22u);
    EXPECT_EQ(values.at("Width"), integer(578));
    EXPECT_EQ(values.at("Height"), integer(375));
    EXPECT_EQ(values.at("MinWidth"), integer(64));
    EXPECT_EQ(values.at("MaxHeight"), integer(32000));
    EXPECT_EQ(values.at("Frame"), integer(1));
    EXPECT_EQ(values.at("Placement"), integer(1));
    EXPECT_EQ(values.at("Title"), PropertyValue(std::string("Quick Preview")));
    EXPECT_EQ(values.at("CloseButton"), PropertyValue(true));
    EXPECT_EQ(values.at("Resizeable"), PropertyValue(false));
    EXPECT_EQ(values.at("MinimizeButton"), PropertyValue(false));
}

// The player's description runs from its container to its name.
TEST(QuickPreviewLayout, ThePlayerIsStoredInReverseWithItsOwnValues) {
    // The stored order runs from InitialParent to Name, the reverse of a control's usual listing,
    // and namesOf keeps that order exactly.
    const std::vector<std::string_view> expected = {
        "InitialParent", "AutoDeactivate", "HelpTag",    "Visible",   "TabStop",
        "TabIndex",      "TabPanelIndex",  "LockBottom", "LockRight", "LockTop",
        "LockLeft",      "Height",         "Width",      "Top",       "Left",
        "Speaker",       "HasStep",        "Palindrome", "Looping",   "AutoResize",
        "PlayerType",    "Controller",     "Border",     "AutoPlay",  "Index",
        "Name"};
    EXPECT_EQ(namesOf(QuickPreviewLayout::MoviePlayer1), expected);
    const auto values = valuesOf(QuickPreviewLayout::MoviePlayer1);
    struct Case {
        std::string_view name;
        PropertyValue value;
    };
    const Case cases[] = {
        {"Left", integer(34)},
        {"Top", integer(59)},
        {"Width", integer(511)},
        {"Height", integer(280)},
        {"LockLeft", true},
        {"LockTop", false},
        {"LockRight", true},
        {"LockBottom", true},
        {"AutoPlay", true},
        {"AutoResize", true},
        {"Controller", integer(2)},
        {"PlayerType", integer(1)},
        {"TabIndex", integer(0)},
        {"Index", integer(-2147483648LL)},
        {"Name", PropertyValue(std::string("MoviePlayer1"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(values.at(c.name), c.value) << c.name;
    }
}

// The button sits at top 20, above the player at 59, and it takes tab index 1 after the player's
// 0.
TEST(QuickPreviewLayout, TheCloseButtonStandsAboveThePlayer) {
    const auto values = valuesOf(QuickPreviewLayout::ClosePB);
    EXPECT_EQ(namesOf(QuickPreviewLayout::ClosePB).size(), 28u);
    EXPECT_EQ(values.at("Left"), integer(249));
    EXPECT_EQ(values.at("Top"), integer(20));
    EXPECT_EQ(values.at("Width"), integer(80));
    EXPECT_EQ(values.at("Height"), integer(20));
    EXPECT_EQ(values.at("Caption"), PropertyValue(std::string("Close")));
    EXPECT_EQ(values.at("TabIndex"), integer(1));
    EXPECT_EQ(values.at("Name"), PropertyValue(std::string("ClosePB")));
}

} // namespace
