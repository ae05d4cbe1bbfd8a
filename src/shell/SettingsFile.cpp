/*
 * Reads, creates and writes the one-line settings file that holds the destination path.
 * runSettingsStep either reads an existing settings folder or creates one with a file holding the
 * pictures folder's path. In both cases it turns IOException into a message in the result instead
 * of throwing. saveSettingsFile overwrites the file and reports only success or failure. Paths are
 * written in Windows ANSI when that reads back unchanged and in UTF-8 otherwise; reading tries
 * UTF-8 first.
 */
#include "shell/SettingsFile.h"

#include "platform/core/Encodings.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextStreams.h"

namespace {

// Gives a default result when the file cannot be named, and otherwise only the decoded first line.
SettingsStepResult readSettings(const FolderItem& settingsFolder) {
    const FolderItemPtr file = settingsFolder.Child(kSettingsFileName);
    if (!file) {
        return {};
    }
    try {
        const TextInputStreamPtr reader = TextInputStream::Open(*file);
        return {decodeSettingsText(reader->ReadLine()), std::nullopt};
    } catch (const IOException& error) {
        return {std::nullopt, error.Message()};
    }
}

// A fresh Linux account may have no data folder yet (~/.local/share); it is made with its
// parents, as the settings folder cannot be made without it.
void createWithParents(const FolderItem& folder) {
    // The recursion stops at the first ancestor that exists, or at an item with no parent. The
    // missing folders are then made from the top down as the calls return.
    if (folder.Exists()) {
        return;
    }
    if (const FolderItemPtr parent = folder.Parent()) {
        createWithParents(*parent);
    }
    folder.CreateAsFolder();
}

SettingsStepResult createSettings(const FolderItem& settingsFolder, const FolderItemPtr& pictures) {
    try {
        createWithParents(settingsFolder);
        const FolderItemPtr file = settingsFolder.Child(kSettingsFileName);
        if (!file) {
            return {};
        }
        // Without a pictures folder the path is empty. It is still written, so the file exists
        // after this step.
        const std::string path = pictures ? pictures->NativePath() : std::string();
        writeSettingsFile(*file, path);
        return {path, std::nullopt};
    } catch (const IOException& error) {
        return {std::nullopt, error.Message()};
    }
}

} // namespace

SettingsStepResult runSettingsStep(const FolderItemPtr& applicationData,
                                   const FolderItemPtr& pictures, const ExistenceProbe& exists) {
    if (!applicationData) {
        return {std::nullopt, "The application-data folder could not be found, so the "
                              "destination folder cannot be read from the settings."};
    }
    const FolderItemPtr settingsFolder = applicationData->Child(kSettingsFolderName);
    if (!settingsFolder) {
        return {};
    }
    // A supplied probe is asked instead of Exists(), and both checks below go through it.
    const auto folderExists = [&] {
        return exists ? exists(*settingsFolder) : settingsFolder->Exists();
    };
    if (folderExists()) {
        return readSettings(*settingsFolder);
    }
    // Another start may have made the folder meanwhile; it then owns the first-start writing.
    if (folderExists()) {
        return {};
    }
    return createSettings(*settingsFolder, pictures);
}

std::string encodeSettingsText(std::string_view path) {
    // A path with characters outside Windows ANSI stays UTF-8. A pure ASCII path such as C:\Photos
    // converts to equal bytes, so the ANSI copy returned is byte-for-byte the same.
    if (!fitsWindowsAnsi(path)) {
        return std::string(path);
    }
    std::string ansi = ConvertEncoding(path, Encodings::WindowsANSI);
    // Windows-1252 bytes that happen to form valid UTF-8 ("Ã©") would read back as other
    // characters; the path's own UTF-8 reads back right.
    if (ansi != path && isValidUtf8(ansi)) {
        return std::string(path);
    }
    return ansi;
}

std::string decodeSettingsText(std::string_view bytes) {
    // Reading tries UTF-8 first. For this reason encodeSettingsText keeps UTF-8 whenever a changed
    // ANSI form would also be valid UTF-8.
    if (isValidUtf8(bytes)) {
        return DefineEncoding(bytes, Encodings::UTF8);
    }
    return ConvertEncoding(bytes, Encodings::UTF8, Encodings::WindowsANSI);
}

void writeSettingsFile(const FolderItem& settingsFile, std::string_view path) {
    const TextOutputStreamPtr writer = TextOutputStream::CreateReplacing(settingsFile);
    writer->Write(encodeSettingsText(path));
    writer->Commit();
}

bool saveSettingsFile(const FolderItemPtr& applicationData, std::string_view path) {
    if (!applicationData) {
        return false;
    }
    const FolderItemPtr settingsFolder = applicationData->Child(kSettingsFolderName);
    // Saving makes no folder. A missing child gives false, and an IOException during the write
    // gives false as well.
    const FolderItemPtr file = settingsFolder ? settingsFolder->Child(kSettingsFileName) : nullptr;
    if (!file) {
        return false;
    }
    try {
        writeSettingsFile(*file, path);
        return true;
    } catch (const IOException&) {
        return false;
    }
}
