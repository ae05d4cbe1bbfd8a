#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One side of a connection that a camera server of the tools or the tests (the camera simulator,
// the fake camera) serves, on a blocking POSIX socket.

// Reads a request's head: until the blank line that ends it, until it holds `limit` bytes or
// more, or until the client closes or fails, whichever comes first. Bytes that came after the
// blank line in the same read stay at its end.
std::string readRequestHead(int fd, std::size_t limit);

// Sends every byte, going on after an interrupted send; false once the client is gone.
bool sendAll(int fd, std::string_view bytes);
