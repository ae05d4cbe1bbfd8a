/*
 * Tests FolderItem against a temporary folder. GetFolderItem makes absolute, normalized items, and
 * Child refuses names that would leave the folder. CreateAsFolder throws IOException carrying the
 * error number and path. Creation and modification dates must read back as set, including while a
 * writer registered with fileOpenedForWriting holds the file. SpecialFolder follows testing_seam
 * overrides, which the fixture clears after each test.
 */
#include "platform/core/FolderItem.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SpecialFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

TEST(FolderItem, ChildRefusesNamesThatLeaveTheFolder) {
    // A camera-supplied file name must never name a file outside the destination folder.
    const FolderItem folder("/tmp/destination");
    const struct {
        const char* name;
        std::string childName;
    } hostile[] = {
        {"empty", ""},
        {"current folder", "."},
        {"parent folder", ".."},
        {"path with slash", "../etc/passwd"},
        {"absolute path", "/etc/passwd"},
        {"trailing slash", "100GOPRO/"},
        {"backslash", "..\\GOPR0001.JPG"},
        {"NUL inside", std::string("GOPR0001.JPG\0.sh", 16)},
    };
    for (const auto& c : hostile) {
        // Child refuses by returning nullptr, not by throwing.
        EXPECT_EQ(folder.Child(c.childName), nullptr) << c.name;
    }
}

// Names that merely contain dots, blanks or non-ASCII bytes stay inside the folder and are
// accepted, and Child does not need the file to exist.
TEST(FolderItem, ChildGivesTheItemWhetherItExistsOrNot) {
    const TempFolder temp;
    const auto folder = GetFolderItem(temp.path().string());
    ASSERT_TRUE(folder);
    const struct {
        const char* name;
        std::string childName;
    } cases[] = {
        {"camera file name", "GOPR0001.JPG"},
        {"dots inside a name", "..hidden"},
        {"three dots", "..."},
        {"blank inside", "my file.txt"},
        {"non-ASCII", "Caf\xC3\xA9.txt"},
    };
    for (const auto& c : cases) {
        const auto child = folder->Child(c.childName);
        ASSERT_TRUE(child) << c.name;
        EXPECT_EQ(child->NativePath(), temp.path(c.childName)) << c.name;
        EXPECT_EQ(child->Name(), c.childName) << c.name;
        EXPECT_FALSE(child->Exists()) << c.name;
        ASSERT_TRUE(child->Parent()) << c.name;
        EXPECT_EQ(child->Parent()->NativePath(), folder->NativePath()) << c.name;
    }
}

TEST(FolderItem, GetFolderItem) {
    EXPECT_EQ(GetFolderItem(""), nullptr);
    // The length 6 keeps the NUL and the 'x', so this path could not be passed whole to the
    // system.
    EXPECT_EQ(GetFolderItem(std::string("/tmp\0x", 6)), nullptr);
    // A trailing slash is dropped, "." and ".." are resolved within the path, the root has no
    // parent, and a relative path becomes absolute.
    EXPECT_EQ(GetFolderItem("/tmp/a/")->NativePath(), "/tmp/a");
    EXPECT_EQ(GetFolderItem("/tmp/./a/../b")->NativePath(), "/tmp/b");
    EXPECT_EQ(GetFolderItem("/")->NativePath(), "/");
    EXPECT_EQ(GetFolderItem("/")->Parent(), nullptr);
    EXPECT_TRUE(GetFolderItem("relative")->NativePath().starts_with("/"));
}

TEST(FolderItem, ExistsDirectoryAndCreateAsFolder) {
    const TempFolder temp;
    const auto folder = GetFolderItem(temp.path("ostrelforGoPro"));
    EXPECT_FALSE(folder->Exists());
    EXPECT_FALSE(folder->Directory());
    folder->CreateAsFolder();
    EXPECT_TRUE(folder->Exists());
    EXPECT_TRUE(folder->Directory());
    // An existing folder is left alone.
    EXPECT_NO_THROW(folder->CreateAsFolder());

    std::ofstream(temp.path("plain.txt")) << "x";
    const auto file = GetFolderItem(temp.path("plain.txt"));
    EXPECT_TRUE(file->Exists());
    EXPECT_FALSE(file->Directory());
}

TEST(FolderItem, CreateAsFolderReportsWhyItCannot) {
    const TempFolder temp;
    std::ofstream(temp.path("file")) << "x";
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"a file is in the way", temp.path("file")},
        {"parent is a file", temp.path("file") + "/sub"},
        {"parent missing", temp.path("missing") + "/sub"},
    };
    for (const auto& c : cases) {
        try {
            GetFolderItem(c.path)->CreateAsFolder();
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const IOException& error) {
            // The error carries a nonzero error number and names the path it failed on.
            EXPECT_NE(error.ErrorNumber(), 0) << c.name;
            EXPECT_NE(error.Message().find(c.path), std::string::npos) << c.name;
        }
    }
}

TEST(FolderItem, CreationAndModificationDates) {
    const TempFolder temp;
    std::ofstream(temp.path("GOPR0001.JPG")) << "x";
    const auto file = GetFolderItem(temp.path("GOPR0001.JPG"));
    const Date stamp(2016, 1, 5, 14, 3, 7);

    ASSERT_TRUE(file->setModificationDate(stamp));
    EXPECT_EQ(file->ModificationDate(), stamp);

    const Date earlier(2015, 12, 31, 23, 59, 59);
    ASSERT_TRUE(file->setCreationDate(earlier));
    EXPECT_EQ(file->CreationDate(), earlier);
#ifdef __linux__
    // Linux keeps birth times read-only: the modification time carries the date.
    EXPECT_EQ(file->ModificationDate(), earlier);
#endif

    const auto missing = GetFolderItem(temp.path("missing.JPG"));
    // On a missing file the setter reports false, and both dates are empty optionals rather than
    // zero dates.
    EXPECT_FALSE(missing->setCreationDate(stamp));
    EXPECT_FALSE(missing->CreationDate().has_value());
    EXPECT_FALSE(missing->ModificationDate().has_value());
}

TEST(FolderItem, CreationDateSetWhileAWriterHoldsTheFileSurvivesItsWrites) {
    // The stamp is set right after the download starts, before any of the body is written;
    // where the date lives in the modification time, the writing would otherwise erase it.
    const TempFolder temp;
    const std::string path = temp.path("GOPR0042.MP4");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // The descriptor must be registered before the stamp is set and released with closeWrittenFile
    // after the last write. While it is registered, writes must not move the stamp.
    fileOpenedForWriting(fd);
    const Date stamp(2016, 1, 5, 14, 3, 7);
    ASSERT_TRUE(GetFolderItem(path)->setCreationDate(stamp));
    ASSERT_EQ(::write(fd, "body bytes", 10), 10);
    closeWrittenFile(fd);
    EXPECT_EQ(GetFolderItem(path)->CreationDate(), stamp);

#ifdef __linux__
    // Once closed, the file is no longer watched: later writes move its time as usual.
    std::ofstream(path, std::ios::app) << "more";
    // Checked only on Linux, where the creation date lives in the modification time.
    EXPECT_NE(GetFolderItem(path)->ModificationDate(), stamp);
#endif
}

class SpecialFolders : public testing::Test {
protected:
    // Passing nullopt clears each override, so later tests see the real folders. An empty string
    // instead makes the folder null, as tested below.
    void TearDown() override {
        testing_seam::setApplicationDataFolder(std::nullopt);
        testing_seam::setPicturesFolder(std::nullopt);
    }
};

TEST_F(SpecialFolders, TestSeamPointsThemAtTestFolders) {
    const TempFolder temp;
    testing_seam::setApplicationDataFolder(temp.path("data"));
    testing_seam::setPicturesFolder(temp.path("Pictures"));
    EXPECT_EQ(SpecialFolder::ApplicationData()->NativePath(), temp.path("data"));
    EXPECT_EQ(SpecialFolder::Pictures()->NativePath(), temp.path("Pictures"));

    testing_seam::setApplicationDataFolder(std::string());
    EXPECT_EQ(SpecialFolder::ApplicationData(), nullptr);
}

// With no override set, both folders must exist as absolute paths.
TEST_F(SpecialFolders, UserFoldersAreAbsolute) {
    for (const auto& folder : {SpecialFolder::ApplicationData(), SpecialFolder::Pictures()}) {
        ASSERT_TRUE(folder);
        EXPECT_TRUE(folder->NativePath().starts_with("/")) << folder->NativePath();
    }
}

} // namespace
