#include "importer/ImportProgress.h"

#include "importer/importw.h"
#include "platform/net/HTTPSocket.h"
#include "shell/ostrel.h"

void showCancelImport(ostrel& window) {
    if (window.Listbox3().ListCount() > 0) {
        DefaultInstance<importw>()->CancelIPB().setVisible(true);
    }
}

void finishImport(ostrel& window) {
    window.Toolbar11().Import->setEnabled(true);
    DefaultInstance<importw>()->CancelIPB().setVisible(false);
    DefaultInstance<importw>()->Close();
}

void cancelImport(ostrel& window) {
    // The disconnect comes first: no event of the stopped download may arrive once the queue
    // and the record are gone.
    window.TCPSocket2().Disconnect();
    window.Listbox2().DeleteAllRows();
    window.Listbox3().DeleteAllRows();
    DefaultInstance<importw>()->CancelIPB().setVisible(false);
    DefaultInstance<importw>()->DFlbl().setVisible(false);
    DefaultInstance<importw>()->IPlbl().setVisible(false);
    window.Toolbar11().Import->setEnabled(true);
    DefaultInstance<importw>()->Close();
}
