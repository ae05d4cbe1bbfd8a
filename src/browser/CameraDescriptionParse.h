#pragma once

#include <optional>
#include <string>
#include <string_view>

// The camera description file's notation stripped: its first "{", its first "}", every double
// quote and every "," removed.
std::string strippedCameraDescription(std::string_view text);

// Which camera info label a line of the stripped description writes, and with what: the first
// of "camera type:", "camera serial number:", "firmware version:" (in that order) the line
// holds; the value is the line with that key's first occurrence removed, nothing trimmed.
struct CameraInfoLine {
    enum class Key { None, CameraType, SerialNumber, FirmwareVersion };
    Key key = Key::None;
    std::string value;
};
CameraInfoLine cameraInfoOfLine(std::string_view line);

// The values the labels end with after a whole stripped description: a key found in several
// lines keeps the last line's value; a key found in none gives no value (the label keeps
// its text).
struct CameraInfo {
    std::optional<std::string> cameraType;
    std::optional<std::string> serialNumber;
    std::optional<std::string> firmwareVersion;
};
CameraInfo parseCameraDescription(std::string_view strippedText);
