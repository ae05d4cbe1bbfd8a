#include "platform/core/UserInterfaceHold.h"

#include "platform/core/UnhandledException.h"

namespace {
struct HoldState {
    int depth = 0;
    std::function<void()> begin;
    std::function<void()> end;
    std::function<void()> observer;
};

HoldState& state() {
    static HoldState instance;
    return instance;
}
} // namespace

UserInterfaceHold::UserInterfaceHold(bool active)
    : m_active(active) {
    if (!m_active || state().depth++ > 0) {
        return;
    }
    // The paints run the windows' paint handlers: one that fails is reported, and the wait
    // goes on all the same.
    if (state().begin) {
        callGuarded(state().begin);
    }
    if (state().observer) {
        state().observer();
    }
}

UserInterfaceHold::~UserInterfaceHold() {
    if (!m_active || --state().depth > 0) {
        return;
    }
    if (state().end) {
        callGuarded(state().end);
    }
}

namespace ui_hold {
void setActions(std::function<void()> begin, std::function<void()> end) {
    state().begin = std::move(begin);
    state().end = std::move(end);
}
} // namespace ui_hold

namespace testing_seam {
void setHoldObserver(std::function<void()> observer) {
    state().observer = std::move(observer);
}
} // namespace testing_seam
