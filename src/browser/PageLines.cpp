#include "browser/PageLines.h"

#include "platform/core/TextFunctions.h"

std::vector<std::string> pageLines(std::string_view page) {
    return Split(ReplaceLineEndings(page, EndOfLine()), EndOfLine());
}
