// Importing: the progress window in the middle of a file, and the overwrite question.
#include "SceneDriver.h"

#include "importer/ImportStart.h"
#include "importer/importw.h"
#include "platform/core/FolderItem.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextField.h"
#include "shell/ostrel.h"

#include <fstream>
#include <string>

namespace {

int rowOf(Listbox& list, const std::string& name) {
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 0) == name) {
            return row;
        }
    }
    return -1;
}

// Clicks the rows of the named files, the first alone and the others with Ctrl, as a user picks
// several files.
void pick(SceneRun& run, ostrel& main, std::initializer_list<const char*> names) {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (const char* name : names) {
        const int row = rowOf(main.Listbox1(), name);
        if (row < 0) {
            run.fail(std::string("the camera has no ") + name);
        }
        run.clickRow(main.Listbox1(), row, modifiers);
        modifiers = Qt::ControlModifier;
    }
}

const SceneTable scenes{
    {"import-progress", "the import progress window in the middle of a video",
     [](SceneRun& run) {
         run.waitUntilListed();
         auto main = DefaultInstance<ostrel>();
         pick(run, *main, {"GOPR0004.MP4", "GOPR0005.MP4"});
         importStart(*main);
         // The sample camera answers at the speed of memory: the download is stopped where it
         // stands and the progress a slower camera would report is given to the window, so
         // the picture shows a file on its way.
         HTTPSocket& socket = main->TCPSocket2();
         socket.Disconnect();
         main->TCPSocket2_Connected(socket);
         main->TCPSocket2_ReceiveProgress(socket, 172'000'000, 412'330'176, {});
         run.capture(SceneRun::window("Untitled"));
     }},
    {"import-overwrite", "the question before a file in the destination folder is overwritten",
     [](SceneRun& run) {
         run.waitUntilListed();
         auto main = DefaultInstance<ostrel>();
         const auto folder = GetFolderItem(main->ImportLTF().Text());
         if (!folder) {
             run.fail("no destination folder");
         }
         folder->CreateAsFolder();
         std::ofstream(folder->Child("GOPR0001.JPG")->NativePath()) << "an earlier import";
         pick(run, *main, {"GOPR0001.JPG", "GOPR0002.JPG"});
         run.whileModal([&] { run.capture(SceneRun::frontModal()); });
         importStart(*main);
     }},
};

} // namespace
