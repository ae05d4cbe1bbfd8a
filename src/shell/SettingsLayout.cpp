/*
 * Builds the Settings window's layout descriptions at compile time. kWindow holds the window's own
 * description, and each function in `writers` writes one control's description for the name it is
 * given. Every control but the tab panel sits on one of its two pages and names the panel as its
 * initial parent, so these views are needed before the panel's pages can hold them. SettingsLayout
 * exposes the stored views.
 */
#include "shell/SettingsLayout.h"

#include "common/ControlDescriptions.h"
#include "platform/core/LayoutDescription.h"

namespace {

using namespace ControlDescriptions;

// The Company line's text colour, used by no other control here.
constexpr std::uint32_t kLinkBlue = 0x0049FF;
// The page numbers follow the order of the captions in TabPanel1's tab definition: the
// destination-folder controls are on page 1 and the About lines on page 2.
constexpr std::int64_t kDestinationPage = 1;
constexpr std::int64_t kAboutPage = 2;
// Must equal the tab panel's control name, since every page control finds its parent by this text.
constexpr std::string_view kPanel = "TabPanel1";

// The minimum equals the opening size and resizing is off, so the 400 by 150 frame stays fixed.
constexpr auto kWindow = describe<[](DescriptionWriter& d) {
    window(d, {.width = 400,
               .height = 150,
               .minWidth = 400,
               .minHeight = 150,
               .frame = 8,
               .title = "Settings",
               .resizeable = false,
               .maximizeButton = false,
               .minimizeButton = false});
}>();

// The writers of the controls' descriptions, one per control of SettingsControls.h. Positions
// are window coordinates, also for the controls on the tab panel's pages.
namespace writers {

// Fills the whole window; the captions are split at the carriage return, one per page.
constexpr void TabPanel1(DescriptionWriter& d, std::string_view name) {
    tabPanel(d, {.name = name,
                 .place = {0, 0, 400, 150},
                 .tabIndex = 5,
                 .tabDefinition = "Destination Folder\rAbout ostrel for GoPro"});
}

// Cancel and Close share one place on different pages, so only the visible page's button shows
// there.
constexpr void CancelPB(DescriptionWriter& d, std::string_view name) {
    pushButton(d, {.name = name,
                   .place = {300, 117, 80, 20},
                   .tabIndex = 0,
                   .caption = "Cancel",
                   .cancel = true,
                   .initialParent = kPanel,
                   .page = kDestinationPage});
}

// A doubled ampersand shows as one.
constexpr void SaveLPB(DescriptionWriter& d, std::string_view name) {
    // Ends at 288, leaving 12 pixels before Cancel at 300.
    pushButton(d, {.name = name,
                   .place = {184, 117, 104, 20},
                   .tabIndex = 1,
                   .caption = "Save && Close",
                   .initialParent = kPanel,
                   .page = kDestinationPage});
}

// Its right edge at 380 lines up with Cancel's (300 + 80).
constexpr void BrowsePB(DescriptionWriter& d, std::string_view name) {
    pushButton(d, {.name = name,
                   .place = {276, 69, 104, 20},
                   .tabIndex = 2,
                   .caption = "Change...",
                   .initialParent = kPanel,
                   .page = kDestinationPage});
}

// Spans 20 to 264, 12 pixels short of Change at 276, and is one pixel taller above and below the
// button.
constexpr void DestLocTF(DescriptionWriter& d, std::string_view name) {
    textField(d, {.name = name,
                  .place = {20, 68, 244, 22},
                  .tabIndex = 3,
                  .page = kDestinationPage,
                  .initialParent = kPanel});
}

constexpr void Label1(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {20, 45, 170, 20},
              .tabIndex = 4,
              .text = "Your Destination Folder is:",
              .initialParent = kPanel,
              .page = kDestinationPage,
              .tabStop = true});
}

// The About page's three lines are filled when the tab panel opens.
constexpr void appnameLB(DescriptionWriter& d, std::string_view name) {
    // The three About lines stack at 45, 66 and 87, each 360 wide, ending at 380.
    label(d, {.name = name,
              .place = {20, 45, 360, 20},
              .tabIndex = 0,
              .initialParent = kPanel,
              .page = kAboutPage,
              .tabStop = true});
}

constexpr void CompanyLB(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {20, 66, 360, 20},
              .tabIndex = 1,
              .textColor = kLinkBlue,
              .initialParent = kPanel,
              .page = kAboutPage,
              .tabStop = true});
}

constexpr void CopyrightLB(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {20, 87, 360, 20},
              .tabIndex = 2,
              .initialParent = kPanel,
              .page = kAboutPage,
              .tabStop = true});
}

constexpr void closePB(DescriptionWriter& d, std::string_view name) {
    pushButton(d, {.name = name,
                   .place = {300, 117, 80, 20},
                   .tabIndex = 3,
                   .caption = "Close",
                   .initialParent = kPanel,
                   .page = kAboutPage});
}

} // namespace writers
} // namespace

namespace SettingsLayout {
// constinit makes this view ready before any dynamic initialisation, so code elsewhere can read it
// during start-up.
constinit const std::string_view Window = asView(kWindow);
// Stores one view per control of SETTINGS_CONTROLS, each written by the writer of the same name.
CONTROL_DESCRIPTIONS_STORED(SETTINGS_CONTROLS, writers)
} // namespace SettingsLayout
