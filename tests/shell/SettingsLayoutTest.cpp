/*
 * Checks the stored descriptions of the settings dialog: the window's own records, and for each
 * control its record count, first and last record names, page, focus order, parent and a few
 * flags, plus the label text colours. Each description is decoded with decodeDescription, and
 * valuesOf turns it into a map from record name to value, failing the test if a name repeats.
 * Expected values sit in tables that loops walk, and every failure message names the description
 * or control it came from.
 */
#include "shell/SettingsLayout.h"

#include "platform/core/LayoutDescription.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Builds a map from record name to value. Names are compared exactly, so two records that differ
// only in letter case both go in.
std::map<std::string, PropertyValue> valuesOf(std::string_view bytes) {
    std::map<std::string, PropertyValue> values;
    for (auto& record : decodeDescription(bytes)) {
        // emplace sets second to false when the name is already present, so a repeated record
        // fails the test with its name and only the first value is kept.
        EXPECT_TRUE(values.emplace(std::string(record.name), std::move(record.value)).second)
            << record.name << " twice";
    }
    return values;
}

// The table checks fifteen of the window's records by value. The size check pins the total at 22,
// so seven more records must exist, but their values are not checked here.
TEST(SettingsLayout, WindowIsASmallDialogThatKeepsItsSize) {
    const auto values = valuesOf(SettingsLayout::Window);
    // Counted on the decoded list rather than on the map, because the map keeps only one entry per
    // name.
    EXPECT_EQ(decodeDescription(SettingsLayout::Window).size(), 22u);
    // Width equals MinWidth and Height equals MinHeight, and Resizeable is false, so the dialog
    // opens at 400 by 150 and cannot be shrunk; every window button except close is off.
    const std::map<std::string, PropertyValue> expected = {
        {"Width", std::int64_t{400}},
        {"Height", std::int64_t{150}},
        {"MinWidth", std::int64_t{400}},
        {"MinHeight", std::int64_t{150}},
        {"MaxWidth", std::int64_t{32000}},
        {"MaxHeight", std::int64_t{32000}},
        {"Frame", std::int64_t{8}},
        {"Title", std::string("Settings")},
        {"CloseButton", true},
        {"Resizeable", false},
        {"MaximizeButton", false},
        {"MinimizeButton", false},
        {"FullScreenButton", false},
        {"Placement", std::int64_t{0}},
        {"Visible", true},
    };
    // ASSERT_TRUE returns from the test at the first missing name, so at() is only reached for
    // records that exist.
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(values.contains(name)) << name;
        EXPECT_EQ(values.at(name), value) << name;
    }
}

// Every control but the tab panel lies on one of its pages; the labels' descriptions begin with
// TabStop and the text field's ends with its parent, so each kind holds its usual records and
// these.
TEST(SettingsLayout, ControlsLieOnTheirPagesInTheirFocusOrder) {
    // records is the exact record count, first and last are the names of the first and last
    // records, page is the expected TabPanelIndex, and cancel is the expected Cancel value where
    // the description has that record.
    struct Case {
        const char* name;
        std::string_view bytes;
        std::size_t records;
        std::string_view first;
        std::string_view last;
        std::int64_t page;
        std::int64_t tabIndex;
        bool cancel;
    };
    // Tab indexes restart at 0 on each page: page 1 runs 0 to 4 from CancelPB to Label1, and page
    // 2 runs 0 to 3 from appnameLB to closePB. The counts follow the kinds: 27 for the panel, 28
    // for each push button, 32 for each label and 40 for the text field.
    const Case cases[] = {
        {"TabPanel1", SettingsLayout::TabPanel1, 27, "Name", "InitialParent", 0, 5, false},
        {"CancelPB", SettingsLayout::CancelPB, 28, "Name", "InitialParent", 1, 0, true},
        {"SaveLPB", SettingsLayout::SaveLPB, 28, "Name", "InitialParent", 1, 1, false},
        {"BrowsePB", SettingsLayout::BrowsePB, 28, "Name", "InitialParent", 1, 2, false},
        {"DestLocTF", SettingsLayout::DestLocTF, 40, "Name", "InitialParent", 1, 3, false},
        {"Label1", SettingsLayout::Label1, 32, "TabStop", "InitialParent", 1, 4, false},
        {"appnameLB", SettingsLayout::appnameLB, 32, "TabStop", "InitialParent", 2, 0, false},
        {"CompanyLB", SettingsLayout::CompanyLB, 32, "TabStop", "InitialParent", 2, 1, false},
        {"CopyrightLB", SettingsLayout::CopyrightLB, 32, "TabStop", "InitialParent", 2, 2, false},
        {"closePB", SettingsLayout::closePB, 28, "Name", "InitialParent", 2, 3, false},
    };
    for (const auto& c : cases) {
        const auto records = decodeDescription(c.bytes);
        ASSERT_EQ(records.size(), c.records) << c.name;
        EXPECT_EQ(records.front().name, c.first) << c.name;
        EXPECT_EQ(records.back().name, c.last) << c.name;
        const auto values = valuesOf(c.bytes);
        // The case label doubles as the expected Name, so a row's name must match the control's
        // name exactly.
        EXPECT_EQ(values.at("Name"), PropertyValue(std::string(c.name))) << c.name;
        EXPECT_EQ(values.at("TabPanelIndex"), PropertyValue(c.page)) << c.name;
        EXPECT_EQ(values.at("TabIndex"), PropertyValue(c.tabIndex)) << c.name;
        // The parent follows from the page: page 0 gives an empty parent and any other page gives
        // TabPanel1. For example, SaveLPB on page 1 expects TabPanel1.
        EXPECT_EQ(values.at("InitialParent"),
                  PropertyValue(std::string(c.page == 0 ? "" : "TabPanel1")))
            << c.name;
        // Checked only where the record exists; CancelPB is the only row that expects true.
        if (values.contains("Cancel")) {
            EXPECT_EQ(values.at("Cancel"), PropertyValue(c.cancel)) << c.name;
        }
        // Any TabStop record present must hold true.
        if (values.contains("TabStop")) {
            EXPECT_EQ(values.at("TabStop"), PropertyValue(true)) << c.name;
        }
    }
}

// Each colour is wrapped in Color before the comparison. The failure message reads Name with
// std::get, which throws if that record holds another type.
TEST(SettingsLayout, TheWebPageLineIsBlueAndTheOthersBlack) {
    // Only CompanyLB has a colour other than black.
    const std::pair<std::string_view, std::uint32_t> labels[] = {
        {SettingsLayout::Label1, 0x000000},
        {SettingsLayout::appnameLB, 0x000000},
        {SettingsLayout::CompanyLB, 0x0049FF},
        {SettingsLayout::CopyrightLB, 0x000000},
    };
    for (const auto& [bytes, colour] : labels) {
        const auto values = valuesOf(bytes);
        EXPECT_EQ(values.at("TextColor"), PropertyValue(Color{colour}))
            << std::get<std::string>(values.at("Name"));
    }
}

} // namespace
