#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TabPanel.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowControls.h"
#include "shell/SettingsControls.h"

// The Settings window: the destination folder, seen, chosen and saved, on one page; the
// product's name, web page and version on the other. Shown modally by the toolbar's Settings
// command. It keeps no state of its own: the path being edited is the text of DestLocTF.
class Settings : public Window {
public:
    Settings();
    ~Settings() override;

    WINDOW_CONTROL_ACCESSORS(SETTINGS_CONTROLS)

    void TabPanel1_Open(TabPanel& me);
    void CancelPB_Action(PushButton& me);
    void SaveLPB_Action(PushButton& me);
    void BrowsePB_Action(PushButton& me);
    bool CompanyLB_MouseDown(Label& me, int x, int y);
    void closePB_Action(PushButton& me);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void CreateControls0();
};
