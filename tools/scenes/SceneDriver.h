#pragma once

// The scene driver draws the application in named situations: it runs the real start-up against
// the camera simulator, performs a scene's steps and writes a picture of the windows the scene
// names. Scenes live in tables, one source file per group (`*Scenes.cpp` in this folder), each
// registering its table with a static SceneTable object.
//
// A scene is a function run from the event loop once start-up has finished. Its steps wait for
// the application (waitFor), act as the user would or from code, and capture windows. A step
// that opens a modal window (a message box, a window shown with ShowModal) does not return
// while the window is open, so a scene that wants a picture of it queues the capture first:
//
//     run.whileModal([&] { run.capture(SceneRun::frontModal()); });
//     button.Push(); // returns once the queued step has captured and closed the window
//
// A step that fails (a wait that runs out) ends the scene with a message and a failing status.

#include <Qt>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class Listbox;
class QWidget;
class SceneRun;

struct Scene {
    const char* name;
    const char* what; // one line for --list
    std::function<void(SceneRun&)> steps;
};

// Registers a group of scenes; define one static instance per scene source file.
class SceneTable {
public:
    SceneTable(std::initializer_list<Scene> scenes);
    static const std::vector<Scene>& all();
};

class SceneRun {
public:
    // Which window a capture takes.
    struct Target {
        std::string title;       // the visible top-level window with this title
        bool frontModal = false; // or the modal window in front (a message box has no title)
    };
    static Target window(std::string title) { return Target{std::move(title), false}; }
    static Target frontModal() { return Target{{}, true}; }

    // The first picture goes to `out`; later ones beside it as <out's stem>-<label>.png.
    explicit SceneRun(std::string out);

    // Runs the event loop until the condition holds; fails the scene after `seconds`.
    void waitFor(const std::function<bool()>& condition, const std::string& what, int seconds = 20);
    // Runs the event loop for a while (for things that have no condition to wait on).
    void pause(int milliseconds);

    // Waits for the window, then for its picture to stay the same between two looks (at most a
    // few seconds: a playing movie never stands still), and writes it. `label` names the file
    // of every picture after the first.
    void capture(const Target& target, const std::string& label = {});

    // Runs `step` from the event loop once the code that follows has opened a modal window,
    // then closes that window (the front modal window unless `step` closed it already).
    void whileModal(const std::function<void()>& step);

    // The main window after its Open event: waits until the camera's folder is listed (the row
    // count has stood still for a moment and the summary counts every row) and the camera's
    // description and folder list have arrived.
    void waitUntilListed();

    // User input on a list: a click on row `row` of the list's own widget, with modifiers.
    void clickRow(Listbox& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    bool failed() const { return m_failed; }
    // Ends the scene with a message; the remaining steps do not run.
    [[noreturn]] void fail(const std::string& why);
    const std::vector<std::string>& written() const { return m_written; }

private:
    QWidget* find(const Target& target) const;

    std::string m_out;
    std::vector<std::string> m_written;
    bool m_failed = false;
};
