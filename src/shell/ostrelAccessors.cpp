#include "shell/ostrel.h"

#include "platform/core/Exceptions.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "shell/Toolbar1.h"

#include <string>

TextArea& ostrel::TCPSocketTA() const {
    return ControlAs<TextArea>("TCPSocketTA");
}
HTTPSocket& ostrel::TCPSocket1() const {
    return ControlAs<HTTPSocket>("TCPSocket1");
}
Listbox& ostrel::Listbox1() const {
    return ControlAs<Listbox>("Listbox1");
}
HTTPSocket& ostrel::TCPSocket2() const {
    return ControlAs<HTTPSocket>("TCPSocket2");
}
ComboBox& ostrel::ComboBox1() const {
    return ControlAs<ComboBox>("ComboBox1");
}
Label& ostrel::GPMFlbl() const {
    return ControlAs<Label>("GPMFlbl");
}
Canvas& ostrel::Canvas1() const {
    return ControlAs<Canvas>("Canvas1");
}
Label& ostrel::SFFLTVTlbl() const {
    return ControlAs<Label>("SFFLTVTlbl");
}
Listbox& ostrel::Listbox2() const {
    return ControlAs<Listbox>("Listbox2");
}
Listbox& ostrel::Listbox3() const {
    return ControlAs<Listbox>("Listbox3");
}
HTTPSocket& ostrel::TCPSocket3() const {
    return ControlAs<HTTPSocket>("TCPSocket3");
}
TextArea& ostrel::TCPSocket3TA() const {
    return ControlAs<TextArea>("TCPSocket3TA");
}
Label& ostrel::FIlbl() const {
    return ControlAs<Label>("FIlbl");
}
Label& ostrel::TNFlbl() const {
    return ControlAs<Label>("TNFlbl");
}
TextArea& ostrel::TextArea1() const {
    return ControlAs<TextArea>("TextArea1");
}
HTTPSocket& ostrel::TCPSocket4() const {
    return ControlAs<HTTPSocket>("TCPSocket4");
}
Canvas& ostrel::Canvas2() const {
    return ControlAs<Canvas>("Canvas2");
}
Label& ostrel::FVFIELDlbl() const {
    return ControlAs<Label>("FVFIELDlbl");
}
Label& ostrel::Label3() const {
    return ControlAs<Label>("Label3");
}
Label& ostrel::SNFIELDlbl() const {
    return ControlAs<Label>("SNFIELDlbl");
}
Label& ostrel::SNlbl() const {
    return ControlAs<Label>("SNlbl");
}
Label& ostrel::MFIELDlbl() const {
    return ControlAs<Label>("MFIELDlbl");
}
Label& ostrel::Mlbl() const {
    return ControlAs<Label>("Mlbl");
}
Toolbar1& ostrel::Toolbar11() const {
    return ControlAs<Toolbar1>("Toolbar11");
}
TextField& ostrel::ImportLTF() const {
    return ControlAs<TextField>("ImportLTF");
}
PushButton& ostrel::PlayPB() const {
    return ControlAs<PushButton>("PlayPB");
}

MenuItem& ostrel::menuItem(std::string_view name) const {
    const auto bar = MenuBar();
    if (!bar) {
        throw NilObjectException("the window has no menu bar");
    }
    const auto item = bar->Lookup(std::string(name));
    if (!item) {
        throw NilObjectException("no menu item " + std::string(name));
    }
    // The menu bar is the application's shared instance, which lives as long as the process.
    return *item;
}

MenuItem& ostrel::EditMenu() const {
    return menuItem("EditMenu");
}
MenuItem& ostrel::EditSelectAll() const {
    return menuItem("EditSelectAll");
}
MenuItem& ostrel::EditSeparator2() const {
    return menuItem("EditSeparator2");
}
MenuItem& ostrel::EditClear() const {
    return menuItem("EditClear");
}
MenuItem& ostrel::EditPaste() const {
    return menuItem("EditPaste");
}
MenuItem& ostrel::EditCopy() const {
    return menuItem("EditCopy");
}
MenuItem& ostrel::EditCut() const {
    return menuItem("EditCut");
}
MenuItem& ostrel::EditSeparator1() const {
    return menuItem("EditSeparator1");
}
MenuItem& ostrel::EditUndo() const {
    return menuItem("EditUndo");
}
MenuItem& ostrel::FileMenu() const {
    return menuItem("FileMenu");
}

QuitMenuItem& ostrel::FileQuit() const {
    auto* item = dynamic_cast<QuitMenuItem*>(&menuItem("FileQuit"));
    if (!item) {
        throw NilObjectException("FileQuit is not a quit item");
    }
    return *item;
}

MenuItem& ostrel::NewWindow() const {
    return menuItem("NewWindow");
}
