/*
 * Tests the start-up settings step and its helpers. runSettingsStep takes the application-data
 * folder, the pictures folder and an optional existence probe, and returns an optional destination
 * path and an optional message. When the ostrelforGoPro folder is absent, it creates it with a
 * settings.txt holding the pictures path. When the folder is present, it reads the file's first
 * line, and failures give a message. encodeSettingsText and decodeSettingsText map between the
 * stored path and the file's bytes, and saveSettingsFile rewrites settings.txt only inside an
 * existing folder.
 */
#include "shell/SettingsFile.h"

#include "platform/core/FolderItem.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SettingsStep : public testing::Test {
protected:
    // Both folders exist before each test; tests that need a missing or blocked folder build their
    // own FolderItem.
    void SetUp() override {
        std::filesystem::create_directories(m_temp.path("data"));
        std::filesystem::create_directories(m_temp.path("Pictures"));
        m_appData = GetFolderItem(m_temp.path("data"));
        m_pictures = GetFolderItem(m_temp.path("Pictures"));
    }

    std::string settingsFolder() const { return m_temp.path("data/ostrelforGoPro"); }
    std::string settingsFile() const { return m_temp.path("data/ostrelforGoPro/settings.txt"); }
    // Creates the folder and writes raw bytes, so the next step sees a later start with exactly
    // this content.
    void makeSettingsFile(const std::string& bytes) const {
        std::filesystem::create_directories(settingsFolder());
        writeBytes(settingsFile(), bytes);
    }

    TempFolder m_temp;
    FolderItemPtr m_appData;
    FolderItemPtr m_pictures;
};

TEST_F(SettingsStep, FirstStartCreatesFolderAndFileWithThePicturesPath) {
    const SettingsStepResult result = runSettingsStep(m_appData, m_pictures);
    EXPECT_EQ(result.destination, m_pictures->NativePath());
    EXPECT_FALSE(result.message.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(settingsFolder()));
    EXPECT_EQ(contentOf(settingsFile()), m_pictures->NativePath()) << "no line end, no header";
    // Exactly one entry in the settings folder: the step leaves nothing else behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settingsFolder()), {}), 1);

    // The next start finds the folder and reads the same path back.
    const SettingsStepResult again = runSettingsStep(m_appData, m_pictures);
    EXPECT_EQ(again.destination, m_pictures->NativePath());
    EXPECT_FALSE(again.message.has_value());
}

TEST_F(SettingsStep, FirstStartMakesAMissingApplicationDataFolder) {
    // Several levels are missing; the step must create them all along with the settings folder.
    const auto appData = GetFolderItem(m_temp.path("home/.local/share"));
    const SettingsStepResult result = runSettingsStep(appData, m_pictures);
    EXPECT_EQ(result.destination, m_pictures->NativePath());
    EXPECT_FALSE(result.message.has_value());
    EXPECT_EQ(contentOf(m_temp.path("home/.local/share/ostrelforGoPro/settings.txt")),
              m_pictures->NativePath());
}

TEST_F(SettingsStep, FirstStartWritesWindowsAnsi) {
    std::filesystem::create_directories(m_temp.path("Bilder \xC3\xA9t\xC3\xA9"));
    const auto pictures = GetFolderItem(m_temp.path("Bilder \xC3\xA9t\xC3\xA9"));
    const SettingsStepResult result = runSettingsStep(m_appData, pictures);
    EXPECT_EQ(result.destination, pictures->NativePath()) << "the store holds the path itself";
    // The file holds the accented letters as single Windows-1252 bytes while the destination stays
    // UTF-8, and a second run decodes them back to the same path.
    EXPECT_EQ(contentOf(settingsFile()), m_temp.path("Bilder \xE9t\xE9"));
    EXPECT_EQ(runSettingsStep(m_appData, pictures).destination, pictures->NativePath());
}

TEST_F(SettingsStep, LaterStartReadsTheFirstLine) {
    const struct {
        const char* name;
        std::string content;
        std::string destination;
    } cases[] = {
        {"no line end", "/Volumes/Media/GoPro", "/Volumes/Media/GoPro"},
        {"ending in a line end", "/Volumes/Media/GoPro\n", "/Volumes/Media/GoPro"},
        {"ending in CR LF", "/Volumes/Media/GoPro\r\n", "/Volumes/Media/GoPro"},
        {"two lines give the first", "/first\n/second", "/first"},
        {"empty file", "", ""},
        {"Windows-1252 bytes", "/home/Jos\xE9", "/home/Jos\xC3\xA9"},
        {"hand-edited UTF-8", "/home/Jos\xC3\xA9", "/home/Jos\xC3\xA9"},
        {"not validated", "no folder at all", "no folder at all"},
    };
    for (const auto& c : cases) {
        makeSettingsFile(c.content);
        const SettingsStepResult result = runSettingsStep(m_appData, m_pictures);
        EXPECT_EQ(result.destination, c.destination) << c.name;
        EXPECT_FALSE(result.message.has_value()) << c.name;
        // A later start only reads, so the file must keep its exact bytes.
        EXPECT_EQ(contentOf(settingsFile()), c.content) << c.name << ": nothing written";
    }
}

TEST_F(SettingsStep, MissingFileGivesOneMessageAndCreatesNothing) {
    std::filesystem::create_directories(settingsFolder());
    const SettingsStepResult result = runSettingsStep(m_appData, m_pictures);
    // A present folder with no file is an error: no destination, a message naming the file with
    // the system's no-such-file text, and no file created.
    EXPECT_FALSE(result.destination.has_value());
    ASSERT_TRUE(result.message.has_value());
    EXPECT_NE(result.message->find(settingsFile()), std::string::npos) << *result.message;
    EXPECT_NE(result.message->find("No such file"), std::string::npos) << *result.message;
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(SettingsStep, UnreadableFileGivesItsMessage) {
    // A directory stands where settings.txt should be, so reading it fails.
    std::filesystem::create_directories(settingsFile());
    const SettingsStepResult result = runSettingsStep(m_appData, m_pictures);
    EXPECT_FALSE(result.destination.has_value());
    ASSERT_TRUE(result.message.has_value());
    EXPECT_NE(result.message->find(settingsFile()), std::string::npos) << *result.message;
}

TEST_F(SettingsStep, FolderAppearingBetweenTheTwoTestsIsLeftAlone) {
    int probes = 0;
    // The first probe creates the folder yet reports it missing, and the second sees it. The step
    // must then neither write nor report, and it must probe exactly twice.
    const auto probe = [&](const FolderItem& folder) {
        if (++probes == 1) {
            std::filesystem::create_directories(folder.NativePath());
            return false;
        }
        return folder.Exists();
    };
    const SettingsStepResult result = runSettingsStep(m_appData, m_pictures, probe);
    EXPECT_EQ(probes, 2);
    EXPECT_FALSE(result.destination.has_value());
    EXPECT_FALSE(result.message.has_value());
    EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "nothing written";
}

TEST_F(SettingsStep, FailuresLeftOpenEndWithAMessageNamingTheFolder) {
    // The application-data folder is a file, so the settings folder cannot be made in it.
    writeBytes(m_temp.path("blocked"), "x");
    const SettingsStepResult blocked =
        runSettingsStep(GetFolderItem(m_temp.path("blocked")), m_pictures);
    EXPECT_FALSE(blocked.destination.has_value());
    ASSERT_TRUE(blocked.message.has_value());
    EXPECT_NE(blocked.message->find(m_temp.path("blocked/ostrelforGoPro")), std::string::npos)
        << *blocked.message;

    // With no application-data folder there is no path, so the message names that folder by
    // description.
    const SettingsStepResult none = runSettingsStep(nullptr, m_pictures);
    EXPECT_FALSE(none.destination.has_value());
    ASSERT_TRUE(none.message.has_value());
    EXPECT_NE(none.message->find("application-data folder"), std::string::npos);
}

TEST_F(SettingsStep, NoPicturesFolderWritesAnEmptyPath) {
    // No pictures folder still counts as a first start: an empty file and an empty destination.
    const SettingsStepResult result = runSettingsStep(m_appData, nullptr);
    EXPECT_EQ(result.destination, "");
    EXPECT_FALSE(result.message.has_value());
    EXPECT_EQ(contentOf(settingsFile()), "");
}

TEST(SettingsText, EncodingRoundTrips) {
    const struct {
        const char* name;
        std::string path;
        std::string bytes;
    } cases[] = {
        {"ASCII", "/Users/me/Pictures", "/Users/me/Pictures"},
        {"accented letters as Windows-1252", "/Users/Jos\xC3\xA9", "/Users/Jos\xE9"},
        {"euro sign as Windows-1252", "/x/\xE2\x82\xAC", "/x/\x80"},
        // Written as Windows-1252 it would have been mangled to "?".
        {"characters Windows-1252 lacks stay UTF-8", "/Users/\xE6\x97\xA5", "/Users/\xE6\x97\xA5"},
        // "\xC3\x83\xC2\xA9" in Windows-1252 is C3 A9, which would read back as one letter.
        {"Windows-1252 bytes that look like UTF-8", "/\xC3\x83\xC2\xA9", "/\xC3\x83\xC2\xA9"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeSettingsText(c.path), c.bytes) << c.name;
        EXPECT_EQ(decodeSettingsText(c.bytes), c.path) << c.name;
    }
}

// Reuses the step fixture's folders and helpers.
class SettingsSave : public SettingsStep {};

TEST_F(SettingsSave, WritesTheFileInPlace) {
    makeSettingsFile("/old/path/that/is/longer");
    // The shorter text must fully replace the longer one, so the file is truncated, not partly
    // overwritten.
    EXPECT_TRUE(saveSettingsFile(m_appData, "/new"));
    EXPECT_EQ(contentOf(settingsFile()), "/new");
    EXPECT_TRUE(saveSettingsFile(m_appData, ""));
    EXPECT_EQ(contentOf(settingsFile()), "") << "an empty field saves an empty file";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settingsFolder()), {}), 1);
}

TEST_F(SettingsSave, FailuresAreSilentAndLeaveTheOldFile) {
    // saveSettingsFile never creates the folder; without it, the call returns false.
    EXPECT_FALSE(saveSettingsFile(m_appData, "/new")) << "no settings folder";
    EXPECT_FALSE(std::filesystem::exists(settingsFolder())) << "the folder is not created";
    EXPECT_FALSE(saveSettingsFile(nullptr, "/new"));

    // A non-empty directory occupies settings.txt, so the write must fail, and the folder must
    // still hold only that one entry.
    std::filesystem::create_directories(settingsFile() + "/in-the-way");
    EXPECT_FALSE(saveSettingsFile(m_appData, "/new"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settingsFolder()), {}), 1)
        << "no half-written file left behind";
}

} // namespace
