/*
 * Keeps the window's tool items and mirrors them as actions of a toolkit toolbar docked above the
 * content. Each item records the toolbar it was appended to, and every setter that changes what is
 * shown asks that toolbar to refresh. refreshItems reuses the existing actions while the items
 * keep their number and styles, and rebuilds them all otherwise. It then copies caption, help tag,
 * enabled state and icon onto each button. A user's click reaches click through the window's
 * delivery and raises Action.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/Picture.h"
#include "platform/ui/PicturePrivate.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPrivate.h"

#include <QAction>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>

using namespace ui_support;

namespace {
// Width in pixels of the empty widget that stands in the bar for a fixed-space item.
constexpr int kSpacerWidth = 10;
}

struct ToolItemPrivate {
    std::string name;
    std::string caption;
    std::string helpTag;
    bool enabled = true;
    int style = ToolButton::kPushButton;
    std::shared_ptr<Picture> icon;
    // Set by Toolbar::Append and cleared by the toolbar's destructor, so an item that outlives its
    // toolbar stops calling back.
    Toolbar* owner = nullptr;
    QPointer<QAction> action;

    static ToolItemPrivate* get(const ToolItem* item) { return item->d.get(); }

    bool isSpacer() const { return style == ToolButton::kFixedSpace; }
    void update() {
        if (owner) {
            owner->refreshItems();
        }
    }
};

ToolItem::ToolItem()
    : d(std::make_unique<ToolItemPrivate>()) {}

ToolItem::~ToolItem() = default;

std::string ToolItem::Name() const {
    return d->name;
}
// The name is not shown, so unlike the other setters it triggers no refresh.
void ToolItem::setName(const std::string& name) {
    d->name = name;
}
std::string ToolItem::Caption() const {
    return d->caption;
}
void ToolItem::setCaption(const std::string& caption) {
    d->caption = caption;
    d->update();
}
std::string ToolItem::HelpTag() const {
    return d->helpTag;
}
void ToolItem::setHelpTag(const std::string& helpTag) {
    d->helpTag = helpTag;
    d->update();
}
bool ToolItem::Enabled() const {
    return d->enabled;
}
void ToolItem::setEnabled(bool enabled) {
    d->enabled = enabled;
    d->update();
}

ToolButton::ToolButton() = default;
ToolButton::~ToolButton() = default;

int ToolButton::Style() const {
    return d->style;
}
void ToolButton::setStyle(int style) {
    d->style = style;
    d->update();
}
std::shared_ptr<Picture> ToolButton::Icon() const {
    return d->icon;
}
void ToolButton::setIcon(std::shared_ptr<Picture> icon) {
    d->icon = std::move(icon);
    d->update();
}

struct ToolbarPrivate {
    QToolBar* bar = nullptr;
    QObject context;
    std::vector<std::shared_ptr<ToolItem>> items;
    // The toolkit's actions in item order; rebuilt when an item changes its kind.
    std::vector<std::pair<int, QPointer<QAction>>> shown; // style, action
};

Toolbar::Toolbar()
    : RectControl(std::make_unique<RectControlPrivate>(new QToolBar))
    , d(std::make_unique<ToolbarPrivate>()) {
    d->bar = static_cast<QToolBar*>(widget());
    d->bar->setMovable(false);
    d->bar->setFloatable(false);
    d->bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    d->bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Buttons stand close together, as on a native toolbar: their captions make the gaps.
    if (d->bar->layout()) {
        d->bar->layout()->setSpacing(0);
    }
}

Toolbar::~Toolbar() {
    for (auto& item : d->items) {
        ToolItemPrivate::get(item.get())->owner = nullptr;
    }
}

void Toolbar::Append(std::shared_ptr<ToolItem> item) {
    if (!item) {
        throw NilObjectException("Append without a tool item");
    }
    ToolItemPrivate::get(item.get())->owner = this;
    d->items.push_back(std::move(item));
    // The item count now differs from the actions shown, so this refresh rebuilds the bar.
    refreshItems();
}

int Toolbar::Count() const {
    return static_cast<int>(d->items.size());
}

std::shared_ptr<ToolItem> Toolbar::Item(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return d->items[static_cast<std::size_t>(index)];
}

void Toolbar::click(const std::shared_ptr<ToolItem>& item) {
    if (!item || !item->Enabled() || ToolItemPrivate::get(item.get())->isSpacer()) {
        return;
    }
    // The item stays alive while the handler runs, whatever the handler does to the toolbar.
    auto keep = item;
    Action(*this, *keep);
}

void Toolbar::refreshItems() {
    if (!widget()) {
        return;
    }
    // The existing actions are kept only when there is one per item, each still alive and made for
    // the item's current style. Changing a caption keeps them, while turning a push button into a
    // fixed space, or appending an item, rebuilds every action.
    bool sameKinds = d->shown.size() == d->items.size();
    for (std::size_t i = 0; sameKinds && i < d->items.size(); ++i) {
        sameKinds = d->shown[i].second &&
                    d->shown[i].first == ToolItemPrivate::get(d->items[i].get())->style;
    }
    if (!sameKinds) {
        d->bar->clear();
        d->shown.clear();
        for (const auto& item : d->items) {
            QAction* action = nullptr;
            if (ToolItemPrivate::get(item.get())->isSpacer()) {
                auto* gap = new QWidget;
                gap->setFixedWidth(kSpacerWidth);
                action = d->bar->addWidget(gap);
            } else {
                action = d->bar->addAction(QString());
                // The action holds the item weakly. It does not keep the item alive, and a trigger
                // after the item is gone does nothing.
                std::weak_ptr<ToolItem> weak = item;
                QObject::connect(action, &QAction::triggered, &d->context, [this, weak] {
                    if (auto clicked = weak.lock()) {
                        deliver(window(), [&] { click(clicked); });
                    }
                });
            }
            d->shown.emplace_back(ToolItemPrivate::get(item.get())->style, action);
        }
    }
    for (std::size_t i = 0; i < d->items.size(); ++i) {
        ToolItemPrivate* item = ToolItemPrivate::get(d->items[i].get());
        QAction* action = d->shown[i].second;
        // Recorded for spacers too, whose action is the one holding the gap widget.
        item->action = action;
        if (item->isSpacer()) {
            continue;
        }
        action->setText(toQt(item->caption));
        action->setToolTip(toQt(item->helpTag));
        action->setEnabled(item->enabled);
        // An item without an icon gets an empty icon, which clears any icon set before.
        action->setIcon(
            item->icon ? QIcon(QPixmap::fromImage(*PicturePrivate::get(item->icon.get())->image))
                       : QIcon());
        // The button copies its action's tool tip, which falls back to the caption; an empty
        // help tag means no tool tip at all.
        if (QWidget* button = d->bar->widgetForAction(action)) {
            button->setToolTip(toQt(item->helpTag));
        }
    }
}

void Toolbar::attach(Window* window, std::string name) {
    RectControl::attach(window, std::move(name));
    WindowPrivate* frameSide = WindowPrivate::get(window);
    if (frameSide && widget() && frameSide->frame) {
        // The toolbar goes into the frame's top toolbar area rather than the content, matching
        // placedInContent returning false.
        frameSide->frame->addToolBar(Qt::TopToolBarArea, d->bar);
        RectControlPrivate::get(this)->updatePlacement();
        // The toolbar takes room above the content, which keeps its size.
        frameSide->applySizeLimits();
    }
}

// Toolbar adds no properties of its own; every name goes to RectControl.
void Toolbar::setProperty(std::string_view name, const PropertyValue& value) {
    RectControl::setProperty(name, value);
}
