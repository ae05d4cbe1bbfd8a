/*
 * Quitting needs both flags, a run in progress and a request; starting or ending a run clears the
 * request.
 */
#include "platform/core/Quitting.h"

namespace {
bool inRun = false;
bool asked = false;
} // namespace

bool isQuitting() {
    return inRun && asked;
}

namespace quit_state {
void runStarted() {
    inRun = true;
    asked = false;
}

void quitAsked() {
    asked = true;
}

void runEnded() {
    inRun = false;
    asked = false;
}
} // namespace quit_state
