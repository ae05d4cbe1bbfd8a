// gtest main shared by every test executable. A Qt warning fails the running test: the layer
// must not lean on behaviour Qt itself complains about.
#include <gtest/gtest.h>

#include <QtGlobal>
#ifdef OSTREL_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <cstdlib>

namespace {
void failOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return;
    }
    // The headless platform tells a window's size limits to no window system; a real one takes
    // them.
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) {
        return;
    }
    ADD_FAILURE() << "Qt message: " << message.toStdString() << " ("
                  << (context.file ? context.file : "?") << ":" << context.line << ")";
}
} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef OSTREL_TEST_SCALE_FACTOR
    // Every screen as dense as a high-density display: a device pixel ratio of this value.
    ::setenv("QT_SCALE_FACTOR", OSTREL_TEST_SCALE_FACTOR, 1);
#endif
    testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    qInstallMessageHandler(failOnWarning);
    return RUN_ALL_TESTS();
}
