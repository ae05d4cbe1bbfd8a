#pragma once

#include <string>
#include <string_view>

// Where a URL sends a request, taken apart the way the camera client reads URLs: no scheme
// check, the path kept as written (a query included); requestBytes escapes what the wire cannot
// carry.
struct RequestTarget {
    std::string hostAndPort; // as written in the URL; it becomes the Host line
    std::string host;
    int port = 0;     // the number after the host's ":", 0 when there is none (or it reads as 0)
    std::string path; // "/" at least
};

RequestTarget splitUrl(std::string_view url);

// The port a request connects to: the URL's when it names one, else the socket's, and 80 for a
// socket whose port is 0.
int connectPort(int urlPort, int socketPort);

// A path or a host and port as the request carries them: every control byte, blank, DEL and
// byte above 0x7F becomes %XX. The path may hold names taken from a camera page, and the port's
// digits are read only up to the first non-digit: a line end in either would otherwise end its
// line and write header lines of its own. Everything else, "%" included, goes as written, so a
// path a camera uses and a normal address are sent byte for byte.
std::string wireText(std::string_view text);

// The whole request: an HTTP/1.0 request line and exactly three header lines, no body.
std::string requestBytes(std::string_view method, const RequestTarget& target);
