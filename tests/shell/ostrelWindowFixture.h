#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "shell/ShellTestSupport.h"
#include "shell/Startup.h"
#include "shell/ostrel.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Builds the main window as start-up does, in a test environment, with every handler call
// recorded instead of run.
class OstrelWindow : public testing::Test {
protected:
    void SetUp() override {
        // The application object the window's Open event expects, as start-up makes it.
        NewAppInstance();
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
        window_registry::closeAll();
        testing_seam::setHandlerInterceptor(nullptr);
        testing_seam::releaseAppObject();
    }

    std::shared_ptr<ostrel> open() { return DefaultInstance<ostrel>(); }

    shell_test::ShellEnvironment m_environment{"OstrelWindow"};
    ScriptedDesktopScope m_desktop;
    std::vector<std::string> m_handlersRun;
    // Runs once the controls are built, before the window's Open event gives them their first
    // contents and requests.
    std::function<void(ostrel&)> m_atOpen;
};
