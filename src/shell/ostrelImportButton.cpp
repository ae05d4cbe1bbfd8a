/*
 * Sets Import's enabled state to the opposite of TCPSocket2's busy state.
 */
#include "shell/ostrelImportButton.h"

#include "platform/net/HTTPSocket.h"
#include "shell/Toolbar1.h"
#include "shell/ostrel.h"

void enableImportButton(ostrel& window) {
    window.Toolbar11().Import->setEnabled(!window.TCPSocket2().IsBusy());
}
