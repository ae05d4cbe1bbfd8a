#include "platform/core/NumberFormat.h"

#include "platform/core/TextFunctions.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

namespace {

struct Separators {
    std::string decimal;
    std::string group;
};

std::optional<QLocale>& localeOverride() {
    static std::optional<QLocale> locale;
    return locale;
}

// Read once: the list summary reads every row's size again after each new row, and asking the
// system for its locale each time would cost more than the reading.
std::optional<Separators>& cachedSeparators() {
    static std::optional<Separators> cached;
    return cached;
}

const Separators& separators() {
    auto& cached = cachedSeparators();
    if (!cached) {
        const QLocale locale = localeOverride().value_or(QLocale::system());
        cached =
            Separators{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
    }
    return *cached;
}

struct Pattern {
    int decimals = 0;
    int minimumIntegerDigits = 0;
    bool grouped = false;
};

Pattern parsePattern(std::string_view pattern) {
    Pattern parsed;
    const std::size_t point = pattern.find('.');
    const std::string_view integerPart = pattern.substr(0, point);
    for (const char c : integerPart) {
        if (c == '0') {
            ++parsed.minimumIntegerDigits;
        } else if (c == ',') {
            parsed.grouped = true;
        }
    }
    if (point != std::string_view::npos) {
        for (const char c : pattern.substr(point + 1)) {
            if (c == '0' || c == '#') {
                ++parsed.decimals;
            }
        }
    }
    return parsed;
}

// Adds one unit in the last place of a string of decimal digits; returns false on overflow
// ("999" becomes "000").
bool incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

std::string groupDigits(const std::string& digits, const std::string& separator) {
    std::string result;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            result += separator;
        }
        result += digits[i];
    }
    return result;
}

// The prefix of `text` that forms a plain number: sign, digits, point, digits, exponent.
std::string_view numberPrefix(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    std::size_t mantissaDigits = i - digitsStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        mantissaDigits += i - fractionStart;
    }
    if (mantissaDigits == 0) {
        return {};
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t exponentStart = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            ++j;
        }
        if (j > exponentStart) {
            i = j;
        }
    }
    return text.substr(0, i);
}

} // namespace

std::string Format(double value, std::string_view pattern) {
    if (!std::isfinite(value)) {
        return ToText(value);
    }
    const Pattern parsed = parsePattern(pattern);
    const bool negative = std::signbit(value);

    // Shortest round-trip digits in fixed notation, rounded as decimal text.
    std::array<char, 400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(value), std::chars_format::fixed);
    const std::string exact(buffer.data(), written.ptr);
    const std::size_t point = exact.find('.');
    std::string integerDigits = exact.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : exact.substr(point + 1);

    const bool roundUp = fraction.size() > static_cast<std::size_t>(parsed.decimals) &&
                         fraction[static_cast<std::size_t>(parsed.decimals)] >= '5';
    fraction.resize(static_cast<std::size_t>(parsed.decimals), '0');
    if (roundUp && !incrementDigits(fraction)) {
        if (!incrementDigits(integerDigits)) {
            integerDigits.insert(integerDigits.begin(), '1');
        }
    }

    integerDigits.erase(0, std::min(integerDigits.find_first_not_of('0'), integerDigits.size()));
    if (integerDigits.size() < static_cast<std::size_t>(parsed.minimumIntegerDigits)) {
        integerDigits.insert(
            0, static_cast<std::size_t>(parsed.minimumIntegerDigits) - integerDigits.size(), '0');
    }

    const Separators& locale = separators();
    std::string text = parsed.grouped ? groupDigits(integerDigits, locale.group) : integerDigits;
    if (parsed.decimals > 0) {
        text += locale.decimal + fraction;
    }
    const bool isZero = integerDigits.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    if (negative && !isZero) {
        text = "-" + text;
    }
    return text;
}

namespace {
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of an unsigned decimal of digits, `point` at most once and `skipped` anywhere, when
// it has at most 15 significant digits: those form an integer a double holds exactly, and one
// division by an exact power of ten rounds once, so the result is the correctly rounded value.
// Nothing for any other text. Sizes are read back by the thousand, and this is several times
// quicker than the general reading.
std::optional<double> shortDecimal(std::string_view number, char point = '.', char skipped = 0) {
    std::uint64_t mantissa = 0;
    int significant = 0;
    int decimals = 0;
    int digits = 0;
    bool afterPoint = false;
    for (const char c : number) {
        if (c >= '0' && c <= '9') {
            if (significant == 15) {
                return std::nullopt;
            }
            ++digits;
            decimals += afterPoint ? 1 : 0;
            if (mantissa != 0 || c != '0') {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
                ++significant;
            }
        } else if (c == point && !afterPoint) {
            afterPoint = true;
        } else if (c != skipped || skipped == 0) {
            return std::nullopt;
        }
    }
    if (digits == 0 || decimals >= static_cast<int>(std::size(kPowersOfTen))) {
        return std::nullopt;
    }
    return static_cast<double>(mantissa) / kPowersOfTen[decimals];
}
} // namespace

double CDbl(std::string_view text) {
    const Separators& locale = separators();
    // The common case, a size as the list shows it, read in one pass: the same rules as below
    // for separators of one byte each.
    if (locale.decimal.size() == 1 && locale.group.size() <= 1) {
        const char decimal = locale.decimal[0];
        const char group = locale.group.empty() ? 0 : locale.group[0];
        const bool localeNotation = text.find(decimal) != std::string_view::npos;
        const char point = localeNotation ? decimal : '.';
        const char skipped = (localeNotation || group != '.') ? group : 0;
        if (const auto quick = shortDecimal(text, point, skipped)) {
            return *quick;
        }
    }
    // A text holding the locale's decimal separator is in the locale's notation: its groups go
    // and its decimal separator becomes a point. Otherwise it is plain, with a point; only a
    // group separator that cannot be mistaken for that point goes.
    const bool localeNotation =
        !locale.decimal.empty() && text.find(locale.decimal) != std::string_view::npos;
    const bool dropGroups = !locale.group.empty() && (localeNotation || locale.group != ".");
    // Sizes are read back by the thousand: the first byte decides before any comparison.
    const auto startsAt = [text](std::size_t i, const std::string& separator) {
        return text[i] == separator[0] && text.substr(i, separator.size()) == separator;
    };
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (dropGroups && startsAt(i, locale.group)) {
            i += locale.group.size();
        } else if (localeNotation && startsAt(i, locale.decimal)) {
            plain += '.';
            i += locale.decimal.size();
        } else {
            plain += text[i++];
        }
    }
    return Val(plain);
}

double Val(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\n\r\v\f");
    std::string_view number =
        numberPrefix(start == std::string_view::npos ? std::string_view() : text.substr(start));
    if (number.empty()) {
        return 0.0;
    }
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-') {
        number.remove_prefix(1);
    }
    if (const auto quick = shortDecimal(number)) {
        return negative ? -*quick : *quick;
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched on overflow; an overlong size is still huge.
        value = number.find_first_of("123456789") == std::string_view::npos
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
        const std::size_t e = number.find_first_of("eE");
        if (e != std::string_view::npos && number.substr(e + 1).starts_with('-')) {
            value = 0.0;
        }
    }
    return negative ? -value : value;
}

void testing_seam::setLocale(const std::string& name) {
    cachedSeparators().reset();
    if (name.empty()) {
        localeOverride().reset();
    } else {
        localeOverride() = QLocale(QString::fromStdString(name));
    }
}
