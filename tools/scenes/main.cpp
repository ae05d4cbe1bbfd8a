// ostrel-scenes --scene NAME --out PICTURE.png: starts ostrel as its start-up does (against the
// camera at the build's address: the camera simulator on loopback), performs the scene's steps
// and writes pictures of the windows it names. ostrel-scenes --list names the scenes.
#include "SceneDriver.h"

#include "platform/ui/Application.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    std::string sceneName;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) {
            for (const Scene& scene : SceneTable::all()) {
                std::cout << scene.name << "\t" << scene.what << "\n";
            }
            return 0;
        }
        if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) {
            sceneName = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        }
    }
    const auto& scenes = SceneTable::all();
    const auto scene = std::find_if(scenes.begin(), scenes.end(),
                                    [&](const Scene& s) { return sceneName == s.name; });
    if (scene == scenes.end() || out.empty()) {
        std::cerr << "usage: ostrel-scenes --scene NAME --out PICTURE.png | --list\n";
        return 2;
    }

    QApplication toolkit(argc, argv);
    SceneRun run(out);
    bool finished = false;
    runApplication(argc, argv, EarlyStartup, [&] {
        LateStartup();
        // The scene starts once start-up has returned to the event loop, as a user would.
        QTimer::singleShot(0, [&] {
            try {
                scene->steps(run);
                if (run.written().empty() && !run.failed()) {
                    std::cerr << "scene: " << scene->name << " captured nothing\n";
                } else {
                    finished = !run.failed();
                }
            } catch (...) {
            }
            Quit();
        });
    });
    for (const std::string& path : run.written()) {
        std::cout << path << "\n";
    }
    return finished ? 0 : 1;
}
