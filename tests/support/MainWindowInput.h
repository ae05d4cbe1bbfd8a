#pragma once

// The user's hand and eye on the real main window: the toolkit side of its controls, reached
// through the platform's private side.

#include "ToolkitSide.h"

#include "shell/ostrel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// A click on the button of a toolbar item, as the user makes it; returns when the command the
// click ran has returned.
inline void clickToolItem(ostrel& window, const std::shared_ptr<ToolButton>& item) {
    auto* bar = static_cast<QToolBar*>(widgetOf(window.Toolbar11()));
    for (QAction* action : bar->actions()) {
        if (action->text().toStdString() == item->Caption()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            ASSERT_NE(button, nullptr) << item->Name();
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    FAIL() << "no button for " << item->Name();
}
