#pragma once

#include "platform/core/FolderItem.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The settings folder "ostrelforGoPro" in the user's application-data folder holds the one
// setting, the destination folder, as the whole content of "settings.txt": the native path in
// Windows-1252, no line end, nothing else.

inline constexpr std::string_view kSettingsFolderName = "ostrelforGoPro";
inline constexpr std::string_view kSettingsFileName = "settings.txt";

// What the settings step of the main window's opening leaves for the window to do.
struct SettingsStepResult {
    // The destination store's new text; none leaves it as it is (empty at opening).
    std::optional<std::string> destination;
    // A message to show in a message box before the chooser's text is set; at most one.
    std::optional<std::string> message;
};

// Tells whether a folder exists; the step asks twice at a first start.
using ExistenceProbe = std::function<bool(const FolderItem&)>;

// Reads the destination folder from the settings file, or at a first start (no settings
// folder) creates the folder (and a missing application-data folder with it) and the file
// holding the Pictures folder's path. A folder that
// appears between the two existence tests ends the step with nothing read or written. An
// input/output failure gives its message and no destination; so does a missing
// application-data folder or a settings folder that cannot be created. A missing Pictures
// folder is written as an empty path.
SettingsStepResult runSettingsStep(const FolderItemPtr& applicationData,
                                   const FolderItemPtr& pictures,
                                   const ExistenceProbe& exists = {});

// The file's bytes for a path: Windows-1252 when every character has a byte there, else the
// UTF-8 text itself, so no character is ever replaced by another. Also UTF-8 in the rare case
// that the Windows-1252 bytes would themselves form valid UTF-8, so every path written reads
// back unchanged.
std::string encodeSettingsText(std::string_view path);
// The path from the file's bytes: taken as UTF-8 when they are valid UTF-8, else as
// Windows-1252, so both what this system writes and a hand-edited file read back right.
std::string decodeSettingsText(std::string_view bytes);

// Replaces `settingsFile` with `path` (encoded as above) in one step: the old content stays
// until the new one is whole on disk. Raises IOException when it cannot.
void writeSettingsFile(const FolderItem& settingsFile, std::string_view path);

// The Save of the Settings window: writes `path` into the settings file of `applicationData`'s
// settings folder, which is neither tested nor created. True when the file was written, the
// sign for the caller to set the destination store; input/output failures are swallowed, as
// Save shows no message.
bool saveSettingsFile(const FolderItemPtr& applicationData, std::string_view path);
