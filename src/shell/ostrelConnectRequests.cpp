#include "shell/ostrelConnectRequests.h"

#include "common/CameraUrls.h"
#include "platform/net/HTTPSocket.h"
#include "shell/ostrel.h"

void sendConnectRequests(ostrel& window, const std::string& folder) {
    // Get opens its own connection; the Connect right after it finds that request running and
    // leaves it be, so each page is asked for and delivered once.
    HTTPSocket& listing = window.TCPSocket1();
    listing.Get(listingPageUrl(folder));
    listing.Connect();
    HTTPSocket& description = window.TCPSocket3();
    description.setPageLimit(kDescriptionPageLimit);
    description.Get(cameraDescriptionUrl());
    description.Connect();
    HTTPSocket& folders = window.TCPSocket4();
    folders.setPageLimit(kFolderListPageLimit);
    folders.Get(dcimBaseUrl());
    folders.Connect();
}
