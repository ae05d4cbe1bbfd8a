// The request bytes for a fuzzed URL, or for a camera file URL made of a fuzzed media folder and
// file name, as a camera page could supply them. Whatever the bytes, the request on the wire
// keeps its form (RequestChecks.h); a path or host the wire can carry goes byte for byte, and
// what is escaped can be read back.
//
// Input: the first byte chooses the case. Bit 0 set: a camera file URL, whose folder is the next
// (bits 1 to 4) bytes and whose name the rest ("q100GOPROGOPR0042.JPG"); clear: the rest is the
// whole URL. Bit 6 set: a HEAD, else a GET.
#include "FuzzChecks.h"
#include "RequestChecks.h"

#include "common/CameraUrls.h"
#include "platform/core/FolderItem.h"
#include "platform/net/HttpRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The escaped bytes read back; a "%" that starts no escape stays.
std::string unescaped(std::string_view wire) {
    std::string text;
    for (std::size_t i = 0; i < wire.size(); ++i) {
        if (wire[i] == '%' && i + 2 < wire.size() && hexDigit(wire[i + 1]) >= 0 &&
            hexDigit(wire[i + 2]) >= 0) {
            text.push_back(static_cast<char>(hexDigit(wire[i + 1]) * 16 + hexDigit(wire[i + 2])));
            i += 2;
        } else {
            text.push_back(wire[i]);
        }
    }
    return text;
}

void checkUrl(std::string_view url, std::string_view method) {
    const RequestTarget target = splitUrl(url);

    std::string_view rest = url;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
    }
    const std::size_t slash = rest.find('/');
    check(target.hostAndPort == rest.substr(0, slash), "the host and port end at the first /");
    check(target.path == (slash == std::string_view::npos ? "/" : rest.substr(slash)),
          "the path is the rest from that /, or /");
    check(std::string_view(target.hostAndPort).starts_with(target.host),
          "the host opens the host and port");
    check(target.port >= 0 && connectPort(target.port, 0) >= 1, "a port is never negative");

    const WireRequest wire = checkRequestOnTheWire(requestBytes(method, target), method);
    if (isVisibleAscii(target.path)) {
        check(wire.path == target.path, "a path the wire can carry goes byte for byte");
    }
    if (target.path.find('%') == std::string::npos) {
        check(unescaped(wire.path) == target.path, "the escaped path reads back");
    }
    if (isVisibleAscii(target.hostAndPort)) {
        check(wire.host == target.hostAndPort, "a host the wire can carry goes byte for byte");
    }
    if (target.hostAndPort.find('%') == std::string::npos) {
        check(unescaped(wire.host) == target.hostAndPort, "the escaped host reads back");
    }
}

void checkCameraFile(std::string_view folder, std::string_view name, std::string_view method) {
    static const std::string cameraHost = splitUrl(dcimBaseUrl()).hostAndPort;
    const std::string url = cameraFileUrl(folder, name);
    const RequestTarget target = splitUrl(url);
    check(target.hostAndPort == cameraHost, "a camera file URL always names the camera");
    check(target.path == "/videos/DCIM/" + std::string(folder) + "/" + std::string(name),
          "a camera file URL's path is the DCIM folder, the folder and the name");
    const WireRequest wire = checkRequestOnTheWire(requestBytes(method, target), method);
    check(wire.host == cameraHost, "the Host line names the camera");
    checkUrl(url, method);

    // The import's file name and destination item: the name can never leave the folder.
    const std::string fileName = fileNameOfUrl(url);
    check(fileName.find('/') == std::string::npos && std::string_view(url).ends_with(fileName),
          "the file name is the URL's text after its last /");
    const FolderItem destination("/destination");
    if (const FolderItemPtr item = destination.Child(fileName)) {
        check(item->NativePath() == "/destination/" + fileName,
              "the destination item lies right inside the destination folder");
        check(fileName != "." && fileName != ".." && fileName.find('\0') == std::string::npos,
              "no name of the folder itself, its parent or a NUL");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const std::string_view method = (mode & 0x40) != 0 ? "HEAD" : "GET";
    std::string_view rest = bytesOf(data + 1, size - 1);
    if ((mode & 1) != 0) {
        const std::size_t folderLength = std::min<std::size_t>((mode >> 1) & 15, rest.size());
        checkCameraFile(rest.substr(0, folderLength), rest.substr(folderLength), method);
    } else {
        checkUrl(rest, method);
    }
    return 0;
}
