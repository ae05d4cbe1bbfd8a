#pragma once

// The camera simulator's server for a benchmark that runs it in its own process.

#include "CameraServer.h"

#include <thread>

// Listens and serves from a thread of its own until the process ends (or stop()), without a
// line per request; false when it cannot listen.
inline bool serveInBackground(CameraServer& server) {
    server.setLogRequests(false);
    if (!server.listen()) {
        return false;
    }
    std::thread([&server] { server.run(); }).detach();
    return true;
}
