/*
 * Turns a camera's Last-Modified text into a Date by reading fixed-position fields, and guards
 * each number conversion against out-of-range input.
 */
#include "common/CameraDateText.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/TextFunctions.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

int wholeNumber(std::string_view text) {
    const double value = std::trunc(CDbl(text));
    // Garbage in a camera's header must not become undefined behaviour in the conversion.
    if (!(std::fabs(value) <= std::numeric_limits<int>::max())) {
        // NaN also fails the comparison, so unreadable text lands here too.
        return 0;
    }
    return static_cast<int>(value);
}

} // namespace

std::string cameraDateText(std::string_view lastModified) {
    return Left(lastModified, 25);
}

Date parseCameraDateText(std::string_view text) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

    const std::string time = ReplaceAll(Right(text, 8), ":", "");
    // For "Tue, 05 Jan 2016 14:03:07" this reads year 2016 and day 05, and time "140307" gives 14,
    // 03 and 07; the month stays 0 until the loop.
    Date date(wholeNumber(Left(Right(text, 13), 4)), 0, wholeNumber(Right(Left(text, 7), 2)),
              wholeNumber(Left(time, 2)), wholeNumber(Left(Right(time, 4), 2)),
              wholeNumber(Right(time, 2)));
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        // The first month in calendar order that is found wins; if none is found, the month stays
        // 0.
        if (InStr(text, kMonths[i]) > 0) {
            date.setMonth(static_cast<int>(i) + 1);
            break;
        }
    }
    return date;
}
