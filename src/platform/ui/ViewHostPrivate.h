#pragma once

// What the window places for a control whose toolkit view is made only when the control is
// first shown (a text area's editor, a list's table): a hidden control of the system often
// serves as a store that never shows, and its view would cost the window's start-up for
// nothing. Platform layer only.

#include <QPointer>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWidget>

#include <functional>

class ViewHost : public QWidget {
public:
    // Takes focus as its view will, so that the window's tab order, set before any view
    // exists, has a place for it.
    ViewHost() { setFocusPolicy(Qt::StrongFocus); }

    // Called on every show; the control makes its view the first time.
    std::function<void()> shown;

    // Puts a view made after the window's tab order was set where the host stands in it, and
    // lets the host's focus go to the view.
    void adopt(QWidget* view) {
        m_view = view;
        view->setGeometry(rect());
        QWidget::setTabOrder(this, view);
        // In this order: the toolkit hands a focus policy on to the proxy.
        setFocusPolicy(Qt::NoFocus);
        setFocusProxy(view);
    }

    QWidget* view() const { return m_view; }

    // The widget the user sees and works with for a control's widget: the view, nullptr until
    // it is made, for a host; the widget itself for any other.
    static QWidget* viewOf(QWidget* widget) {
        const auto* host = dynamic_cast<const ViewHost*>(widget);
        return host ? host->view() : widget;
    }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (shown) {
            shown();
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        for (QWidget* view : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            view->setGeometry(rect());
        }
    }

private:
    QPointer<QWidget> m_view;
};
