#pragma once

#include "platform/core/Date.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

// A file or folder named by its native path, whether it exists or not.
class FolderItem {
public:
    // `nativePath` is absolute and cleaned; use GetFolderItem for paths from elsewhere.
    explicit FolderItem(std::string nativePath);

    // The item of that name inside this folder, whether it exists or not. None for a name that
    // could leave the folder or name no entry in it: empty, ".", "..", or holding "/", "\" or a
    // NUL. Names the camera supplies go through here, so none of them can become a file
    // outside the destination folder.
    FolderItemPtr Child(std::string_view name) const;
    // The folder holding this item; none for the root.
    FolderItemPtr Parent() const;

    bool Exists() const;
    // The file's size in bytes; 0 when it does not exist.
    std::int64_t Length() const;
    bool Directory() const;
    // Removes the file (or empty folder); false when it is not there or cannot be removed.
    bool Delete() const;
    // Creates this item as a folder; an existing folder is left as it is. Raises IOException
    // with the system's reason when the folder cannot be made.
    void CreateAsFolder() const;

    // The item's birth time on macOS. Linux offers no way to set a birth time, so there the
    // modification time carries creation dates, for reading as for setting, and what one sets
    // reads back. None when the item does not exist.
    std::optional<Date> CreationDate() const;
    // False when the item does not exist or the date cannot be set.
    bool setCreationDate(const Date& date) const;
    std::optional<Date> ModificationDate() const;
    bool setModificationDate(const Date& date) const;

    const std::string& NativePath() const { return m_path; }
    std::string Name() const;

private:
    std::string m_path;
};

// The item at a native path (path type 1, the only type the system uses). None for an empty
// path. A relative path is taken from the working folder.
FolderItemPtr GetFolderItem(std::string_view path, int pathType = 1);

// For the platform's download writer. Where the platform carries creation dates in
// modification times (Linux), every write moves that time to the moment of writing, so a
// creation date set on a file while a writer holds it open is remembered and set again when the
// writer closes it. A file opened with the first is closed with the second, after its last write.
void fileOpenedForWriting(int fd);
void closeWrittenFile(int fd);

// Whether `name` can be used as a child's name (see FolderItem::Child).
bool isSafeChildName(std::string_view name);
