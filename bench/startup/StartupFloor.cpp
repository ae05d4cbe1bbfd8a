// The floors of the start-up benchmark: a bare Qt program that shows one window of the main
// window's size, holding one text label ("label", so that it loads the fonts as the application
// does) or nothing at all ("empty").
// Usage: startup_floor label|empty
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    const bool withLabel = argc > 1 && std::strcmp(argv[1], "label") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(675, 677);
    if (withLabel) {
        // Laid out as any window's text is, so that its size is known before the window shows.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("0 files.")), 0, Qt::AlignBottom);
    }
    window.show();
    return QApplication::exec();
}
