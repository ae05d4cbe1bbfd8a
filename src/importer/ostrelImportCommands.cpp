#include "shell/ostrel.h"

#include "common/SizeSummary.h"
#include "importer/ImportStart.h"
#include "platform/core/FolderItem.h"
#include "platform/core/LoopYield.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TextFunctions.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "shell/Settings.h"
#include "shell/Toolbar1.h"
#include "shell/ostrelConnectRequests.h"
#include "shell/ostrelImportButton.h"

#include <string_view>

// The toolbar's commands, picked by the clicked item's name.

namespace {

// The folder the chooser falls back to when the camera's folder list has not come yet.
constexpr const char* kDefaultMediaFolder = "100GOPRO";

// Reloads everything from the camera for the folder the chooser names. The chooser keeps a
// folder the user picked or typed through the emptying of its rows, so that folder is listed.
void refresh(ostrel& window) {
    window.Listbox1().DeleteAllRows();
    ComboBox& chooser = window.ComboBox1();
    chooser.DeleteAllRows();
    chooser.setInitialValue(kDefaultMediaFolder);
    window.TNFlbl().setText("0 files");
    window.FIlbl().setVisible(false);
    window.PlayPB().setVisible(false);
    window.Canvas1().Refresh(true);
    sendConnectRequests(window, chooser.Text());
}

// Selects, row by row, the rows whose file name `matches` accepts; the list reports the new
// selection once, after the loop. The Import tool button is enabled whatever matched.
template <class Matches> void selectRows(ostrel& window, Matches matches) {
    Listbox& list = window.Listbox1();
    list.setListIndex(-1);
    // The row count is read before every row: nothing may assume the list stands still.
    for (int row = 0; row < list.ListCount(); ++row) {
        if (matches(list, row)) {
            list.setSelected(row, true);
        }
        LoopYield();
    }
    enableImportButton(window);
}

void selectAll(ostrel& window) {
    selectRows(window, [](const Listbox&, int) { return true; });
}

void selectNamesHolding(ostrel& window, std::string_view text) {
    selectRows(window,
               [text](const Listbox& list, int row) { return InStr(list.Cell(row, 0), text) > 0; });
}

void jpgOnly(ostrel& window) {
    selectNamesHolding(window, "JPG");
}

void mp4Only(ostrel& window) {
    selectNamesHolding(window, "MP4");
}

// An empty selection reaches no selection handling, so this command resets what the handling
// shows itself, and writes the list summary of every row.
void selectNone(ostrel& window) {
    double total = 0.0;
    Listbox& list = window.Listbox1();
    list.setListIndex(-1);
    window.Toolbar11().Import->setEnabled(false);
    for (int row = 0; row < list.ListCount(); ++row) {
        total += CDbl(list.Cell(row, 1));
        LoopYield();
    }
    window.TNFlbl().setText(listSummary(list.ListCount(), total));
    window.Canvas1().Refresh(true);
    window.FIlbl().setVisible(false);
    window.PlayPB().setVisible(false);
    window.SFFLTVTlbl().setVisible(false);
}

// Shows the destination folder in the file manager, or the folder holding the file that the
// store names. A store that names nothing on disk, or nothing at all, is passed over silently.
void destinationFolder(ostrel& window) {
    const FolderItemPtr item = GetFolderItem(window.ImportLTF().Text(), 1);
    if (!item || !item->Exists()) {
        return;
    }
    if (item->Directory()) {
        Launch(item->NativePath());
        return;
    }
    if (const FolderItemPtr folder = item->Parent()) {
        Launch(folder->NativePath());
    }
}

// Returns when the window has closed.
void settings(ostrel&) {
    DefaultInstance<Settings>()->ShowModal();
}

void import(ostrel& window) {
    importStart(window);
}

struct Command {
    std::string_view literal;
    void (*run)(ostrel&);
};

// Compared in this order; the first name that matches runs.
constexpr Command kCommands[] = {
    {"Connect", refresh},
    {"SelectAll", selectAll},
    {"SelectNone", selectNone},
    {"JPGonly", jpgOnly},
    {"MP4only", mp4Only},
    {"Import", import},
    {"DestFolder", destinationFolder},
    {"Settings", settings},
};

} // namespace

// Names are compared as all texts of the system are, letter case ignored: the Refresh item is
// named "connect". The spacer items' names match nothing.
void ostrel::Toolbar11_Action(Toolbar1&, ToolItem& item) {
    const std::string name = item.Name();
    for (const Command& command : kCommands) {
        if (EqualsText(name, command.literal)) {
            command.run(*this);
            return;
        }
    }
}
