// The Settings window, opened from the main window's toolbar.
#include "SceneDriver.h"

#include "platform/ui/TabPanel.h"
#include "shell/Settings.h"
#include "shell/ostrel.h"
#include "support/ToolkitSide.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

const SceneTable scenes{
    {"settings", "the Settings window on its two pages (the About page as <out>-about.png)",
     [](SceneRun& run) {
         run.waitUntilListed();
         auto main = DefaultInstance<ostrel>();
         // The steps are handed to whileModal before the toolbar click at the end of the scene,
         // which is what opens the Settings window they capture.
         run.whileModal([&run] {
             run.capture(SceneRun::window("Settings"));
             auto settings = DefaultInstance<Settings>();
             auto* tabs = qobject_cast<QTabWidget*>(widgetOf(settings->TabPanel1()));
             if (!tabs) {
                 run.fail("the tab panel has no tabs");
             }
             // Clicks the centre of the second tab, index 1, which the scene's description names
             // the About page, so the next capture is written with the about suffix.
             QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                               tabs->tabBar()->tabRect(1).center());
             run.capture(SceneRun::window("Settings"), "about");
         });
         main->Toolbar11().click(main->Toolbar11().Settings);
     }},
};

} // namespace
