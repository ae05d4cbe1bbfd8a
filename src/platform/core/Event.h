#pragma once

#include <functional>
#include <utility>

// One bindable event of a control. Unbound events do nothing and return a default value,
// so a control never needs to know whether its window handles an event.
template <class Signature> class Event;

template <class R, class... Args> class Event<R(Args...)> {
public:
    template <class F> void bind(F&& handler) { m_handler = std::forward<F>(handler); }
    void unbind() { m_handler = nullptr; }
    bool isBound() const { return static_cast<bool>(m_handler); }

    R operator()(Args... args) const {
        if (!m_handler) {
            return R();
        }
        // A copy, so a handler may rebind or unbind its own event while it runs.
        const auto handler = m_handler;
        return handler(std::forward<Args>(args)...);
    }

private:
    std::function<R(Args...)> m_handler;
};
