#include "shell/ostrel.h"

#include "importer/DownloadProgress.h"
#include "importer/StartOneFile.h"
#include "importer/importw.h"
#include "platform/core/FolderItem.h"
#include "platform/core/LoopYield.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TextFunctions.h"
#include "platform/net/InternetHeaders.h"

// The download chain on TCPSocket2: one file at a time, the next started from the completion
// of the last. The progress bar is the chain's only sign that a file arrived whole. Every access
// to the progress window goes through its default instance: a window closed by its close box
// comes back, fresh, at the next one.

namespace {

bool isSuccess(int httpStatus) {
    return httpStatus >= 200 && httpStatus <= 299;
}

// A body that stopped short of the length its answer announced. The bar cannot always tell: a
// connection that closes right after the header block brings no progress event, and the bar
// still shows the 100 of the file before.
bool cutShort(const InternetHeaders& headers, const std::string& file) {
    const std::int64_t length = static_cast<std::int64_t>(Val(headers.Value("Content-Length")));
    const FolderItemPtr item = GetFolderItem(file, 1);
    return length > 0 && item && item->Length() < length;
}

// The place after the last queue row naming the current file; 0 when none does. An empty record
// (nothing downloads) leaves no place to go on from.
int nextQueueRow(ostrel& window) {
    int next = 0;
    for (int i = 0; i <= window.Listbox2().ListCount() - 1; ++i) {
        if (window.Listbox3().ListCount() > 0 &&
            EqualsText(window.Listbox2().Cell(i, 0), window.Listbox3().Cell(0, 0))) {
            next = i + 1;
        }
        LoopYield();
    }
    if (window.Listbox3().ListCount() == 0) {
        return window.Listbox2().ListCount();
    }
    return next;
}

} // namespace

void ostrel::TCPSocket2_Connected(HTTPSocket&) {
    DefaultInstance<importw>()->IPlbl().setVisible(true);
    DefaultInstance<importw>()->ProgressBar1().setVisible(true);
}

void ostrel::TCPSocket2_ReceiveProgress(HTTPSocket&, std::int64_t bytesReceived,
                                        std::int64_t totalBytes, const std::string&) {
    // Without a length the bar loses its scale; the value stays as the file before left it.
    if (totalBytes == 0) {
        DefaultInstance<importw>()->ProgressBar1().setMaximum(0);
        return;
    }
    DefaultInstance<importw>()->ProgressBar1().setMaximum(100);
    DefaultInstance<importw>()->ProgressBar1().setValue(progressPercent(bytesReceived, totalBytes));
}

void ostrel::TCPSocket2_DownloadComplete(HTTPSocket&, const std::string&, int httpStatus,
                                         const InternetHeaders& headers, const std::string& file) {
    DefaultInstance<importw>()->IPlbl().setVisible(false);
    DefaultInstance<importw>()->ProgressBar1().setVisible(false);
    DefaultInstance<importw>()->DFlbl().setVisible(false);
    DefaultInstance<importw>()->ProgressBar1().setMaximum(100);

    // An answer other than success is the camera's error page, not the file (a file that is not
    // there, a folder other than the one listed): it is not kept under the media file's name,
    // and the import stops there as for a file that did not arrive whole.
    if (!isSuccess(httpStatus)) {
        if (const FolderItemPtr page = GetFolderItem(file, 1)) {
            page->Delete();
        }
        return;
    }
    if (DefaultInstance<importw>()->ProgressBar1().Value() != 100 || cutShort(headers, file)) {
        return; // stalled, the part kept: Cancel Import ends it
    }

    const int next = nextQueueRow(*this);
    if (next <= Listbox2().ListCount() - 1) {
        startOneFile(*this, next);
        return;
    }
    Toolbar11().Import->setEnabled(true);
    DefaultInstance<importw>()->CancelIPB().setVisible(false);
    DefaultInstance<importw>()->Close();
}
