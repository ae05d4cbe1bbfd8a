#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of a camera page, free of line-end characters whatever the camera ends its lines
// with (CR LF, LF or a lone CR): the cleanup keeps a line's last characters, so a stray CR
// would otherwise end up in a name.
std::vector<std::string> pageLines(std::string_view page);
