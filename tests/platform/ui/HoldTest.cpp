// A wait that holds the user interface first puts on the screen what the application had
// scheduled to paint, and shows the busy pointer until it ends. Clicking a video once left its
// row unmarked and its thumbnail unseen for as long as the camera took to answer.
#include "UiTestSupport.h"
#include "platform/core/UserInterfaceHold.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "support/Await.h"
#include "support/OnScreen.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <functional>

namespace {

constexpr Color kRed{0xFF0000};
constexpr Color kBlue{0x0000FF};

class HoldWindow : public Window {
public:
    Canvas& canvas() const { return ControlAs<Canvas>("Canvas1"); }
    Label& label() const { return ControlAs<Label>("Label1"); }

protected:
    void Layout() override {
        SetProperties(*this, buildDescription(
                                 [](DescriptionWriter& d) { windowRecords(d, 400, 300, "Hold"); }));
    }
    void CreateControls() override {
        AddControl("Canvas1", std::make_unique<Canvas>());
        SetProperties(canvas(), buildDescription([](DescriptionWriter& d) {
                          placeRecords(d, 20, 20, 160, 120);
                      }));
        AddControl("Label1", std::make_unique<Label>());
        SetProperties(label(), buildDescription([](DescriptionWriter& d) {
                          placeRecords(d, 20, 200, 300, 30);
                          d.string("Text", "");
                          d.boolean("Visible", false);
                      }));
    }
};

// True only when the capture is non-null and every pixel, converted to RGB32 and masked to its low
// 24 bits so alpha is ignored, equals the colour. An empty capture counts as false, so a check can
// never pass on a widget that was not captured.
bool allOf(const QImage& image, Color color) {
    if (image.isNull()) {
        return false;
    }
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if ((pixels.pixel(x, y) & 0xFFFFFF) != color.rgb) {
                return false;
            }
        }
    }
    return true;
}

// Compares every pixel with the top-left one, so this is true for any single-colour area. A hidden
// label that shows only the window's background is plain, and one showing text is not.
bool plain(const QImage& image) {
    return allOf(image, Color{image.pixelColor(0, 0).rgb() & 0xFFFFFF});
}

class UserInterfaceHoldTest : public ::testing::Test {
protected:
    // Each round delivers posted events and then captures the canvas. Tests start only once the
    // window has really reached the screen.
    void SetUp() override {
        m_window = DefaultInstance<HoldWindow>();
        ASSERT_TRUE(awaitCondition([&] {
            runPostedEvents();
            return !onScreen(widgetOf(m_window->canvas())).isNull();
        }));
    }
    void TearDown() override {
        m_window.reset();
        window_registry::closeAll();
    }

    // Covers the canvas's whole placed size of 160 by 120, so allOf over its capture can succeed.
    void fill(Color color) {
        Graphics& g = m_window->canvas().Graphics();
        g.setForeColor(color);
        g.FillRect(0, 0, 160, 120);
    }

    ScriptedDesktopScope m_desktop;
    std::shared_ptr<HoldWindow> m_window;
};

TEST_F(UserInterfaceHoldTest, PutsEveryScheduledPaintOnTheScreenFirst) {
    const QWidget* canvas = widgetOf(m_window->canvas());
    const QWidget* label = widgetOf(m_window->label());
    // Each case has a change and a test of whether the screen shows it. The test needs the change
    // to be absent before the hold and present right after the hold is built.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool()> shown;
    } const cases[] = {
        {"a drawing into a canvas", [&] { fill(kRed); },
         [&] {
             return allOf(onScreen(canvas), kRed);
         }},
        {"a label that appears",
         [&] {
             m_window->label().setText("No Playback available");
             m_window->label().setVisible(true);
         },
         [&] {
             return !plain(onScreen(label));
         }},
        // A window repaints at most once a frame and holds a second repaint on a timer, which
        // does not run while the wait holds.
        {"a repaint that the window holds back",
         [&] {
             // Blue is drawn, and its update request is delivered, so the window's one repaint for
             // this frame is spent. Red then waits on the window's timer, which the case expects
             // the hold to get past.
             fill(kBlue);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
             fill(kRed);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
         },
         [&] {
             return allOf(onScreen(canvas), kRed);
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a white canvas and a hidden label, and waits until both are on the
        // screen. Without this, the previous case's red or text could already satisfy the next
        // check.
        fill(Color{0xFFFFFF});
        m_window->label().setVisible(false);
        ASSERT_TRUE(awaitCondition([&] {
            runPostedEvents();
            return allOf(onScreen(canvas), Color{0xFFFFFF}) && plain(onScreen(label));
        })) << c.name;

        c.change();
        // Without this guard, a change that reaches the screen on its own would make the check
        // after the hold prove nothing.
        ASSERT_FALSE(c.shown()) << c.name << ": on the screen before the hold";
        // Only the hold's construction runs between the two checks, so it alone must put the
        // change on the screen.
        const UserInterfaceHold hold;
        EXPECT_TRUE(c.shown()) << c.name;
    }
}

TEST_F(UserInterfaceHoldTest, ShowsTheBusyPointerUntilItEnds) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        const UserInterfaceHold hold;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // A nested hold and one built with false both end inside the outer hold. Neither may
            // take away the busy pointer that the outer hold still needs.
            const UserInterfaceHold nested;
            const UserInterfaceHold notHolding(false);
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "a nested hold ended it";
    }
    // The busy pointer stays only while a hold holds, and the override stack is empty again once
    // the outer hold ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
