#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Turns a line of a camera page into a name: removes, each time its first occurrence with letter
// case ignored, "link - ", the listing page URL of `folder`, the anchor opening
// `<a class="link" href="`, "</a>", ">", "</a>" again and one blank; then leading white space;
// then keeps the last `length` characters (12 for a file name, 8 for a media folder name).
std::string listingLineCleanup(std::string_view line, std::string_view folder, std::int64_t length);

// The same without the final cut: what the removals and the trim leave of the line.
std::string cleanedListingLine(std::string_view line, std::string_view folder);
