/*
 * Implements nested gates on one process-wide GateState. Each gate makes itself the innermost in
 * its constructor and restores its outer gate in its destructor, so gates must end in the reverse
 * order of their creation. Every gate filters all application events, but only the innermost acts
 * on them. Switched-off notifiers and held-back calls are kept in the shared state. The end of any
 * gate turns every kept notifier back on, but only the end of the outermost gate queues the kept
 * calls again.
 */
#include "platform/core/HeldWaitGatePrivate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <utility>

namespace {
struct GateState {
    HeldWaitGate* innermost = nullptr;
    std::vector<QPointer<QSocketNotifier>> keptNotifiers;
    // QPointer turns null when its object is destroyed, which is how a kept notifier or call for a
    // deleted object is skipped.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> keptCalls;
    std::function<void(QEvent*)> quitKey;
};

GateState& state() {
    static GateState instance;
    return instance;
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

HeldWaitGate::HeldWaitGate(std::vector<QObject*> own)
    : m_own(std::move(own))
    , m_outer(state().innermost) {
    state().innermost = this;
    // Without an application object no filter is installed, and the gate only marks itself as in
    // force.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
    }
}

HeldWaitGate::~HeldWaitGate() {
    state().innermost = m_outer;
    // An outer gate still in force takes back what it does not let through when it fires again.
    std::vector<QPointer<QSocketNotifier>> notifiers;
    notifiers.swap(state().keptNotifiers);
    for (const QPointer<QSocketNotifier>& notifier : notifiers) {
        if (notifier) {
            notifier->setEnabled(true);
        }
    }
    // Calls stay kept while any outer gate is in force.
    if (m_outer) {
        return;
    }
    // In the order they came due, each from the event loop, once the handler that waited has
    // returned.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> calls;
    calls.swap(state().keptCalls);
    for (auto& [context, call] : calls) {
        // Posting through callSoon, rather than calling directly, means a gate that starts before
        // the queued call runs keeps the call once more.
        if (context) {
            held_wait::callSoon(context, std::move(call));
        }
    }
}

bool HeldWaitGate::isInForce() {
    return state().innermost != nullptr;
}

bool HeldWaitGate::eventFilter(QObject* watched, QEvent* event) {
    if (state().innermost != this) {
        return false;
    }
    const QEvent::Type type = event->type();
    if (type == QEvent::SockAct) {
        auto* notifier = qobject_cast<QSocketNotifier*>(watched);
        // Only socket notifiers are held. The wait's own notifiers must pass so that it can read
        // its socket.
        if (!notifier || std::find(m_own.begin(), m_own.end(), watched) != m_own.end()) {
            return false;
        }
        notifier->setEnabled(false);
        // Consuming the event and disabling the notifier leaves the data waiting; the notifier
        // fires again once it is re-enabled.
        state().keptNotifiers.emplace_back(notifier);
        return true;
    }
    if (type == QEvent::Close) {
        // Only the window system's request: a window the layer itself closes goes on closing.
        if (!event->spontaneous()) {
            return false;
        }
        // Ignoring the event tells the window not to close; returning true stops its delivery.
        event->ignore();
        return true;
    }
    if (!isUserInput(type)) {
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        // Claimed, so that the toolkit sends the key on as a plain key press (read below) and
        // runs none of the window's shortcuts.
        event->accept();
    } else if (type == QEvent::KeyPress && state().quitKey) {
        // The key press is dropped afterwards, whether or not it quit.
        state().quitKey(event);
    }
    return true;
}

namespace held_wait {
void callOutsideHeldWait(QObject* context, std::function<void()> call) {
    if (!HeldWaitGate::isInForce()) {
        call();
        return;
    }
    state().keptCalls.emplace_back(context, std::move(call));
}

void callSoon(QObject* context, std::function<void()> call) {
    // Qt drops the queued call when `context` is destroyed first; the lambda is mutable so that
    // the stored call can be moved on.
    QMetaObject::invokeMethod(
        context,
        [context, call = std::move(call)]() mutable {
            callOutsideHeldWait(context, std::move(call));
        },
        Qt::QueuedConnection);
}

void setQuitKey(std::function<void(QEvent*)> quitKey) {
    state().quitKey = std::move(quitKey);
}
} // namespace held_wait
