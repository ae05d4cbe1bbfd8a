// The movie player's side in Qt's media system; built as the module ostrel_movie.
#include "platform/ui/MovieEnginePrivate.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

class QtMovieEngine final : public MovieEngine {
public:
    QtMovieEngine()
        : m_video(new QVideoWidget) {}

    ~QtMovieEngine() override {
        // Stopping reports the media's state once more; the player that listened is going.
        playing = nullptr;
        loaded = nullptr;
        failed = nullptr;
        if (m_player) {
            m_player->stop();
        }
    }

    QWidget* widget() override { return m_video; }

    void open(const QString& url) override {
        ensurePlayer();
        m_player->stop();
        m_playRaised = false;
        m_player->setSource(QUrl(url));
    }
    void play() override {
        if (m_player) {
            m_player->play();
        }
    }
    void stop() override {
        if (m_player) {
            m_player->stop();
        }
    }
    bool isPlaying() const override {
        return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
    }

private:
    // The media system, sound included, opens with the first movie: opening it is slow and,
    // without a sound server, noisy.
    void ensurePlayer() {
        if (m_player) {
            return;
        }
        m_player = new QMediaPlayer(&m_context);
        m_audio = new QAudioOutput(&m_context);
        m_player->setAudioOutput(m_audio);
        if (m_video) {
            m_player->setVideoOutput(m_video.data());
        }
        QObject::connect(m_player, &QMediaPlayer::playbackStateChanged, &m_context,
                         [this](QMediaPlayer::PlaybackState state) {
                             if (state != QMediaPlayer::PlayingState) {
                                 m_playRaised = false;
                             }
                             raiseWhenReady();
                         });
        if (QVideoSink* sink = m_video ? m_video->videoSink() : nullptr) {
            // The sink announces a new size while it holds its own lock, which videoSize() takes
            // again: read it after the announcement has returned.
            QObject::connect(
                sink, &QVideoSink::videoSizeChanged, &m_context, [this] { raiseWhenReady(); },
                Qt::QueuedConnection);
        }
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, &m_context,
                         [this](QMediaPlayer::Error error) {
                             if (error != QMediaPlayer::NoError && failed) {
                                 failed();
                             }
                         });
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, &m_context,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::InvalidMedia && failed) {
                                 failed();
                             }
                             if (status == QMediaPlayer::LoadedMedia && loaded) {
                                 loaded();
                             }
                         });
    }

    void raiseWhenReady() {
        if (m_playRaised || m_player->playbackState() != QMediaPlayer::PlayingState) {
            return;
        }
        QVideoSink* sink = m_video ? m_video->videoSink() : nullptr;
        const QSize size = sink ? sink->videoSize() : QSize();
        if (!size.isValid() || size.isEmpty()) {
            return;
        }
        m_playRaised = true;
        if (playing) {
            playing(size);
        }
    }

    // The window owns the widget and may end it first.
    QPointer<QVideoWidget> m_video;
    QObject m_context;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    // One playing() per start of playback, once the picture's size is known.
    bool m_playRaised = false;
};

} // namespace

extern "C" Q_DECL_EXPORT MovieEngine* ostrelMakeMovieEngine() {
    return new QtMovieEngine;
}
