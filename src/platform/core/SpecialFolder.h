#pragma once

#include "platform/core/FolderItem.h"

#include <optional>
#include <string>

namespace SpecialFolder {
// The user's application-data folder: Application Support on macOS, the XDG data folder
// (~/.local/share) on Linux. None when the platform names none.
FolderItemPtr ApplicationData();
// The user's Pictures folder; none when the platform names none.
FolderItemPtr Pictures();
} // namespace SpecialFolder

namespace testing_seam {
// Points the special folders at test folders; an empty path makes the platform give none,
// std::nullopt goes back to the user's own.
void setApplicationDataFolder(std::optional<std::string> path);
void setPicturesFolder(std::optional<std::string> path);
} // namespace testing_seam
