#pragma once

// Awaiting asynchronous behaviour: the event loop runs, blocked on events, until the condition
// holds or the deadline passes. No sleeping, no polling between events.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>

template <class Condition>
bool awaitCondition(Condition condition,
                    std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    QDeadlineTimer expiry(deadline);
    // Wakes the blocked loop at the deadline when nothing else happens. Precise: a coarse timer
    // may fire a little early, and the loop would then block with no wake-up left.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(deadline);
    while (!condition()) {
        if (expiry.hasExpired()) {
            return false;
        }
        if (!wake.isActive()) {
            wake.start(std::max<qint64>(1, expiry.remainingTime()));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the events already posted (queued deliveries among them), without waiting for more.
inline void runPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Runs the application's own event loop until something quits it, or exits it with 99 at the
// deadline. Returns the loop's exit status. The application loop, unlike a nested one, also
// clears the quit request when it returns, so later loops of the test run normally.
template <class Start>
int execUntilQuit(Start start, std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    QTimer::singleShot(0, start);
    QTimer expiry;
    expiry.setSingleShot(true);
    QObject::connect(&expiry, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    expiry.start(deadline);
    return QCoreApplication::exec();
}
