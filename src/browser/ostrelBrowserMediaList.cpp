#include "shell/ostrel.h"

#include "browser/QuickPreview.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"

// The media list and the thumbnail area: sorting, row tint, frame, file info line, Play button.

namespace {
constexpr int kSizeColumn = 1;
constexpr Color kEvenRowTint{0xF3F6FA};
} // namespace

bool ostrel::Listbox1_CellBackgroundPaint(Listbox&, Graphics& g, int row, int) {
    // By position: after a sort the tint follows the new order.
    if ((row & 1) == 0) {
        g.setForeColor(kEvenRowTint);
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}

// "Size (MB)" orders by value; every other column by the list's own comparison of the texts, so
// "Date Created" groups by the weekday its text starts with.
bool ostrel::Listbox1_CompareRows(Listbox& me, int row1, int row2, int column, int& result) {
    if (column != kSizeColumn) {
        return false;
    }
    const double a = CDbl(me.Cell(row1, kSizeColumn));
    const double b = CDbl(me.Cell(row2, kSizeColumn));
    if (b > a) {
        result = -1;
    } else if (a > b) {
        result = 1;
    } else {
        result = 0;
    }
    return true;
}

// The frame only: a thumbnail is drawn straight onto the area by the selection handling. The
// lines take the context's own pen colour and the canvas control's size.
void ostrel::Canvas1_Paint(Canvas&, Graphics& g) {
    const int w = Canvas1().Width();
    const int h = Canvas1().Height();
    g.DrawLine(1, 1, w, 1);
    g.DrawLine(1, h - 1, 1, 1);
    g.DrawLine(w - 1, 2, w - 1, h);
    g.DrawLine(1, h - 1, w, h - 1);
}

bool ostrel::FIlbl_MouseDown(Label&, int, int) {
    return false;
}

// The preview finds the video in the selection itself; the main window waits until it closes.
void ostrel::PlayPB_Action(PushButton&) {
    DefaultInstance<QuickPreview>()->ShowModal();
}
