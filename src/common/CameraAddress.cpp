/*
 * One function-local static holds the camera host; cameraAddress reads it and the test seam
 * overwrites it.
 */
#include "common/CameraAddress.h"

namespace {
std::string& address() {
    static std::string value = OSTREL_CAMERA_ADDRESS;
    return value;
}
} // namespace

std::string cameraAddress() {
    return address();
}

void testing_seam::setCameraAddress(std::string value) {
    address() = std::move(value);
}
