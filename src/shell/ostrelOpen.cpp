#include "shell/ostrel.h"

#include "platform/core/SpecialFolder.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/TextField.h"
#include "shell/OSTREL_APP.h"
#include "shell/SettingsFile.h"
#include "shell/ostrelConnectRequests.h"

namespace {
// The media folder a camera fills first; listed at every opening.
constexpr const char* kDefaultMediaFolder = "100GOPRO";
} // namespace

void ostrel::Event_Open() {
    App().setAutoQuit(true);
    sendConnectRequests(*this, kDefaultMediaFolder);

    const SettingsStepResult settings =
        runSettingsStep(SpecialFolder::ApplicationData(), SpecialFolder::Pictures());
    if (settings.destination) {
        ImportLTF().setText(*settings.destination);
    }
    // The chooser's text comes before the settings message: the camera's pages can arrive while
    // the message box is open, and the listing parse builds its file URLs from this text.
    ComboBox1().setText(kDefaultMediaFolder);
    if (settings.message) {
        MsgBox(*settings.message);
    }
}
