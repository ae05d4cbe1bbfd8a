#include "importer/StartOneFile.h"

#include "common/CameraDateText.h"
#include "common/CameraUrls.h"
#include "importer/importw.h"
#include "platform/core/Date.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FolderItem.h"
#include "platform/net/HTTPSocket.h"
#include "shell/ostrel.h"

#include <string>

namespace {

// The destination store is read at every use: a folder saved in Settings while an import runs
// receives every file started after the save.
FolderItemPtr destinationItem(const ostrel& window, const std::string& name) {
    const FolderItemPtr folder = GetFolderItem(window.ImportLTF().Text(), 1);
    if (!folder) {
        throw NilObjectException("the destination store names no folder");
    }
    return folder->Child(name);
}

} // namespace

void startOneFile(ostrel& window, int row) {
    const std::string url = window.Listbox2().Cell(row, 0);
    const std::string name = fileNameOfUrl(url);
    // None for a name that would leave the destination folder: nothing is then written to disk.
    const FolderItemPtr item = destinationItem(window, name);
    const std::string dateText = window.Listbox2().Cell(row, 1);
    const Date parsed = parseCameraDateText(dateText);

    // The record names the file before its request goes out: the completion finds its place in
    // the queue through it.
    window.Listbox3().DeleteAllRows();
    window.Listbox3().AddRow({url, dateText});

    DefaultInstance<importw>()->DFlbl().setText("Importing " + name + "...");
    DefaultInstance<importw>()->DFlbl().setVisible(true);

    window.TCPSocket2().Get(url, item ? item->NativePath() : std::string());

    // The stamp follows the request, which has just created or emptied the file; writing the
    // body afterwards leaves the date as set.
    if (const FolderItemPtr folder = GetFolderItem(window.ImportLTF().Text(), 1)) {
        if (const FolderItemPtr stamped = folder->Child(name)) {
            Date date;
            date.setYear(parsed.Year());
            date.setMonth(parsed.Month());
            date.setDay(parsed.Day());
            date.setHour(parsed.Hour());
            date.setMinute(parsed.Minute());
            date.setSecond(parsed.Second());
            stamped->setCreationDate(date);
        }
    }
}
