#include "shell/ostrel.h"

#include "browser/CameraDescriptionParse.h"
#include "browser/FolderListParse.h"
#include "browser/PageLines.h"
#include "browser/ostrelConnectRequests.h"
#include "common/CameraUrls.h"
#include "platform/core/Encodings.h"
#include "platform/core/LoopYield.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextArea.h"

// The camera's pages: the page receivers store each page in its text holder, whose text change
// runs the parser. The status code is not looked at: an error page is parsed like any page, and
// the listing parse recognises the camera's missing-folder answer by its text.

void sendConnectRequests(ostrel& window, const std::string& folder) {
    // Get opens its own connection; the Connect right after it finds that request running and
    // leaves it be, so each page is asked for and delivered once.
    HTTPSocket& listing = window.TCPSocket1();
    listing.Get(listingPageUrl(folder));
    listing.Connect();
    HTTPSocket& description = window.TCPSocket3();
    description.setPageLimit(kDescriptionPageLimit);
    description.Get(cameraDescriptionUrl());
    description.Connect();
    HTTPSocket& folders = window.TCPSocket4();
    folders.setPageLimit(kFolderListPageLimit);
    folders.Get(dcimBaseUrl());
    folders.Connect();
}

void ostrel::TCPSocket1_PageReceived(HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string& content) {
    TCPSocketTA().setText(DefineEncoding(content, Encodings::UTF8));
}

void ostrel::TCPSocket4_PageReceived(HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string& content) {
    TextArea1().setText(DefineEncoding(content, Encodings::UTF8));
}

// The folder list parse: every media folder the page names becomes a row of the chooser, in
// page order. Rows are only added; the Refresh command empties the chooser before it asks.
void ostrel::TextArea1_TextChange(TextArea& me) {
    for (const std::string_view line : pageLines(me.Text())) {
        if (isFolderListLine(line)) {
            ComboBox1().AddRow(folderNameOfLine(line, ComboBox1().Text()));
        }
        LoopYield();
    }
}

// The camera description parse: the file's brace, quote and comma notation is stripped in its
// holder, then each line that names a key writes its camera info label.
void ostrel::TCPSocket3_PageReceived(HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string& content) {
    TCPSocket3TA().setText(DefineEncoding(content, Encodings::UTF8));
    TCPSocket3TA().setText(strippedCameraDescription(TCPSocket3TA().Text()));
    for (const std::string_view line : pageLines(TCPSocket3TA().Text())) {
        const CameraInfoLine info = cameraInfoOfLine(line);
        switch (info.key) {
        case CameraInfoLine::Key::CameraType:
            MFIELDlbl().setText(info.value);
            break;
        case CameraInfoLine::Key::SerialNumber:
            SNFIELDlbl().setText(info.value);
            break;
        case CameraInfoLine::Key::FirmwareVersion:
            FVFIELDlbl().setText(info.value);
            break;
        case CameraInfoLine::Key::None:
            break;
        }
        LoopYield();
    }
}

// Choosing or typing a folder lists nothing by itself: the Refresh command lists the chooser's
// folder.
void ostrel::ComboBox1_TextChanged(ComboBox&) {}

void ostrel::TCPSocket3TA_TextChange(TextArea&) {}

void ostrel::FVFIELDlbl_Open(Label&) {}
