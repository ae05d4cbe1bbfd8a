/*
 * Drives a tab widget whose pages stay empty. The panel only tracks which page is shown, and a
 * window relayout makes the controls that name it as InitialParent follow the current page. Page
 * captions come from TabDefinition. A page switch by the user raises Change, while a rebuild from
 * code does not.
 */
#include "platform/ui/TabPanel.h"

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPrivate.h"

#include <QTabWidget>

using namespace ui_support;

struct TabPanelPrivate {
    QTabWidget* tabs = nullptr;
    // Receiver of the currentChanged connection. It is destroyed with the panel's data, which
    // breaks the connection, so the lambda never reaches a destroyed panel.
    QObject context;
    std::string definition;
    bool settingFromCode = false;
};

TabPanel::TabPanel()
    : RectControl(std::make_unique<RectControlPrivate>(new QTabWidget))
    , d(std::make_unique<TabPanelPrivate>()) {
    d->tabs = static_cast<QTabWidget*>(widget());
    QObject::connect(d->tabs, &QTabWidget::currentChanged, &d->context, [this] {
        // The controls on the pages follow the page shown.
        if (window()) {
            WindowPrivate::get(window())->relayout();
        }
        if (!d->settingFromCode) {
            deliver(window(), [this] { Change(*this); });
        }
    });
}

TabPanel::~TabPanel() = default;

std::string TabPanel::TabDefinition() const {
    return d->definition;
}

void TabPanel::setTabDefinition(const std::string& definition) {
    d->definition = definition;
    if (!widget()) {
        return;
    }
    // Removing and adding pages moves the current index and fires currentChanged. This flag keeps
    // that from raising Change.
    d->settingFromCode = true;
    while (d->tabs->count() > 0) {
        QWidget* page = d->tabs->widget(0);
        d->tabs->removeTab(0);
        delete page;
    }
    // Each piece between carriage returns becomes one page. "A\rB" gives two pages, and a trailing
    // carriage return adds one more with an empty caption.
    for (const QString& caption : toQt(definition).split(QLatin1Char('\r'))) {
        d->tabs->addTab(new QWidget, caption);
    }
    d->settingFromCode = false;
}

int TabPanel::PanelCount() const {
    return widget() ? d->tabs->count() : 0;
}

int TabPanel::Value() const {
    return widget() ? d->tabs->currentIndex() : -1;
}

void TabPanel::setValue(int page) {
    if (widget() && page >= 0 && page < d->tabs->count()) {
        d->tabs->setCurrentIndex(page);
    }
}

// TabPanelIndex counts from 1 and Value from 0. With the first page shown, Value is 0 and page 1
// is shown.
bool TabPanel::showsPage(int page) const {
    return Value() + 1 == page;
}

void TabPanel::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "TabDefinition") {
        setTabDefinition(stringValue(value));
    } else if (name == "Value") {
        setValue(intValue(value));
    } else {
        RectControl::setProperty(name, value);
    }
}

void TabPanel::raiseOpenEvent() {
    Open(*this);
}
