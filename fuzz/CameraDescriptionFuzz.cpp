// The camera description parse: the description file stripped of its notation, then the camera
// info its lines give, checked against a reading written apart from it.
//
// Input: the description file's bytes.
#include "FuzzChecks.h"

#include "browser/CameraDescriptionParse.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Checks the strip only by length and by what is left. It counts each quote and comma, plus one
// for a "{" and one for a "}" if present, and the stripped text must be exactly that much shorter.
// For a{"b",c} (8 bytes), that is 2 quotes, 1 comma, 1 "{" and 1 "}", so 5 go and 3 remain.
void checkStripped(std::string_view content, std::string_view stripped) {
    check(stripped.find_first_of("\",") == std::string_view::npos,
          "no double quote and no comma is left");
    std::size_t removed = 0;
    for (const char c : content) {
        removed += c == '"' || c == ',' ? 1 : 0;
    }
    const std::size_t brace = content.find('{');
    removed += brace != std::string_view::npos ? 1 : 0;
    // The "}" looked for is the first one left once the "{" is gone: none is the same thing.
    removed += content.find('}') != std::string_view::npos ? 1 : 0;
    check(stripped.size() == content.size() - removed,
          "exactly the first {, the first }, every quote and every comma go");
}

// Builds the expected info by scanning every line for the three keys with ASCII case folded,
// storing the line with its key taken out. A later line with the same key overwrites an earlier
// one, so the last keyed line wins, as the checks below expect.
CameraInfo referenceInfo(std::string_view stripped) {
    constexpr std::array<std::string_view, 3> kKeys = {
        "camera type:", "camera serial number:", "firmware version:"};
    CameraInfo info;
    const std::array<std::optional<std::string>*, 3> labels = {&info.cameraType, &info.serialNumber,
                                                               &info.firmwareVersion};
    for (const std::string_view line : referenceLines(stripped)) {
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            if (containsFolded(line, kKeys[k])) {
                *labels[k] = withoutFirst(line, kKeys[k]);
                // A line holding more than one key counts only for the first of them in kKeys
                // order.
                break;
            }
        }
    }
    return info;
}

// An absent label passes both checks; a present one must hold no CR, LF, double quote or comma.
void checkValue(const std::optional<std::string>& value) {
    check(!value || !holdsLineEnd(*value), "no line end in a label");
    check(!value || value->find_first_of("\",") == std::string::npos,
          "no quote and no comma reaches a label");
}

} // namespace

// The parse under test is given the stripped text, not the raw bytes, so it reads exactly what
// referenceInfo reads.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content = bytesOf(data, size);
    const std::string stripped = strippedCameraDescription(content);
    checkStripped(content, stripped);

    const CameraInfo info = parseCameraDescription(stripped);
    const CameraInfo expected = referenceInfo(stripped);
    check(info.cameraType == expected.cameraType, "the camera type of the last line keyed so");
    check(info.serialNumber == expected.serialNumber,
          "the serial number of the last line keyed so");
    check(info.firmwareVersion == expected.firmwareVersion,
          "the firmware version of the last line keyed so");
    checkValue(info.cameraType);
    checkValue(info.serialNumber);
    checkValue(info.firmwareVersion);
    return 0;
}
