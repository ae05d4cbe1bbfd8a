#include "shell/ostrel.h"

#include "platform/core/LayoutDescription.h"
#include "shell/DownloadInactivity.h"
#include "shell/MainMenuBar.h"
#include "shell/ShippedPictures.h"
#include "shell/ostrelLayout.h"

// The backdrop goes on before the description: the panel shows the picture from the moment it
// appears.
template <> struct window_controls::BeforeDescription<&ostrel::Canvas2> {
    static void run(ostrel&, Canvas& canvas) { canvas.setBackdrop(gopro()); }
};

ostrel::ostrel() = default;
ostrel::~ostrel() = default;

void ostrel::Layout() {
    // The application's own menu bar, the one shared instance; set before the description,
    // whose size is that of the content area below it.
    setMenuBar(MainMenuBar::instance());
    SetProperties(*this, ostrelLayout::Window);
}

void ostrel::CreateControls() {
    CreateControls0();
    // A download gives up after as long a silence as the thumbnail fetch waits: a camera out of
    // Wi-Fi range neither sends nor closes. The camera pages keep waiting as before.
    TCPSocket2().setInactivityLimit(downloadInactivityLimit());
}

void ostrel::CreateControls0() {
    // The toolbar's constructor has built and appended its twelve items by the time it is
    // registered.
    WINDOW_CREATE_CONTROLS(OSTREL_CONTROLS, ostrelLayout);
}
