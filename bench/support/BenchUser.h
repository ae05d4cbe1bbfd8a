#pragma once

// The real main window in a benchmark: a user of the benchmark's own (folders in a temporary
// folder, the camera on a loopback address), message boxes that cannot stop the run, and the
// window opened as start-up opens it.

#include "platform/ui/Desktop.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ostrel;

// Message boxes would stop the run; none is expected, so each is only counted and answered with
// the same answer.
class SilentDesktop : public Desktop {
public:
    explicit SilentDesktop(int answer = kAnswerOK)
        : m_answer(answer) {}

    int messageBox(const std::string&, int, const std::string&) override {
        ++shown;
        return m_answer;
    }
    std::optional<std::string> selectFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    bool showURL(const std::string&) override { return false; }
    bool launch(const std::string&) override { return false; }

    int shown = 0;

private:
    int m_answer;
};

// Settings in root/data, imports into root/Pictures (made here), the camera at `address`, and a
// SilentDesktop with `answer` installed for the rest of the process.
SilentDesktop& setUpBenchUser(const std::filesystem::path& root, const std::string& address,
                              int answer = Desktop::kAnswerOK);

// Runs the event loop until `done`; false when `limit` passed first.
bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit);

// Opens the real main window as start-up does and waits until its opening has listed `rows`
// files; null, with a line on stderr, when it has not within `limit`.
std::shared_ptr<ostrel> openListedMainWindow(int rows, std::chrono::seconds limit);
