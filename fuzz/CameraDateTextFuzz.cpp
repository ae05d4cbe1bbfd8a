// The camera date text parse, twice per input: over the input as it comes (the month 0 to 12 and
// found by the calendar-order rule, each field from its fixed positions or the fallback), and
// over a well-formed camera date text made from the input's first bytes, which must come back
// exactly and, being a real date, turn into a moment and back unchanged.
//
// Input: any bytes; a seed is a camera date text or a "Last-Modified" value.
#include "FuzzChecks.h"

#include "common/CameraDateText.h"
#include "platform/core/Date.h"
#include "platform/core/TextFunctions.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

int referenceMonth(std::string_view text) {
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        if (containsFolded(text, kMonths[m])) {
            return static_cast<int>(m) + 1;
        }
    }
    return 0;
}

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// The number two or four ASCII digits write; none for anything else.
std::optional<int> digits(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

void checkField(int field, std::optional<int> expected, const char* invariant) {
    check(!expected || field == *expected, invariant);
}

void checkAnyText(std::string_view text) {
    const Date date = parseCameraDateText(text);
    check(date.Month() == referenceMonth(text),
          "the month is the first of the calendar found in the text, or 0");
    // Two characters never read as more than two digits, whatever else they hold.
    for (const int field : {date.Day(), date.Hour(), date.Minute(), date.Second()}) {
        check(field >= -99 && field <= 99, "a two-character field stays within two digits");
    }
    // A text of the camera's shape, ASCII and 25 characters, gives each field from its own
    // characters wherever they are digits.
    if (isAscii(text) && text.size() == 25) {
        checkField(date.Day(), digits(text.substr(5, 2)), "the day from characters 6 and 7");
        checkField(date.Year(), digits(text.substr(12, 4)), "the year from characters 13 to 16");
        const std::string_view time = text.substr(17);
        if (time[2] == ':' && time[5] == ':' && digits(time.substr(0, 2)) &&
            digits(time.substr(3, 2)) && digits(time.substr(6, 2))) {
            check(date.Hour() == *digits(time.substr(0, 2)) &&
                      date.Minute() == *digits(time.substr(3, 2)) &&
                      date.Second() == *digits(time.substr(6, 2)),
                  "the time from characters 18 to 25");
        }
    }
    // Whatever the fields hold, turning them into a moment must be defined.
    (void)date.secondsSinceEpoch();
}

int daysIn(int month, int year) {
    constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kLengths[static_cast<std::size_t>(month - 1)];
}

void checkWellFormed(std::string_view input) {
    std::array<std::uint8_t, 9> b{};
    for (std::size_t i = 0; i < b.size() && i < input.size(); ++i) {
        b[i] = static_cast<std::uint8_t>(input[i]);
    }
    const int month = 1 + b[2] % 12;
    const int year = 1970 + (b[3] | b[4] << 8) % 130;
    const int day = 1 + b[1] % 31;
    const int hour = b[5] % 24;
    const int minute = b[6] % 60;
    const int second = b[7] % 60;
    std::string monthText(kMonths[static_cast<std::size_t>(month - 1)]);
    // The camera's month abbreviation comes in any letter case.
    for (std::size_t i = 0; i < monthText.size(); ++i) {
        if ((b[8] >> i) & 1) {
            monthText[i] = static_cast<char>(monthText[i] ^ 0x20);
        }
    }
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d",
                  kDays[b[0] % kDays.size()].data(), day, monthText.c_str(), year, hour, minute,
                  second);
    const std::string lastModified = std::string(text) + " GMT";
    const std::string dateText = cameraDateText(lastModified);
    check(dateText == text, "the camera date text drops the zone");

    const Date date = parseCameraDateText(dateText);
    check(date == Date(year, month, day, hour, minute, second),
          "a well-formed camera date text parses to its own six values");
    if (day <= daysIn(month, year)) {
        check(Date::fromSecondsSinceEpoch(date.secondsSinceEpoch()) == date,
              "a real date turns into a moment and back unchanged");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Local time without daylight saving, so every real date is one moment.
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = bytesOf(data, size);
    checkAnyText(input);
    checkAnyText(cameraDateText(input));
    checkWellFormed(input);
    return 0;
}
