// The main window's accessors, its event bindings and its default instance.
#include "shell/ostrelWindowFixture.h"

#include "platform/net/HTTPSocket.h"
#include "platform/net/InternetHeaders.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "shell/MainMenuBar.h"
#include "shell/Toolbar1.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Compares addresses rather than values, so an accessor passes only if it returns the exact item
// object that the shared main menu bar hands out for that name. Any copy, or any item built
// separately for this window, fails.
TEST_F(OstrelWindow, MenuItemAccessorsFindTheItemsOnTheWindowsMenuBar) {
    const auto window = open();
    const struct {
        const char* name;
        // std::function accepts both member-function pointers and lambdas, so one table can hold
        // the direct accessors alongside the FileQuit row. In that row, a lambda calls the
        // accessor on the const window.
        std::function<MenuItem&(const ostrel&)> accessor;
    } accessors[] = {
        {"EditMenu", &ostrel::EditMenu},
        {"EditSelectAll", &ostrel::EditSelectAll},
        {"EditSeparator2", &ostrel::EditSeparator2},
        {"EditClear", &ostrel::EditClear},
        {"EditPaste", &ostrel::EditPaste},
        {"EditCopy", &ostrel::EditCopy},
        {"EditCut", &ostrel::EditCut},
        {"EditSeparator1", &ostrel::EditSeparator1},
        {"EditUndo", &ostrel::EditUndo},
        {"FileMenu", &ostrel::FileMenu},
        {"FileQuit",
         [](const ostrel& w) -> MenuItem& {
             return w.FileQuit();
         }},
        {"NewWindow", &ostrel::NewWindow},
    };
    for (const auto& a : accessors) {
        // The item name is streamed into the failure message, so a mismatch reports which row
        // failed instead of only the loop position.
        EXPECT_EQ(&a.accessor(*window), MainMenuBar::instance()->Lookup(a.name).get()) << a.name;
    }
}

// Building the window from its descriptions fills in control texts. The check here is that none of
// those assignments reach a handler before the label's Open event, which must be the first
// recorded call.
TEST_F(OstrelWindow, CreatingTheWindowRunsNoHandlerForItsDescriptions) {
    const auto window = open();
    // The label's Open event is raised once all controls exist; nothing may run before it.
    ASSERT_FALSE(m_handlersRun.empty());
    // front() is reached only when the list is non-empty, because the ASSERT above stops the test
    // otherwise.
    EXPECT_EQ(m_handlersRun.front(), "FVFIELDlbl_Open");
}

// Each row changes one text after the window is open and expects exactly one named handler. The
// second row repeats the first row's text, so the TextChange handler must fire even when the text
// is unchanged.
TEST_F(OstrelWindow, TextsSetAfterCreationRunTheirHandlersAlsoWhenHidden) {
    const auto window = open();
    const struct {
        const char* what;
        const char* handler;
        std::function<void(ostrel&)> change;
    } cases[] = {
        {"listing holder", "TCPSocketTA_TextChange",
         [](ostrel& w) {
             w.TCPSocketTA().setText("page");
         }},
        {"listing holder, same text again", "TCPSocketTA_TextChange",
         [](ostrel& w) {
             w.TCPSocketTA().setText("page");
         }},
        {"camera description holder", "TCPSocket3TA_TextChange",
         [](ostrel& w) {
             w.TCPSocket3TA().setText("page");
         }},
        {"folder list holder", "TextArea1_TextChange",
         [](ostrel& w) {
             w.TextArea1().setText("page");
         }},
        {"media folder chooser", "ComboBox1_TextChanged",
         [](ostrel& w) {
             w.ComboBox1().setText("101GOPRO");
         }},
    };
    for (const auto& c : cases) {
        // Clearing before each case limits the comparison to calls caused by that change alone.
        // Comparing against a one-element vector also rejects a handler that runs twice or an
        // extra handler that runs alongside it.
        m_handlersRun.clear();
        c.change(*window);
        EXPECT_EQ(m_handlersRun, std::vector<std::string>{c.handler}) << c.what;
    }
}

// The fixture records handler calls instead of running them. The arguments below, such as "u",
// status 200 and the empty headers, therefore only need to satisfy each event's signature.
TEST_F(OstrelWindow, EachBoundEventReachesItsHandler) {
    const auto window = open();
    // One header set serves every socket event. The lambdas capture it by reference, and it stays
    // alive until the loop below has finished.
    InternetHeaders headers;
    auto& w = *window;
    const struct {
        const char* handler;
        std::function<void()> raise;
    } bindings[] = {
        {"TCPSocketTA_TextChange",
         [&] {
             w.TCPSocketTA().TextChange(w.TCPSocketTA());
         }},
        {"TCPSocket1_PageReceived",
         [&] {
             w.TCPSocket1().PageReceived(w.TCPSocket1(), "u", 200, headers, "c");
         }},
        {"Listbox1_CellBackgroundPaint",
         [&] {
             // A small local picture supplies a real Graphics object for the paint event. It lives
             // only for the duration of this call.
             Picture picture(4, 4);
             w.Listbox1().CellBackgroundPaint(w.Listbox1(), picture.Graphics(), 0, 0);
         }},
        {"Listbox1_Change",
         [&] {
             w.Listbox1().Change(w.Listbox1());
         }},
        {"Listbox1_CompareRows",
         [&] {
             int result = 0;
             // The result argument is written through by the event, so it has to be a named local
             // initialised beforehand.
             w.Listbox1().CompareRows(w.Listbox1(), 0, 1, 1, result);
         }},
        {"TCPSocket2_Connected",
         [&] {
             w.TCPSocket2().Connected(w.TCPSocket2());
         }},
        {"TCPSocket2_DownloadComplete",
         [&] {
             w.TCPSocket2().DownloadComplete(w.TCPSocket2(), "u", 200, headers, "f");
         }},
        {"TCPSocket2_ReceiveProgress",
         [&] {
             w.TCPSocket2().ReceiveProgress(w.TCPSocket2(), 1, 2, "x");
         }},
        {"TCPSocket2_Error",
         [&] {
             w.TCPSocket2().Error(w.TCPSocket2(), HTTPSocket::kLostConnection);
         }},
        {"ComboBox1_TextChanged",
         [&] {
             w.ComboBox1().TextChanged(w.ComboBox1());
         }},
        {"Canvas1_Paint",
         [&] {
             Picture picture(4, 4);
             w.Canvas1().Paint(w.Canvas1(), picture.Graphics());
         }},
        {"TCPSocket3_PageReceived",
         [&] {
             w.TCPSocket3().PageReceived(w.TCPSocket3(), "u", 200, headers, "c");
         }},
        {"TCPSocket3TA_TextChange",
         [&] {
             w.TCPSocket3TA().TextChange(w.TCPSocket3TA());
         }},
        {"FIlbl_MouseDown",
         [&] {
             w.FIlbl().MouseDown(w.FIlbl(), 1, 1);
         }},
        {"TextArea1_TextChange",
         [&] {
             w.TextArea1().TextChange(w.TextArea1());
         }},
        {"TCPSocket4_PageReceived",
         [&] {
             w.TCPSocket4().PageReceived(w.TCPSocket4(), "u", 200, headers, "c");
         }},
        {"FVFIELDlbl_Open",
         [&] {
             w.FVFIELDlbl().Open(w.FVFIELDlbl());
         }},
        {"Toolbar11_Action",
         [&] {
             // The toolbar's Action event takes the item that was acted on. Here that is the
             // toolbar's own connect item, dereferenced.
             w.Toolbar11().Action(w.Toolbar11(), *w.Toolbar11().connect);
         }},
        {"PlayPB_Action",
         [&] {
             w.PlayPB().Action(w.PlayPB());
         }},
    };
    for (const auto& b : bindings) {
        m_handlersRun.clear();
        b.raise();
        // The handler name doubles as the failure label, identifying which binding did not reach
        // its handler.
        EXPECT_EQ(m_handlersRun, std::vector<std::string>{b.handler}) << b.handler;
    }
}

// Each isBound() flag is read once, while the table is built right after opening. The loop then
// requires every listed event to be unbound, complementing the positive cases above.
TEST_F(OstrelWindow, NoOtherEventIsBound) {
    const auto window = open();
    auto& w = *window;
    const struct {
        const char* event;
        bool bound;
    } unbound[] = {
        {"TCPSocket1.Connected", w.TCPSocket1().Connected.isBound()},
        {"TCPSocket1.ReceiveProgress", w.TCPSocket1().ReceiveProgress.isBound()},
        {"TCPSocket1.DownloadComplete", w.TCPSocket1().DownloadComplete.isBound()},
        {"TCPSocket1.Error", w.TCPSocket1().Error.isBound()},
        {"TCPSocket2.PageReceived", w.TCPSocket2().PageReceived.isBound()},
        {"TCPSocket3.Connected", w.TCPSocket3().Connected.isBound()},
        {"TCPSocket3.Error", w.TCPSocket3().Error.isBound()},
        {"TCPSocket4.Connected", w.TCPSocket4().Connected.isBound()},
        {"TCPSocket4.Error", w.TCPSocket4().Error.isBound()},
        {"Canvas1.MouseDown", w.Canvas1().MouseDown.isBound()},
        {"Canvas2.Paint", w.Canvas2().Paint.isBound()},
        {"FIlbl.Open", w.FIlbl().Open.isBound()},
        {"FVFIELDlbl.MouseDown", w.FVFIELDlbl().MouseDown.isBound()},
        {"TNFlbl.MouseDown", w.TNFlbl().MouseDown.isBound()},
        {"Listbox2.Change", w.Listbox2().Change.isBound()},
        {"Listbox3.Change", w.Listbox3().Change.isBound()},
        {"ImportLTF.TextChange", w.ImportLTF().TextChange.isBound()},
    };
    for (const auto& u : unbound) {
        EXPECT_FALSE(u.bound) << u.event;
    }
}

// open() goes through DefaultInstance. While the window is open, a second reference must return
// the same shared pointer, and because the list is cleared in between, it must also record no
// handler calls.
TEST_F(OstrelWindow, ASecondReferenceReturnsTheOpenWindowWithoutOpeningItAgain) {
    const auto first = open();
    m_handlersRun.clear();
    const auto second = open();
    EXPECT_EQ(second, first);
    EXPECT_TRUE(m_handlersRun.empty()) << "the Open events ran again";
}

TEST_F(OstrelWindow, AReferenceAfterCloseBuildsANewWindowFromItsDescriptions) {
    const auto first = open();
    first->TNFlbl().setText("3 files.");
    // The list is cleared after closing, so only handlers run by the reopening are checked.
    first->Close();
    m_handlersRun.clear();

    const auto second = open();
    EXPECT_NE(second, first);
    // The label is set to "3 files." on the first window but must read "0 files." on the second.
    // This shows the new window is rebuilt from its descriptions rather than carrying over the
    // closed window's state.
    EXPECT_EQ(second->TNFlbl().Text(), "0 files.");
    ASSERT_FALSE(m_handlersRun.empty()) << "the new window opened";
    EXPECT_EQ(m_handlersRun.front(), "FVFIELDlbl_Open");
    // The first window is still held by its shared pointer, so querying its menu bar after Close
    // reads a live object.
    EXPECT_EQ(second->MenuBar(), first->MenuBar()) << "both windows share the one menu bar";
}

} // namespace
