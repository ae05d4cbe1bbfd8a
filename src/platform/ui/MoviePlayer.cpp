#include "platform/ui/MoviePlayer.h"

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

using namespace ui_support;

Movie::Movie(std::string url)
    : m_url(std::move(url)) {}

void Movie::setMovieSize(std::int64_t width, std::int64_t height) {
    m_width = width;
    m_height = height;
}

std::shared_ptr<Movie> OpenURLMovie(const std::string& url) {
    return std::make_shared<Movie>(url);
}

struct MoviePlayerPrivate {
    QVideoWidget* video = nullptr;
    QObject context;
    QMediaPlayer* player = nullptr;
    QAudioOutput* audio = nullptr;
    std::shared_ptr<::Movie> movie;
    bool autoPlay = true;
    bool autoResize = false;
    bool failed = false;
    // One Play event per start of playback, once the picture's size is known.
    bool playRaised = false;
};

MoviePlayer::MoviePlayer()
    : RectControl(std::make_unique<RectControlPrivate>(new QVideoWidget))
    , d(std::make_unique<MoviePlayerPrivate>()) {
    d->video = static_cast<QVideoWidget*>(widget());
}

MoviePlayer::~MoviePlayer() {
    if (d->player) {
        d->player->stop();
    }
}

// The media system, sound included, opens with the first movie: opening it is slow and,
// without a sound server, noisy.
void MoviePlayer::ensurePlayer() {
    if (d->player) {
        return;
    }
    d->player = new QMediaPlayer(&d->context);
    d->audio = new QAudioOutput(&d->context);
    d->player->setAudioOutput(d->audio);
    if (widget()) {
        d->player->setVideoOutput(d->video);
    }

    auto raiseWhenReady = [this] {
        if (d->playRaised || !d->movie ||
            d->player->playbackState() != QMediaPlayer::PlayingState) {
            return;
        }
        QVideoSink* sink = widget() ? d->video->videoSink() : nullptr;
        const QSize size = sink ? sink->videoSize() : QSize();
        if (!size.isValid() || size.isEmpty()) {
            return;
        }
        d->movie->setMovieSize(size.width(), size.height());
        d->playRaised = true;
        fitToMovie();
        deliver(window(), [this] { Play(*this); });
        // A handler that resized the window has stretched an anchored player: it takes the
        // movie's size again, where the handler left it.
        fitToMovie();
    };
    QObject::connect(d->player, &QMediaPlayer::playbackStateChanged, &d->context,
                     [this, raiseWhenReady](QMediaPlayer::PlaybackState state) {
                         if (state != QMediaPlayer::PlayingState) {
                             d->playRaised = false;
                         }
                         raiseWhenReady();
                     });
    if (QVideoSink* sink = widget() ? d->video->videoSink() : nullptr) {
        // The sink announces a new size while it holds its own lock, which videoSize() takes
        // again: read it after the announcement has returned.
        QObject::connect(sink, &QVideoSink::videoSizeChanged, &d->context, raiseWhenReady,
                         Qt::QueuedConnection);
    }
    // A movie that cannot be opened or streamed shows nothing and raises no event; whoever waits
    // for it can ask.
    QObject::connect(d->player, &QMediaPlayer::errorOccurred, &d->context,
                     [this](QMediaPlayer::Error error) {
                         if (error != QMediaPlayer::NoError) {
                             d->failed = true;
                         }
                     });
    QObject::connect(d->player, &QMediaPlayer::mediaStatusChanged, &d->context,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::InvalidMedia) {
                             d->failed = true;
                         }
                         if (status == QMediaPlayer::LoadedMedia && d->autoPlay) {
                             d->player->play();
                         }
                     });
}

std::shared_ptr<Movie> MoviePlayer::Movie() const {
    return d->movie;
}

void MoviePlayer::setMovie(std::shared_ptr<::Movie> movie) {
    if (!movie && !d->player) {
        return;
    }
    ensurePlayer();
    d->player->stop();
    d->playRaised = false;
    d->failed = false;
    d->movie = std::move(movie);
    d->player->setSource(d->movie ? QUrl(toQt(d->movie->url())) : QUrl());
}

void MoviePlayer::fitToMovie() {
    if (d->autoResize && d->movie && d->movie->MovieWidth() > 0 && d->movie->MovieHeight() > 0) {
        setWidth(static_cast<int>(d->movie->MovieWidth()));
        setHeight(static_cast<int>(d->movie->MovieHeight()));
    }
}

bool MoviePlayer::AutoResize() const {
    return d->autoResize;
}

void MoviePlayer::setAutoResize(bool autoResize) {
    d->autoResize = autoResize;
}

bool MoviePlayer::AutoPlay() const {
    return d->autoPlay;
}

void MoviePlayer::setAutoPlay(bool autoPlay) {
    d->autoPlay = autoPlay;
}

void MoviePlayer::start() {
    if (d->movie && d->player) {
        d->player->play();
    }
}

void MoviePlayer::stop() {
    if (d->player) {
        d->player->stop();
    }
}

bool MoviePlayer::hasFailed() const {
    return d->failed;
}

bool MoviePlayer::isPlaying() const {
    return d->player && d->player->playbackState() == QMediaPlayer::PlayingState;
}

void MoviePlayer::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "AutoPlay") {
        setAutoPlay(boolValue(value));
    } else if (name == "AutoResize") {
        setAutoResize(boolValue(value));
    } else {
        RectControl::setProperty(name, value);
    }
}
