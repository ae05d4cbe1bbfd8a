#include "shell/ostrel.h"

#include "platform/core/LayoutDescription.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "shell/MainMenuBar.h"
#include "shell/OstrelLayout.h"
#include "shell/ShippedPictures.h"
#include "shell/Toolbar1.h"

#include <memory>
#include <utility>

namespace {
testing_seam::HandlerInterceptor& handlerInterceptor() {
    static testing_seam::HandlerInterceptor interceptor;
    return interceptor;
}

// Create, construct, register, look up again and verify, describe: the control is complete
// before the next one exists, and before any of its events is bound.
template <class C>
C& buildControl(Window& window, const char* name, std::string_view description,
                const std::function<void(C&)>& beforeDescription = {}) {
    window.AddControl(name, std::make_unique<C>());
    C& control = window.ControlAs<C>(name);
    if (beforeDescription) {
        beforeDescription(control);
    }
    SetProperties(control, description);
    return control;
}

// Binds one event of a control to one of the window's handlers. The control is looked up and
// verified as C again, so the handler may take it as C even where the event hands over a base.
template <class C, class Base, class R, class... Args, class... HandlerArgs>
void bindHandler(ostrel& window, const char* controlName, Event<R(Args...)> Base::*event,
                 const char* handlerName, R (ostrel::*handler)(HandlerArgs...)) {
    C& control = window.ControlAs<C>(controlName);
    (control.*event).bind([&window, handlerName, handler](Args... args) -> R {
        if (const auto& interceptor = handlerInterceptor();
            interceptor && !interceptor(handlerName)) {
            return R();
        }
        // A handler that waits lets the window close meanwhile; it still owns its controls
        // until the handler has returned, whatever raised the event.
        const auto keepAlive = window.weak_from_this().lock();
        return (window.*handler)(static_cast<HandlerArgs>(std::forward<Args>(args))...);
    });
}
} // namespace

void testing_seam::setHandlerInterceptor(HandlerInterceptor interceptor) {
    handlerInterceptor() = std::move(interceptor);
}

ostrel::ostrel() = default;
ostrel::~ostrel() = default;

void ostrel::Layout() {
    // The application's own menu bar, the one shared instance; set before the description,
    // whose size is that of the content area below it.
    setMenuBar(MainMenuBar::instance());
    SetProperties(*this, OstrelLayout::Window);
}

void ostrel::CreateControls() {
    CreateControls0();
}

void ostrel::CreateControls0() {
    buildControl<TextArea>(*this, "TCPSocketTA", OstrelLayout::TCPSocketTA);
    bindHandler<TextArea>(*this, "TCPSocketTA", &TextArea::TextChange, "TCPSocketTA_TextChange",
                          &ostrel::TCPSocketTA_TextChange);

    buildControl<HTTPSocket>(*this, "TCPSocket1", OstrelLayout::CameraSocket);
    bindHandler<HTTPSocket>(*this, "TCPSocket1", &HTTPSocket::PageReceived,
                            "TCPSocket1_PageReceived", &ostrel::TCPSocket1_PageReceived);

    buildControl<Listbox>(*this, "Listbox1", OstrelLayout::Listbox1);
    bindHandler<Listbox>(*this, "Listbox1", &Listbox::CellBackgroundPaint,
                         "Listbox1_CellBackgroundPaint", &ostrel::Listbox1_CellBackgroundPaint);
    bindHandler<Listbox>(*this, "Listbox1", &Listbox::Change, "Listbox1_Change",
                         &ostrel::Listbox1_Change);
    bindHandler<Listbox>(*this, "Listbox1", &Listbox::CompareRows, "Listbox1_CompareRows",
                         &ostrel::Listbox1_CompareRows);

    buildControl<HTTPSocket>(*this, "TCPSocket2", OstrelLayout::CameraSocket);
    bindHandler<HTTPSocket>(*this, "TCPSocket2", &HTTPSocket::Connected, "TCPSocket2_Connected",
                            &ostrel::TCPSocket2_Connected);
    bindHandler<HTTPSocket>(*this, "TCPSocket2", &HTTPSocket::DownloadComplete,
                            "TCPSocket2_DownloadComplete", &ostrel::TCPSocket2_DownloadComplete);
    bindHandler<HTTPSocket>(*this, "TCPSocket2", &HTTPSocket::ReceiveProgress,
                            "TCPSocket2_ReceiveProgress", &ostrel::TCPSocket2_ReceiveProgress);

    buildControl<ComboBox>(*this, "ComboBox1", OstrelLayout::ComboBox1);
    bindHandler<ComboBox>(*this, "ComboBox1", &ComboBox::TextChanged, "ComboBox1_TextChanged",
                          &ostrel::ComboBox1_TextChanged);

    buildControl<Label>(*this, "GPMFlbl", OstrelLayout::GPMFlbl);

    buildControl<Canvas>(*this, "Canvas1", OstrelLayout::Canvas1);
    bindHandler<Canvas>(*this, "Canvas1", &Canvas::Paint, "Canvas1_Paint", &ostrel::Canvas1_Paint);

    buildControl<Label>(*this, "SFFLTVTlbl", OstrelLayout::SFFLTVTlbl);
    buildControl<Listbox>(*this, "Listbox2", OstrelLayout::Listbox2);
    buildControl<Listbox>(*this, "Listbox3", OstrelLayout::Listbox3);

    buildControl<HTTPSocket>(*this, "TCPSocket3", OstrelLayout::CameraSocket);
    bindHandler<HTTPSocket>(*this, "TCPSocket3", &HTTPSocket::PageReceived,
                            "TCPSocket3_PageReceived", &ostrel::TCPSocket3_PageReceived);

    buildControl<TextArea>(*this, "TCPSocket3TA", OstrelLayout::TCPSocket3TA);
    bindHandler<TextArea>(*this, "TCPSocket3TA", &TextArea::TextChange, "TCPSocket3TA_TextChange",
                          &ostrel::TCPSocket3TA_TextChange);

    buildControl<Label>(*this, "FIlbl", OstrelLayout::FIlbl);
    bindHandler<Label>(*this, "FIlbl", &Label::MouseDown, "FIlbl_MouseDown",
                       &ostrel::FIlbl_MouseDown);

    buildControl<Label>(*this, "TNFlbl", OstrelLayout::TNFlbl);

    buildControl<TextArea>(*this, "TextArea1", OstrelLayout::TextArea1);
    bindHandler<TextArea>(*this, "TextArea1", &TextArea::TextChange, "TextArea1_TextChange",
                          &ostrel::TextArea1_TextChange);

    buildControl<HTTPSocket>(*this, "TCPSocket4", OstrelLayout::CameraSocket);
    bindHandler<HTTPSocket>(*this, "TCPSocket4", &HTTPSocket::PageReceived,
                            "TCPSocket4_PageReceived", &ostrel::TCPSocket4_PageReceived);

    // The backdrop goes on before the description: the panel shows the picture from the
    // moment it appears.
    buildControl<Canvas>(*this, "Canvas2", OstrelLayout::Canvas2,
                         [](Canvas& canvas) { canvas.setBackdrop(gopro()); });

    buildControl<Label>(*this, "FVFIELDlbl", OstrelLayout::FVFIELDlbl);
    bindHandler<Label>(*this, "FVFIELDlbl", &Label::Open, "FVFIELDlbl_Open",
                       &ostrel::FVFIELDlbl_Open);

    buildControl<Label>(*this, "Label3", OstrelLayout::Label3);
    buildControl<Label>(*this, "SNFIELDlbl", OstrelLayout::SNFIELDlbl);
    buildControl<Label>(*this, "SNlbl", OstrelLayout::SNlbl);
    buildControl<Label>(*this, "MFIELDlbl", OstrelLayout::MFIELDlbl);
    buildControl<Label>(*this, "Mlbl", OstrelLayout::Mlbl);

    // The toolbar's constructor has built and appended its twelve items by the time it is
    // registered.
    buildControl<Toolbar1>(*this, "Toolbar11", OstrelLayout::Toolbar11);
    bindHandler<Toolbar1>(*this, "Toolbar11", &Toolbar1::Action, "Toolbar11_Action",
                          &ostrel::Toolbar11_Action);

    buildControl<TextField>(*this, "ImportLTF", OstrelLayout::ImportLTF);

    buildControl<PushButton>(*this, "PlayPB", OstrelLayout::PlayPB);
    bindHandler<PushButton>(*this, "PlayPB", &PushButton::Action, "PlayPB_Action",
                            &ostrel::PlayPB_Action);
}
