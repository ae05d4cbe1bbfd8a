/*
 * Tests the file text streams. TextInputStream reads lines with any kind of line end.
 * TextOutputStream::Create overwrites a file at once, while CreateReplacing writes elsewhere and
 * changes the target only on Commit. Each test works inside a TempFolder, sets up file bytes with
 * writeBytes and reads results back with contentOf. Failures to open or create raise IOException,
 * and a null item raises NilObjectException.
 */
#include "platform/core/TextStreams.h"

#include "platform/core/Exceptions.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// EndOfFile turns true once the last line has been read, so no extra empty line is collected after
// a final line end, and ReadLine past the end gives "". The bytes come back as they are, even
// where they are no valid UTF-8.
TEST(TextInputStream, ReadLineAcrossLineEnds) {
    const struct {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"no line end", "/Users/me/Pictures", {"/Users/me/Pictures"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"empty line kept", "a\n\nb", {"a", "", "b"}},
        {"empty file", "", {}},
        {"bytes as they are", "Jos\xE9", {"Jos\xE9"}},
    };
    const TempFolder temp;
    for (const auto& c : cases) {
        writeBytes(temp.path("settings.txt"), c.content);
        const auto reader = TextInputStream::Open(GetFolderItem(temp.path("settings.txt")));
        std::vector<std::string> lines;
        while (!reader->EndOfFile()) {
            lines.push_back(reader->ReadLine());
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(reader->ReadLine(), "") << c.name;
    }
}

TEST(TextInputStream, CrLfSplitAcrossReadsIsOneLineEnd) {
    // The reader fills in chunks; a CR at a chunk's end must still pair with the LF after it.
    const TempFolder temp;
    // The 4095 x's make the CR byte 4096, so a chunk of that size ends on the CR and its LF comes
    // in the next. This must read as one line end, not as an empty line between the two.
    std::string content(4095, 'x');
    content += "\r\nnext";
    writeBytes(temp.path("long.txt"), content);
    const auto reader = TextInputStream::Open(GetFolderItem(temp.path("long.txt")));
    EXPECT_EQ(reader->ReadLine(), std::string(4095, 'x'));
    EXPECT_EQ(reader->ReadLine(), "next");
    EXPECT_TRUE(reader->EndOfFile());
}

TEST(TextInputStream, OpenFailuresRaiseIOExceptionWithThePath) {
    const TempFolder temp;
    std::filesystem::create_directory(temp.path("folder"));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing file", temp.path("settings.txt")},
        {"a folder", temp.path("folder")},
        {"missing folder", temp.path("nowhere") + "/settings.txt"},
    };
    for (const auto& c : cases) {
        try {
            TextInputStream::Open(GetFolderItem(c.path));
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const IOException& error) {
            // The error carries a non-zero error number, and its message names the path that
            // failed.
            EXPECT_NE(error.ErrorNumber(), 0) << c.name;
            EXPECT_NE(error.Message().find(c.path), std::string::npos) << c.name;
        }
    }
    EXPECT_THROW(TextInputStream::Open(FolderItemPtr()), NilObjectException);
}

TEST(TextOutputStream, CreateReplacesTheWholeFile) {
    const TempFolder temp;
    writeBytes(temp.path("settings.txt"), "an older and longer content");
    {
        const auto writer = TextOutputStream::Create(GetFolderItem(temp.path("settings.txt")));
        writer->Write("/home/Jos\xE9");
    }
    EXPECT_EQ(contentOf(temp.path("settings.txt")), "/home/Jos\xE9");
}

TEST(TextOutputStream, CreateFailuresRaiseIOException) {
    const TempFolder temp;
    std::filesystem::create_directory(temp.path("folder"));
    for (const std::string& path : {temp.path("folder"), temp.path("nowhere") + "/x.txt"}) {
        EXPECT_THROW(TextOutputStream::Create(GetFolderItem(path)), IOException) << path;
        EXPECT_THROW(TextOutputStream::CreateReplacing(*GetFolderItem(path)), IOException) << path;
    }
    EXPECT_THROW(TextOutputStream::Create(FolderItemPtr()), NilObjectException);
}

// The target keeps its old bytes until Commit. Releasing the stream without Commit deletes its
// unfinished file, so after either block the folder holds only settings.txt.
TEST(TextOutputStream, ReplacingStreamTakesEffectOnlyAtCommit) {
    const TempFolder temp;
    const auto item = GetFolderItem(temp.path("settings.txt"));
    writeBytes(item->NativePath(), "old");
    {
        const auto writer = TextOutputStream::CreateReplacing(*item);
        writer->Write("new");
        EXPECT_EQ(contentOf(item->NativePath()), "old");
        // Released without Commit: as if the write had failed half-way.
    }
    EXPECT_EQ(contentOf(item->NativePath()), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1)
        << "the unfinished file is removed";
    {
        const auto writer = TextOutputStream::CreateReplacing(*item);
        writer->Write("new");
        writer->Commit();
    }
    EXPECT_EQ(contentOf(item->NativePath()), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

// A folder put at the target after the stream was made makes Commit throw. The folder must survive
// and the unfinished file must be gone, leaving one entry.
TEST(TextOutputStream, CommitOverAFolderFailsAndLeavesNothingBehind) {
    const TempFolder temp;
    {
        const auto writer =
            TextOutputStream::CreateReplacing(*GetFolderItem(temp.path("settings.txt")));
        writer->Write("x");
        std::filesystem::create_directories(temp.path("settings.txt") + "/inside");
        EXPECT_THROW(writer->Commit(), IOException);
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp.path("settings.txt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

} // namespace
