#pragma once

#include "common/ControlDescriptions.h"
#include "shell/SettingsControls.h"

#include <string_view>

// The stored layout descriptions of the Settings window and of each of its controls, under the
// control's name.
namespace SettingsLayout {
extern const std::string_view Window;
CONTROL_DESCRIPTIONS_DECLARED(SETTINGS_CONTROLS)
} // namespace SettingsLayout
