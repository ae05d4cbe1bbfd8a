/*
 * Checks the twelve-item toolbar that Toolbar1 builds: each item's order, name, style, enabled
 * state, caption, help tag and icon; that a missing icon file leaves only its own button without
 * an icon; that two toolbars share cached icons but not buttons; and which clicks raise Action.
 * kItems lists the items in toolbar order and ties each one to its Toolbar1 member and, for
 * buttons with an icon, to the shipped-picture getter. Before each test the fixture writes all
 * nine picture files at width 16 into a folder whose caches start empty.
 */
#include "shell/Toolbar1.h"

#include "platform/ui/Picture.h"
#include "shell/ShellTestSupport.h"
#include "shell/ShippedPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// member is a pointer to the Toolbar1 field that holds the item, read with toolbar.*member. Rows
// with a null iconFile also have a null getter.
struct ItemCase {
    const char* name;
    std::shared_ptr<ToolButton> Toolbar1::*member;
    int style;
    bool enabled;
    const char* caption;
    const char* helpTag;
    const char* iconFile; // nullptr: a spacer, no icon
    std::shared_ptr<Picture> (*getter)();
};

// Rows must stay in the toolbar's order, because the first test indexes items by position. The
// four style 5 rows are Untitled spacers without icons, and Import is the only item that starts
// disabled.
const ItemCase kItems[] = {
    {"connect", &Toolbar1::connect, 0, true, "Refresh", "Refresh", "TB-connect.png", &TBconnect},
    {"ToolItem1", &Toolbar1::ToolItem1, 5, true, "Untitled", "", nullptr, nullptr},
    {"ToolItem4", &Toolbar1::ToolItem4, 5, true, "Untitled", "", nullptr, nullptr},
    {"SelectAll", &Toolbar1::SelectAll, 0, true, "Select All", "", "TB-all.png", &TBall},
    {"SelectNone", &Toolbar1::SelectNone, 0, true, "Select None", "", "TB-none.png", &TBnone},
    {"JPGonly", &Toolbar1::JPGonly, 0, true, "JPG Only", "", "TB-photos.png", &TBphotos},
    {"MP4only", &Toolbar1::MP4only, 0, true, "MP4 Only", "", "TB-movies.png", &TBmovies},
    {"ToolItem2", &Toolbar1::ToolItem2, 5, true, "Untitled", "", nullptr, nullptr},
    {"ToolItem3", &Toolbar1::ToolItem3, 5, true, "Untitled", "", nullptr, nullptr},
    {"Import", &Toolbar1::Import, 0, false, "Import", "", "TB-import.png", &TBimport},
    {"DestFolder", &Toolbar1::DestFolder, 0, true, "Destination Folder",
     "Click Settings to change import location", "TB-dfolder.png", &TBdfolder},
    {"Settings", &Toolbar1::Settings, 0, true, "Settings", "Settings", "TB-settings.png",
     &TBsettings},
};

class Toolbar1Test : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& file : shell_test::kShippedPictureFiles) {
            shell_test::writePicture(m_resources.path(file), 16);
        }
    }

    shell_test::ShippedPicturesFolder m_resources;
};

TEST_F(Toolbar1Test, HoldsTwelveItemsInOrderWithTheirFields) {
    Toolbar1 toolbar;
    // The count is asserted before the loop, so Item(i) for i from 0 to 11 stays in range and
    // every kItems row is visited.
    ASSERT_EQ(toolbar.Count(), 12);
    for (int i = 0; i < 12; ++i) {
        const auto& c = kItems[i];
        // dynamic_pointer_cast gives null for an item that is not a ToolButton, and the assert
        // that follows stops the test there.
        const auto item = std::dynamic_pointer_cast<ToolButton>(toolbar.Item(i));
        ASSERT_NE(item, nullptr) << c.name;
        // The item at position i must be the very object the member holds, not just an equal one.
        EXPECT_EQ(item, toolbar.*c.member) << c.name << ": the member is the appended item";
        EXPECT_EQ(item->Name(), c.name);
        EXPECT_EQ(item->Style(), c.style) << c.name;
        EXPECT_EQ(item->Enabled(), c.enabled) << c.name;
        EXPECT_EQ(item->Caption(), c.caption) << c.name;
        EXPECT_EQ(item->HelpTag(), c.helpTag) << c.name;
        if (c.getter) {
            // Comparing with the getter's own pointer shows the button holds the cached shared
            // picture rather than a second load of the file.
            EXPECT_EQ(item->Icon(), c.getter()) << c.name << ": the getter's cached picture";
            EXPECT_NE(item->Icon(), nullptr) << c.name;
        } else {
            EXPECT_EQ(item->Icon(), nullptr) << c.name;
        }
    }
}

// Each file in turn is deleted, the caches are cleared and a new toolbar is built. Exactly that
// file's button must lack an icon while all twelve items remain, and then the file is written back
// before the next round.
TEST_F(Toolbar1Test, AMissingIconGivesThatButtonNoIconAndKeepsEveryItem) {
    for (const auto& missing : kItems) {
        if (!missing.iconFile) {
            continue;
        }
        std::filesystem::remove(m_resources.path(missing.iconFile));
        // Without this, the getters would hand back pictures cached in earlier rounds and the
        // deleted file would never be read.
        testing_seam::forgetShippedPictures();

        Toolbar1 toolbar;
        ASSERT_EQ(toolbar.Count(), 12) << "without " << missing.iconFile;
        for (const auto& c : kItems) {
            const auto icon = (toolbar.*c.member)->Icon();
            // Picks out the removed row by address. For example, with TB-all.png gone, SelectAll
            // expects no icon, the other buttons that have a file expect one, and the spacers
            // expect none.
            const bool expectIcon = c.iconFile && &c != &missing;
            EXPECT_EQ(icon != nullptr, expectIcon) << c.name << " without " << missing.iconFile;
        }
        // Restored so that the next round misses only its own file.
        shell_test::writePicture(m_resources.path(missing.iconFile), 16);
    }
}

TEST_F(Toolbar1Test, TwoToolbarsShareTheLoadedIcons) {
    Toolbar1 first;
    Toolbar1 second;
    // Same icon pointer, because both toolbars draw on one cache, yet two distinct button objects.
    EXPECT_EQ(first.connect->Icon(), second.connect->Icon());
    EXPECT_NE(first.connect, second.connect);
}

TEST_F(Toolbar1Test, OnlyTheEnabledCommandButtonsRaiseAction) {
    Toolbar1 toolbar;
    std::vector<std::string> clicked;
    toolbar.Action.bind([&](Toolbar&, ToolItem& item) { clicked.push_back(item.Name()); });
    for (const auto& c : kItems) {
        clicked.clear();
        toolbar.click(toolbar.*c.member);
        // Only enabled style 0 items raise Action, and each such click must raise it exactly once;
        // for example, clicking Import, which is disabled, or any spacer must leave the list
        // empty.
        const bool raises = c.style == 0 && c.enabled;
        EXPECT_EQ(clicked, raises ? std::vector<std::string>{c.name} : std::vector<std::string>{})
            << c.name;
    }
}

} // namespace
