/*
 * Tests the toolbar and menu layer. A ToolbarWindow builds a Toolbar of the five kItems in
 * CreateControls and records each Action in clicked, while buildMenuBar makes hidden File and Edit
 * menus holding a QuitMenuItem, an undo item and a separator. The tests reach the toolkit's
 * QToolBar, QToolButton, QMenu and QMenuBar through widgetOf, windowSide and MenuItemPrivate. They
 * check item order, clicks, tool tips, that changes to one item leave the other items' actions in
 * place, menu lookup, and that the Quit shortcut quits from any window. TearDown closes all
 * windows and releases any application object a test registered.
 */
#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MenuItemPrivate.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPrivate.h"
#include "support/Await.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// One toolbar item as the window makes it. Style 0 items get an icon in CreateControls, and the
// tests treat the style-5 item as a spacer that never fires Action.
struct ToolItemValues {
    const char* name;
    const char* caption;
    int style;
    bool enabled;
};

// This order is the toolbar's order, and the tests index into it: 0 is connect, 1 the style-5
// item, 3 the disabled Import and 4 Settings.
const ToolItemValues kItems[] = {
    {"connect", "Refresh", 0, true},      {"ToolItem1", "Untitled", 5, true},
    {"SelectAll", "Select All", 0, true}, {"Import", "Import", 0, false},
    {"Settings", "Settings", 0, true},
};

class ToolbarWindow : public Window {
public:
    // Looks the control up by the name CreateControls gives it, so this is valid only after
    // CreateControls has run.
    Toolbar& toolbar() const { return ControlAs<Toolbar>("Toolbar11"); }
    // Names of the items passed to Action, in the order of the clicks. The tests clear it before
    // each case.
    std::vector<std::string> clicked;

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 300, 200, "Toolbar");
        }));
    }
    // Every item is appended before the bar is added to the window, and the bar's description is
    // set only after AddControl, since toolbar() finds the bar by its name.
    void CreateControls() override {
        auto bar = std::make_unique<Toolbar>();
        for (const auto& values : kItems) {
            auto item = std::make_shared<ToolButton>();
            item->setName(values.name);
            item->setStyle(values.style);
            item->setEnabled(values.enabled);
            item->setCaption(values.caption);
            // An empty help tag is what the tool-tip test expects to leave the first button with
            // no tool tip.
            item->setHelpTag("");
            // Only style-0 items get an icon, and connect's is null. The style-5 item gets none.
            if (values.style == 0) {
                item->setIcon(values.name == std::string("connect")
                                  ? nullptr
                                  : std::make_shared<Picture>(16, 16));
            }
            bar->Append(item);
        }
        AddControl("Toolbar11", std::move(bar));
        SetProperties(toolbar(), buildDescription([](DescriptionWriter& d) {
                          d.string("Name", "Toolbar11")
                              .integer("Index", -2147483648LL)
                              .boolean("Visible", true)
                              .boolean("Enabled", true)
                              .string("InitialParent", "")
                              .integer("TabPanelIndex", 0);
                      }));
        // The handler records the name of the item it is given, so a test can tell which button
        // fired.
        toolbar().Action.bind([this](Toolbar&, ToolItem& item) { clicked.push_back(item.Name()); });
    }
};

class ToolbarMenuTest : public ::testing::Test {
protected:
    // Installed before each test, ahead of any window the test makes.
    void SetUp() override { installUnhandledExceptionReport(); }
    void TearDown() override {
        window_registry::closeAll();
        // Undoes the registerAppObject of the Quit test, so later tests start with no application
        // object.
        testing_seam::releaseAppObject();
    }
    // Held for each test's whole life, so every window a test opens sees the scripted desktop.
    ScriptedDesktopScope desktop;
};

// Returns the QToolButton for the action at index. It returns null for an index past the end,
// because QList::value then gives nullptr, and also when the action's widget is not a QToolButton.
QToolButton* buttonOf(Toolbar& toolbar, int index) {
    auto* bar = static_cast<QToolBar*>(widgetOf(toolbar));
    QAction* action = bar->actions().value(index);
    return action ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
}

TEST_F(ToolbarMenuTest, ToolbarHoldsItsItemsInOrderInTheWindowsToolbarArea) {
    auto window = DefaultInstance<ToolbarWindow>();
    Toolbar& toolbar = window->toolbar();
    ASSERT_EQ(toolbar.Count(), static_cast<int>(std::size(kItems)));
    for (int i = 0; i < toolbar.Count(); ++i) {
        EXPECT_EQ(toolbar.Item(i)->Name(), kItems[i].name) << i;
    }
    // An index past the last item yields nullptr rather than failing.
    EXPECT_EQ(toolbar.Item(99), nullptr);
    auto* bar = static_cast<QToolBar*>(widgetOf(toolbar));
    // The QToolBar is a child of the frame, not of the content widget, so the content keeps all
    // 200 pixels of the window's height.
    EXPECT_EQ(bar->parentWidget(), windowSide(*window)->frame.data());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(window->Height(), 200) << "the toolbar takes no room from the content";
    EXPECT_EQ(windowSide(*window)->content->height(), 200);
}

TEST_F(ToolbarMenuTest, ClicksReachActionWithTheClickedItemUnlessDisabledOrASpacer) {
    auto window = DefaultInstance<ToolbarWindow>();
    Toolbar& toolbar = window->toolbar();
    struct Case {
        const char* name;
        int index;
        bool fires;
    };
    const Case cases[] = {
        {"command button", 0, true},
        {"spacer", 1, false},
        {"disabled Import", 3, false},
        {"another command", 4, true},
    };
    for (const auto& c : cases) {
        window->clicked.clear();
        QToolButton* button = buttonOf(toolbar, c.index);
        // An item with no button is clicked through Toolbar::click instead. Even then, a spacer
        // must not reach Action.
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            toolbar.click(toolbar.Item(c.index));
        }
        if (c.fires) {
            EXPECT_EQ(window->clicked, std::vector<std::string>{kItems[c.index].name}) << c.name;
        } else {
            EXPECT_TRUE(window->clicked.empty()) << c.name;
        }
    }
    // Enabling the item after the window is built must reach its existing button: the click fires,
    // and the button reads enabled.
    auto import = toolbar.Item(3);
    import->setEnabled(true);
    window->clicked.clear();
    QTest::mouseClick(buttonOf(toolbar, 3), Qt::LeftButton);
    EXPECT_EQ(window->clicked, std::vector<std::string>{"Import"}) << "enabled later, it fires";
    EXPECT_TRUE(buttonOf(toolbar, 3)->isEnabled());
}

TEST_F(ToolbarMenuTest, ToolButtonsShowTheirHelpTagOrNoToolTip) {
    auto window = DefaultInstance<ToolbarWindow>();
    Toolbar& toolbar = window->toolbar();
    // The help tag is set after the item was appended, so the item's existing button must take it
    // up as its tool tip.
    toolbar.Item(4)->setHelpTag("Settings");
    struct Case {
        const char* name;
        int index;
        const char* toolTip;
    };
    const Case cases[] = {
        {"empty help tag", 0, ""},
        {"help tag set after appending", 4, "Settings"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(buttonOf(toolbar, c.index), nullptr) << c.name;
        EXPECT_EQ(buttonOf(toolbar, c.index)->toolTip().toStdString(), c.toolTip) << c.name;
        EXPECT_EQ(toolbar.Item(c.index)->HelpTag(), c.toolTip) << c.name;
    }
}

// Regression: every append rebuilt the toolkit's buttons of all earlier items and every change
// of one item redid all of them, which made building a toolbar grow with the square of its
// items at start-up.
TEST_F(ToolbarMenuTest, AppendsAndChangesLeaveTheOtherItemsButtonsAlone) {
    auto window = DefaultInstance<ToolbarWindow>();
    Toolbar& toolbar = window->toolbar();
    auto* bar = static_cast<QToolBar*>(widgetOf(toolbar));
    ASSERT_EQ(bar->actions().size(), toolbar.Count());

    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"append a button",
         [&] {
             auto item = std::make_shared<ToolButton>();
             item->setCaption("Later");
             toolbar.Append(item);
         }},
        {"append a spacer",
         [&] {
             auto item = std::make_shared<ToolButton>();
             item->setStyle(ToolButton::kFixedSpace);
             toolbar.Append(item);
         }},
        {"caption of one item",
         [&] {
             toolbar.Item(2)->setCaption("All");
         }},
        {"icon of one item",
         [&] {
             std::static_pointer_cast<ToolButton>(toolbar.Item(2))
                 ->setIcon(std::make_shared<Picture>(8, 8));
         }},
        {"enabled state of one item",
         [&] {
             toolbar.Item(3)->setEnabled(true);
         }},
    };
    for (const auto& step : steps) {
        // Actions are compared by pointer. An item whose action was rebuilt would show a new
        // QAction at its index, even with the same text.
        const QList<QAction*> earlier = bar->actions();
        step.run();
        const QList<QAction*> now = bar->actions();
        // Each step must leave exactly one action per item, appended spacers included.
        ASSERT_EQ(now.size(), toolbar.Count()) << step.name;
        // Only indices that existed before the step are compared, since an appended item brings
        // its own new action.
        for (int i = 0; i < earlier.size(); ++i) {
            EXPECT_EQ(now[i], earlier[i]) << step.name << ": item " << i;
        }
    }
    // The kept actions still carry the changes: item 2's new caption and icon, Import enabled, and
    // the appended Later button at index 5.
    EXPECT_EQ(bar->actions().value(2)->text().toStdString(), "All");
    EXPECT_FALSE(bar->actions().value(2)->icon().isNull());
    EXPECT_TRUE(bar->actions().value(3)->isEnabled());
    EXPECT_EQ(bar->actions().value(5)->text().toStdString(), "Later");

    // A change of kind still takes effect.
    std::static_pointer_cast<ToolButton>(toolbar.Item(4))->setStyle(ToolButton::kFixedSpace);
    // Turning Settings into a spacer replaces only its widget. Index 4 no longer has a
    // QToolButton, and the Later item after it keeps its button.
    EXPECT_EQ(bar->actions().size(), toolbar.Count());
    EXPECT_EQ(buttonOf(toolbar, 4), nullptr) << "the Settings item is a spacer now";
    ASSERT_NE(buttonOf(toolbar, 5), nullptr);
    EXPECT_EQ(buttonOf(toolbar, 5)->text().toStdString(), "Later");
}

// A 200-pixel-wide window whose twelve long captions make the toolbar wider than the window.
class NarrowWindow : public Window {
protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 200, 120, "Narrow");
        }));
    }
    void CreateControls() override {
        auto bar = std::make_unique<Toolbar>();
        for (int i = 0; i < 12; ++i) {
            auto item = std::make_shared<ToolButton>();
            item->setName("item" + std::to_string(i));
            item->setCaption("Destination Folder");
            bar->Append(item);
        }
        // Unlike ToolbarWindow, this window sets no description on the toolbar.
        AddControl("Toolbar11", std::move(bar));
    }
};

// Regression: a toolbar wider than the window's content widened the whole window, and every
// control locked left and right with it.
TEST_F(ToolbarMenuTest, AToolbarWiderThanTheWindowLeavesItsWidthAlone) {
    auto window = DefaultInstance<NarrowWindow>();
    // Width and height must stay as the description gives them, and so must the content widget's
    // size.
    EXPECT_EQ(window->Width(), 200);
    EXPECT_EQ(window->Height(), 120);
    EXPECT_EQ(windowSide(*window)->content->size(), QSize(200, 120));
}

// Builds a bar whose File and Edit menus are both hidden, while their items are visible. Every
// item is auto-enabled.
std::shared_ptr<MenuBar> buildMenuBar() {
    auto bar = std::make_shared<MenuBar>();
    auto item = [](auto made, const char* name, const char* text, const char* shortcut,
                   bool visible) {
        made->setName(name);
        made->setAutoEnable(true);
        made->setText(text);
        made->setVisible(visible);
        // Checks the first character, so an empty shortcut string sets no shortcut at all.
        if (*shortcut) {
            made->setKeyboardShortcut(shortcut);
        }
        return made;
    };
    bar->Append(item(std::make_shared<MenuItem>(), "FileMenu", "&File", "", false));
    // Child finds the menu just appended, so each menu must be appended to the bar before its
    // items.
    bar->Child("FileMenu")
        ->Append(item(std::make_shared<MenuItem>(), "NewWindow", "New Window", "Cmd+N", false));
    bar->Child("FileMenu")
        ->Append(item(std::make_shared<QuitMenuItem>(), "FileQuit", "&Quit", "Cmd+Q", true));
    bar->Append(item(std::make_shared<MenuItem>(), "EditMenu", "&Edit", "", false));
    bar->Child("EditMenu")
        ->Append(item(std::make_shared<MenuItem>(), "EditUndo", "&Undo", "Cmd+Z", true));
    bar->Child("EditMenu")
        ->Append(item(std::make_shared<MenuItem>(), "EditSeparator1", "-", "", true));
    return bar;
}

TEST_F(ToolbarMenuTest, ChildFindsDirectChildrenByName) {
    auto bar = buildMenuBar();
    struct Case {
        const char* name;
        std::shared_ptr<MenuItem> found;
        const char* expected; // nullptr: none
    };
    // Child matches names without regard to letter case and only among direct children. Lookup
    // searches the whole tree, so FileQuit is found by Lookup but not by the bar's Child.
    const Case cases[] = {
        {"top-level menu", bar->Child("FileMenu"), "FileMenu"},
        {"letter case ignored", bar->Child("editmenu"), "EditMenu"},
        {"item of a menu", bar->Child("FileMenu")->Child("FileQuit"), "FileQuit"},
        {"an item is no child of the bar", bar->Child("FileQuit"), nullptr},
        {"unknown name", bar->Child("HelpMenu"), nullptr},
        {"lookup through the tree", bar->Lookup("EditUndo"), "EditUndo"},
    };
    for (const auto& c : cases) {
        if (c.expected) {
            ASSERT_NE(c.found, nullptr) << c.name;
            EXPECT_EQ(c.found->Name(), c.expected) << c.name;
        } else {
            EXPECT_EQ(c.found, nullptr) << c.name;
        }
    }
    // The bar counts only its two menus, and Item indexes a menu's children in append order: index
    // 1 of File is Quit.
    EXPECT_EQ(bar->Count(), 2);
    EXPECT_EQ(bar->Child("FileMenu")->Item(1)->Text(), "&Quit");
    // The Quit item is enabled by itself. The auto-enabled Undo stays disabled because nothing
    // handles it.
    EXPECT_TRUE(bar->Lookup("FileQuit")->Enabled());
    EXPECT_FALSE(bar->Lookup("EditUndo")->Enabled()) << "nothing handles it";
}

// Each change to an item once emptied its menu and filled it again, action by action; the main
// window's menus, built item by item, paid for that at start-up.
TEST_F(ToolbarMenuTest, AMenuTakesEachActionOnceAsItsItemsComeAndChange) {
    auto bar = buildMenuBar();
    std::shared_ptr<MenuItem> edit = bar->Child("EditMenu");
    // The QMenu the Edit item owns, watched for the ActionAdded and ActionRemoved events it
    // receives.
    QMenu* menu = MenuItemPrivate::get(edit.get())->menu;
    ASSERT_NE(menu, nullptr);
    class ActionEvents : public QObject {
    public:
        int added = 0;
        int removed = 0;

    protected:
        // Counts the action events and returns false, so the menu still gets every event.
        bool eventFilter(QObject*, QEvent* event) override {
            added += event->type() == QEvent::ActionAdded;
            removed += event->type() == QEvent::ActionRemoved;
            return false;
        }
    } events;
    menu->installEventFilter(&events);
    // Two appends must add exactly two actions. The text change and the disable that follow must
    // neither add nor remove any.
    for (const char* text : {"Cu&t", "&Copy"}) {
        auto added = std::make_shared<MenuItem>();
        added->setName(text);
        added->setText(text);
        edit->Append(added);
    }
    edit->Child("EditUndo")->setText("&Undo Typing");
    edit->Child("&Copy")->setEnabled(false);
    menu->removeEventFilter(&events);
    EXPECT_EQ(events.added, 2);
    EXPECT_EQ(events.removed, 0);
    // The menu ends with Undo, the separator, Cut and Copy, in append order, carrying the new
    // text.
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions()[0]->text().toStdString(), "&Undo Typing");
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(menu->actions()[3]->text().toStdString(), "&Copy");
}

TEST_F(ToolbarMenuTest, QuitMenuItemQuitsByItself) {
    auto bar = buildMenuBar();
    // Choosing the Quit item must end the loop that execUntilQuit runs, with the result 0, without
    // any handler of its own.
    EXPECT_EQ(execUntilQuit([&] { bar->Lookup("FileQuit")->choose(); }), 0);
}

TEST_F(ToolbarMenuTest, QuitShortcutWorksWhileItsMenuIsHidden) {
    auto window = DefaultInstance<ToolbarWindow>();
    auto bar = buildMenuBar();
    window->setMenuBar(bar);
    EXPECT_EQ(window->MenuBar(), bar);
    // The frame is the top-level widget that holds the toolkit's menu bar, if one is made.
    WindowFrame* frame = windowSide(*window)->frame;
    // A bar that would show nothing is not even made: it costs start-up time.
    EXPECT_EQ(frame->findChild<QMenuBar*>(), nullptr) << "both menus are hidden";
    EXPECT_EQ(window->Height(), 200);
    // The window must be active before the key press is sent, so the frame is activated and waited
    // on first.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    EXPECT_EQ(execUntilQuit([&] { QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier); }), 0);
}

// The toolkit gives a window's shortcuts nothing while a modal window is in front of it: the
// application's Quit once did nothing from a message box or a modal window, and nothing from a
// window without the menu bar.
TEST_F(ToolbarMenuTest, TheApplicationsQuitShortcutQuitsFromEveryWindow) {
    // Registered so the bar belongs to the application and not to any one window. TearDown
    // releases it.
    registerAppObject(std::make_unique<Application>());
    appObject()->setMenuBar(buildMenuBar());
    // The window is activated and waited on so that the key reaches an active window. A failed
    // ASSERT here returns only from this lambda.
    const auto pressQuit = [](QWidget* window) {
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    };
    struct Case {
        const char* name;
        std::function<void()> open; // from the event loop; returns once the window has closed
    };
    const Case cases[] = {
        {"a window without the menu bar",
         [&] {
             // The window has no menu bar of its own, so Ctrl+Q must reach the application's Quit.
             pressQuit(windowSide(*DefaultInstance<ToolbarWindow>())->frame);
         }},
        {"a window shown modally",
         [&] {
             // The zero-delay timer fires once ShowModal's loop runs, when the modal window is the
             // active modal widget.
             QTimer::singleShot(0, [&] { pressQuit(QApplication::activeModalWidget()); });
             DefaultInstance<ToolbarWindow>()->ShowModal();
         }},
        {"a message box",
         [&] {
             // Swaps in the native desktop so MsgBox shows a real message box, and keeps the
             // scripted desktop to put back after the box is gone.
             std::unique_ptr<Desktop> scripted = installDesktop(makeNativeDesktop());
             QTimer::singleShot(0, [&] { pressQuit(QApplication::activeModalWidget()); });
             MsgBox("Trying to connect.");
             installDesktop(std::move(scripted));
         }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(execUntilQuit(c.open), 0) << c.name;
        // Closes the case's windows before the next case opens its own.
        window_registry::closeAll();
    }
}

// A window that installs a menu bar with its Edit menu shown, before its description, as the
// main window installs its own.
class MenuWindow : public Window {
protected:
    // The menu bar is set before SetProperties applies the window's description, and Edit is made
    // visible first.
    void Layout() override {
        auto bar = buildMenuBar();
        bar->Child("EditMenu")->setVisible(true);
        setMenuBar(bar);
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 300, 200, "Menus");
        }));
    }
};

TEST_F(ToolbarMenuTest, AMenuBarWithAShownMenuShowsTheToolkitsBar) {
    auto window = DefaultInstance<MenuWindow>();
    WindowFrame* frame = windowSide(*window)->frame;
    auto* shown = frame->findChild<QMenuBar*>();
    ASSERT_NE(shown, nullptr);
    // Waits, because the toolkit's bar may become visible only after this call has returned.
    ASSERT_TRUE(awaitCondition([&] { return shown->isVisible(); }));
    // The toolkit's bar holds one action per menu, the hidden File included, and only Edit is
    // visible.
    ASSERT_EQ(shown->actions().size(), 2);
    EXPECT_FALSE(shown->actions()[0]->isVisible()) << "File stays hidden";
    EXPECT_TRUE(shown->actions()[1]->isVisible());
    EXPECT_EQ(shown->actions()[1]->text().toStdString(), "&Edit");
    EXPECT_EQ(window->Height(), 200) << "the bar takes no room from the content";
}

} // namespace
