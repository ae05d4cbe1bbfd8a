#include "importer/ImportQueue.h"

#include "common/CameraUrls.h"
#include "importer/ImportProgress.h"
#include "importer/OverwriteQuestion.h"
#include "importer/StartOneFile.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FolderItem.h"
#include "platform/ui/Desktop.h"
#include "shell/ostrel.h"

#include <string>

namespace {

enum class Overwrite { Allowed, Skipped, Cancelled };

// The destination store is read at every use: a folder saved in Settings while an import runs
// receives every file started after the save.
FolderItemPtr destinationFolder(const ostrel& window) {
    const FolderItemPtr folder = GetFolderItem(window.ImportLTF().Text(), 1);
    if (!folder) {
        throw NilObjectException("the destination store names no folder");
    }
    return folder;
}

// A file of the same name in the destination folder is overwritten only after a Yes for that
// very folder. The import start asked about the folder of its time and wrote it into the queue
// row; a folder saved in Settings since, or a file that appeared since, is asked about here.
Overwrite mayOverwrite(ostrel& window, int row, const std::string& name, const FolderItem& folder,
                       const FolderItemPtr& item) {
    if (!item || !item->Exists() ||
        window.Listbox2().Cell(row, kQueueYesFolder) == folder.NativePath()) {
        return Overwrite::Allowed;
    }
    switch (askOverwrite(name)) {
    case Desktop::kAnswerYes:
        window.Listbox2().setCell(row, kQueueYesFolder, folder.NativePath());
        return Overwrite::Allowed;
    case Desktop::kAnswerNo:
        return Overwrite::Skipped;
    default:
        return Overwrite::Cancelled;
    }
}

} // namespace

void importQueueFrom(ostrel& window, int row) {
    for (; row <= window.Listbox2().ListCount() - 1; ++row) {
        const std::string name = fileNameOfUrl(window.Listbox2().Cell(row, 0));
        const FolderItemPtr folder = destinationFolder(window);
        // None for a name that would leave the destination folder: nothing is then written.
        const FolderItemPtr item = folder->Child(name);
        switch (mayOverwrite(window, row, name, *folder, item)) {
        case Overwrite::Allowed:
            startOneFile(window, row, item);
            return;
        case Overwrite::Skipped:
            continue; // kept as it is; the next file
        case Overwrite::Cancelled:
            cancelImport(window);
            return;
        }
    }
    finishImport(window);
}
