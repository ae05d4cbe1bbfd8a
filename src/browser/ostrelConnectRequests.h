#pragma once

#include <string>

class ostrel;

// Asks the camera for the listing page of `folder`, the camera description file and the folder
// list page, in that order, on the window's camera sockets. Returns at once: each page arrives
// later as its socket's PageReceived.
void sendConnectRequests(ostrel& window, const std::string& folder);
