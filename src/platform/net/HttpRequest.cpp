/*
 * Turns a URL into the pieces a request needs and writes the request itself: splitUrl yields the
 * target, connectPort picks the port to dial, and requestBytes builds the bytes to send, passing
 * the path and the host through wireText so neither can end a line early.
 */
#include "platform/net/HttpRequest.h"

#include <climits>

namespace {
// Leading decimal digits; saturates instead of overflowing, so "80000000000" cannot wrap into a
// plausible port.
int leadingNumber(std::string_view text) {
    // Held in a long long and checked after each digit, so it never goes past INT_MAX * 10 + 9
    // before saturating; "8080/x" gives 8080 and "" gives 0.
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > INT_MAX) {
            return INT_MAX;
        }
    }
    return static_cast<int>(value);
}
} // namespace

RequestTarget splitUrl(std::string_view url) {
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        url.remove_prefix(scheme + 3);
    }
    RequestTarget target;
    const auto slash = url.find('/');
    target.hostAndPort = std::string(url.substr(0, slash));
    target.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    const auto colon = target.hostAndPort.find(':');
    target.host = target.hostAndPort.substr(0, colon);
    if (colon != std::string::npos) {
        target.port = leadingNumber(std::string_view(target.hostAndPort).substr(colon + 1));
    }
    return target;
}

int connectPort(int urlPort, int socketPort) {
    const int port = urlPort != 0 ? urlPort : socketPort;
    return port == 0 ? 80 : port;
}

std::string wireText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Each escaped byte takes three characters, so the reserve covers only text with nothing
        // to escape; a line feed becomes "%0A".
        if (byte <= 0x20 || byte >= 0x7F) {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string requestBytes(std::string_view method, const RequestTarget& target) {
    std::string bytes;
    bytes.reserve(64 + target.path.size() + target.hostAndPort.size());
    bytes.append(method).append(" ").append(wireText(target.path)).append(" HTTP/1.0\r\n");
    bytes.append("Accept: */*\r\n");
    bytes.append("Accept-Language: en\r\n");
    bytes.append("Host: ").append(wireText(target.hostAndPort)).append("\r\n\r\n");
    return bytes;
}
