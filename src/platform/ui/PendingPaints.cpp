#include "platform/core/HeldWaitGatePrivate.h"
#include "platform/core/UserInterfaceHold.h"
#include "platform/ui/MenuItemPrivate.h"
#include "platform/ui/UiSupportPrivate.h"
#include "platform/ui/WindowPrivate.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>

namespace {

// Puts on the screen every paint that the application's windows have scheduled, and runs no
// other event.
void flushPendingPaints() {
    // A widget just shown asks for its repaint with a posted event of its own; taken now, it
    // joins its window's repaint below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    // A window repaints on the posted request that its first change made (the toolkit asks
    // once until it has painted), and the paint goes to the screen at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // A window that painted a moment ago holds its next repaint back on a timer, and no timer
    // runs during a hold.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<WindowFrame*>(window); frame && frame->isVisible()) {
            frame->paintHeldRepaint();
        }
    }
}

} // namespace

namespace ui_support {

void installHoldActions() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    held_wait::setQuitKey(
        [](QEvent* event) { MenuItemPrivate::quitOnKey(*static_cast<QKeyEvent*>(event)); });
    ui_hold::setActions(
        [] {
            if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
                return;
            }
            flushPendingPaints();
            // Set after the paints: the change of pointer goes to the display at once, and
            // with it whatever of the paints still waited to be sent.
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        },
        [] {
            if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
                QGuiApplication::overrideCursor()) {
                QGuiApplication::restoreOverrideCursor();
            }
        });
}

} // namespace ui_support
