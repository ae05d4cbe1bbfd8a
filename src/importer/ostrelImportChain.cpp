#include "shell/ostrel.h"

#include "common/CameraUrls.h"
#include "importer/DownloadCheck.h"
#include "importer/DownloadProgress.h"
#include "importer/ImportProgress.h"
#include "importer/ImportQueue.h"
#include "importer/importw.h"
#include "platform/core/FolderItem.h"
#include "platform/core/LoopYield.h"
#include "platform/core/TextFunctions.h"
#include "platform/net/HTTPSocket.h"
#include "platform/net/InternetHeaders.h"

#include <string>
#include <string_view>

// The download chain on TCPSocket2: one file at a time, the next started from the completion
// of the last once the file is in the destination folder whole. The progress bar only shows the
// progress: a bar at 100 is no proof, since an answer without a length never moves it and a
// completion can come with no progress event at all. Every access to the progress window goes
// through its default instance: a window closed by its close box comes back, fresh, at the next
// one.

namespace {

bool isSuccess(int httpStatus) {
    return httpStatus >= 200 && httpStatus <= 299;
}

// The file as the download left it against the sizes known for it: the length its answer stated,
// the one the download itself went by, and the listing's, which the record carries.
DownloadSizes sizesOf(ostrel& window, const HTTPSocket& socket, const std::string& file) {
    DownloadSizes sizes;
    if (const FolderItemPtr item = GetFolderItem(file, 1); item && item->Exists()) {
        sizes.written = item->Length();
    }
    sizes.announced = socket.expectedLength();
    if (window.Listbox3().ListCount() > 0) {
        sizes.listed = listedSizeOf(window.Listbox3().Cell(0, kRecordListedSize));
    }
    return sizes;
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

// The file line names the file that did not arrive and why, in words that fit the line; Cancel
// Import is the way out.
void showFileFailed(ostrel& window, std::string_view reason) {
    if (window.Listbox3().ListCount() == 0) {
        return; // no import runs
    }
    const std::string name = fileNameOfUrl(window.Listbox3().Cell(0, 0));
    DefaultInstance<importw>()->DFlbl().setText(name + " failed: " + std::string(reason));
    DefaultInstance<importw>()->DFlbl().setVisible(true);
    showCancelImport(window);
}

} // namespace

void ostrel::TCPSocket2_Connected(HTTPSocket&) {
    DefaultInstance<importw>()->IPlbl().setVisible(true);
    DefaultInstance<importw>()->ProgressBar1().setVisible(true);
    showCancelImport(*this);
}

void ostrel::TCPSocket2_ReceiveProgress(HTTPSocket&, std::int64_t bytesReceived,
                                        std::int64_t totalBytes, const std::string&) {
    showCancelImport(*this);
    // Without a length the bar loses its scale; the value stays where its file started it.
    if (totalBytes == 0) {
        DefaultInstance<importw>()->ProgressBar1().setMaximum(0);
        return;
    }
    DefaultInstance<importw>()->ProgressBar1().setMaximum(100);
    DefaultInstance<importw>()->ProgressBar1().setValue(progressPercent(bytesReceived, totalBytes));
}

void ostrel::TCPSocket2_DownloadComplete(HTTPSocket& me, const std::string&, int httpStatus,
                                         const InternetHeaders&, const std::string& file) {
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
        showFileFailed(*this, "camera error " + std::to_string(httpStatus));
        return;
    }
    // Stalled, the part kept: Cancel Import ends it.
    if (const std::string reason = incompleteReason(sizesOf(*this, me, file)); !reason.empty()) {
        showFileFailed(*this, reason);
        return;
    }
    importQueueFrom(*this, nextQueueRow(*this));
}

// The connection failed (refused, reset, silent for the inactivity limit) or the destination file
// could not be created or written: no completion follows, and the import stops here in view.
void ostrel::TCPSocket2_Error(HTTPSocket&, int code) {
    if (Listbox3().ListCount() == 0) {
        return; // no import runs
    }
    DefaultInstance<importw>()->IPlbl().setVisible(false);
    DefaultInstance<importw>()->ProgressBar1().setVisible(false);
    showFileFailed(*this, code == HTTPSocket::kFileError ? "cannot write file" : "connection lost");
}
