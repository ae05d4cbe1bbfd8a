#pragma once

#include <string>
#include <string_view>

// Where things are on the camera's HTTP server (port 8080 of the camera's fixed address).

// "http://" + address + ":8080/videos/DCIM/": the folder list page and the prefix of every
// listing page and camera file URL.
std::string dcimBaseUrl();
// The camera description file, "/videos/MISC/version.txt".
std::string cameraDescriptionUrl();
// The listing page of media folder `folder`: the DCIM base URL, the folder, "/".
std::string listingPageUrl(std::string_view folder);
// The camera file URL of file `name` in media folder `folder`.
std::string cameraFileUrl(std::string_view folder, std::string_view name);

// A video's thumbnail file and low-resolution copy: the first "MP4" of the name (letter case
// ignored) replaced by "THM" / "LRV". A name without "MP4" comes back unchanged.
std::string thumbnailFileName(std::string_view name);
std::string lowResolutionFileName(std::string_view name);

// The file name at the end of a camera file URL: its text after the last "/".
std::string fileNameOfUrl(std::string_view url);
