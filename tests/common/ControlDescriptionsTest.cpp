/*
 * Builds a tab panel's description at compile time, decodes it again, and checks that the record
 * names come back as the full list for a tab panel, in their stored order.
 */
#include "common/ControlDescriptions.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using namespace ControlDescriptions;

// The writer lambda is a template argument, so `describe` runs at compile time. Only four fields
// are set, yet the expected list holds 27 names, among them unset ones such as Visible.
constexpr auto kTabPanel = describe<[](DescriptionWriter& d) {
    tabPanel(d, {.name = "TabPanel1",
                 .place = {0, 0, 400, 150},
                 .tabIndex = 5,
                 .tabDefinition = "First\rSecond"});
}>();

TEST(ControlDescriptions, TabPanelHoldsTheRecordsOfItsKindInStoredOrder) {
    const std::vector<std::string_view> expected = {
        "Name",      "Index",         "Left",           "Top",
        "Width",     "Height",        "LockLeft",       "LockTop",
        "LockRight", "LockBottom",    "TabPanelIndex",  "TabIndex",
        "TabStop",   "TabDefinition", "SmallTabs",      "Value",
        "Visible",   "HelpTag",       "AutoDeactivate", "Enabled",
        "TextFont",  "TextSize",      "TextUnit",       "Bold",
        "Italic",    "Underline",     "InitialParent"};
    std::vector<std::string_view> names;
    for (const auto& record : decodeDescription(asView(kTabPanel))) {
        names.push_back(record.name);
    }
    EXPECT_EQ(names, expected);
}

} // namespace
