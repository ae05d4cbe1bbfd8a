#pragma once

// The import progress window's controls, in creation order: class, name, and the events the
// window handles for each (platform/ui/WindowControls.h). The progress bar, the labels and the
// button start hidden; the import start and the download chain show them.
#define IMPORTW_CONTROLS(CONTROL)                                                                  \
    CONTROL(ProgressBar, ProgressBar1)                                                             \
    CONTROL(Label, IPlbl)                                                                          \
    CONTROL(PushButton, CancelIPB, Action)                                                         \
    CONTROL(Label, DFlbl)
