#include "platform/ui/MenuItem.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/MenuItemPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

using namespace ui_support;

namespace {
bool sameName(const std::string& a, const std::string& b) {
    return toQt(a).compare(toQt(b), Qt::CaseInsensitive) == 0;
}

// "Cmd" is the platform's command key, which Qt calls Ctrl everywhere (on macOS Qt maps it to
// the Command key itself); "Option" is Alt.
QKeySequence keySequence(const std::string& shortcut) {
    QString text = toQt(shortcut);
    text.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("Option"), QStringLiteral("Alt"), Qt::CaseInsensitive);
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}
} // namespace

MenuItemPrivate::MenuItemPrivate(MenuItem* item)
    : q(item)
    , action(new QAction()) {
    QObject::connect(action, &QAction::triggered, action,
                     [item] { deliver(nullptr, [item] { item->choose(); }); });
}

MenuItemPrivate::~MenuItemPrivate() {
    // The shared menu bar may outlive the toolkit's application at process exit; its widgets
    // can then no longer be deleted, and need not be.
    if (!QCoreApplication::instance()) {
        return;
    }
    delete menu;
    delete action;
}

void MenuItemPrivate::refreshAction() {
    if (!action) {
        return;
    }
    action->setText(toQt(text));
    action->setSeparator(text == "-");
    action->setShortcut(keySequence(shortcut));
    action->setVisible(visible);
    const bool handled = ownBehaviour || q->Action.isBound() || !children.empty();
    action->setEnabled(autoEnable ? handled && enabled : enabled);
    if (!children.empty() && !menu) {
        menu = new QMenu();
        action->setMenu(menu.data());
    }
    if (menu) {
        menu->setTitle(toQt(text));
        // Every change of an item's values comes here, and each action a menu takes or gives
        // up costs it work: the menu's actions change only where its children did.
        QList<QAction*> wanted;
        for (const auto& child : children) {
            wanted.push_back(get(child.get())->action);
        }
        const QList<QAction*> shown = menu->actions();
        if (wanted.mid(0, shown.size()) == shown) {
            menu->addActions(wanted.mid(shown.size()));
        } else {
            menu->clear();
            menu->addActions(wanted);
        }
    }
}

void MenuItemPrivate::refreshTree() {
    for (const auto& child : children) {
        get(child.get())->refreshTree();
    }
    refreshAction();
}

void MenuItemPrivate::collectActions(std::vector<QAction*>& into) const {
    for (const auto& child : children) {
        const auto* childData = get(child.get());
        if (childData->children.empty()) {
            if (childData->action && !childData->action->isSeparator()) {
                into.push_back(childData->action);
            }
        } else {
            childData->collectActions(into);
        }
    }
}

namespace {
void collectQuitActions(const MenuItem& item, std::vector<QAction*>& into) {
    for (int i = 0; i < item.Count(); ++i) {
        const std::shared_ptr<MenuItem> child = item.Item(i);
        if (dynamic_cast<QuitMenuItem*>(child.get()) && MenuItemPrivate::get(child.get())->action) {
            into.push_back(MenuItemPrivate::get(child.get())->action);
        }
        collectQuitActions(*child, into);
    }
}

std::vector<QAction*> quitActions() {
    std::vector<QAction*> quits;
    if (const Application* app = appObject(); app && app->MenuBar()) {
        collectQuitActions(*app->MenuBar(), quits);
    }
    return quits;
}
} // namespace

void MenuItemPrivate::lendQuitTo(QWidget* window) {
    if (!window) {
        return;
    }
    for (QAction* action : quitActions()) {
        if (!window->actions().contains(action)) {
            window->addAction(action);
        }
    }
}

void MenuItemPrivate::quitOnKey(const QKeyEvent& key) {
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (QAction* action : quitActions()) {
        if (action->shortcuts().contains(pressed)) {
            action->trigger();
            return;
        }
    }
}

MenuItem::MenuItem()
    : d(std::make_unique<MenuItemPrivate>(this)) {
    d->refreshAction();
}

MenuItem::~MenuItem() = default;

std::string MenuItem::Name() const {
    return d->name;
}
void MenuItem::setName(const std::string& name) {
    d->name = name;
}
std::string MenuItem::Text() const {
    return d->text;
}
void MenuItem::setText(const std::string& text) {
    d->text = text;
    d->refreshAction();
}
std::string MenuItem::KeyboardShortcut() const {
    return d->shortcut;
}
void MenuItem::setKeyboardShortcut(const std::string& shortcut) {
    d->shortcut = shortcut;
    d->refreshAction();
}
bool MenuItem::Visible() const {
    return d->visible;
}
void MenuItem::setVisible(bool visible) {
    d->visible = visible;
    d->refreshAction();
}
bool MenuItem::AutoEnable() const {
    return d->autoEnable;
}
void MenuItem::setAutoEnable(bool autoEnable) {
    d->autoEnable = autoEnable;
    d->refreshAction();
}
bool MenuItem::Enabled() const {
    return d->action ? d->action->isEnabled() : d->enabled;
}
void MenuItem::setEnabled(bool enabled) {
    d->enabled = enabled;
    d->refreshAction();
}

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
    if (!item) {
        throw NilObjectException("Append without a menu item");
    }
    item->d->ownBehaviour = item->hasOwnBehaviour();
    item->d->refreshTree();
    d->children.push_back(std::move(item));
    d->refreshAction();
}

int MenuItem::Count() const {
    return static_cast<int>(d->children.size());
}

std::shared_ptr<MenuItem> MenuItem::Item(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return d->children[static_cast<std::size_t>(index)];
}

std::shared_ptr<MenuItem> MenuItem::Child(const std::string& name) const {
    for (const auto& child : d->children) {
        if (sameName(child->Name(), name)) {
            return child;
        }
    }
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::Lookup(const std::string& name) const {
    for (const auto& child : d->children) {
        if (sameName(child->Name(), name)) {
            return child;
        }
        if (auto found = child->Lookup(name)) {
            return found;
        }
    }
    return nullptr;
}

void MenuItem::choose() {
    d->ownBehaviour = hasOwnBehaviour();
    d->refreshAction();
    if (!Enabled()) {
        return;
    }
    if (Action.isBound() && Action(*this)) {
        return;
    }
    if (d->ownBehaviour) {
        runOwnBehaviour();
    }
}

MenuBar::MenuBar() = default;
MenuBar::~MenuBar() = default;

QuitMenuItem::QuitMenuItem() {
    MenuItemPrivate::get(this)->ownBehaviour = true;
    MenuItemPrivate::get(this)->refreshAction();
    // The toolkit matches a window's shortcuts only while no modal window is in front of it.
    // A quit typed while a handler was busy is read when the handler next lets events run, and
    // a message box that the handler opened may be in front by that time: the shortcut must also
    // belong to that box (lendQuitTo), and count there although the key went to the window
    // behind.
    MenuItemPrivate::get(this)->action->setShortcutContext(Qt::ApplicationShortcut);
}
QuitMenuItem::~QuitMenuItem() = default;

void QuitMenuItem::runOwnBehaviour() {
    Quit();
}
