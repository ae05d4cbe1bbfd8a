#pragma once

// The part of the movie player that needs Qt's media system, built as a module of its own and
// loaded when the first player is made. The media system's libraries (sound server, codecs and
// theirs) are many: linked into the application, they were all loaded and bound before its
// first window could show, though that window plays no movie. Platform layer only.

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

class MovieEngine {
public:
    virtual ~MovieEngine() = default;

    // The widget that shows the movie; the player's window takes it over.
    virtual QWidget* widget() = 0;
    // Stops what plays and starts loading the movie at url; an empty url unloads.
    virtual void open(const QString& url) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    // Playback started and the picture's size is known: once per start.
    std::function<void(QSize)> playing;
    // The movie has loaded and can play.
    std::function<void()> loaded;
    // The movie could not be opened or played (not there, no connection, no movie).
    std::function<void()> failed;
};

// The module's one entry point, looked up by this name once it is loaded.
using MakeMovieEngine = MovieEngine* (*)();
inline constexpr char kMakeMovieEngine[] = "ostrelMakeMovieEngine";
