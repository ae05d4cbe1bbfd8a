#pragma once

// The request a URL becomes on the wire, whatever went into the URL: the request line is the
// method, one blank, a path of visible ASCII bytes and " HTTP/1.0"; exactly three header lines
// follow, the Host line's value visible ASCII too; the bytes end with the one CR LF CR LF there
// is. A line end, NUL or blank taken from a camera page into a URL would otherwise end the
// request line or the Host line and write lines of the camera's choosing.

#include "FuzzChecks.h"

#include <string>
#include <string_view>

struct WireRequest {
    std::string path;
    std::string host;
};

inline bool isVisibleAscii(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            return false;
        }
    }
    return true;
}

inline WireRequest checkRequestOnTheWire(std::string_view bytes, std::string_view method) {
    constexpr std::string_view kEnd = "\r\n\r\n";
    check(bytes.size() > kEnd.size() && bytes.find(kEnd) == bytes.size() - kEnd.size(),
          "the request ends with its one CR LF CR LF");
    std::string_view block = bytes.substr(0, bytes.size() - kEnd.size());
    std::vector<std::string_view> lines;
    for (std::size_t end = block.find("\r\n"); end != std::string_view::npos;
         end = block.find("\r\n")) {
        lines.push_back(block.substr(0, end));
        block.remove_prefix(end + 2);
    }
    lines.push_back(block);
    check(lines.size() == 4, "a request line and exactly three header lines");
    for (const std::string_view line : lines) {
        check(!holdsLineEnd(line), "no CR or LF but in the CR LF pairs that end lines");
    }

    std::string_view requestLine = lines[0];
    constexpr std::string_view kVersion = " HTTP/1.0";
    check(requestLine.starts_with(method) && requestLine.substr(method.size()).starts_with(' '),
          "the request line starts with the method and one blank");
    check(requestLine.ends_with(kVersion), "the request line ends with the version");
    requestLine.remove_prefix(method.size() + 1);
    requestLine.remove_suffix(kVersion.size());
    check(requestLine.starts_with('/'), "the path on the wire starts with /");
    check(isVisibleAscii(requestLine), "no NUL, blank or control byte in the path on the wire");

    check(lines[1] == "Accept: */*" && lines[2] == "Accept-Language: en",
          "the Accept lines as always");
    constexpr std::string_view kHost = "Host: ";
    check(lines[3].starts_with(kHost), "the last header line is the Host line");
    const std::string_view host = lines[3].substr(kHost.size());
    check(isVisibleAscii(host), "no NUL, blank or control byte in the Host line's value");
    return {std::string(requestLine), std::string(host)};
}
