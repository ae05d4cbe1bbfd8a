#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

#include <cstdint>
#include <memory>
#include <string>

class MovieEngine;
struct MoviePlayerPrivate;

// A movie to play, streamed from where its address says. Its size is known once a player has
// loaded it, 0 before.
class Movie {
public:
    explicit Movie(std::string url);

    const std::string& url() const { return m_url; }
    std::int64_t MovieWidth() const { return m_width; }
    std::int64_t MovieHeight() const { return m_height; }
    void setMovieSize(std::int64_t width, std::int64_t height);

private:
    std::string m_url;
    std::int64_t m_width = 0;
    std::int64_t m_height = 0;
};

// A movie streamed from a URL; nothing is read until a player is given it.
std::shared_ptr<Movie> OpenURLMovie(const std::string& url);

class MoviePlayer : public RectControl {
public:
    MoviePlayer();
    ~MoviePlayer() override;

    std::shared_ptr<::Movie> Movie() const;
    // Replaces the movie; with AutoPlay on, playback starts once it has loaded.
    void setMovie(std::shared_ptr<::Movie> movie);
    bool AutoPlay() const;
    void setAutoPlay(bool autoPlay);
    // The player takes the movie's size once it is known, and keeps it when anchoring would
    // stretch it (the window resized by the Play handler); its position stays the caller's.
    bool AutoResize() const;
    void setAutoResize(bool autoResize);

    void start();
    void stop();
    bool isPlaying() const;
    // The movie set last could not be opened or played (not there, no connection, no movie).
    bool hasFailed() const;

    void setProperty(std::string_view name, const PropertyValue& value) override;

    // Playback started; the movie's size is known by then.
    Event<void(MoviePlayer&)> Play;

private:
    explicit MoviePlayer(std::unique_ptr<MovieEngine> engine);
    void fitToMovie();

    std::unique_ptr<MoviePlayerPrivate> d;
};
