/*
 * Builds the list and selection summary lines: size texts are summed as megabytes, then
 * approximateSize picks MB or GB and closes the bracket that the callers open.
 */
#include "common/SizeSummary.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/TextFunctions.h"

double sizeTotal(const std::vector<std::string>& sizeTexts) {
    double total = 0.0;
    for (const auto& text : sizeTexts) {
        total += CDbl(text);
    }
    return total;
}

std::string approximateSize(double totalMegabytes) {
    // The test is strictly above, so exactly 1000 stays in MB, while 1500 is shown as 1.5 in GB.
    if (totalMegabytes > 1000.0) {
        return Format(totalMegabytes / 1000.0, "#,###.00") + "GB)";
    }
    return Format(totalMegabytes, "#,###.00") + "MB)";
}

std::string listSummary(std::int64_t rowCount, double totalMegabytes) {
    return ToText(rowCount) + " files. (Approx. " + approximateSize(totalMegabytes);
}

std::string listSummary(const std::vector<std::string>& sizeTexts) {
    // The row count is the number of size texts given.
    return listSummary(static_cast<std::int64_t>(sizeTexts.size()), sizeTotal(sizeTexts));
}

std::string selectionSummary(std::int64_t selectedCount, std::int64_t rowCount,
                             const std::vector<std::string>& selectedSizeTexts) {
    return ToText(selectedCount) + " of " + ToText(rowCount) + " files selected. (Approx. " +
           approximateSize(sizeTotal(selectedSizeTexts));
}
