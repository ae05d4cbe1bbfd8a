#include "shell/ostrel.h"

#include "common/CameraUrls.h"
#include "common/SizeSummary.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextFunctions.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PushButton.h"
#include "shell/Toolbar1.h"
#include "shell/ostrelImportButton.h"

#include <memory>
#include <string>
#include <vector>

// The selection handling: for one selected row its thumbnail, then the file info line or the
// Play button; for several the notice; for both the selection summary and the Import button.

namespace {

constexpr int kThumbnailWidth = 320;
constexpr int kThumbnailHeight = 240;
// Seconds without data after which the thumbnail fetch and the LRV probe give up.
constexpr int kThumbnailTimeout = 30;
constexpr int kProbeTimeout = 2;
constexpr int kNotFound = 404;
// A camera's largest photo is a few tens of MB; a larger answer is no photo. The body is held
// while the picture decodes, so this bounds what one click can take beside the decoder's budget.
constexpr std::int64_t kThumbnailBodyLimit = std::int64_t{64} * 1024 * 1024;

const std::string kConnectionMessage =
    "Trying to connect. Please check your GoPro Wifi connection.";

// The whole answer to a thumbnail fetch, or nothing. An answer that did not arrive whole (a
// connection lost or timed out mid-body, a body cut off at the in-memory limit) is not the
// picture, even if what arrived of it would decode.
std::string fetchThumbnail(const std::string& url) {
    HTTPSocket socket;
    socket.setMemoryBodyLimit(kThumbnailBodyLimit);
    std::string body = socket.Get(url, kThumbnailTimeout);
    if (socket.LastErrorCode() != 0) {
        return {};
    }
    return body;
}

// Decodes the fetched bytes and draws them stretched over the whole thumbnail area, its frame
// included. Returns the decoded picture, which knows the photo's own size.
std::shared_ptr<Picture> drawThumbnail(const std::string& body, Canvas& area) {
    // Decoded for the 320 x 240 draw: a 12-megapixel photo is never decoded whole.
    std::shared_ptr<Picture> source = Picture::FromData(body, kThumbnailWidth, kThumbnailHeight);
    if (!source) {
        throw UnsupportedOperationException("the thumbnail's bytes are no picture");
    }
    auto thumbnail = std::make_shared<Picture>(kThumbnailWidth, kThumbnailHeight);
    thumbnail->Graphics().DrawPicture(source, 0, 0, kThumbnailWidth, kThumbnailHeight, 0, 0,
                                      source->Width(), source->Height());
    area.Graphics().DrawPicture(thumbnail, 0, 0);
    return source;
}

// The selection summary over the rows selected now, the row count read afresh for each row.
std::string selectionSummaryOf(const Listbox& list) {
    std::vector<std::string> sizes;
    for (int row = 0; row <= list.ListCount() - 1; ++row) {
        if (list.Selected(row)) {
            sizes.push_back(list.Cell(row, 1));
        }
    }
    return selectionSummary(list.SelCount(), list.ListCount(), sizes);
}

} // namespace

void ostrel::Listbox1_Change(Listbox&) {
    Listbox& list = Listbox1();
    const int selected = list.SelCount();
    if (selected == 1) {
        SFFLTVTlbl().setVisible(false);
        // Every row is visited; the count is read afresh, since a message box below lets a
        // listing change the list meanwhile.
        for (int row = 0; row <= list.ListCount() - 1; ++row) {
            if (!list.Selected(row)) {
                continue;
            }
            const std::string name = list.Cell(row, 0);
            if (InStr(name, "MP4") > 0) {
                try {
                    const std::string url =
                        cameraFileUrl(ComboBox1().Text(), thumbnailFileName(name));
                    drawThumbnail(fetchThumbnail(url), Canvas1());
                    const std::string url2 = cameraFileUrl(
                        DefaultInstance<ostrel>()->ComboBox1().Text(), lowResolutionFileName(name));
                    // Only the answer's status counts. The copy is hundreds of MB, minutes
                    // over Wi-Fi: the probe ends with the header block and leaves it unread.
                    HTTPSocket probe;
                    probe.GetUntilHeaders(url2, kProbeTimeout);
                    if (probe.HTTPStatusCode() == kNotFound) {
                        PlayPB().setVisible(false);
                        FIlbl().setText("No Playback available");
                        FIlbl().setVisible(true);
                    } else {
                        FIlbl().setVisible(false);
                        PlayPB().setVisible(true);
                    }
                } catch (const EndException&) {
                    MsgBox(kConnectionMessage);
                } catch (const UnsupportedOperationException&) {
                    MsgBox(kConnectionMessage);
                }
            } else if (InStr(name, "JPG") > 0) {
                try {
                    const std::string url = cameraFileUrl(ComboBox1().Text(), name);
                    const std::shared_ptr<Picture> photo =
                        drawThumbnail(fetchThumbnail(url), Canvas1());
                    FIlbl().setText(ToText(photo->Width()) + "x" + ToText(photo->Height()) +
                                    ", JPG");
                    FIlbl().setVisible(true);
                    PlayPB().setVisible(false);
                } catch (const UnsupportedOperationException&) {
                    MsgBox(kConnectionMessage);
                }
            }
        }
        TNFlbl().setText(selectionSummaryOf(list));
        enableImportButton(*this);
    } else if (selected > 1) {
        enableImportButton(*this);
        Canvas1().Refresh(true);
        FIlbl().setVisible(false);
        PlayPB().setVisible(false);
        SFFLTVTlbl().setText("Not available when multiple items are selected.");
        SFFLTVTlbl().setVisible(true);
        TNFlbl().setText(selectionSummaryOf(list));
    }
}
