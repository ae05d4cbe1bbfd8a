#include "importer/importwLayout.h"

#include "common/ControlDescriptions.h"
#include "platform/core/LayoutDescription.h"

namespace {

using namespace ControlDescriptions;

constexpr std::uint32_t kFileNameRed = 0xFF0015;

// The height is fixed. The stored maximum width (64) lies below the minimum; the platform takes
// such a maximum as no limit, so the window opens at 312 and may only grow.
constexpr auto kWindow = describe<[](DescriptionWriter& d) {
    window(d, {.width = 312,
               .height = 116,
               .minWidth = 312,
               .minHeight = 116,
               .maxWidth = 64,
               .maxHeight = 116,
               .frame = 8,
               .title = "Untitled"});
}>();

// The writers of the controls' descriptions, one per control of importwControls.h under its name.
// All four start hidden: the import start and the download chain show what an import needs.
namespace writers {

// The bar's stored value (50) is what a window made anew in the middle of an import shows and
// what the download chain's completion test then reads.
constexpr void ProgressBar1(DescriptionWriter& d, std::string_view name) {
    progressBar(d, {.name = name,
                    .place = {20, 37, 272, 20},
                    .tabIndex = 0,
                    .visible = false,
                    .maximum = 100,
                    .value = 50});
}

constexpr void IPlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {20, 20, 100, 20},
              .tabIndex = 1,
              .text = "Import Progress",
              .tabStop = true,
              .visible = false});
}

constexpr void CancelIPB(DescriptionWriter& d, std::string_view name) {
    pushButton(d, {.name = name,
                   .place = {101, 76, 111, 20},
                   .tabIndex = 2,
                   .caption = "Cancel Import",
                   .visible = false});
}

constexpr void DFlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {20, 52, 272, 20},
              .tabIndex = 3,
              .text = "Untitled",
              .textColor = kFileNameRed,
              .tabStop = true,
              .visible = false});
}

} // namespace writers
} // namespace

namespace importwLayout {
constinit const std::string_view Window = asView(kWindow);
CONTROL_DESCRIPTIONS_STORED(IMPORTW_CONTROLS, writers)
} // namespace importwLayout
