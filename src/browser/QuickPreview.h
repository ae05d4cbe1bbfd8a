#pragma once

#include "browser/QuickPreviewControls.h"
#include "platform/ui/MoviePlayer.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowControls.h"

// The preview window: plays the low-resolution copy of the video selected in the main window's
// media list, streamed from the camera, and fits itself to the movie once playback starts. It
// keeps no state but its controls; it is reached through its default instance.
class QuickPreview : public Window {
public:
    QuickPreview();
    ~QuickPreview() override;

    WINDOW_CONTROL_ACCESSORS(QUICKPREVIEW_CONTROLS)

    void MoviePlayer1_Play(MoviePlayer& player);
    void ClosePB_Action(PushButton& button);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void CreateControls0();
};
