#include "shell/ostrel.h"

// The download chain on TCPSocket2: one file at a time, the next started from the completion
// of the last.

void ostrel::TCPSocket2_Connected(HTTPSocket&) {}

void ostrel::TCPSocket2_DownloadComplete(HTTPSocket&, const std::string&, int,
                                         const InternetHeaders&, const std::string&) {}

void ostrel::TCPSocket2_ReceiveProgress(HTTPSocket&, std::int64_t, std::int64_t,
                                        const std::string&) {}
