// Selecting media in the main window: a photo, a video, several rows, and what a failed
// thumbnail fetch shows. The sample camera's 100GOPRO holds the files named here.
#include "SceneDriver.h"

#include "browser/QuickPreview.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Window.h"
#include "shell/ostrel.h"

#include <string>

namespace {

// Must equal the main window's title exactly: capture looks for a visible top-level window whose
// title matches this string.
const char* const kMainWindow = "ostrel for GoPro";

// Scans column 0 of every row in order and returns the first match; when no row matches, fail
// throws and ends the scene, so control never reaches the end of the function.
int rowOf(SceneRun& run, const std::string& name) {
    Listbox& list = DefaultInstance<ostrel>()->Listbox1();
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 0) == name) {
            return row;
        }
    }
    run.fail("the camera lists no " + name);
}

// Clicks the row and waits until the selection handling has shown what the row gives.
void select(SceneRun& run, const std::string& name, Qt::KeyboardModifiers modifiers = {}) {
    auto window = DefaultInstance<ostrel>();
    // The row is looked up after the list is complete, so the index refers to the row's current
    // position.
    run.clickRow(window->Listbox1(), rowOf(run, name), modifiers);
    // Checks only that the summary's text contains "selected", not which row produced it.
    run.waitFor([&] { return window->TNFlbl().Text().find("selected") != std::string::npos; },
                "the selection summary");
}

const SceneTable scenes{
    {"photo-selected", "one photo selected: its thumbnail, its size and the selection summary",
     [](SceneRun& run) {
         run.waitUntilListed();
         select(run, "GOPR0001.JPG");
         run.capture(SceneRun::window(kMainWindow));
     }},
    {"video-selected", "one video selected: its thumbnail and the Play button",
     [](SceneRun& run) {
         run.waitUntilListed();
         select(run, "GOPR0004.MP4");
         // The summary can change before the Play button shows, so this waits for the button as
         // well.
         run.waitFor([] { return DefaultInstance<ostrel>()->PlayPB().Visible(); },
                     "the Play button");
         run.capture(SceneRun::window(kMainWindow));
     }},
    {"video-without-copy", "a video without a low-resolution copy: no playback",
     [](SceneRun& run) {
         run.waitUntilListed();
         select(run, "GOPR0005.MP4");
         run.capture(SceneRun::window(kMainWindow));
     }},
    {"several-selected", "several rows selected: the notice instead of a thumbnail",
     [](SceneRun& run) {
         run.waitUntilListed();
         select(run, "GOPR0001.JPG");
         auto window = DefaultInstance<ostrel>();
         // A Shift-click on the video's row, with the photo already selected, selects several rows
         // at once.
         run.clickRow(window->Listbox1(), rowOf(run, "GOPR0004.MP4"), Qt::ShiftModifier);
         run.waitFor([&] { return window->SFFLTVTlbl().Visible(); }, "the notice");
         run.capture(SceneRun::window(kMainWindow));
     }},
    {"quick-preview", "the Play button's preview window, fitted to the movie it plays",
     [](SceneRun& run) {
         run.waitUntilListed();
         select(run, "GOPR0004.MP4");
         auto window = DefaultInstance<ostrel>();
         run.waitFor([&] { return window->PlayPB().Visible(); }, "the Play button");
         // Queued before Push, because Push does not return while the preview window is open. The
         // captures run from the event loop once that window is modal.
         run.whileModal([&] {
             // The window fits itself to the movie once it plays.
             run.waitFor([] { return DefaultInstance<QuickPreview>()->Width() != 578; },
                         "playback to start");
             run.capture(SceneRun::window("Quick Preview"));
             // A second picture in one run is saved as <out's stem>-window.png. The first picture
             // goes to `out` itself.
             run.capture(SceneRun::window(kMainWindow), "window");
         });
         window->PlayPB().Push();
     }},
    {"thumbnail-missing", "a video whose thumbnail file is missing: the connection message",
     [](SceneRun& run) {
         run.waitUntilListed();
         // Queued before select, because selecting this video brings up the connection message as
         // a modal window, and select does not return while it is open.
         run.whileModal([&] {
             run.capture(SceneRun::frontModal());
             run.capture(SceneRun::window(kMainWindow), "window");
         });
         select(run, "GP010004.MP4");
     }},
};

} // namespace
