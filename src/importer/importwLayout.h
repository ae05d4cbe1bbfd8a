#pragma once

#include "common/ControlDescriptions.h"
#include "importer/importwControls.h"

#include <string_view>

// The stored layout descriptions of the import progress window and of each of its controls,
// under the control's name.
namespace importwLayout {
extern const std::string_view Window;
CONTROL_DESCRIPTIONS_DECLARED(IMPORTW_CONTROLS)
} // namespace importwLayout
