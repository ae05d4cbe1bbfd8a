/*
 * Checks how a camera's description file is read in two stages: strippedCameraDescription removes
 * braces, quotes and commas, then parseCameraDescription picks the camera type, serial number and
 * firmware version out of the stripped lines. cameraInfoOfLine does the per-line work, matching a
 * key and returning what follows its colon. The value cases always strip before parsing, so they
 * check the pair in the order a caller uses them.
 */
#include "browser/CameraDescriptionParse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// In "{{a}}" only one opening and one closing brace go, leaving "{a}", while every quote and comma
// is removed wherever it stands.
TEST(CameraDescriptionParse, StripsBracesQuotesAndCommas) {
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"camera file", "{\n\"info version\":\"1.1\",\n\"firmware version\":\"HD3.11.03.03\",\n}\n",
         "\ninfo version:1.1\nfirmware version:HD3.11.03.03\n\n"},
        {"only the first braces", "{{a}}", "{a}"},
        {"every quote and comma", "\"a,b\",\"c\"", "abc"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strippedCameraDescription(c.text), c.expected) << c.name;
    }
}

// An unset field means the key must not be found at all; "{}" expects all three unset.
struct Expected {
    std::optional<std::string> type;
    std::optional<std::string> serial;
    std::optional<std::string> firmware;
};

// The cases pin the parse's rules: text after the colon is kept as is, blanks and indentation
// included, and the last matching line wins. Keys match in any letter case, and a lone CR ends a
// line. A line without breaks is matched against only one key, and the rest of the line is kept:
// "firmware version:1 camera type:X" gives the type "firmware version:1 X" and leaves the firmware
// unset.
TEST(CameraDescriptionParse, Values) {
    const struct {
        const char* name;
        std::string file;
        Expected expected;
    } cases[] = {
        {"camera file in its notation",
         "{\r\n\"info version\":\"1.1\",\r\n\"firmware version\":\"HD3.11.03.03\",\r\n"
         "\"wifi mac\":\"d89685\",\r\n\"camera type\":\"Hero3-Black Edition\",\r\n"
         "\"camera serial number\":\"CN1234567\"\r\n}\r\n",
         {"Hero3-Black Edition", "CN1234567", "HD3.11.03.03"}},
        {"blank after the key stays", "camera type: HERO4\n", {" HERO4", {}, {}}},
        {"indentation stays", "  camera type:HERO4\n", {"  HERO4", {}, {}}},
        {"later line wins", "camera type:A\ncamera type:B\n", {"B", {}, {}}},
        {"first key in table order only",
         "firmware version:1 camera type:X",
         {"firmware version:1 X", {}, {}}},
        {"commas inside a value removed",
         "\"camera type\":\"HERO,4,Black\"",
         {"HERO4Black", {}, {}}},
        {"keys in any letter case", "CAMERA TYPE:x\nFirmware Version:y", {"x", {}, "y"}},
        {"lone CR line ends", "camera type:A\rfirmware version:B\r", {"A", {}, "B"}},
        {"no keys", "{}", {}},
    };
    for (const auto& c : cases) {
        const CameraInfo info = parseCameraDescription(strippedCameraDescription(c.file));
        EXPECT_EQ(info.cameraType, c.expected.type) << c.name;
        EXPECT_EQ(info.serialNumber, c.expected.serial) << c.name;
        EXPECT_EQ(info.firmwareVersion, c.expected.firmware) << c.name;
    }
}

// A key not in the table, such as "wifi mac", gives Key::None rather than an error.
TEST(CameraDescriptionParse, LineByLine) {
    const auto line = cameraInfoOfLine("camera serial number:CN1");
    EXPECT_EQ(line.key, CameraInfoLine::Key::SerialNumber);
    EXPECT_EQ(line.value, "CN1");
    EXPECT_EQ(cameraInfoOfLine("wifi mac:d8").key, CameraInfoLine::Key::None);
}

} // namespace
