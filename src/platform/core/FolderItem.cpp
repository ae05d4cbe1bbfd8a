/*
 * Wraps a native path in queries and changes made through POSIX calls and Qt's file information;
 * each call reads the disk anew. Child and GetFolderItem build the paths: Child checks the name
 * first, and GetFolderItem makes the path absolute and cleans it. On Linux, creation dates live in
 * modification times. A process-wide map keyed by device and inode therefore remembers a creation
 * date set on a file that a download writer holds open. For that date to be written back after the
 * last write, the writer calls fileOpenedForWriting after opening the file and closeWrittenFile in
 * place of close.
 */
#include "platform/core/FolderItem.h"

#include "platform/core/Exceptions.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __APPLE__
#include <sys/attr.h>
#endif

namespace {

QString qPath(const std::string& path) {
    return QString::fromStdString(path);
}

Date dateOf(const QDateTime& moment) {
    return Date::fromSecondsSinceEpoch(moment.toSecsSinceEpoch());
}

// The access time is left alone (UTIME_OMIT), and the modification time is set to whole seconds;
// symbolic links are followed.
bool setModificationSeconds(const std::string& path, std::int64_t seconds) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// Files a download writer holds open, by their identity on disk (the path may name them in
// more than one way), with the creation date set on them meanwhile.
struct OpenFile {
    // The number of open descriptors for this file; the entry is erased when it reaches 0.
    int writers = 0;
    std::optional<std::int64_t> creationDate;
};
using FileIdentity = std::pair<dev_t, ino_t>;

std::map<FileIdentity, OpenFile>& filesOpenForWriting() {
    static std::map<FileIdentity, OpenFile> files;
    return files;
}

// Device and inode name a file whatever path reaches it, so a descriptor and a path through a
// symbolic link find the same map entry.
std::optional<FileIdentity> identityOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

} // namespace

FolderItem::FolderItem(std::string nativePath)
    : m_path(std::move(nativePath)) {}

bool isSafeChildName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

FolderItemPtr FolderItem::Child(std::string_view name) const {
    if (!isSafeChildName(name)) {
        return nullptr;
    }
    std::string path = m_path;
    // Root "/" plus "a" gives "/a"; "/photos" plus "a" gives "/photos/a".
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path.append(name);
    return std::make_shared<FolderItem>(std::move(path));
}

FolderItemPtr FolderItem::Parent() const {
    const std::filesystem::path path(m_path);
    // Only the root has no relative part; "/a" gives "/".
    if (!path.has_relative_path()) {
        return nullptr;
    }
    return std::make_shared<FolderItem>(path.parent_path().string());
}

bool FolderItem::Exists() const {
    struct stat info {};
    return ::stat(m_path.c_str(), &info) == 0;
}

std::int64_t FolderItem::Length() const {
    struct stat info {};
    return ::stat(m_path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

bool FolderItem::Directory() const {
    struct stat info {};
    return ::stat(m_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FolderItem::Delete() const {
    return ::remove(m_path.c_str()) == 0;
}

void FolderItem::CreateAsFolder() const {
    // An existing entry of that name counts only when it is a folder; a file of that name raises.
    // errno is saved before the message is built, because the string work may change it.
    if (::mkdir(m_path.c_str(), 0777) == 0 || (errno == EEXIST && Directory())) {
        return;
    }
    const int error = errno;
    throw IOException("Could not create the folder \"" + m_path + "\": " + std::strerror(error),
                      error);
}

std::optional<Date> FolderItem::CreationDate() const {
    const QFileInfo info(qPath(m_path));
    if (!info.exists()) {
        return std::nullopt;
    }
#ifdef __APPLE__
    // Falls back to the modification time where the file system keeps no valid birth time.
    const QDateTime birth = info.birthTime();
    return dateOf(birth.isValid() ? birth : info.lastModified());
#else
    return dateOf(info.lastModified());
#endif
}

bool FolderItem::setCreationDate(const Date& date) const {
    if (!Exists()) {
        return false;
    }
#ifdef __APPLE__
    struct attrlist attributes {};
    attributes.bitmapcount = ATTR_BIT_MAP_COUNT;
    attributes.commonattr = ATTR_CMN_CRTIME;
    struct timespec birth {};
    birth.tv_sec = static_cast<time_t>(date.secondsSinceEpoch());
    return ::setattrlist(m_path.c_str(), &attributes, &birth, sizeof birth, 0) == 0;
#else
    const std::int64_t seconds = date.secondsSinceEpoch();
    if (!setModificationSeconds(m_path, seconds)) {
        return false;
    }
    // The date is recorded only for a file that fileOpenedForWriting has registered; for any other
    // file only the modification time changes.
    if (const auto identity = identityOf(m_path)) {
        if (auto open = filesOpenForWriting().find(*identity);
            open != filesOpenForWriting().end()) {
            open->second.creationDate = seconds;
        }
    }
    return true;
#endif
}

std::optional<Date> FolderItem::ModificationDate() const {
    const QFileInfo info(qPath(m_path));
    if (!info.exists()) {
        return std::nullopt;
    }
    return dateOf(info.lastModified());
}

bool FolderItem::setModificationDate(const Date& date) const {
    return Exists() && setModificationSeconds(m_path, date.secondsSinceEpoch());
}

void fileOpenedForWriting(int fd) {
    if (const auto identity = identityOf(fd)) {
        // operator[] creates an entry with no writers, so a file opened twice counts 2.
        ++filesOpenForWriting()[*identity].writers;
    }
}

// The descriptor is closed in every case, also when its identity cannot be read.
void closeWrittenFile(int fd) {
    if (const auto identity = identityOf(fd)) {
        auto& files = filesOpenForWriting();
        if (auto open = files.find(*identity); open != files.end()) {
            if (open->second.creationDate) {
                // After the last write and before the close: the time then stays as set.
                struct timespec times[2];
                times[0].tv_sec = 0;
                times[0].tv_nsec = UTIME_OMIT;
                times[1].tv_sec = static_cast<time_t>(*open->second.creationDate);
                times[1].tv_nsec = 0;
                ::futimens(fd, times);
            }
            // The date stays recorded while other writers remain, so each of their closes sets it
            // again.
            if (--open->second.writers <= 0) {
                files.erase(open);
            }
        }
    }
    ::close(fd);
}

std::string FolderItem::Name() const {
    return std::filesystem::path(m_path).filename().string();
}

// The path type is not read. From the working folder /home/u, "a/../b/" becomes "/home/u/a/../b/".
// Lexical cleaning, which does not resolve symbolic links, turns that into "/home/u/b/", and the
// loop strips the slash to give "/home/u/b". The root stays "/".
FolderItemPtr GetFolderItem(std::string_view path, int) {
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return nullptr;
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    if (error) {
        return nullptr;
    }
    std::string cleaned = absolute.lexically_normal().string();
    while (cleaned.size() > 1 && cleaned.back() == '/') {
        cleaned.pop_back();
    }
    return std::make_shared<FolderItem>(std::move(cleaned));
}
