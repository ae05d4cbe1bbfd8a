// Importing: the progress window in the middle of a file, and the overwrite question.
#include "SceneDriver.h"

#include "importer/importw.h"
#include "platform/core/FolderItem.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/TextField.h"
#include "shell/Toolbar1.h"
#include "shell/ostrel.h"

#include <fstream>
#include <string>

namespace {

const SceneTable scenes{
    {"import-progress", "the import progress window in the middle of a video",
     [](SceneRun& run) {
         run.waitUntilListed();
         auto main = DefaultInstance<ostrel>();
         main->Toolbar11().click(main->Toolbar11().MP4only);
         main->Toolbar11().click(main->Toolbar11().Import);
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
         main->Toolbar11().click(main->Toolbar11().JPGonly);
         run.whileModal([&] { run.capture(SceneRun::frontModal()); });
         main->Toolbar11().click(main->Toolbar11().Import);
     }},
};

} // namespace
