#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether a line of the folder list page names a media folder: it holds "GOPRO/".
bool isFolderListLine(std::string_view line);
// The media folder name of such a line: the listing line cleanup keeping the last 8 characters,
// after one "/" ending the cleaned line is dropped. A camera that writes the anchor's text as
// "100GOPRO/" would otherwise give the row "00GOPRO/", which names no folder.
std::string folderNameOfLine(std::string_view line, std::string_view folder);
// The chooser rows a folder list page gives, in page order; `folder` is the chooser's text.
std::vector<std::string> folderListRows(std::string_view page, std::string_view folder);
