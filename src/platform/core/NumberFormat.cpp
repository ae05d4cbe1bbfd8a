#include "platform/core/NumberFormat.h"

#include "platform/core/TextFunctions.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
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

Separators separators() {
    const QLocale locale = localeOverride().value_or(QLocale::system());
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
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

    const Separators locale = separators();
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

double CDbl(std::string_view text) {
    const Separators locale = separators();
    std::string plain = LTrim(text);
    if (!locale.decimal.empty() && plain.find(locale.decimal) != std::string::npos) {
        std::string withoutGroups;
        const std::string_view view = plain;
        for (std::size_t i = 0; i < view.size();) {
            if (!locale.group.empty() && view.substr(i, locale.group.size()) == locale.group) {
                i += locale.group.size();
            } else if (view.substr(i, locale.decimal.size()) == locale.decimal) {
                withoutGroups += '.';
                i += locale.decimal.size();
            } else {
                withoutGroups += view[i++];
            }
        }
        plain = std::move(withoutGroups);
    } else if (!locale.group.empty() && locale.group != ".") {
        plain = ReplaceAll(plain, locale.group, "");
    }
    return Val(plain);
}

double Val(std::string_view text) {
    const std::string trimmed = LTrim(text);
    std::string_view number = numberPrefix(trimmed);
    if (number.empty()) {
        return 0.0;
    }
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-') {
        number.remove_prefix(1);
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
    if (name.empty()) {
        localeOverride().reset();
    } else {
        localeOverride() = QLocale(QString::fromStdString(name));
    }
}
