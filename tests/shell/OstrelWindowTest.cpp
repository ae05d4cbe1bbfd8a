/*
 * Opens the ostrel main window the way start-up does and checks what its descriptions build. The
 * checks cover the 26 controls in creation order, the window's size and menu bar, each control's
 * place, anchors and state, label texts and colours, list columns, socket settings and the
 * toolbar. They also cover the accessors and which events reach which handler. The fixture
 * installs a handler interceptor that records each handler name in m_handlersRun; when
 * FVFIELDlbl_Open arrives, it can run m_atOpen on the window. Tables of cases drive most tests.
 */
#include "shell/ostrel.h"

#include "platform/net/HTTPSocket.h"
#include "platform/net/InternetHeaders.h"
#include "platform/ui/Application.h"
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
#include "shell/ShellTestSupport.h"
#include "shell/ShippedPictures.h"
#include "shell/Startup.h"
#include "shell/Toolbar1.h"
#include "support/Await.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Colour values compared through Color{...} with label and text-area colours; kBlue is the colour
// of the empty value labels in the camera panel.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x0B9AFE;

// Builds the main window as start-up does, in a test environment, with every handler call
// recorded instead of run.
class OstrelWindow : public testing::Test {
protected:
    void SetUp() override {
        // The application object the window's Open event expects, as start-up makes it.
        NewAppInstance();
        // Every handler name is appended in call order. Only FVFIELDlbl_Open also triggers
        // m_atOpen, which finds the window through the registry's default instance, because open()
        // is still running and has returned no pointer yet.
        testing_seam::setHandlerInterceptor([this](std::string_view handler) {
            m_handlersRun.emplace_back(handler);
            if (handler == "FVFIELDlbl_Open" && m_atOpen) {
                m_atOpen(*std::dynamic_pointer_cast<ostrel>(
                    window_registry::defaultInstance(typeid(ostrel))));
            }
            return false;
        });
    }
    void TearDown() override {
        // Windows are closed while the interceptor is still installed, so any handler they raise
        // on closing is still recorded; the application object is released last.
        window_registry::closeAll();
        testing_seam::setHandlerInterceptor(nullptr);
        testing_seam::releaseAppObject();
    }

    // Returns the registry's default ostrel window, building it on the first reference; a second
    // call gives the same window, and a call after Close builds a new one, as the last two tests
    // show.
    std::shared_ptr<ostrel> open() { return DefaultInstance<ostrel>(); }

    // Its resources folder holds the gopro.png that one test deletes before opening.
    shell_test::ShellEnvironment m_environment{"127.0.0.21"};
    ScriptedDesktopScope m_desktop;
    // Handler names in the order the interceptor saw them; tests clear it before the step they
    // inspect.
    std::vector<std::string> m_handlersRun;
    // Runs once the controls are built, before the window's Open event gives them their first
    // contents and requests.
    std::function<void(ostrel&)> m_atOpen;
};

// Instantiated once per control class, so a plain function pointer in a table row can test a
// control's dynamic type.
template <class C> bool isA(Control* control) {
    return dynamic_cast<C*>(control) != nullptr;
}

struct ControlCase {
    const char* name;
    bool (*hasClass)(Control*);
    const char* className;
};

// Row i must describe ControlAt(i): the name and class of each of the 26 controls in the order the
// window creates them.
const ControlCase kCreationOrder[] = {
    {"TCPSocketTA", &isA<TextArea>, "TextArea"},
    {"TCPSocket1", &isA<HTTPSocket>, "HTTPSocket"},
    {"Listbox1", &isA<Listbox>, "Listbox"},
    {"TCPSocket2", &isA<HTTPSocket>, "HTTPSocket"},
    {"ComboBox1", &isA<ComboBox>, "ComboBox"},
    {"GPMFlbl", &isA<Label>, "Label"},
    {"Canvas1", &isA<Canvas>, "Canvas"},
    {"SFFLTVTlbl", &isA<Label>, "Label"},
    {"Listbox2", &isA<Listbox>, "Listbox"},
    {"Listbox3", &isA<Listbox>, "Listbox"},
    {"TCPSocket3", &isA<HTTPSocket>, "HTTPSocket"},
    {"TCPSocket3TA", &isA<TextArea>, "TextArea"},
    {"FIlbl", &isA<Label>, "Label"},
    {"TNFlbl", &isA<Label>, "Label"},
    {"TextArea1", &isA<TextArea>, "TextArea"},
    {"TCPSocket4", &isA<HTTPSocket>, "HTTPSocket"},
    {"Canvas2", &isA<Canvas>, "Canvas"},
    {"FVFIELDlbl", &isA<Label>, "Label"},
    {"Label3", &isA<Label>, "Label"},
    {"SNFIELDlbl", &isA<Label>, "Label"},
    {"SNlbl", &isA<Label>, "Label"},
    {"MFIELDlbl", &isA<Label>, "Label"},
    {"Mlbl", &isA<Label>, "Label"},
    {"Toolbar11", &isA<Toolbar1>, "Toolbar1"},
    {"ImportLTF", &isA<TextField>, "TextField"},
    {"PlayPB", &isA<PushButton>, "PushButton"},
};

TEST_F(OstrelWindow, HasItsTwentySixControlsInCreationOrder) {
    const auto window = open();
    // Asserted first, so the loop below never indexes past the table or the window.
    ASSERT_EQ(window->ControlCount(), 26);
    for (int i = 0; i < 26; ++i) {
        const auto& c = kCreationOrder[i];
        Control* control = window->ControlAt(i);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->Name(), c.name) << "control " << i;
        EXPECT_TRUE(c.hasClass(control)) << c.name << " is a " << c.className;
        // Every control, sockets included, must report this window as its owner.
        EXPECT_EQ(control->window(), window.get()) << c.name;
    }
}

TEST_F(OstrelWindow, TakesItsSizeTitleAndTheSharedMenuBar) {
    const auto window = open();
    EXPECT_EQ(window->Title(), "ostrel for GoPro");
    // The toolbar's captions may need more room than the layout was drawn for; the window then
    // opens wider, never narrower.
    EXPECT_GE(window->Width(), 675);
    // Unlike the width, the height and both minimums must equal the designed 675 x 677 exactly.
    EXPECT_EQ(window->Height(), 677);
    EXPECT_EQ(window->MinWidth(), 675);
    EXPECT_EQ(window->MinHeight(), 677);
    EXPECT_TRUE(window->Resizeable());
    EXPECT_TRUE(window->Visible());
    // Pointer equality: the window uses the one shared bar.
    EXPECT_EQ(window->MenuBar(), MainMenuBar::instance());
}

// Designed geometry in a 675 x 677 window, plus the four edge locks, visibility, enabled state and
// help tag of one control.
struct PlaceCase {
    const char* name;
    int left, top, width, height;
    bool lockLeft, lockTop, lockRight, lockBottom;
    bool visible;
    bool enabled;
    const char* helpTag;
};

// Covers 21 controls; the four sockets and the toolbar have no row. Listbox1 is locked on all four
// sides, TNFlbl on every side but the top, and every other row on left and top only.
const PlaceCase kPlaces[] = {
    {"TCPSocketTA", 355, 94, 30, 21, true, true, false, false, false, true, ""},
    {"Listbox1", 0, 316, 675, 341, true, true, true, true, true, true, ""},
    {"ComboBox1", 505, 20, 142, 20, true, true, false, false, true, true, ""},
    {"GPMFlbl", 363, 21, 130, 20, true, true, false, false, true, true, ""},
    {"Canvas1", 23, 20, 320, 240, true, true, false, false, true, true,
     "Please Disable Multi-Select to view Thumbnails"},
    {"SFFLTVTlbl", 23, 20, 320, 240, true, true, false, false, true, false, ""},
    {"Listbox2", 355, 155, 29, 21, true, true, false, false, false, true, ""},
    {"Listbox3", 355, 181, 29, 22, true, true, false, false, false, true, ""},
    {"TCPSocket3TA", 355, 122, 30, 21, true, true, false, false, false, true, ""},
    {"FIlbl", 23, 268, 320, 20, true, true, false, false, true, true, ""},
    {"TNFlbl", 4, 657, 356, 20, true, false, true, true, true, true, ""},
    {"TextArea1", 355, 61, 30, 21, true, true, false, false, false, true, ""},
    {"Canvas2", 471, 61, 176, 180, true, true, false, false, true, true, ""},
    {"FVFIELDlbl", 486, 169, 147, 20, true, true, false, false, true, true, ""},
    {"Label3", 486, 152, 113, 20, true, true, false, false, true, true, ""},
    {"SNFIELDlbl", 486, 131, 146, 20, true, true, false, false, true, true, ""},
    {"SNlbl", 486, 114, 96, 20, true, true, false, false, true, true, ""},
    {"MFIELDlbl", 486, 94, 154, 20, true, true, false, false, true, true, ""},
    {"Mlbl", 486, 77, 44, 20, true, true, false, false, true, true, ""},
    {"ImportLTF", 355, 219, 29, 22, true, true, false, false, false, true, ""},
    {"PlayPB", 143, 269, 80, 20, true, true, false, false, false, true, ""},
};

// Where a control stands in a window of the given size: locked on both sides it stretches,
// locked on the far side only it moves, otherwise it keeps its place.
int expectedStart(int start, bool lockNear, bool lockFar, int growth) {
    // Example: TNFlbl has top 657, an unlocked top and a locked bottom; in a window 800 high dy is
    // 123, so its expected top is 780.
    return lockFar && !lockNear ? start + growth : start;
}
int expectedLength(int length, bool lockNear, bool lockFar, int growth) {
    // Example: Listbox1 is 675 wide and locked left and right; at 900 wide dx is 225, so its
    // expected width is 900 while its left stays 0.
    return lockNear && lockFar ? length + growth : length;
}

void expectPlaces(const ostrel& window, const char* when) {
    // Growth is measured from the designed size. As opened, dx may already be positive because the
    // width can exceed 675, so right-locked controls are then expected to have moved by it.
    const int dx = window.Width() - 675;
    const int dy = window.Height() - 677;
    for (const auto& c : kPlaces) {
        const auto& control = window.ControlAs<RectControl>(c.name);
        EXPECT_EQ(control.Left(), expectedStart(c.left, c.lockLeft, c.lockRight, dx))
            << c.name << when;
        EXPECT_EQ(control.Top(), expectedStart(c.top, c.lockTop, c.lockBottom, dy))
            << c.name << when;
        EXPECT_EQ(control.Width(), expectedLength(c.width, c.lockLeft, c.lockRight, dx))
            << c.name << when;
        EXPECT_EQ(control.Height(), expectedLength(c.height, c.lockTop, c.lockBottom, dy))
            << c.name << when;
    }
}

TEST_F(OstrelWindow, ControlsTakeTheirPlacesAnchorsStatesAndHelpTags) {
    const auto window = open();
    for (const auto& c : kPlaces) {
        const auto& control = window->ControlAs<RectControl>(c.name);
        EXPECT_EQ(control.LockLeft(), c.lockLeft) << c.name;
        EXPECT_EQ(control.LockTop(), c.lockTop) << c.name;
        EXPECT_EQ(control.LockRight(), c.lockRight) << c.name;
        EXPECT_EQ(control.LockBottom(), c.lockBottom) << c.name;
        EXPECT_EQ(control.Visible(), c.visible) << c.name;
        EXPECT_EQ(control.Enabled(), c.enabled) << c.name;
        EXPECT_EQ(control.HelpTag(), c.helpTag) << c.name;
    }
    // At the opened size dy is 0, and dx reflects any extra width the toolbar needed.
    expectPlaces(*window, " as opened");
}

TEST_F(OstrelWindow, TheMediaListAndSummaryLineFollowAResize) {
    const auto window = open();
    window->setWidth(900);
    window->setHeight(800);
    // The relayout is waited for rather than assumed to be immediate; Listbox1 reaching 900 is the
    // signal because it stretches by the full dx.
    ASSERT_TRUE(awaitCondition([&] { return window->Listbox1().Width() == 900; }))
        << "media list width " << window->Listbox1().Width();
    expectPlaces(*window, " at 900 x 800");
}

// The expected text, colour, alignment and starting container of a label; an empty parent marks
// labels placed with no container.
struct LabelCase {
    const char* name;
    const char* text;
    std::uint32_t color;
    int align;
    const char* parent;
};

// Only SFFLTVTlbl sits in Canvas1. The six labels of the camera panel sit in Canvas2, where the
// captions are white and the value labels blue and empty.
const LabelCase kLabels[] = {
    {"GPMFlbl", "GoPro Media Folder:", kBlack, 0, ""},
    {"SFFLTVTlbl", "", kBlack, 1, "Canvas1"},
    {"FIlbl", "", kBlack, 1, ""},
    {"TNFlbl", "0 files.", kBlack, 0, ""},
    {"FVFIELDlbl", "", kBlue, 0, "Canvas2"},
    {"Label3", "Firmware Version:", kWhite, 0, "Canvas2"},
    {"SNFIELDlbl", "", kBlue, 0, "Canvas2"},
    {"SNlbl", "Serial Number:", kWhite, 0, "Canvas2"},
    {"MFIELDlbl", "", kBlue, 0, "Canvas2"},
    {"Mlbl", "Model:", kWhite, 0, "Canvas2"},
};

TEST_F(OstrelWindow, LabelsShowTheirTextsInTheirColoursInsideTheirContainers) {
    const auto window = open();
    for (const auto& c : kLabels) {
        const auto& label = window->ControlAs<Label>(c.name);
        EXPECT_EQ(label.Text(), c.text) << c.name;
        EXPECT_EQ(label.TextColor(), Color{c.color}) << c.name;
        EXPECT_EQ(label.TextAlign(), c.align) << c.name;
        EXPECT_EQ(label.InitialParent(), c.parent) << c.name;
    }
}

TEST_F(OstrelWindow, ListsStoresAndButtonStartEmptyWithTheirColumns) {
    // The stores as they stand once the controls are built, before the window's Open event
    // gives them their first contents.
    std::vector<std::string> storesAtOpen;
    // Replaces the fixture's interceptor for this test, so m_handlersRun stays empty here; the
    // texts are read at the moment FVFIELDlbl_Open is raised.
    testing_seam::setHandlerInterceptor([&](std::string_view handler) {
        if (handler == "FVFIELDlbl_Open") {
            const auto w =
                std::dynamic_pointer_cast<ostrel>(window_registry::defaultInstance(typeid(ostrel)));
            storesAtOpen = {w->ImportLTF().Text(), w->ComboBox1().Text(), w->TCPSocketTA().Text(),
                            w->TCPSocket3TA().Text(), w->TextArea1().Text()};
        }
        return false;
    });
    const auto window = open();
    // All five text stores must still be empty when that event arrives.
    EXPECT_EQ(storesAtOpen, std::vector<std::string>(5, ""));

    const auto& media = window->Listbox1();
    EXPECT_EQ(media.ColumnCount(), 3);
    EXPECT_TRUE(media.HasHeading());
    EXPECT_EQ(media.Heading(0), "File Name");
    EXPECT_EQ(media.Heading(1), "Size (MB)");
    EXPECT_EQ(media.Heading(2), "Date Created");
    EXPECT_EQ(media.SelectionType(), 1) << "the selection commands select several rows";
    EXPECT_EQ(media.ListCount(), 0);
    // The two hidden lists differ from the media list: two columns, no heading and selection type
    // 0.
    for (const Listbox* hidden : {&window->Listbox2(), &window->Listbox3()}) {
        EXPECT_EQ(hidden->ColumnCount(), 2) << hidden->Name();
        EXPECT_FALSE(hidden->HasHeading()) << hidden->Name();
        EXPECT_EQ(hidden->SelectionType(), 0) << hidden->Name();
        EXPECT_EQ(hidden->ListCount(), 0) << hidden->Name();
    }
    // The three text holders must be multi-line, with black text on white.
    for (const TextArea* holder :
         {&window->TCPSocketTA(), &window->TCPSocket3TA(), &window->TextArea1()}) {
        EXPECT_TRUE(holder->MultiLine()) << holder->Name();
        EXPECT_EQ(holder->TextColor(), Color{kBlack}) << holder->Name();
        EXPECT_EQ(holder->BackColor(), Color{kWhite}) << holder->Name();
    }
    EXPECT_EQ(window->ComboBox1().ListCount(), 0);
    EXPECT_EQ(window->PlayPB().Caption(), "Play");
}

TEST_F(OstrelWindow, TheCameraInfoPanelShowsTheGoproPicture) {
    const auto window = open();
    ASSERT_NE(window->Canvas2().Backdrop(), nullptr);
    // Compares pointers, so the panel must show the very object gopro() returns rather than a
    // second copy of the picture.
    EXPECT_EQ(window->Canvas2().Backdrop(), gopro()) << "the getter's one cached picture";
    EXPECT_EQ(window->Canvas1().Backdrop(), nullptr);
}

TEST_F(OstrelWindow, AMissingBackdropLeavesThePanelBare) {
    // With the shipped picture gone, Canvas2 must open bare and the window must still build all 26
    // controls.
    std::filesystem::remove(m_environment.resources().file("gopro.png"));
    const auto window = open();
    EXPECT_EQ(window->Canvas2().Backdrop(), nullptr);
    EXPECT_EQ(window->ControlCount(), 26);
}

TEST_F(OstrelWindow, TheFourCameraSocketsStartAlike) {
    struct Settings {
        std::string name, address, proxyAddress;
        int port = 0, proxyPort = 0;
        // Defaults to true, so a false value can only come from the socket.
        bool yield = true;
    };
    std::vector<Settings> atOpen;
    // Captured through the fixture hook, so the values are the ones the descriptions give.
    m_atOpen = [&](ostrel& w) {
        for (const HTTPSocket* s :
             {&w.TCPSocket1(), &w.TCPSocket2(), &w.TCPSocket3(), &w.TCPSocket4()}) {
            atOpen.push_back({s->Name(), s->Address(), s->HTTPProxyAddress(), s->Port(),
                              s->HTTPProxyPort(), s->Yield()});
        }
    };
    open();
    ASSERT_EQ(atOpen.size(), 4u);
    for (const auto& socket : atOpen) {
        EXPECT_EQ(socket.address, atOpen[0].address) << socket.name;
        EXPECT_EQ(socket.address.rfind("http://", 0), 0u) << socket.name;
        EXPECT_GT(socket.address.size(), std::string("http://").size()) << socket.name;
        EXPECT_EQ(socket.port, 8080) << socket.name;
        EXPECT_EQ(socket.proxyAddress, "") << socket.name;
        EXPECT_EQ(socket.proxyPort, 0) << socket.name;
        EXPECT_FALSE(socket.yield) << socket.name;
    }
}

TEST_F(OstrelWindow, TheToolbarIsAToolbar1WithImportDisabled) {
    const auto window = open();
    const auto& toolbar = window->Toolbar11();
    // Exactly 12 items, connect first and Settings last; in the loop only the item named Import
    // must be disabled.
    ASSERT_EQ(toolbar.Count(), 12);
    EXPECT_EQ(toolbar.Item(0)->Name(), "connect");
    EXPECT_EQ(toolbar.Item(11)->Name(), "Settings");
    for (int i = 0; i < toolbar.Count(); ++i) {
        EXPECT_EQ(toolbar.Item(i)->Enabled(), toolbar.Item(i)->Name() != "Import")
            << toolbar.Item(i)->Name();
    }
    EXPECT_TRUE(toolbar.Visible());
}

TEST_F(OstrelWindow, AccessorsReturnTheControlsOfTheirNames) {
    const auto window = open();
    const struct {
        const char* name;
        // Member accessors are wrapped in std::function so one table can hold them; comparing
        // addresses with ControlByName proves each returns the registered control itself.
        std::function<Control&(const ostrel&)> accessor;
    } accessors[] = {
        {"TCPSocketTA", &ostrel::TCPSocketTA},
        {"TCPSocket1", &ostrel::TCPSocket1},
        {"Listbox1", &ostrel::Listbox1},
        {"TCPSocket2", &ostrel::TCPSocket2},
        {"ComboBox1", &ostrel::ComboBox1},
        {"GPMFlbl", &ostrel::GPMFlbl},
        {"Canvas1", &ostrel::Canvas1},
        {"SFFLTVTlbl", &ostrel::SFFLTVTlbl},
        {"Listbox2", &ostrel::Listbox2},
        {"Listbox3", &ostrel::Listbox3},
        {"TCPSocket3", &ostrel::TCPSocket3},
        {"TCPSocket3TA", &ostrel::TCPSocket3TA},
        {"FIlbl", &ostrel::FIlbl},
        {"TNFlbl", &ostrel::TNFlbl},
        {"TextArea1", &ostrel::TextArea1},
        {"TCPSocket4", &ostrel::TCPSocket4},
        {"Canvas2", &ostrel::Canvas2},
        {"FVFIELDlbl", &ostrel::FVFIELDlbl},
        {"Label3", &ostrel::Label3},
        {"SNFIELDlbl", &ostrel::SNFIELDlbl},
        {"SNlbl", &ostrel::SNlbl},
        {"MFIELDlbl", &ostrel::MFIELDlbl},
        {"Mlbl", &ostrel::Mlbl},
        {"Toolbar11", &ostrel::Toolbar11},
        {"ImportLTF", &ostrel::ImportLTF},
        {"PlayPB", &ostrel::PlayPB},
    };
    for (const auto& a : accessors) {
        EXPECT_EQ(&a.accessor(*window), window->ControlByName(a.name)) << a.name;
    }
}

TEST_F(OstrelWindow, MenuItemAccessorsFindTheItemsOnTheWindowsMenuBar) {
    const auto window = open();
    const struct {
        const char* name;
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
        // The window's menu accessors must resolve to the items on the shared bar, found by name
        // through Lookup.
        EXPECT_EQ(&a.accessor(*window), MainMenuBar::instance()->Lookup(a.name).get()) << a.name;
    }
}

TEST_F(OstrelWindow, CreatingTheWindowRunsNoHandlerForItsDescriptions) {
    const auto window = open();
    // The label's Open event is raised once all controls exist; nothing may run before it.
    ASSERT_FALSE(m_handlersRun.empty());
    // A TextChange raised while a description set a text would show up ahead of this name.
    EXPECT_EQ(m_handlersRun.front(), "FVFIELDlbl_Open");
}

TEST_F(OstrelWindow, TextsSetAfterCreationRunTheirHandlersAlsoWhenHidden) {
    const auto window = open();
    // Each case clears the record, changes one text and expects exactly one handler. The second
    // case sets the same text again and must still raise it. The three text areas are hidden yet
    // still raise theirs. ComboBox1's handler name ends in TextChanged, not TextChange.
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
        m_handlersRun.clear();
        c.change(*window);
        EXPECT_EQ(m_handlersRun, std::vector<std::string>{c.handler}) << c.what;
    }
}

TEST_F(OstrelWindow, EachBoundEventReachesItsHandler) {
    const auto window = open();
    // The arguments are arbitrary; only the recorded handler name matters. Paint events draw into
    // a 4 x 4 Picture's Graphics, and the toolbar action passes its connect item.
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
        // Exactly one name per event, so an event bound to two handlers or to the wrong one fails
        // here.
        EXPECT_EQ(m_handlersRun, std::vector<std::string>{b.handler}) << b.handler;
    }
}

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
        {"TCPSocket2.Error", w.TCPSocket2().Error.isBound()},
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

TEST_F(OstrelWindow, ASecondReferenceReturnsTheOpenWindowWithoutOpeningItAgain) {
    const auto first = open();
    // Cleared after the first open, so any Open event rerun by the second reference would show up.
    m_handlersRun.clear();
    const auto second = open();
    EXPECT_EQ(second, first);
    EXPECT_TRUE(m_handlersRun.empty()) << "the Open events ran again";
}

TEST_F(OstrelWindow, AReferenceAfterCloseBuildsANewWindowFromItsDescriptions) {
    const auto first = open();
    // Changed before closing; the new window must show the description's "0 files." instead, which
    // proves it was rebuilt rather than reused.
    first->TNFlbl().setText("3 files.");
    first->Close();
    m_handlersRun.clear();

    const auto second = open();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->TNFlbl().Text(), "0 files.");
    ASSERT_FALSE(m_handlersRun.empty()) << "the new window opened";
    EXPECT_EQ(m_handlersRun.front(), "FVFIELDlbl_Open");
    EXPECT_EQ(second->MenuBar(), first->MenuBar()) << "both windows share the one menu bar";
}

} // namespace
