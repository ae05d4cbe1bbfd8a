#pragma once

// The main window's controls, in creation order: class, name, and the events the window handles
// for each, bound to the handlers named <control>_<event> (platform/ui/WindowControls.h). The
// four camera sockets share one description; several controls are hidden stores.
#define OSTREL_CONTROLS(CONTROL)                                                                   \
    CONTROL(TextArea, TCPSocketTA, TextChange)                                                     \
    CONTROL(HTTPSocket, TCPSocket1, PageReceived)                                                  \
    CONTROL(Listbox, Listbox1, CellBackgroundPaint, Change, CompareRows)                           \
    CONTROL(HTTPSocket, TCPSocket2, Connected, DownloadComplete, ReceiveProgress, Error)           \
    CONTROL(ComboBox, ComboBox1, TextChanged)                                                      \
    CONTROL(Label, GPMFlbl)                                                                        \
    CONTROL(Canvas, Canvas1, Paint)                                                                \
    CONTROL(Label, SFFLTVTlbl)                                                                     \
    CONTROL(Listbox, Listbox2)                                                                     \
    CONTROL(Listbox, Listbox3)                                                                     \
    CONTROL(HTTPSocket, TCPSocket3, PageReceived)                                                  \
    CONTROL(TextArea, TCPSocket3TA, TextChange)                                                    \
    CONTROL(Label, FIlbl, MouseDown)                                                               \
    CONTROL(Label, TNFlbl)                                                                         \
    CONTROL(TextArea, TextArea1, TextChange)                                                       \
    CONTROL(HTTPSocket, TCPSocket4, PageReceived)                                                  \
    CONTROL(Canvas, Canvas2)                                                                       \
    CONTROL(Label, FVFIELDlbl, Open)                                                               \
    CONTROL(Label, Label3)                                                                         \
    CONTROL(Label, SNFIELDlbl)                                                                     \
    CONTROL(Label, SNlbl)                                                                          \
    CONTROL(Label, MFIELDlbl)                                                                      \
    CONTROL(Label, Mlbl)                                                                           \
    CONTROL(Toolbar1, Toolbar11, Action)                                                           \
    CONTROL(TextField, ImportLTF)                                                                  \
    CONTROL(PushButton, PlayPB, Action)
