#include "shell/ostrel.h"

// The media list and the thumbnail area: selection, sorting, row tint, frame, Play button.

bool ostrel::Listbox1_CellBackgroundPaint(Listbox&, Graphics&, int, int) {
    return false;
}

void ostrel::Listbox1_Change(Listbox&) {}

bool ostrel::Listbox1_CompareRows(Listbox&, int, int, int, int&) {
    return false;
}

void ostrel::Canvas1_Paint(Canvas&, Graphics&) {}

bool ostrel::FIlbl_MouseDown(Label&, int, int) {
    return false;
}

void ostrel::PlayPB_Action(PushButton&) {}
