#include "importer/ImportStart.h"

#include "common/CameraUrls.h"
#include "common/MediaListRow.h"
#include "importer/ImportQueue.h"
#include "importer/OverwriteQuestion.h"
#include "importer/importw.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FolderItem.h"
#include "platform/core/LoopYield.h"
#include "platform/core/TextFunctions.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Desktop.h"
#include "shell/ostrel.h"

#include <string>

namespace {

enum class Walk { Queued, Cancelled };

void setImportEnabled(ostrel& window, bool enabled) {
    window.Toolbar11().Import->setEnabled(enabled);
}

// Turns the selected rows into the import queue, in the list's order on screen, asking before a
// file that is already in the destination folder is overwritten; a Yes records the folder in the
// row, so that the file is not asked about again unless the destination changes. A queued row
// carries the file's size in bytes from the media list, which its download must match. Every row's
// destination item is made before its selection is looked at, so a destination store that names
// no folder fails at the first row, selected or not.
Walk walkMediaList(ostrel& window) {
    Listbox& list = window.Listbox1();
    for (int row = 0; row < list.ListCount(); ++row) {
        const std::string name = list.Cell(row, 0);
        const std::string url = cameraFileUrl(window.ComboBox1().Text(), name);
        const std::string dateText = list.Cell(row, 2);
        const std::string listedSize = list.Cell(row, kMediaListByteCount);
        const FolderItemPtr folder = GetFolderItem(window.ImportLTF().Text(), 1);
        // A folder that is not there would take every file's download and write none of them.
        if (!folder || !folder->Directory()) {
            throw NilObjectException("the destination store names no folder");
        }
        const FolderItemPtr destination = folder->Child(name);
        if (list.Selected(row)) {
            // Also a name that would lead out of the destination folder, which gives no item.
            if (!destination) {
                throw NilObjectException("no destination item for " + name);
            }
            if (destination->Exists()) {
                switch (askOverwrite(name)) {
                case Desktop::kAnswerYes:
                    window.Listbox2().AddRow({url, dateText, folder->NativePath(), listedSize});
                    break;
                case Desktop::kAnswerNo:
                    setImportEnabled(window, true);
                    break;
                default:
                    setImportEnabled(window, true);
                    return Walk::Cancelled;
                }
            } else {
                window.Listbox2().AddRow({url, dateText, "", listedSize});
            }
        }
        LoopYield();
    }
    return Walk::Queued;
}

} // namespace

void importStart(ostrel& window) {
    setImportEnabled(window, false);
    // One download chain at a time (see enableImportButton); a click that reaches here while
    // one runs is refused.
    if (window.TCPSocket2().IsBusy()) {
        return;
    }
    window.Listbox2().DeleteAllRows();
    window.Listbox3().DeleteAllRows();
    try {
        if (walkMediaList(window) == Walk::Cancelled) {
            return;
        }
        if (window.Listbox2().ListCount() > 0) {
            DefaultInstance<importw>()->Show();
            DefaultInstance<importw>()->ProgressBar1().setValue(0);
            DefaultInstance<importw>()->CancelIPB().setVisible(true);
            importQueueFrom(window, 0);
        }
    } catch (...) {
        MsgBox(std::string("Save location does not exist") + EndOfLine() +
               "Click Settings to set the destination folder");
    }
}
