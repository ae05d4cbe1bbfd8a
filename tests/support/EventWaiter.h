#pragma once

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

// Runs the event loop until a condition holds or a deadline passes. Handlers call wake() when
// they changed something; conditions set by other threads (the fake camera) are checked again
// every few milliseconds.
class EventWaiter {
public:
    void wake() {
        if (m_loop) {
            m_loop->quit();
        }
    }

    bool waitFor(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            QEventLoop loop;
            QTimer recheck;
            QObject::connect(&recheck, &QTimer::timeout, &loop, &QEventLoop::quit);
            recheck.start(std::min<int>(10, static_cast<int>(left.count())));
            m_loop = &loop;
            loop.exec();
            m_loop = nullptr;
        }
        return true;
    }

private:
    QEventLoop* m_loop = nullptr;
};
