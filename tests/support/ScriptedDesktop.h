#pragma once

// A desktop for tests: answers dialogs from a script and records every call, so that no test
// ever waits on a dialog or opens a browser or file manager.

#include "platform/ui/Desktop.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class ScriptedDesktop : public Desktop {
public:
    struct Call {
        std::string kind; // "MsgBox", "SelectFolder", "ShowURL", "Launch"
        std::string text; // message, prompt, URL or path
        int buttons = 0;
        std::string title;
    };

    // Answers for message boxes, in order; without one, OK (or Cancel when there is a choice).
    std::deque<int> answers;
    // Results of folder selections, in order; without one, cancelled.
    std::deque<std::optional<std::string>> folders;
    std::vector<Call> calls;

    int messageBox(const std::string& message, int buttons, const std::string& title) override {
        calls.push_back({"MsgBox", message, buttons, title});
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return (buttons & 0x0F) == kOK ? kAnswerOK : kAnswerCancel;
    }

    std::optional<std::string> selectFolder(const std::string& prompt,
                                            const std::string& initialFolder) override {
        calls.push_back({"SelectFolder", prompt, 0, initialFolder});
        if (folders.empty()) {
            return std::nullopt;
        }
        auto folder = folders.front();
        folders.pop_front();
        return folder;
    }

    bool showURL(const std::string& url) override {
        calls.push_back({"ShowURL", url, 0, {}});
        return true;
    }

    bool launch(const std::string& nativePath) override {
        calls.push_back({"Launch", nativePath, 0, {}});
        return true;
    }

    std::vector<Call> callsOf(const std::string& kind) const {
        std::vector<Call> found;
        for (const auto& call : calls) {
            if (call.kind == kind) {
                found.push_back(call);
            }
        }
        return found;
    }
};

// Installs a scripted desktop for the scope of a test and restores the previous one after.
class ScriptedDesktopScope {
public:
    ScriptedDesktopScope() {
        auto scripted = std::make_unique<ScriptedDesktop>();
        m_desktop = scripted.get();
        m_previous = installDesktop(std::move(scripted));
    }
    ~ScriptedDesktopScope() { installDesktop(std::move(m_previous)); }
    ScriptedDesktopScope(const ScriptedDesktopScope&) = delete;
    ScriptedDesktopScope& operator=(const ScriptedDesktopScope&) = delete;

    ScriptedDesktop& operator*() const { return *m_desktop; }
    ScriptedDesktop* operator->() const { return m_desktop; }

private:
    ScriptedDesktop* m_desktop = nullptr;
    std::unique_ptr<Desktop> m_previous;
};
