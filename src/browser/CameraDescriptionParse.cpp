/*
 * Reads a camera's description text into its type, serial number and firmware version.
 * strippedCameraDescription removes braces, quotes and commas first, and its result is what
 * parseCameraDescription expects. The parse cuts that text into lines and passes each to
 * cameraInfoOfLine, which matches three key texts.
 */
#include "browser/CameraDescriptionParse.h"

#include "browser/PageLines.h"
#include "platform/core/TextFunctions.h"

#include <array>

std::string strippedCameraDescription(std::string_view text) {
    std::string result = Replace(text, "{", "");
    result = Replace(result, "}", "");
    result = ReplaceAll(result, "\"", "");
    return ReplaceAll(result, ",", "");
}

CameraInfoLine cameraInfoOfLine(std::string_view line) {
    using Key = CameraInfoLine::Key;
    static constexpr std::array<std::pair<std::string_view, Key>, 3> kKeys = {{
        {"camera type:", Key::CameraType},
        {"camera serial number:", Key::SerialNumber},
        {"firmware version:", Key::FirmwareVersion},
    }};
    // Keys are tried in table order and the first one found wins. The value is the line with that
    // key text removed, so any text around the key, blanks included, stays in it.
    for (const auto& [key, which] : kKeys) {
        if (InStr(line, key) > 0) {
            return {which, Replace(line, key, "")};
        }
    }
    return {};
}

CameraInfo parseCameraDescription(std::string_view strippedText) {
    CameraInfo info;
    for (const std::string_view line : pageLines(strippedText)) {
        auto [key, value] = cameraInfoOfLine(line);
        // A later line with the same key overwrites the earlier value. A field whose key never
        // appears keeps CameraInfo's default.
        switch (key) {
        case CameraInfoLine::Key::CameraType:
            info.cameraType = std::move(value);
            break;
        case CameraInfoLine::Key::SerialNumber:
            info.serialNumber = std::move(value);
            break;
        case CameraInfoLine::Key::FirmwareVersion:
            info.firmwareVersion = std::move(value);
            break;
        case CameraInfoLine::Key::None:
            break;
        }
    }
    return info;
}
