#pragma once

#include "importer/importwControls.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowControls.h"

// The import progress window: a small window beside the main window, shown while an import
// runs. It declares no state of its own; its one handler stops the import, and everything else
// in it is driven by the import start and the download chain through its default instance.
class importw : public Window {
public:
    importw();
    ~importw() override;

    // The controls of importwControls.h, each looked up by name with its class verified.
    WINDOW_CONTROL_ACCESSORS(IMPORTW_CONTROLS)

    void CancelIPB_Action(PushButton& me);

protected:
    void Layout() override;
    void CreateControls() override;
};
