#pragma once

#include "EventWaiter.h"
#include "FakeCamera.h"
#include "ScriptedDesktop.h"
#include "TempFolder.h"

#include "common/CameraAddress.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/SpecialFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowControls.h"
#include "shell/Startup.h"
#include "shell/ostrel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The real main window as start-up builds it (application object with its menu bar, default
// instance, Open event), against a fake camera on its own 127.0.0.N, with the user's folders in
// a temporary folder and every message box answered and recorded by the test.
class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_camera.start(testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_camera.setChangeListener(EventWaiter::wakeFromAnyThread);
        testing_seam::setCameraAddress(m_camera.address());
        testing_seam::setLocale("en_US");
        std::filesystem::create_directories(m_home.path() / "Pictures");
        testing_seam::setApplicationDataFolder((m_home.path() / "data").string());
        testing_seam::setPicturesFolder((m_home.path() / "Pictures").string());
        NewAppInstance();
    }

    void TearDown() override {
        testing_seam::setHandlerInterceptor(nullptr);
        window_registry::closeAll();
        testing_seam::releaseAppObject();
        testing_seam::setApplicationDataFolder(std::nullopt);
        testing_seam::setPicturesFolder(std::nullopt);
        testing_seam::setLocale("");
        m_camera.stop();
    }

    std::shared_ptr<ostrel> open() { return DefaultInstance<ostrel>(); }

    bool waitFor(const std::function<bool()>& done) { return m_waiter.waitFor(done); }

    // A camera page answered whole, with its length.
    static FakeReply page(std::string body) {
        FakeReply reply;
        reply.body = std::move(body);
        return reply;
    }

    // Counts the runs of every handler from now on, by name, in m_handlerRuns; each still runs.
    void countHandlerRuns() {
        testing_seam::setHandlerInterceptor([this](std::string_view handler) {
            ++m_handlerRuns[std::string(handler)];
            return true;
        });
    }

    // The file names the media list shows, top to bottom.
    static std::vector<std::string> names(const Listbox& list) {
        std::vector<std::string> all;
        for (int row = 0; row < list.ListCount(); ++row) {
            all.push_back(list.Cell(row, 0));
        }
        return all;
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : m_desktop->callsOf("MsgBox")) {
            texts.push_back(box.text);
        }
        return texts;
    }

    FakeCamera m_camera;
    TempFolder m_home;
    EventWaiter m_waiter;
    ScriptedDesktopScope m_desktop;
    std::map<std::string, int> m_handlerRuns;
};
