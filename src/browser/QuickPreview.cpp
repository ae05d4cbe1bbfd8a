#include "browser/QuickPreview.h"

#include "browser/QuickPreviewLayout.h"
#include "common/CameraUrls.h"
#include "platform/core/LoopYield.h"
#include "platform/core/TextFunctions.h"
#include "shell/ostrel.h"

#include <cmath>
#include <cstdint>
#include <string>

QuickPreview::QuickPreview() = default;
QuickPreview::~QuickPreview() = default;

void QuickPreview::Layout() {
    SetProperties(*this, QuickPreviewLayout::Window);
}

void QuickPreview::CreateControls() {
    CreateControls0();
}

void QuickPreview::CreateControls0() {
    WINDOW_CREATE_CONTROLS(QUICKPREVIEW_CONTROLS, QuickPreviewLayout);
}

// Every selected video opens its own movie, in list order, each replacing the one before: the
// player keeps the last one's. The main window is reached anew at every access.
void QuickPreview::Event_Open() {
    for (int row = 0; row <= DefaultInstance<ostrel>()->Listbox1().ListCount() - 1; ++row) {
        if (DefaultInstance<ostrel>()->Listbox1().Selected(row)) {
            const std::string name = DefaultInstance<ostrel>()->Listbox1().Cell(row, 0);
            if (InStr(name, "MP4") > 0) {
                const std::string url = cameraFileUrl(DefaultInstance<ostrel>()->ComboBox1().Text(),
                                                      lowResolutionFileName(name));
                MoviePlayer1().setMovie(OpenURLMovie(url));
            }
        }
        LoopYield();
    }
}

// Fits the window around the movie: 50 pixels on either side, the Close button centred above.
void QuickPreview::MoviePlayer1_Play(MoviePlayer&) {
    const std::int64_t w = MoviePlayer1().Movie()->MovieWidth();
    const std::int64_t h = MoviePlayer1().Movie()->MovieHeight();
    DefaultInstance<QuickPreview>()->setWidth(static_cast<int>(w + 100));
    DefaultInstance<QuickPreview>()->setHeight(static_cast<int>(h + 100));
    ClosePB().setLeft(static_cast<int>(std::trunc(static_cast<double>(w + 100) * 0.5 - 40)));
    ClosePB().setTop(10);
    MoviePlayer1().setLeft(static_cast<int>(
        std::trunc(static_cast<double>(w + 100) * 0.5 - static_cast<double>(w) * 0.5)));
    MoviePlayer1().setTop(40);
}

void QuickPreview::ClosePB_Action(PushButton&) {
    DefaultInstance<QuickPreview>()->Close();
}
