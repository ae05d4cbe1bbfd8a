#pragma once

#include "common/ControlDescriptions.h"
#include "shell/ostrelControls.h"

#include <string_view>

// The stored layout descriptions of the main window and of each of its controls, under the
// control's name.
namespace ostrelLayout {
extern const std::string_view Window;
CONTROL_DESCRIPTIONS_DECLARED(OSTREL_CONTROLS)
} // namespace ostrelLayout
