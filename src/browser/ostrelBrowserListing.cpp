#include "shell/ostrel.h"

#include "browser/ListingParse.h"
#include "browser/ListingRun.h"
#include "browser/ListingSizeTotal.h"
#include "browser/PageLines.h"
#include "common/CameraUrls.h"
#include "common/SizeSummary.h"
#include "platform/core/LoopYield.h"
#include "platform/core/NumberFormat.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextArea.h"

#include <optional>
#include <vector>

namespace {

// Seconds without progress after which a file's header request gives up.
constexpr int kHeaderRequestTimeout = 5;

} // namespace

// The listing parse: one media list row per photo or video line of the page, each with the size
// and date its header request brings, and the list summary after every row. Each header request
// lets the application's events run while it waits; a newer page or the Refresh command can
// take the list over then, or the window close, or the application quit, and this run stops
// (ListingRun).
void ostrel::TCPSocketTA_TextChange(TextArea& me) {
    const ListingRun run(*this);
    int rowsAdded = 0;
    // The run keeps its own lines: the holder may hold another page after the next wait.
    const PageLines lines(me.Text());
    HTTPSocket headerRequests;
    Listbox& list = Listbox1();
    list.DeleteAllRows();
    ListingSizeTotal sizeTotal;
    const auto sizeText = [&list](int row) {
        return list.Cell(row, 1);
    };
    // Another handler that empties or fills the list during a wait has taken it over as well.
    const auto mustStop = [&] {
        return run.mustStop() || list.ListCount() != rowsAdded;
    };

    for (const std::string_view line : lines) {
        switch (classifyListingLine(line)) {
        case ListingLine::MissingFolder:
            Canvas1().Refresh(true);
            TNFlbl().setText("0 files.");
            MsgBox(missingFolderMessage(ComboBox1().Text()));
            break;
        case ListingLine::File: {
            const std::string folder = ComboBox1().Text();
            const std::string name = listingFileName(line, folder);
            headerRequests.setYield(true);
            const auto headers =
                headerRequests.GetHeaders(cameraFileUrl(folder, name), kHeaderRequestTimeout);
            if (mustStop()) {
                return;
            }
            std::optional<FileHeaders> values;
            if (headers) {
                values =
                    FileHeaders{headers->Value("Content-Length"), headers->Value("Last-Modified")};
            }
            const MediaListRow row = listingRow(name, values);
            list.AddRow({row.name, row.sizeText, row.dateText, row.byteCount});
            ++rowsAdded;
            // The newest row still holds its unrounded size here, so the total counts it fully.
            const double total =
                sizeTotal.afterAppending({list.ListCount(), list.changeCount(), sizeText});
            TNFlbl().setText(listSummary(list.ListCount(), total));
            list.setCell(list.LastIndex(), 1, shownSizeText(row.sizeText));
            sizeTotal.afterChangingNewest(list.changeCount());
            break;
        }
        case ListingLine::Other:
            break;
        }
        if (mustStop()) {
            return;
        }
        LoopYield();
    }
}
