#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

// The test machines have no sound server and no graphics card; the media system says so,
// also from its own threads and after the test, which is no fault of the player. Only these
// messages are let through silently, for the rest of the process; so is the media system's own
// note on a stream it cannot decode, which the player reports as a failure of its movie.
inline void ignoreMediaEnvironmentMessages() {
    static QtMessageHandler previous = nullptr;
    if (previous) {
        return;
    }
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            for (const char* known : {"PulseAudio", "pa_context", "Failed to connect",
                                      "No RHI backend", "GStreamer", "No decoder available"}) {
                if (message.contains(QLatin1String(known))) {
                    return;
                }
            }
            previous(type, context, message);
        });
}
