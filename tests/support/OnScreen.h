#pragma once

// What the screen shows, as the user's eye sees it, rather than what a widget would paint if
// asked now.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

// The widget's part of its window's picture as last put on the screen (on the headless
// platform, the screen is each window's backing store); a null image before the window was
// ever shown.
inline QImage onScreen(const QWidget* widget) {
    const QWidget* window = widget->window();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
    if (shot.isNull()) {
        return {};
    }
    const qreal ratio = qreal(shot.width()) / window->width();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return shot.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
}
