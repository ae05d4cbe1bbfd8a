// Importing: the progress window in the middle of a file and after a file that did not arrive,
// and the overwrite question.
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

// The destination folder of a first start is the user's Pictures folder, which a throw-away home
// lacks; an import into a folder that is not there stops at its start.
FolderItemPtr makeDestination(SceneRun& run, ostrel& main) {
    const auto folder = GetFolderItem(main.ImportLTF().Text());
    if (!folder) {
        run.fail("no destination folder");
    }
    folder->CreateAsFolder();
    return folder;
}

// Imports the sample camera's videos and stops the download where it stands, 172 MB into the
// first: the sample camera answers at the speed of memory, so the progress a slower camera would
// report is given to the window, and the picture shows a file on its way.
HTTPSocket& importStoppedMidVideo(SceneRun& run, ostrel& main) {
    run.waitUntilListed();
    makeDestination(run, main);
    main.Toolbar11().click(main.Toolbar11().MP4only);
    main.Toolbar11().click(main.Toolbar11().Import);
    HTTPSocket& socket = main.TCPSocket2();
    socket.Disconnect();
    main.TCPSocket2_Connected(socket);
    main.TCPSocket2_ReceiveProgress(socket, 172'000'000, 412'330'176, {});
    return socket;
}

const SceneTable scenes{
    {"import-progress", "the import progress window in the middle of a video",
     [](SceneRun& run) {
         const auto main = DefaultInstance<ostrel>();
         importStoppedMidVideo(run, *main);
         run.capture(SceneRun::window("Untitled"));
     }},
    {"import-failed", "the progress window after the connection of a video was lost",
     [](SceneRun& run) {
         // The sample camera never drops a connection: the socket reports the loss a camera
         // out of range would bring.
         const auto main = DefaultInstance<ostrel>();
         HTTPSocket& socket = importStoppedMidVideo(run, *main);
         socket.Error(socket, HTTPSocket::kLostConnection);
         run.capture(SceneRun::window("Untitled"));
     }},
    {"import-overwrite", "the question before a file in the destination folder is overwritten",
     [](SceneRun& run) {
         run.waitUntilListed();
         auto main = DefaultInstance<ostrel>();
         const auto folder = makeDestination(run, *main);
         std::ofstream(folder->Child("GOPR0001.JPG")->NativePath()) << "an earlier import";
         main->Toolbar11().click(main->Toolbar11().JPGonly);
         run.whileModal([&] { run.capture(SceneRun::frontModal()); });
         main->Toolbar11().click(main->Toolbar11().Import);
     }},
};

} // namespace
