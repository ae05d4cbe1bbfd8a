#pragma once

// The Settings window's controls, in creation order: class, name, and the events the window
// handles for each (platform/ui/WindowControls.h). Every control but the tab panel lies on one
// of its two pages.
#define SETTINGS_CONTROLS(CONTROL)                                                                 \
    CONTROL(TabPanel, TabPanel1, Open)                                                             \
    CONTROL(PushButton, CancelPB, Action)                                                          \
    CONTROL(PushButton, SaveLPB, Action)                                                           \
    CONTROL(PushButton, BrowsePB, Action)                                                          \
    CONTROL(TextField, DestLocTF)                                                                  \
    CONTROL(Label, Label1)                                                                         \
    CONTROL(Label, appnameLB)                                                                      \
    CONTROL(Label, CompanyLB, MouseDown)                                                           \
    CONTROL(Label, CopyrightLB)                                                                    \
    CONTROL(PushButton, closePB, Action)
