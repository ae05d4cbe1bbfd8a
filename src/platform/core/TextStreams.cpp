/*
 * Reads and writes text files through raw POSIX descriptors, turning each failure into an
 * IOException that carries the system's reason and errno. TextInputStream reads 4096-byte chunks
 * into m_buffer, and ReadLine cuts lines out of that buffer at LF, CR LF or a lone CR.
 * TextOutputStream writes either straight to the file (Create truncates it) or to a temporary
 * sibling made by mkstemp (CreateReplacing). Commit renames that sibling over the target and
 * clears m_target; the destructor unlinks the sibling whenever m_target is still set.
 */
#include "platform/core/TextStreams.h"

#include "platform/core/Exceptions.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void raise(const std::string& what, const std::string& path, int error) {
    throw IOException(what + " \"" + path + "\": " + std::strerror(error), error);
}

// Retries when a signal interrupts the open. O_CLOEXEC keeps the descriptor from passing to child
// processes, and the 0666 mode only applies with O_CREAT and is then narrowed by the umask.
int openOrRaise(const std::string& path, int flags, const char* what) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        raise(what, path, errno);
    }
    return fd;
}

const FolderItem& itemOrRaise(const FolderItemPtr& item) {
    if (!item) {
        throw NilObjectException("No file item was given.");
    }
    return *item;
}

// mkstemp creates its file as 0600, so the replacing file is given the mode a plain create would
// have had: with umask 022 this is 0666 & ~022 = 0644.
mode_t creationMode() {
    // umask can only be read by setting it; the system runs on one thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TextInputStream::TextInputStream(int fd, std::string path)
    : m_fd(fd)
    , m_path(std::move(path)) {}

TextInputStream::~TextInputStream() {
    ::close(m_fd);
}

TextInputStreamPtr TextInputStream::Open(const FolderItemPtr& item) {
    return Open(itemOrRaise(item));
}

TextInputStreamPtr TextInputStream::Open(const FolderItem& item) {
    const std::string& path = item.NativePath();
    const int fd = openOrRaise(path, O_RDONLY, "Could not open");
    struct stat info {};
    // Opening a folder read-only can succeed, so fstat checks for one; the descriptor is closed
    // before raising so it does not leak, and a failing fstat lets the open stand.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        raise("Could not open", path, EISDIR);
    }
    return TextInputStreamPtr(new TextInputStream(fd, path));
}

// Appends one read of up to 4096 bytes and returns whether any came; once read gives 0, m_atEnd
// stops every later call from reading again.
bool TextInputStream::fill() {
    if (m_atEnd) {
        return false;
    }
    std::array<char, 4096> chunk{};
    ssize_t n = 0;
    do {
        n = ::read(m_fd, chunk.data(), chunk.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        raise("Could not read", m_path, errno);
    }
    if (n == 0) {
        m_atEnd = true;
        return false;
    }
    m_buffer.append(chunk.data(), static_cast<std::size_t>(n));
    return true;
}

std::string TextInputStream::ReadLine() {
    std::size_t end = 0;
    // Keeps reading chunks until the buffer holds a CR or LF or the file is exhausted.
    while ((end = m_buffer.find_first_of("\r\n")) == std::string::npos && fill()) {
    }
    if (end == std::string::npos) {
        // No line end is left, so the whole remainder is the line and the buffer is emptied; at
        // the end of the file this returns "".
        return std::exchange(m_buffer, {});
    }
    // A CR at the end of what is buffered may be the first half of a CR LF.
    if (m_buffer[end] == '\r' && end + 1 == m_buffer.size()) {
        // For buffer "ab\r", one more chunk starting with "\n" makes both bytes a single line end;
        // at end of file the CR stays a lone line end.
        fill();
    }
    std::size_t next = end + 1;
    if (m_buffer[end] == '\r' && next < m_buffer.size() && m_buffer[next] == '\n') {
        ++next;
    }
    std::string line = m_buffer.substr(0, end);
    // Drops the line and its terminator: for "ab\r\ncd", end is 2 and next is 4, so "ab" is
    // returned and "cd" stays buffered.
    m_buffer.erase(0, next);
    return line;
}

bool TextInputStream::EndOfFile() {
    // May read: true only when nothing is buffered and one more read brings nothing.
    return m_buffer.empty() && !fill();
}

TextOutputStream::TextOutputStream(int fd, std::string path, std::string target)
    : m_fd(fd)
    , m_path(std::move(path))
    , m_target(std::move(target)) {}

TextOutputStream::~TextOutputStream() {
    // A non-empty m_target means a replacing stream was never committed (or its rename failed), so
    // its temporary file is removed and the target stays as it was.
    close();
    if (!m_target.empty()) {
        ::unlink(m_path.c_str());
    }
}

// Setting m_fd to -1 makes a second close harmless and makes a later Write raise EBADF.
void TextOutputStream::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

TextOutputStreamPtr TextOutputStream::Create(const FolderItemPtr& item) {
    return Create(itemOrRaise(item));
}

TextOutputStreamPtr TextOutputStream::Create(const FolderItem& item) {
    const std::string& path = item.NativePath();
    const int fd = openOrRaise(path, O_WRONLY | O_CREAT | O_TRUNC, "Could not create");
    return TextOutputStreamPtr(new TextOutputStream(fd, path, {}));
}

TextOutputStreamPtr TextOutputStream::CreateReplacing(const FolderItem& item) {
    const std::string& target = item.NativePath();
    if (item.Directory()) {
        raise("Could not create", target, EISDIR);
    }
    // mkstemp replaces the XXXXXX in pattern in place, so pattern becomes the temporary path in
    // the target's own folder.
    std::string pattern = target + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        raise("Could not create", target, errno);
    }
    ::fchmod(fd, creationMode());
    return TextOutputStreamPtr(new TextOutputStream(fd, pattern, target));
}

void TextOutputStream::Write(std::string_view text) {
    if (m_fd < 0) {
        // Messages name the target, not the temporary path, for a replacing stream.
        raise("Could not write", m_target.empty() ? m_path : m_target, EBADF);
    }
    while (!text.empty()) {
        // write may take only part of the text, so the loop goes on from where it stopped; a write
        // of zero bytes is raised as EIO.
        const ssize_t n = ::write(m_fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            raise("Could not write", m_target.empty() ? m_path : m_target, n < 0 ? errno : EIO);
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Does nothing for a plain stream or one already committed. fsync comes before the rename so the
// data is on disk before it replaces the target; m_target is cleared only after the rename
// succeeds.
void TextOutputStream::Commit() {
    if (m_target.empty() || m_fd < 0) {
        return;
    }
    if (::fsync(m_fd) != 0) {
        raise("Could not write", m_target, errno);
    }
    close();
    if (::rename(m_path.c_str(), m_target.c_str()) != 0) {
        raise("Could not replace", m_target, errno);
    }
    m_target.clear();
}
