#pragma once

// What a wait that holds the user interface lets run while it runs the event loop; platform layer
// only.

#include <QObject>

#include <functional>
#include <vector>

class QEvent;

// A synchronous request without Yield holds the user interface (UserInterfaceHold.h), yet it
// waits in the event loop, so that the windows go on painting and the quit's key is read. For as
// long as it does, this gate keeps everything else of the application from running:
// - the user's input and the window system's close requests are dropped, except the key of the
//   Quit menu item, which quits;
// - socket notifiers other than the waiting request's own are switched off when they fire and on
//   again when the gate lifts: they fire while there is something to read or write, so nothing
//   is lost;
// - the layer's deferred calls into the system's code (held_wait::callSoon and
//   callOutsideHeldWait) wait for the gate to lift and then run from the event loop.
// Paints and the toolkit's own timers and posted events go on. Gates nest; the innermost decides.
class HeldWaitGate : public QObject {
public:
    // `own`: the objects whose events the wait itself needs (its socket's notifiers).
    explicit HeldWaitGate(std::vector<QObject*> own);
    ~HeldWaitGate() override;
    HeldWaitGate(const HeldWaitGate&) = delete;
    HeldWaitGate& operator=(const HeldWaitGate&) = delete;

    static bool isInForce();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QObject*> m_own;
    HeldWaitGate* m_outer = nullptr;
};

namespace held_wait {
// Runs `call` now, or, while a gate is in force, from the event loop once it has lifted. Dropped
// when `context` is destroyed before it runs.
void callOutsideHeldWait(QObject* context, std::function<void()> call);
// Runs `call` from the event loop soon (a queued call on `context`), never while a gate is in
// force.
void callSoon(QObject* context, std::function<void()> call);
// Set by the user-interface part of the layer: given a key press, quits when it is the key of the
// application's Quit menu item.
void setQuitKey(std::function<void(QEvent*)> quitKey);
} // namespace held_wait
