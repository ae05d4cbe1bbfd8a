#pragma once

#include "platform/ui/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Canvas;
class ComboBox;
class Graphics;
class HTTPSocket;
class InternetHeaders;
class Label;
class Listbox;
class MenuItem;
class PushButton;
class QuitMenuItem;
class TextArea;
class TextField;
class ToolItem;
class Toolbar1;

// The main window. It declares no state of its own: everything the system remembers lives in
// its controls, several of them hidden stores. The handler bodies live with the subsystem that
// owns the behaviour (src/browser, src/importer); this class is the frame that binds them.
class ostrel : public Window {
public:
    ostrel();
    ~ostrel() override;

    // The controls, in creation order; each looks its control up by name and verifies its class.
    TextArea& TCPSocketTA() const;
    HTTPSocket& TCPSocket1() const;
    Listbox& Listbox1() const;
    HTTPSocket& TCPSocket2() const;
    ComboBox& ComboBox1() const;
    Label& GPMFlbl() const;
    Canvas& Canvas1() const;
    Label& SFFLTVTlbl() const;
    Listbox& Listbox2() const;
    Listbox& Listbox3() const;
    HTTPSocket& TCPSocket3() const;
    TextArea& TCPSocket3TA() const;
    Label& FIlbl() const;
    Label& TNFlbl() const;
    TextArea& TextArea1() const;
    HTTPSocket& TCPSocket4() const;
    Canvas& Canvas2() const;
    Label& FVFIELDlbl() const;
    Label& Label3() const;
    Label& SNFIELDlbl() const;
    Label& SNlbl() const;
    Label& MFIELDlbl() const;
    Label& Mlbl() const;
    Toolbar1& Toolbar11() const;
    TextField& ImportLTF() const;
    PushButton& PlayPB() const;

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

namespace testing_seam {
// Called with the handler's name each time a bound event is about to run one of the window's
// handlers; returning false keeps the handler from running, and the event then returns its
// type's default value. nullptr: nobody listens and every handler runs.
using HandlerInterceptor = std::function<bool(std::string_view handlerName)>;
void setHandlerInterceptor(HandlerInterceptor interceptor);
} // namespace testing_seam
