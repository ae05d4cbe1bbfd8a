#pragma once

#include <cstdint>
#include <string>

class ostrel;

// Asks the camera for the listing page of `folder`, the camera description file and the folder
// list page, in that order, on the window's camera sockets. Returns at once: each page arrives
// later as its socket's PageReceived. The main window's opening and the Refresh command send
// them.
void sendConnectRequests(ostrel& window, const std::string& folder);

// The small pages' own limits. A camera with every folder number in use (100 to 999) writes a
// folder list of about 200 KB, and its description file is a few hundred bytes; a larger answer
// is no camera's and shows nothing. A folder list page of nothing but folder lines would
// otherwise make millions of chooser rows. The listing page keeps the client's page limit.
constexpr std::int64_t kFolderListPageLimit = 1024 * 1024;
constexpr std::int64_t kDescriptionPageLimit = 64 * 1024;
