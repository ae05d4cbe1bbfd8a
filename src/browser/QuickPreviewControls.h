#pragma once

// The preview window's controls, in creation order, with the events it handles for each
// (platform/ui/WindowControls.h).
#define QUICKPREVIEW_CONTROLS(CONTROL)                                                             \
    CONTROL(MoviePlayer, MoviePlayer1, Play)                                                       \
    CONTROL(PushButton, ClosePB, Action)
