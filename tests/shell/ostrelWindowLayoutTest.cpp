// The main window as built: its controls, their places and values, its fittings.
#include "shell/ostrelWindowFixture.h"

#include "platform/net/HTTPSocket.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "shell/MainMenuBar.h"
#include "shell/ShippedPictures.h"
#include "shell/Toolbar1.h"
#include "support/Await.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x0B9AFE;

template <class C> bool isA(Control* control) {
    return dynamic_cast<C*>(control) != nullptr;
}

struct ControlCase {
    const char* name;
    bool (*hasClass)(Control*);
    const char* className;
};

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
    ASSERT_EQ(window->ControlCount(), 26);
    for (int i = 0; i < 26; ++i) {
        const auto& c = kCreationOrder[i];
        Control* control = window->ControlAt(i);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->Name(), c.name) << "control " << i;
        EXPECT_TRUE(c.hasClass(control)) << c.name << " is a " << c.className;
        EXPECT_EQ(control->window(), window.get()) << c.name;
    }
}

TEST_F(OstrelWindow, TakesItsSizeTitleAndTheSharedMenuBar) {
    const auto window = open();
    EXPECT_EQ(window->Title(), "ostrel for GoPro");
    // The toolbar's captions may need more room than the layout was drawn for; the window then
    // opens wider, never narrower.
    EXPECT_GE(window->Width(), 675);
    EXPECT_EQ(window->Height(), 677);
    EXPECT_EQ(window->MinWidth(), 675);
    EXPECT_EQ(window->MinHeight(), 677);
    EXPECT_TRUE(window->Resizeable());
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->MenuBar(), MainMenuBar::instance());
}

struct Rect {
    int left, top, width, height;
};

// The window edges a control is locked to; left and top unless a row says otherwise.
struct Locks {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};

struct PlaceCase {
    const char* name;
    Rect place;
    Locks locks = {};
    bool visible = true;
    bool enabled = true;
    const char* helpTag = "";
};

const PlaceCase kPlaces[] = {
    {.name = "TCPSocketTA", .place = {355, 94, 30, 21}, .visible = false},
    {.name = "Listbox1", .place = {0, 316, 675, 341}, .locks = {.right = true, .bottom = true}},
    {.name = "ComboBox1", .place = {505, 20, 142, 20}},
    {.name = "GPMFlbl", .place = {363, 21, 130, 20}},
    {.name = "Canvas1",
     .place = {23, 20, 320, 240},
     .helpTag = "Please Disable Multi-Select to view Thumbnails"},
    {.name = "SFFLTVTlbl", .place = {23, 20, 320, 240}, .enabled = false},
    {.name = "Listbox2", .place = {355, 155, 29, 21}, .visible = false},
    {.name = "Listbox3", .place = {355, 181, 29, 22}, .visible = false},
    {.name = "TCPSocket3TA", .place = {355, 122, 30, 21}, .visible = false},
    {.name = "FIlbl", .place = {23, 268, 320, 20}},
    {.name = "TNFlbl",
     .place = {4, 657, 356, 20},
     .locks = {.top = false, .right = true, .bottom = true}},
    {.name = "TextArea1", .place = {355, 61, 30, 21}, .visible = false},
    {.name = "Canvas2", .place = {471, 61, 176, 180}},
    {.name = "FVFIELDlbl", .place = {486, 169, 147, 20}},
    {.name = "Label3", .place = {486, 152, 113, 20}},
    {.name = "SNFIELDlbl", .place = {486, 131, 146, 20}},
    {.name = "SNlbl", .place = {486, 114, 96, 20}},
    {.name = "MFIELDlbl", .place = {486, 94, 154, 20}},
    {.name = "Mlbl", .place = {486, 77, 44, 20}},
    {.name = "ImportLTF", .place = {355, 219, 29, 22}, .visible = false},
    {.name = "PlayPB", .place = {143, 269, 80, 20}, .visible = false},
};

// Where a control stands in a window of the given size: locked on both sides it stretches,
// locked on the far side only it moves, otherwise it keeps its place.
int expectedStart(int start, bool lockNear, bool lockFar, int growth) {
    return lockFar && !lockNear ? start + growth : start;
}
int expectedLength(int length, bool lockNear, bool lockFar, int growth) {
    return lockNear && lockFar ? length + growth : length;
}

void expectPlaces(const ostrel& window, const char* when) {
    const int dx = window.Width() - 675;
    const int dy = window.Height() - 677;
    for (const auto& c : kPlaces) {
        const auto& control = window.ControlAs<RectControl>(c.name);
        EXPECT_EQ(control.Left(), expectedStart(c.place.left, c.locks.left, c.locks.right, dx))
            << c.name << when;
        EXPECT_EQ(control.Top(), expectedStart(c.place.top, c.locks.top, c.locks.bottom, dy))
            << c.name << when;
        EXPECT_EQ(control.Width(), expectedLength(c.place.width, c.locks.left, c.locks.right, dx))
            << c.name << when;
        EXPECT_EQ(control.Height(), expectedLength(c.place.height, c.locks.top, c.locks.bottom, dy))
            << c.name << when;
    }
}

TEST_F(OstrelWindow, ControlsTakeTheirPlacesAnchorsStatesAndHelpTags) {
    const auto window = open();
    for (const auto& c : kPlaces) {
        const auto& control = window->ControlAs<RectControl>(c.name);
        EXPECT_EQ(control.LockLeft(), c.locks.left) << c.name;
        EXPECT_EQ(control.LockTop(), c.locks.top) << c.name;
        EXPECT_EQ(control.LockRight(), c.locks.right) << c.name;
        EXPECT_EQ(control.LockBottom(), c.locks.bottom) << c.name;
        EXPECT_EQ(control.Visible(), c.visible) << c.name;
        EXPECT_EQ(control.Enabled(), c.enabled) << c.name;
        EXPECT_EQ(control.HelpTag(), c.helpTag) << c.name;
    }
    expectPlaces(*window, " as opened");
}

TEST_F(OstrelWindow, TheMediaListAndSummaryLineFollowAResize) {
    const auto window = open();
    window->setWidth(900);
    window->setHeight(800);
    ASSERT_TRUE(awaitCondition([&] { return window->Listbox1().Width() == 900; }))
        << "media list width " << window->Listbox1().Width();
    expectPlaces(*window, " at 900 x 800");
}

struct LabelCase {
    const char* name;
    const char* text;
    std::uint32_t color;
    int align;
    const char* parent;
};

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
    EXPECT_EQ(storesAtOpen, std::vector<std::string>(5, ""));

    const auto& media = window->Listbox1();
    EXPECT_EQ(media.ColumnCount(), 3);
    EXPECT_TRUE(media.HasHeading());
    EXPECT_EQ(media.Heading(0), "File Name");
    EXPECT_EQ(media.Heading(1), "Size (MB)");
    EXPECT_EQ(media.Heading(2), "Date Created");
    EXPECT_EQ(media.SelectionType(), 1) << "the selection commands select several rows";
    EXPECT_EQ(media.ListCount(), 0);
    for (const Listbox* hidden : {&window->Listbox2(), &window->Listbox3()}) {
        EXPECT_EQ(hidden->ColumnCount(), 2) << hidden->Name();
        EXPECT_FALSE(hidden->HasHeading()) << hidden->Name();
        EXPECT_EQ(hidden->SelectionType(), 0) << hidden->Name();
        EXPECT_EQ(hidden->ListCount(), 0) << hidden->Name();
    }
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
    EXPECT_EQ(window->Canvas2().Backdrop(), gopro()) << "the getter's one cached picture";
    EXPECT_EQ(window->Canvas1().Backdrop(), nullptr);
}

TEST_F(OstrelWindow, AMissingBackdropLeavesThePanelBare) {
    std::filesystem::remove(m_environment.resources().path("gopro.png"));
    const auto window = open();
    EXPECT_EQ(window->Canvas2().Backdrop(), nullptr);
    EXPECT_EQ(window->ControlCount(), 26);
}

TEST_F(OstrelWindow, TheFourCameraSocketsStartAlike) {
    struct Settings {
        std::string name, address, proxyAddress;
        int port = 0, proxyPort = 0;
        bool yield = true;
    };
    std::vector<Settings> atOpen;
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
    ASSERT_EQ(toolbar.Count(), 12);
    EXPECT_EQ(toolbar.Item(0)->Name(), "connect");
    EXPECT_EQ(toolbar.Item(11)->Name(), "Settings");
    for (int i = 0; i < toolbar.Count(); ++i) {
        EXPECT_EQ(toolbar.Item(i)->Enabled(), toolbar.Item(i)->Name() != "Import")
            << toolbar.Item(i)->Name();
    }
    EXPECT_TRUE(toolbar.Visible());
}

} // namespace
