#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The summary line's texts. Sizes are decimal: 1000 megabytes to a gigabyte.

// The sum of size texts as the media list shows them, each read by CDbl.
double sizeTotal(const std::vector<std::string>& sizeTexts);
// "#,###.00" of the total in megabytes and "MB)", or, for a total strictly above 1000, of the
// total / 1000 and "GB)"; no blank before the unit.
std::string approximateSize(double totalMegabytes);
// The list summary over all rows' size texts: "3 files. (Approx. 1.00GB)".
std::string listSummary(const std::vector<std::string>& sizeTexts);
// The same from the row count and the total of the rows' sizes as they read.
std::string listSummary(std::int64_t rowCount, double totalMegabytes);
// The selection summary: "3 of 42 files selected. (Approx. 1.23GB)", the total taken over the
// selected rows' size texts.
std::string selectionSummary(std::int64_t selectedCount, std::int64_t rowCount,
                             const std::vector<std::string>& selectedSizeTexts);
