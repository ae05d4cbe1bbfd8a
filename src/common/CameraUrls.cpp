/*
 * Builds camera URLs and file names by plain string concatenation on the DCIM base, so every
 * listing and file URL shares that prefix.
 */
#include "common/CameraUrls.h"

#include "common/CameraAddress.h"
#include "platform/core/TextFunctions.h"

std::string dcimBaseUrl() {
    return "http://" + cameraAddress() + ":8080/videos/DCIM/";
}

std::string cameraDescriptionUrl() {
    return "http://" + cameraAddress() + ":8080/videos/MISC/version.txt";
}

std::string listingPageUrl(std::string_view folder) {
    // Folder "100ABC" gives ".../DCIM/100ABC/".
    return dcimBaseUrl().append(folder).append("/");
}

std::string cameraFileUrl(std::string_view folder, std::string_view name) {
    return listingPageUrl(folder).append(name);
}

std::string thumbnailFileName(std::string_view name) {
    return Replace(name, "MP4", "THM");
}

std::string lowResolutionFileName(std::string_view name) {
    return Replace(name, "MP4", "LRV");
}

std::string fileNameOfUrl(std::string_view url) {
    const std::size_t slash = url.rfind('/');
    // Without a slash the whole URL comes back; a URL ending in "/" gives an empty name.
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}
