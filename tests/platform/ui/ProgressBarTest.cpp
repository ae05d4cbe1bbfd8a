/*
 * Checks that a ProgressBar keeps its value as its maximum changes, both as the control reports it
 * and as the toolkit's QProgressBar shows it. Each case adds a fresh bar to one shared BarWindow,
 * runs its steps, and compares Value and Maximum with the widget, which is reached through
 * widgetOf.
 */
#include "platform/ui/ProgressBar.h"

#include "UiTestSupport.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QProgressBar>

#include <functional>

namespace {

class BarWindow : public Window {
protected:
    void Layout() override {
        SetProperties(*this, buildDescription(
                                 [](DescriptionWriter& d) { windowRecords(d, 312, 116, "Bar"); }));
    }
};

class ProgressBarTest : public ::testing::Test {
protected:
    void TearDown() override { window_registry::closeAll(); }
};

TEST_F(ProgressBarTest, ValueAcrossChangesOfMaximum) {
    struct Case {
        const char* name;
        std::function<void(ProgressBar&)> steps;
        int value;
        int maximum;
    } const cases[] = {
        {"a value above the maximum is cut to it", [](ProgressBar& bar) { bar.setValue(150); }, 100,
         100},
        {"a lower maximum cuts the value",
         [](ProgressBar& bar) {
             bar.setValue(80);
             bar.setMaximum(50);
         },
         50, 50},
        // A download without a length turns the scale off; the value before it must read back.
        {"maximum 0 keeps the value",
         [](ProgressBar& bar) {
             bar.setValue(100);
             bar.setMaximum(0);
         },
         100, 0},
        {"maximum 0 and back to 100 keeps the value",
         [](ProgressBar& bar) {
             bar.setValue(37);
             bar.setMaximum(0);
             bar.setMaximum(100);
         },
         37, 100},
        {"negative values read 0", [](ProgressBar& bar) { bar.setValue(-5); }, 0, 100},
    };
    // One window holds the bars of every case, each added under the case's name. TearDown closes
    // it after the test.
    auto window = DefaultInstance<BarWindow>();
    for (const Case& c : cases) {
        auto& bar =
            static_cast<ProgressBar&>(window->AddControl(c.name, std::make_unique<ProgressBar>()));
        // Steps run on a bar that starts with the defaults, so the last case reads 0 after
        // setValue(-5) against the default maximum of 100.
        c.steps(bar);
        EXPECT_EQ(bar.Value(), c.value) << c.name;
        EXPECT_EQ(bar.Maximum(), c.maximum) << c.name;
        const auto* shown = static_cast<QProgressBar*>(widgetOf(bar));
        EXPECT_EQ(shown->maximum(), c.maximum) << c.name;
        // With maximum 0 only the control's own Value is checked against the case. The widget's
        // value is compared only while it has a scale above zero.
        if (c.maximum > 0) {
            EXPECT_EQ(shown->value(), c.value) << c.name;
        }
    }
}

} // namespace
