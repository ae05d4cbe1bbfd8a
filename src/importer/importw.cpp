#include "importer/importw.h"

#include "importer/importwLayout.h"
#include "platform/core/LayoutDescription.h"
#include "platform/net/HTTPSocket.h"
#include "shell/ostrel.h"

importw::importw() = default;
importw::~importw() = default;

void importw::Layout() {
    SetProperties(*this, importwLayout::Window);
}

void importw::CreateControls() {
    WINDOW_CREATE_CONTROLS(IMPORTW_CONTROLS, importwLayout);
}

void importw::CancelIPB_Action(PushButton&) {
    // The disconnect comes first: no event of the stopped download may arrive once the queue
    // and the record are gone. The file being written stays as far as it arrived.
    DefaultInstance<ostrel>()->TCPSocket2().Disconnect();
    DefaultInstance<ostrel>()->Listbox2().DeleteAllRows();
    DefaultInstance<ostrel>()->Listbox3().DeleteAllRows();
    CancelIPB().setVisible(false);
    DFlbl().setVisible(false);
    IPlbl().setVisible(false);
    DefaultInstance<ostrel>()->Toolbar11().Import->setEnabled(true);
    DefaultInstance<importw>()->Close();
}
