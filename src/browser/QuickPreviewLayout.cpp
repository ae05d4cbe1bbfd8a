#include "browser/QuickPreviewLayout.h"

#include "common/ControlDescriptions.h"
#include "platform/core/LayoutDescription.h"

namespace {

using namespace ControlDescriptions;

// A dialog frame centred on the main window, not resizable by the user: the Play handler fits
// it to the movie.
constexpr auto kWindow = describe<[](DescriptionWriter& d) {
    window(d, {.width = 578,
               .height = 375,
               .minWidth = 64,
               .minHeight = 64,
               .frame = 1,
               .title = "Quick Preview",
               .resizeable = false,
               .maximizeButton = false,
               .minimizeButton = false,
               .placement = 1});
}>();

namespace writers {

constexpr void MoviePlayer1(DescriptionWriter& d, std::string_view name) {
    moviePlayer(d, {.name = name,
                    .place = {34, 59, 511, 280, {.top = false, .right = true, .bottom = true}},
                    .tabIndex = 0,
                    .controller = 2,
                    .playerType = 1});
}

constexpr void ClosePB(DescriptionWriter& d, std::string_view name) {
    pushButton(d, {.name = name, .place = {249, 20, 80, 20}, .tabIndex = 1, .caption = "Close"});
}

} // namespace writers
} // namespace

namespace QuickPreviewLayout {
constinit const std::string_view Window = asView(kWindow);
CONTROL_DESCRIPTIONS_STORED(QUICKPREVIEW_CONTROLS, writers)
} // namespace QuickPreviewLayout
