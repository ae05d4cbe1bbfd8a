#include "platform/ui/MoviePlayer.h"

#include "platform/core/HeldWaitGatePrivate.h"
#include "platform/ui/MovieEnginePrivate.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

#include <cstdio>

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

namespace {
// The module is looked for beside the executable first, where it travels with an installed
// application, then where this build put it.
MakeMovieEngine movieEngineMaker() {
    static const MakeMovieEngine maker = [] {
        const QString name = QFileInfo(QStringLiteral(OSTREL_MOVIE_MODULE)).fileName();
        const QString places[] = {
            QDir(QCoreApplication::applicationDirPath()).filePath(name),
            QStringLiteral(OSTREL_MOVIE_MODULE),
        };
        QString problem;
        for (const QString& place : places) {
            if (!QFileInfo::exists(place)) {
                continue;
            }
            QLibrary module(place);
            if (auto make = reinterpret_cast<MakeMovieEngine>(module.resolve(kMakeMovieEngine))) {
                return make;
            }
            problem = module.errorString();
        }
        std::fprintf(stderr, "ostrel: %s:%d: no movie player module %s%s%s\n", __FILE__, __LINE__,
                     qPrintable(name), problem.isEmpty() ? "" : ": ", qPrintable(problem));
        return MakeMovieEngine{};
    }();
    return maker;
}

// Without its module a player shows nothing, and every movie fails.
std::unique_ptr<MovieEngine> makeMovieEngine() {
    const MakeMovieEngine make = movieEngineMaker();
    return std::unique_ptr<MovieEngine>(make ? make() : nullptr);
}
} // namespace

struct MoviePlayerPrivate {
    QObject context; // the player's deferred calls die with it
    std::unique_ptr<MovieEngine> engine;
    std::shared_ptr<::Movie> movie;
    bool opened = false;
    bool autoPlay = true;
    bool autoResize = false;
    bool failed = false;
};

MoviePlayer::MoviePlayer()
    : MoviePlayer(makeMovieEngine()) {}

MoviePlayer::MoviePlayer(std::unique_ptr<MovieEngine> engine)
    : RectControl(std::make_unique<RectControlPrivate>(engine ? engine->widget() : new QWidget))
    , d(std::make_unique<MoviePlayerPrivate>()) {
    d->engine = std::move(engine);
    if (!d->engine) {
        return;
    }
    d->engine->playing = [this](QSize size) {
        // The player's signals come from the event loop, also while a wait holds the window.
        held_wait::callOutsideHeldWait(&d->context, [this, size] {
            if (!d->movie) {
                return;
            }
            d->movie->setMovieSize(size.width(), size.height());
            fitToMovie();
            deliver(window(), [this] { Play(*this); });
            // A handler that resized the window has stretched an anchored player: it takes the
            // movie's size again, where the handler left it.
            fitToMovie();
        });
    };
    d->engine->loaded = [this] {
        if (d->autoPlay) {
            d->engine->play();
        }
    };
    // A movie that cannot be opened or streamed shows nothing and raises no event; whoever waits
    // for it can ask.
    d->engine->failed = [this] {
        d->failed = true;
    };
}

MoviePlayer::~MoviePlayer() = default;

std::shared_ptr<Movie> MoviePlayer::Movie() const {
    return d->movie;
}

void MoviePlayer::setMovie(std::shared_ptr<::Movie> movie) {
    if (!movie && !d->opened) {
        return;
    }
    d->opened = true;
    d->movie = std::move(movie);
    d->failed = !d->engine && d->movie;
    if (d->engine) {
        d->engine->open(d->movie ? toQt(d->movie->url()) : QString());
    }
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
    if (d->movie && d->engine) {
        d->engine->play();
    }
}

void MoviePlayer::stop() {
    if (d->engine) {
        d->engine->stop();
    }
}

bool MoviePlayer::hasFailed() const {
    return d->failed;
}

bool MoviePlayer::isPlaying() const {
    return d->engine && d->engine->isPlaying();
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
