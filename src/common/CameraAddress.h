#pragma once

#include <string>

// Host of the camera's HTTP server, fixed when the application is built.
std::string cameraAddress();

namespace testing_seam {
// Tests point the application at their own fake camera on 127.0.0.N.
void setCameraAddress(std::string address);
} // namespace testing_seam
