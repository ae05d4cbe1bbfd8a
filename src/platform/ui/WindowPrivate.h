#pragma once

// The toolkit side of a window; platform layer only.

#include "platform/ui/Window.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QEventLoop;
class QMenuBar;
class RectControl;

// The area below the menu bar and the toolbar that holds the controls. Its size hint is the
// size the window was given, so that the frame around it is sized to fit.
class WindowContent : public QWidget {
    Q_OBJECT
public:
    explicit WindowContent(WindowPrivate* owner);
    QSize sizeHint() const override;
    void detach() { m_owner = nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WindowPrivate* m_owner = nullptr;
};

class WindowFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit WindowFrame(WindowPrivate* owner);
    void detach() { m_owner = nullptr; }
    // Paints now what a repaint held for the frame limit would paint, if one is held.
    void paintHeldRepaint();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WindowPrivate* m_owner = nullptr;
    // Repaints at most once a frame: a handler waiting for the camera runs the event loop
    // between requests, and repainting the whole media list after every row would cost more
    // than the requests themselves.
    QElapsedTimer m_sinceRepaint;
    QTimer m_heldRepaint;
};

struct WindowPrivate {
    explicit WindowPrivate(Window* window);
    ~WindowPrivate();

    static WindowPrivate* get(const Window* window) { return window ? window->d.get() : nullptr; }

    // The size the controls are laid out against: the real content size once shown.
    QSize contentSize() const;
    void contentResized();
    void relayout();
    void applySizeLimits();
    void applyFlags();
    void placeOnScreen();
    void installMenuBar();
    void applyTabOrder();
    void handleClosed();

    Window* q = nullptr;
    QPointer<WindowFrame> frame;
    QPointer<WindowContent> content;
    QPointer<QMenuBar> qtMenuBar;

    std::vector<std::unique_ptr<Control>> controls;
    std::map<std::string, Control*> byName; // key: name in lower case
    std::shared_ptr<MenuBar> menuBar;
    std::vector<QEventLoop*> modalLoops;

    QSize designSize{100, 100};
    QSize laidOutSize{100, 100};
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 32000;
    int maxHeight = 32000;
    std::string title;
    int frameKind = 0;
    int placement = 0;
    bool closeButton = true;
    bool resizeable = true;
    bool minimizeButton = true;
    bool maximizeButton = true;
    bool visible = false;
    // Shown by its description, not yet on the screen: see Window::create().
    bool showPending = false;
    bool created = false;
    bool shownOnce = false;
    bool closed = false;
};

namespace window_registry {
void windowOpened(Window* window);
// Forgets the window (and its default-instance registration); runs the auto-quit rule when
// runAutoQuit is set.
void windowClosed(Window* window, bool runAutoQuit);
} // namespace window_registry
