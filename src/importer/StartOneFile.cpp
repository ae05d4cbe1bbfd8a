#include "importer/StartOneFile.h"

#include "common/CameraDateText.h"
#include "common/CameraUrls.h"
#include "importer/ImportProgress.h"
#include "importer/ImportQueue.h"
#include "importer/importw.h"
#include "platform/core/Date.h"
#include "platform/net/HTTPSocket.h"
#include "shell/ostrel.h"

#include <string>

void startOneFile(ostrel& window, int row, const FolderItemPtr& item) {
    const std::string url = window.Listbox2().Cell(row, 0);
    const std::string name = fileNameOfUrl(url);
    const std::string dateText = window.Listbox2().Cell(row, 1);
    const Date parsed = parseCameraDateText(dateText);

    // The record names the file before its request goes out: the completion finds its place in
    // the queue, and the size to hold the file to, through it.
    window.Listbox3().DeleteAllRows();
    window.Listbox3().AddRow({url, dateText, window.Listbox2().Cell(row, kQueueListedSize)});

    DefaultInstance<importw>()->DFlbl().setText("Importing " + name + "...");
    DefaultInstance<importw>()->DFlbl().setVisible(true);
    // Each file's progress starts from its own nothing, not from where the file before left the
    // bar; an answer without a length then leaves it there.
    DefaultInstance<importw>()->ProgressBar1().setMaximum(100);
    DefaultInstance<importw>()->ProgressBar1().setValue(0);
    showCancelImport(window);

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
