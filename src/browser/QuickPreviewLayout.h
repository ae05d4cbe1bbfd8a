#pragma once

#include "browser/QuickPreviewControls.h"
#include "common/ControlDescriptions.h"

#include <string_view>

// The stored layout descriptions of the preview window and of each of its controls.
namespace QuickPreviewLayout {
extern const std::string_view Window;
CONTROL_DESCRIPTIONS_DECLARED(QUICKPREVIEW_CONTROLS)
} // namespace QuickPreviewLayout
