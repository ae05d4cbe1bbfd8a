// The settings file reader, through a real file: the input's bytes are the settings file, the
// settings step of the main window's opening reads it, and the path it gives is saved as the
// Settings window saves and read again, which must give the same path back.
//
// Input: the bytes of "settings.txt". The files live in a folder of their own under TMPDIR
// (/dev/shm keeps a long run off the disk), removed when the run ends.
#include "FuzzChecks.h"

#include "platform/core/Encodings.h"
#include "platform/core/FolderItem.h"
#include "shell/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

struct Folders {
    std::filesystem::path root;
    FolderItemPtr applicationData;
    FolderItemPtr pictures;
    std::filesystem::path settingsFile;
};

const Folders& folders() {
    static const Folders made = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "settings-file-fuzz.XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
        Folders f;
        f.root = pattern;
        std::filesystem::create_directories(f.root / "data" / "ostrelforGoPro");
        std::filesystem::create_directories(f.root / "Pictures");
        f.applicationData = GetFolderItem((f.root / "data").string());
        f.pictures = GetFolderItem((f.root / "Pictures").string());
        f.settingsFile = f.root / "data" / "ostrelforGoPro" / "settings.txt";
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folders().root, ignored);
        });
        return f;
    }();
    return made;
}

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folders& f = folders();
    const std::string_view bytes = bytesOf(data, size);
    {
        std::ofstream out(f.settingsFile, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        check(out.good(), "the settings file can be written");
    }

    const SettingsStepResult read = runSettingsStep(f.applicationData, f.pictures);
    check(!read.message && read.destination, "a readable settings file gives a path, no message");
    const std::string& path = *read.destination;
    check(!holdsLineEnd(path), "the path is the first line, without its line end");
    check(isValidUtf8(path), "the path read is UTF-8 text, whatever the file's bytes");
    const std::string_view firstLine = bytes.substr(0, bytes.find_first_of("\r\n"));
    check(path == decodeSettingsText(firstLine), "the path is the file's first line");
    if (isValidUtf8(firstLine)) {
        check(path == firstLine, "a first line in UTF-8 is taken as it is");
    }

    // The path saved as the Settings window saves it reads back unchanged.
    check(saveSettingsFile(f.applicationData, path), "the settings file can be saved");
    const std::string saved = contentOf(f.settingsFile);
    check(!holdsLineEnd(saved), "the saved file holds no line end");
    check(saved == encodeSettingsText(path), "the saved file holds the encoded path only");
    const SettingsStepResult again = runSettingsStep(f.applicationData, f.pictures);
    check(!again.message && again.destination == path, "a saved path reads back unchanged");
    return 0;
}
