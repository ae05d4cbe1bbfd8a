#pragma once

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Steps that the event loop runs inside a held wait, one per tick, each once its condition holds:
// a test's hand inside a call that does not return until the wait ends. Started right before the
// wait, so that the first tick comes from the wait's own event loop.
class StepsInsideTheWait {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void start(std::vector<Step> steps) {
        m_steps = std::move(steps);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            if (m_next < m_steps.size() && m_steps[m_next].ready()) {
                m_steps[m_next].act();
                ++m_next;
            }
        });
        m_tick.start(1);
    }
    bool allDone() const { return m_next == m_steps.size(); }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_tick;
};
