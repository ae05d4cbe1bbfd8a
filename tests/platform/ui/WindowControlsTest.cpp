// A window built from its control table: the bindings keep the window alive while a handler runs,
// whatever raised the event.
#include "platform/ui/WindowControls.h"
#include "UiTestSupport.h"
#include "common/ControlDescriptions.h"
#include "platform/net/HTTPSocket.h"
#include "platform/net/InternetHeaders.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "support/Await.h"
#include "support/FakeCamera.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#define CLOSING_WINDOW_CONTROLS(CONTROL)                                                           \
    CONTROL(HTTPSocket, Socket1, PageReceived)                                                     \
    CONTROL(Label, Note)

namespace {
namespace writers {
using namespace ControlDescriptions;
constexpr void Socket1(DescriptionWriter& d, std::string_view) {
    httpSocket(d, "http://127.0.0.1", 8080);
}
constexpr void Note(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name, .place = {10, 10, 200, 20}, .text = "from the layout"});
}
} // namespace writers
} // namespace

namespace ClosingWindowLayout {
CONTROL_DESCRIPTIONS_STORED(CLOSING_WINDOW_CONTROLS, writers)
} // namespace ClosingWindowLayout

namespace {

// Closes itself from the page handler of its socket, and goes on using its controls.
class ClosingWindow : public Window {
public:
    static inline bool handled = false;
    static inline std::string noteAfterClose;

    WINDOW_CONTROL_ACCESSORS(CLOSING_WINDOW_CONTROLS)

    void Socket1_PageReceived(HTTPSocket&, const std::string&, int, const InternetHeaders&,
                              const std::string& content) {
        // Drops the registry's reference, which the test left as the window's only owner.
        Close();
        Note().setText(content);
        noteAfterClose = Note().Text();
        handled = true;
    }

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 300, 200, "Closing");
        }));
    }
    void CreateControls() override {
        WINDOW_CREATE_CONTROLS(CLOSING_WINDOW_CONTROLS, ClosingWindowLayout);
    }
};

class WindowControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClosingWindow::handled = false;
        ClosingWindow::noteAfterClose.clear();
        installUnhandledExceptionReport();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(camera.start(std::string(info->test_suite_name()) + "." + info->name()))
            << "no free 127.0.0.N:8080";
    }
    void TearDown() override {
        window_registry::closeAll();
        testing_seam::releaseAppObject();
        camera.release();
        camera.stop();
    }
    ScriptedDesktopScope desktop;
    FakeCamera camera;
};

TEST_F(WindowControlsTest, TheTableGivesEachControlItsNameAccessorAndDescription) {
    const auto window = DefaultInstance<ClosingWindow>();
    ASSERT_EQ(window->ControlCount(), 2);
    EXPECT_EQ(window->ControlAt(0), &window->Socket1());
    EXPECT_EQ(window->ControlAt(1), &window->Note());
    EXPECT_EQ(window->Note().Name(), "Note");
    EXPECT_EQ(window->Note().Text(), "from the layout");
    EXPECT_TRUE(window->Socket1().PageReceived.isBound());
}

TEST_F(WindowControlsTest, ASocketHandlerThatClosesItsWindowRunsToItsEndOnALiveWindow) {
    // A window closed from a handler that a socket raised ended under the running handler (heap
    // use-after-free under AddressSanitizer): only user input kept its window alive.
    FakeReply page;
    page.body = "page body";
    camera.setReply("/page", page);
    std::weak_ptr<ClosingWindow> weak;
    {
        const auto window = DefaultInstance<ClosingWindow>();
        weak = window;
        window->Socket1().Get(camera.url("/page"));
    }
    ASSERT_FALSE(weak.expired()) << "the registry keeps the open window";

    ASSERT_TRUE(awaitCondition([] { return ClosingWindow::handled; }));
    EXPECT_EQ(ClosingWindow::noteAfterClose, "page body");
    EXPECT_TRUE(weak.expired()) << "the window ends once its handler has returned";
}

} // namespace
