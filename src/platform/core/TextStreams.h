#pragma once

#include "platform/core/FolderItem.h"

#include <memory>
#include <string>
#include <string_view>

class TextInputStream;
class TextOutputStream;
using TextInputStreamPtr = std::shared_ptr<TextInputStream>;
using TextOutputStreamPtr = std::shared_ptr<TextOutputStream>;

// Reads a file's text line by line. The file is closed when the stream is released.
// Texts come back as the file's bytes; decoding them is the reader's choice.
class TextInputStream {
public:
    // Raises IOException (the system's reason with the path, errno as the error number) when
    // the file cannot be opened for reading; NilObjectException for no item.
    static TextInputStreamPtr Open(const FolderItemPtr& item);
    static TextInputStreamPtr Open(const FolderItem& item);
    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // The next line without its line end (LF, CR LF or a lone CR); the rest of the file when
    // no line end follows; empty at the end. Raises IOException on a read error.
    std::string ReadLine();
    bool EndOfFile();

private:
    TextInputStream(int fd, std::string path);
    bool fill();

    int m_fd = -1;
    std::string m_path;
    std::string m_buffer;
    bool m_atEnd = false;
};

// Writes a file's text. The file is closed when the stream is released.
class TextOutputStream {
public:
    // Creates the file, or empties an existing one. Raises IOException when it cannot;
    // NilObjectException for no item.
    static TextOutputStreamPtr Create(const FolderItemPtr& item);
    static TextOutputStreamPtr Create(const FolderItem& item);
    // Writes into a new file beside `item` that replaces it only at Commit(), so a failed
    // write never leaves a half file and the old content stays until the new one is whole.
    // Released without Commit(), the new file is removed and `item` is untouched.
    static TextOutputStreamPtr CreateReplacing(const FolderItem& item);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    // Writes the bytes of `text` as they are. Raises IOException on a write error.
    void Write(std::string_view text);
    // Only for streams from CreateReplacing: flushes the new file to disk and moves it over the
    // target. Raises IOException when that fails (the target then keeps its old content).
    void Commit();

private:
    TextOutputStream(int fd, std::string path, std::string target);
    void close();

    int m_fd = -1;
    std::string m_path;
    // The file a replacing stream takes the place of; empty for a plain stream.
    std::string m_target;
};
