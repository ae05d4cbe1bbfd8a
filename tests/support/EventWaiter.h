#pragma once

#include "support/Await.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <chrono>
#include <functional>

// Runs the event loop, blocked on events, until a condition holds or a deadline passes (see
// awaitCondition). A condition that another thread changes (the fake camera's requests and
// connections) is looked at again when that thread calls wakeFromAnyThread().
class EventWaiter {
public:
    bool waitFor(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return awaitCondition(done, limit);
    }

    // Safe from any thread: returns the user-interface thread from its blocked wait, so that a
    // waiter checks its condition again.
    static void wakeFromAnyThread() {
        if (const QCoreApplication* app = QCoreApplication::instance()) {
            if (QAbstractEventDispatcher* loop =
                    QAbstractEventDispatcher::instance(app->thread())) {
                loop->wakeUp();
            }
        }
    }
};
