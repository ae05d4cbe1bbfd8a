/*
 * Runs the simulated camera's HTTP/1.0 server over a DCIM folder. listen() checks that the address
 * is IPv4 loopback and binds port 8080. run() accepts connections and hands each one to serve() on
 * its own detached thread, and stop() shuts the listening socket down so that run() returns.
 * serve() reads one request head, logs its request line under g_logMutex and asks answer() for an
 * Answer. It then writes the Answer's head and in-memory body, and finally streams the requested
 * span of a file with sendfile. answer() is const and builds its reply from the request text and
 * m_dcim alone.
 */
#include "CameraServer.h"

#include "CameraPages.h"
#include "serving/ServedConnection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <netinet/in.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int kPort = 8080;
// Upper limit handed to readRequestHead for the size of one request head.
constexpr std::size_t kMaxRequest = 16 * 1024;
// URL prefix of the media tree; the path after it is mapped onto m_dcim.
const std::string kDcimPath = "/videos/DCIM/";

// Serialises request-line logging so that lines from concurrent client threads do not interleave.
std::mutex g_logMutex;

// Starts every answer with the status line and fixed headers; each caller appends its own headers
// and the terminating blank line.
std::string statusHead(const std::string& status, const std::string& type) {
    return "HTTP/1.0 " + status + "\r\nServer: camera-sim\r\nContent-Type: " + type + "\r\n";
}

// Matches the extension case-insensitively by upper-casing it, so "clip.mp4" and "CLIP.MP4" both
// give video/mp4; an unknown or missing extension falls back to octet-stream.
std::string contentType(const std::string& name) {
    std::string extension = fs::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (extension == ".JPG" || extension == ".THM") {
        return "image/jpeg";
    }
    if (extension == ".MP4" || extension == ".LRV") {
        return "video/mp4";
    }
    return "application/octet-stream";
}

std::time_t modifiedTime(const fs::path& path) {
    struct stat info {};
    // A failed stat yields 0, so the file is dated at the epoch rather than failing the answer.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

// A camera-supplied-looking name must stay a single plain name inside its folder.
bool isPlainName(const std::string& name) {
    // Refusing any leading dot also hides dotfiles, and refusing both slash kinds keeps folder /
    // name exactly one level below folder.
    return !name.empty() && name != "." && name != ".." && name.front() != '.' &&
           name.find_first_of("/\\") == std::string::npos;
}

std::vector<std::string> segments(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits on every slash and keeps empty pieces, including the one after a trailing slash. For
    // example, "100GOPRO/" gives {"100GOPRO", ""} and "" gives {""}. answer() reads these empty
    // tails as folder requests.
    while (start <= text.size()) {
        const auto end = text.find('/', start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return parts;
}

std::vector<IndexEntry> listFolder(const fs::path& folder, bool folders) {
    std::vector<IndexEntry> entries;
    std::error_code error;
    // With the error_code overload, a folder that cannot be opened yields an empty list instead of
    // throwing.
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        // Keeps only folders or only files, as the caller asks, and drops names that isPlainName
        // refuses, so a listing never offers a link that answer() would reject.
        if (!isPlainName(name) || item.is_directory(error) != folders) {
            continue;
        }
        IndexEntry entry{name, folders, 0, modifiedTime(item.path())};
        if (!folders) {
            entry.size = item.file_size(error);
        }
        entries.push_back(entry);
    }
    // Sorting by byte-wise name comparison makes the index order fixed, independent of the
    // directory's own order.
    std::sort(entries.begin(), entries.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return a.name < b.name; });
    return entries;
}

// "bytes=a-b", "bytes=a-" or "bytes=-n"; one range only.
bool parseRange(const std::string& value, std::uint64_t size, std::uint64_t& first,
                std::uint64_t& last, bool& satisfiable) {
    // Only a single "bytes" range is accepted. Any other form returns false, and answer() then
    // sends the whole file with 200 instead of an error.
    if (value.rfind("bytes=", 0) != 0 || value.find(',') != std::string::npos) {
        return false;
    }
    const std::string bounds = value.substr(6);
    const auto dash = bounds.find('-');
    if (dash == std::string::npos) {
        return false;
    }
    const std::string from = bounds.substr(0, dash);
    const std::string to = bounds.substr(dash + 1);
    auto number = [](const std::string& text, std::uint64_t& out) {
        // Allowing at most 18 digits keeps the value below 10^18, inside uint64_t, so stoull
        // cannot throw out_of_range.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
            text.size() > 18) {
            return false;
        }
        out = std::stoull(text);
        return true;
    };
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    // Suffix form: the last b bytes. With size 1000, "bytes=-100" gives 900-999, and a suffix
    // longer than the file starts at 0. A zero suffix, or any suffix on an empty file, is
    // unsatisfiable.
    if (from.empty()) {
        if (!number(to, b)) {
            return false;
        }
        satisfiable = b > 0 && size > 0;
        first = size > b ? size - b : 0;
        last = size ? size - 1 : 0;
        return true;
    }
    if (!number(from, a) || (!to.empty() && !number(to, b))) {
        return false;
    }
    // The start must lie inside the file and an explicit end must not come before it; an end past
    // the file is clamped. With size 1000, "bytes=500-" gives 500-999, "bytes=0-5000" gives 0-999,
    // and "bytes=1000-" is unsatisfiable.
    satisfiable = a < size && (to.empty() || b >= a);
    first = a;
    last = to.empty() ? (size ? size - 1 : 0) : std::min(b, size ? size - 1 : 0);
    return true;
}

std::string headerValue(const std::string& request, const std::string& name) {
    // Skips the request line, then walks each CRLF-separated header line; a last line without CRLF
    // is read to the end of the text.
    std::size_t at = request.find("\r\n");
    while (at != std::string::npos && at + 2 < request.size()) {
        const std::size_t end = request.find("\r\n", at + 2);
        const std::string line = request.substr(at + 2, end - at - 2);
        const auto colon = line.find(':');
        // The colon must follow the name directly and the name matches case-insensitively, so
        // "range: x" matches "Range" but "Range : x" does not. Leading blanks of the value are
        // dropped and trailing ones are kept.
        if (colon != std::string::npos && colon == name.size() &&
            std::equal(name.begin(), name.end(), line.begin(), [](char x, char y) {
                return std::tolower(static_cast<unsigned char>(x)) ==
                       std::tolower(static_cast<unsigned char>(y));
            })) {
            const auto start = line.find_first_not_of(" \t", colon + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
        at = end;
    }
    return {};
}
} // namespace

CameraServer::CameraServer(std::string address, fs::path dcim)
    : m_address(std::move(address))
    , m_dcim(std::move(dcim)) {}

bool CameraServer::listen() {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(kPort);
    if (::inet_pton(AF_INET, m_address.c_str(), &where.sin_addr) != 1 ||
        (ntohl(where.sin_addr.s_addr) >> 24) != 127) {
        std::cerr << "camera-sim: " << m_address
                  << " is not an IPv4 loopback address (127.x.x.x)\n";
        return false;
    }
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(m_listenFd, 128) != 0) {
        std::perror(("camera-sim: " + m_address + ":8080").c_str());
        ::close(m_listenFd);
        // Reset so that the destructor does not close the descriptor a second time.
        m_listenFd = -1;
        return false;
    }
    return true;
}

void CameraServer::run() {
    while (true) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // These failures retry the accept; any other error ends run().
            if (errno == EINTR || errno == ECONNABORTED || errno == EMFILE) {
                continue;
            }
            if (errno != EINVAL) { // EINVAL: stopped
                std::perror("camera-sim: accept");
            }
            return;
        }
        // Detached, so run() never waits for a client; the thread owns fd, and serve() closes it.
        std::thread([this, fd] { serve(fd); }).detach();
    }
}

CameraServer::~CameraServer() {
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
    }
}

void CameraServer::stop() {
    // Shuts the socket down instead of closing it. The pending accept then fails and run()
    // returns, while the descriptor stays valid for the destructor to close.
    if (m_listenFd >= 0) {
        ::shutdown(m_listenFd, SHUT_RDWR);
    }
}

CameraServer::Answer CameraServer::answer(const std::string& request) const {
    Answer out;
    // The method is the text before the first blank and the target is the text between the first
    // two blanks; a line without blanks gives an empty target.
    const auto lineEnd = request.find("\r\n");
    const std::string line = request.substr(0, lineEnd);
    const auto firstBlank = line.find(' ');
    const auto secondBlank = line.find(' ', firstBlank + 1);
    const std::string method = line.substr(0, firstBlank);
    std::string target = firstBlank == std::string::npos
                             ? std::string()
                             : line.substr(firstBlank + 1, secondBlank - firstBlank - 1);
    const bool head = method == "HEAD";
    if (!head && method != "GET") {
        // Any method other than GET or HEAD gets a head with no body.
        out.head = statusHead("501 Not Implemented", "text/html") + "\r\n";
        return out;
    }
    target = target.substr(0, target.find('?')); // the index's ?order=N changes nothing here

    // Both lambdas fill out and return a copy of it; HEAD gets the same head without the body.
    auto page = [&](const std::string& status, std::string body) {
        // Pages carry no length: they end with the connection's close.
        out.head = statusHead(status, "text/html") + "\r\n";
        out.body = head ? std::string() : std::move(body);
        return out;
    };
    auto notFound = [&] {
        return page("404 Not Found", notFoundPage(target));
    };

    // Unlike the HTML pages, this text is sent with a Content-Length.
    if (target == "/videos/MISC/version.txt") {
        const std::string text = versionText();
        out.head = statusHead("200 OK", "text/plain") +
                   "Content-Length: " + std::to_string(text.size()) + "\r\n\r\n";
        out.body = head ? std::string() : text;
        return out;
    }
    if (target.rfind(kDcimPath, 0) != 0) {
        return notFound();
    }
    // Routes by the pieces after the prefix. {""} is the DCIM root, which lists its folders, and
    // {folder, ""} lists that folder's files. {folder, file} serves a file. Any other shape, such
    // as a deeper path or a folder without its trailing slash, gets 404.
    const std::vector<std::string> parts = segments(target.substr(kDcimPath.size()));
    if (parts.size() == 1 && parts[0].empty()) {
        return page("200 OK", indexPage(target, listFolder(m_dcim, true)));
    }
    if (parts.size() == 2 && isPlainName(parts[0]) && parts[1].empty()) {
        const fs::path folder = m_dcim / parts[0];
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            return notFound();
        }
        return page("200 OK", indexPage(target, listFolder(folder, false)));
    }
    if (parts.size() != 2 || !isPlainName(parts[0]) || !isPlainName(parts[1])) {
        return notFound();
    }
    const fs::path file = m_dcim / parts[0] / parts[1];
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return notFound();
    }
    const std::uint64_t size = fs::file_size(file, error);
    const std::string common =
        "Last-Modified: " + httpDate(modifiedTime(file)) + "\r\nAccept-Ranges: bytes\r\n";
    std::uint64_t first = 0;
    // By default the span is the whole file; any valid range on an empty file is unsatisfiable, so
    // an empty file only reaches the 200 path, with length 0.
    std::uint64_t last = size ? size - 1 : 0;
    bool satisfiable = true;
    const std::string range = headerValue(request, "Range");
    // A Range header that fails to parse is ignored, and the full file follows with 200.
    if (!range.empty() && parseRange(range, size, first, last, satisfiable)) {
        // The 416 answer has no body, only the file's total size in Content-Range.
        if (!satisfiable) {
            out.head = statusHead("416 Requested Range Not Satisfiable", "text/html") +
                       "Content-Range: bytes */" + std::to_string(size) + "\r\n\r\n";
            return out;
        }
        // With size 1000, "bytes=900-" gives Content-Range bytes 900-999/1000 and Content-Length
        // 100.
        out.head = statusHead("206 Partial Content", contentType(parts[1])) + common +
                   "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) +
                   "/" + std::to_string(size) +
                   "\r\nContent-Length: " + std::to_string(last - first + 1) + "\r\n\r\n";
        out.file = file;
        out.offset = first;
        // For HEAD the headers still state the span's length, but nothing is streamed.
        out.length = head ? 0 : last - first + 1;
        return out;
    }
    out.head = statusHead("200 OK", contentType(parts[1])) + common +
               "Content-Length: " + std::to_string(size) + "\r\n\r\n";
    out.file = file;
    out.length = head ? 0 : size;
    return out;
}

void CameraServer::serve(int fd) const {
    // An empty request head gets no answer, and the connection is simply closed.
    const std::string request = readRequestHead(fd, kMaxRequest);
    if (!request.empty()) {
        if (m_logRequests) {
            std::lock_guard lock(g_logMutex);
            std::cout << request.substr(0, request.find("\r\n")) << std::endl;
        }
        const Answer reply = answer(request);
        // The body is skipped once the head fails to send, and a file follows only a fully sent
        // head and body; file Answers carry an empty body.
        bool going = sendAll(fd, reply.head) && sendAll(fd, reply.body);
        if (going && reply.length > 0) {
            const int file = ::open(reply.file.c_str(), O_RDONLY | O_CLOEXEC);
            off_t offset = static_cast<off_t>(reply.offset);
            std::uint64_t left = reply.length;
            // sendfile advances offset itself, and each call asks for at most 1 GiB, so a large
            // span takes several calls. EINTR retries the call; 0 or any other error stops early
            // and leaves the client a short body. If open fails, nothing is streamed after the
            // headers.
            while (file >= 0 && left > 0) {
                const ssize_t n =
                    ::sendfile(fd, file, &offset, std::min<std::uint64_t>(left, 1 << 30));
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    break;
                }
                left -= static_cast<std::uint64_t>(n);
            }
            if (file >= 0) {
                ::close(file);
            }
        }
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}
