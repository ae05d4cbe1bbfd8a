// The main window on its own.
#include "SceneDriver.h"

namespace {

const SceneTable scenes{
    {"main-window", "the main window once the camera's folder is listed",
     [](SceneRun& run) {
         run.waitUntilListed();
         run.capture(SceneRun::window("ostrel for GoPro"));
     }},
};

} // namespace
