#pragma once

#include "platform/net/HTTPSocket.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowControls.h"
#include "shell/Toolbar1.h"
#include "shell/ostrelControls.h"

#include <cstdint>
#include <string>
#include <string_view>

class Graphics;
class InternetHeaders;
class MenuItem;
class QuitMenuItem;
class ToolItem;

// The main window. It declares no state of its own: everything the system remembers lives in
// its controls, several of them hidden stores. This class is the frame that binds the handlers;
// their bodies live with the subsystem that owns the behaviour, so the members of `ostrel` are
// defined in three folders, each compiled as a target of its own:
// - src/shell (`shell`): the frame (ostrel.cpp), the control accessors and the Open event;
// - src/browser (`browser`): the camera pages, the listing, the media list and the selection
//   (ostrelBrowser*.cpp);
// - src/importer (`importer`): the toolbar's commands and the download chain (ostrelImport*.cpp).
// The three are linked as one library, `ostrel_window` (src/shell/CMakeLists.txt). The browser
// and the importer see the shell and never each other: what both do to this window's controls
// (the connect requests, the Import button's enabling) lives beside it here in the shell.
class ostrel : public Window {
public:
    ostrel();
    ~ostrel() override;

    // The controls of ostrelControls.h, each looked up by name with its class verified.
    WINDOW_CONTROL_ACCESSORS(OSTREL_CONTROLS)

    // Event handlers, in binding order.
    void TCPSocketTA_TextChange(TextArea& me);
    void TCPSocket1_PageReceived(HTTPSocket& me, const std::string& url, int httpStatus,
                                 const InternetHeaders& headers, const std::string& content);
    bool Listbox1_CellBackgroundPaint(Listbox& me, Graphics& g, int row, int column);
    void Listbox1_Change(Listbox& me);
    bool Listbox1_CompareRows(Listbox& me, int row1, int row2, int column, int& result);
    void TCPSocket2_Connected(HTTPSocket& me);
    void TCPSocket2_DownloadComplete(HTTPSocket& me, const std::string& url, int httpStatus,
                                     const InternetHeaders& headers, const std::string& file);
    void TCPSocket2_ReceiveProgress(HTTPSocket& me, std::int64_t bytesReceived,
                                    std::int64_t totalBytes, const std::string& newData);
    void TCPSocket2_Error(HTTPSocket& me, int code);
    void ComboBox1_TextChanged(ComboBox& me);
    void Canvas1_Paint(Canvas& me, Graphics& g);
    void TCPSocket3_PageReceived(HTTPSocket& me, const std::string& url, int httpStatus,
                                 const InternetHeaders& headers, const std::string& content);
    void TCPSocket3TA_TextChange(TextArea& me);
    bool FIlbl_MouseDown(Label& me, int x, int y);
    void TextArea1_TextChange(TextArea& me);
    void TCPSocket4_PageReceived(HTTPSocket& me, const std::string& url, int httpStatus,
                                 const InternetHeaders& headers, const std::string& content);
    void FVFIELDlbl_Open(Label& me);
    void Toolbar11_Action(Toolbar1& me, ToolItem& item);
    void PlayPB_Action(PushButton& me);

    // The items of the window's menu bar, found by name.
    MenuItem& EditMenu() const;
    MenuItem& EditSelectAll() const;
    MenuItem& EditSeparator2() const;
    MenuItem& EditClear() const;
    MenuItem& EditPaste() const;
    MenuItem& EditCopy() const;
    MenuItem& EditCut() const;
    MenuItem& EditSeparator1() const;
    MenuItem& EditUndo() const;
    MenuItem& FileMenu() const;
    QuitMenuItem& FileQuit() const;
    MenuItem& NewWindow() const;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void CreateControls0();
    MenuItem& menuItem(std::string_view name) const;
};
