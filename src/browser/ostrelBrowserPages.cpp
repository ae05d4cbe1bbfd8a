#include "shell/ostrel.h"

#include "browser/CameraDescriptionParse.h"
#include "browser/FolderListParse.h"
#include "platform/core/Encodings.h"
#include "platform/core/LoopYield.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextArea.h"

// The camera's pages: the page receivers store each page in its text holder, whose text change
// runs the parser. The status code is not looked at: an error page is parsed like any page, and
// the listing parse recognises the camera's missing-folder answer by its text.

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
    for (const std::string& row : folderListRows(me.Text(), ComboBox1().Text())) {
        ComboBox1().AddRow(row);
        LoopYield();
    }
}

// The camera description parse: the file's brace, quote and comma notation is stripped in its
// holder, then each label whose key the file names shows the value of the last line naming it.
void ostrel::TCPSocket3_PageReceived(HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string& content) {
    TCPSocket3TA().setText(DefineEncoding(content, Encodings::UTF8));
    TCPSocket3TA().setText(strippedCameraDescription(TCPSocket3TA().Text()));
    const CameraInfo info = parseCameraDescription(TCPSocket3TA().Text());
    if (info.cameraType) {
        MFIELDlbl().setText(*info.cameraType);
    }
    if (info.serialNumber) {
        SNFIELDlbl().setText(*info.serialNumber);
    }
    if (info.firmwareVersion) {
        FVFIELDlbl().setText(*info.firmwareVersion);
    }
}

// Choosing or typing a folder lists nothing by itself: the Refresh command lists the chooser's
// folder.
void ostrel::ComboBox1_TextChanged(ComboBox&) {}

void ostrel::TCPSocket3TA_TextChange(TextArea&) {}

void ostrel::FVFIELDlbl_Open(Label&) {}
