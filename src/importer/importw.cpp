#include "importer/importw.h"

#include "importer/ImportProgress.h"
#include "importer/importwLayout.h"
#include "platform/core/LayoutDescription.h"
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
    // The main window anew through its default instance: one closed during the import comes
    // back, and its socket is the one stopped.
    cancelImport(*DefaultInstance<ostrel>());
}
