/*
 * Resolves the application-data and Pictures folders: a path set through the testing seam is used
 * as given, otherwise the toolkit's writable location for that kind, and the path is handed to
 * GetFolderItem.
 */
#include "platform/core/SpecialFolder.h"

#include <QStandardPaths>

namespace {

std::optional<std::string>& applicationDataOverride() {
    static std::optional<std::string> path;
    return path;
}

std::optional<std::string>& picturesOverride() {
    static std::optional<std::string> path;
    return path;
}

FolderItemPtr special(const std::optional<std::string>& override,
                      QStandardPaths::StandardLocation location) {
    // A set but empty override is passed on as an empty path rather than replaced by the
    // platform's location.
    const std::string path =
        override ? *override : QStandardPaths::writableLocation(location).toStdString();
    return GetFolderItem(path);
}

} // namespace

FolderItemPtr SpecialFolder::ApplicationData() {
    return special(applicationDataOverride(), QStandardPaths::GenericDataLocation);
}

FolderItemPtr SpecialFolder::Pictures() {
    return special(picturesOverride(), QStandardPaths::PicturesLocation);
}

void testing_seam::setApplicationDataFolder(std::optional<std::string> path) {
    applicationDataOverride() = std::move(path);
}

void testing_seam::setPicturesFolder(std::optional<std::string> path) {
    picturesOverride() = std::move(path);
}
