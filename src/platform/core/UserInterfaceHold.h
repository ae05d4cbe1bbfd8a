#pragma once

#include <functional>

// A wait that holds the user interface: until it ends, no event of the application runs but the
// windows' paints and the quit (a synchronous request without Yield; what its event loop lets
// through is platform/core/HeldWaitGatePrivate.h). The user's last action must not look ignored
// meanwhile:
// before the wait blocks, every paint the application has scheduled reaches the screen (a row
// just selected, a thumbnail just drawn), and until it ends the pointer shows that the
// application is busy. Holds may nest; the outermost one does the work.
class UserInterfaceHold {
public:
    // active false: no hold (a wait that lets events run shows its own progress).
    explicit UserInterfaceHold(bool active = true);
    ~UserInterfaceHold();
    UserInterfaceHold(const UserInterfaceHold&) = delete;
    UserInterfaceHold& operator=(const UserInterfaceHold&) = delete;

private:
    bool m_active = false;
};

namespace ui_hold {
// What a hold does on the screen at its start and its end. The user-interface part of the
// layer installs them with its first window; without windows a hold does nothing.
void setActions(std::function<void()> begin, std::function<void()> end);
} // namespace ui_hold

namespace testing_seam {
// Runs once a hold has begun (its paints on the screen, the busy pointer shown), before the
// wait blocks; nullptr removes it.
void setHoldObserver(std::function<void()> observer);
} // namespace testing_seam
