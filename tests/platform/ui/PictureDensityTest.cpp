// The pictures shipped with the application on an ordinary screen and on a high-density one.
// This file runs twice: in picture_density_test at a device pixel ratio of 1, and in
// picture_density_hidpi_test with Qt scaling the screens by 2, where the "@2x" copies that lie
// beside the shipped pictures must be the ones read and drawn.
#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "support/Await.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// Red marks a picture read at its own density, and blue or green marks its dense copy, so the
// colour of one pixel tells which file was read and drawn.
constexpr Color kRed{0xFF0000};
constexpr Color kBlue{0x0000FF};
constexpr Color kGreen{0x00FF00};

// The hidpi run scales by 2 and the other runs at 1, so this picks which expectation applies. A
// ratio such as 1.5 would count as ordinary.
bool denseScreen() {
    return qApp->devicePixelRatio() >= 2.0;
}

// An image of width x height pixels whose pixel (x, y) has the colour paint(x, y) gives.
void writeImage(const QString& path, int width, int height,
                const std::function<Color(int, int)>& paint) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = paint(x, y);
            image.setPixelColor(x, y, QColor(c.red(), c.green(), c.blue()));
        }
    }
    // A failed save fails the test, with the path in the message. Because this is a void helper,
    // the assertion returns only from this function.
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// The alpha byte is masked off so that an opaque grabbed pixel compares equal to the 24-bit
// constants.
Color colorAt(const QImage& image, int x, int y) {
    return Color{image.pixelColor(x, y).rgb() & 0xFFFFFF};
}

// Each test writes its pictures into a fresh temporary folder, and the application reads its
// resources from that folder. Picture::OpenFromApp("x.png") therefore finds exactly the files the
// test made.
class PictureDensityTest : public ::testing::Test {
protected:
    void SetUp() override {
        installUnhandledExceptionReport();
        ASSERT_TRUE(m_folder.isValid());
        testing_seam::setAppResourceFolder(m_folder.path().toStdString());
    }
    void TearDown() override {
        // Windows opened through DefaultInstance are closed before the resource folder is reset to
        // empty, so none is left over for the next test.
        window_registry::closeAll();
        testing_seam::setAppResourceFolder({});
    }
    QString path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    // A red picture of width x height, and a copy twice as dense beside it whose columns run
    // blue, green, blue, ... one screen pixel each.
    void writePair(const char* name, const char* denseName, int width, int height) {
        // On the dense screen one picture pixel covers two screen pixels across. The dense copy's
        // column 0 is blue and column 1 is green, whereas the ordinary picture drawn scaled up
        // would make both red.
        writeImage(path(name), width, height, [](int, int) { return kRed; });
        writeImage(path(denseName), 2 * width, 2 * height,
                   [](int x, int) { return x % 2 ? kGreen : kBlue; });
    }

    // Members are built in declaration order and destroyed in reverse, so the temporary folder and
    // its files go before the scripted desktop scope ends.
    ScriptedDesktopScope desktop;
    QTemporaryDir m_folder;
};

TEST_F(PictureDensityTest, ShippedPicturesAreReadInTheScreensDensity) {
    writePair("pair.png", "pair@2x.png", 10, 8);
    writeImage(path("alone.png"), 10, 8, [](int, int) { return kRed; });
    // broken.png is a valid picture whose dense copy holds text, so the copy fails to decode and
    // the ordinary picture must be read instead.
    writeImage(path("broken.png"), 10, 8, [](int, int) { return kRed; });
    QFile broken(path("broken@2x.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    // Only the dense copy exists for orphan, yet OpenFromApp is asked for orphan.png.
    writeImage(path("orphan@2x.png"), 20, 16, [](int, int) { return kBlue; });

    // loads says whether OpenFromApp returns a picture. onDenseScreen is the colour expected at
    // pixel (0, 0) on a dense screen; an ordinary screen always expects red.
    struct Case {
        const char* name;
        const char* file;
        bool loads;
        Color onDenseScreen;
    };
    const Case cases[] = {
        {"a picture with a dense copy", "pair.png", true, kBlue},
        {"a picture without one", "alone.png", true, kRed},
        {"a dense copy that does not decode", "broken.png", true, kRed},
        {"a dense copy without its picture", "orphan.png", false, kRed},
    };
    for (const auto& c : cases) {
        const auto picture = Picture::OpenFromApp(c.file);
        if (!c.loads) {
            EXPECT_EQ(picture, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(picture, nullptr) << c.name;
        // Size is counted in picture pixels, so even when the 20 x 16 dense copy is read, the
        // picture reports 10 x 8.
        EXPECT_EQ(picture->Width(), 10) << c.name << ": the picture's size, in either density";
        EXPECT_EQ(picture->Height(), 8) << c.name;
        EXPECT_EQ(picture->Pixel(0, 0), denseScreen() ? c.onDenseScreen : kRed) << c.name;
    }
}

// A 200 x 120 window holding a canvas with panel.png as its backdrop, and a toolbar whose one
// button carries icon.png.
class BackdropWindow : public Window {
public:
    Canvas& canvas() const { return ControlAs<Canvas>("Canvas2"); }
    Toolbar& toolbar() const { return ControlAs<Toolbar>("Toolbar11"); }

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 200, 120, "Pictures");
        }));
    }
    void CreateControls() override {
        AddControl("Canvas2", std::make_unique<Canvas>());
        canvas().setBackdrop(Picture::OpenFromApp("panel.png"));
        // The canvas is placed at 40 x 30, panel.png's own size, so its backdrop is drawn at one
        // picture pixel per logical pixel.
        SetProperties(canvas(), buildDescription(
                                    [](DescriptionWriter& d) { placeRecords(d, 10, 10, 40, 30); }));
        auto bar = std::make_unique<Toolbar>();
        auto button = std::make_shared<ToolButton>();
        button->setCaption("Refresh");
        button->setIcon(Picture::OpenFromApp("icon.png"));
        bar->Append(button);
        AddControl("Toolbar11", std::move(bar));
    }
};

TEST_F(PictureDensityTest, BackdropsAndToolbarIconsShowEveryPixelOfTheirDensity) {
    writePair("panel.png", "panel@2x.png", 40, 30);
    // The icon at the size the toolbar shows icons, so that it is drawn unscaled.
    const int icon = QToolBar().iconSize().width();
    writeImage(path("icon.png"), icon, icon, [](int, int) { return kRed; });
    writeImage(path("icon@2x.png"), 2 * icon, 2 * icon, [](int, int) { return kBlue; });

    auto window = DefaultInstance<BackdropWindow>();
    const qreal ratio = qApp->devicePixelRatio();

    QWidget* panel = widgetOf(window->canvas());
    ASSERT_TRUE(awaitCondition([&] { return panel->isVisible(); }));
    // grab() returns device pixels, so at a ratio of 2 the 40-wide canvas yields an 80-pixel-wide
    // image, which the next line checks.
    const QImage drawn = panel->grab().toImage();
    ASSERT_EQ(drawn.width(), qRound(40 * ratio));
    // On the dense screen, x = 0, 1, 2 of row 5 must read blue, green, blue. Smoothing, or a
    // scaled-up ordinary picture, would give equal neighbours instead.
    for (int x = 0; x < 6; ++x) {
        const Color expected = !denseScreen() ? kRed : (x % 2 ? kGreen : kBlue);
        EXPECT_EQ(colorAt(drawn, x, 5), expected) << "backdrop, screen pixel " << x;
    }

    auto* bar = static_cast<QToolBar*>(widgetOf(window->toolbar()));
    // This is the first action's widget. qobject_cast yields null if it is not a tool button, and
    // that stops the test.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions().value(0)));
    ASSERT_NE(button, nullptr);
    const QImage shown = button->grab().toImage();
    // Only exact red or exact blue pixels are counted; pixels of any other colour add to neither
    // total.
    int red = 0;
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            red += colorAt(shown, x, y) == kRed;
            blue += colorAt(shown, x, y) == kBlue;
        }
    }
    // The copy for this screen's density must show at least one pixel, and the other copy none at
    // all.
    EXPECT_GT(denseScreen() ? blue : red, 0) << "the icon shows";
    EXPECT_EQ(denseScreen() ? red : blue, 0) << "and only the copy of the screen's density";
}

// Regression guard: the source rectangle counts the picture's pixels, not the dense copy's.
TEST_F(PictureDensityTest, DrawingADensePictureDrawsAllOfIt) {
    writeImage(path("halves.png"), 10, 10, [](int x, int) { return x < 5 ? kBlue : kGreen; });
    writeImage(path("halves@2x.png"), 20, 20, [](int x, int) { return x < 10 ? kBlue : kGreen; });
    // The picture is blue in columns 0 to 4 and green in 5 to 9. Its 20-wide dense copy splits at
    // column 10.
    const auto picture = Picture::OpenFromApp("halves.png");
    ASSERT_NE(picture, nullptr);
    auto target = std::make_shared<Picture>(10, 10);
    // The picture is drawn at its own 10 x 10 size. Pixel 8 comes out green only if all ten of the
    // picture's columns reach the target.
    target->Graphics().DrawPicture(picture, 0, 0);
    EXPECT_EQ(target->Pixel(1, 5), kBlue);
    EXPECT_EQ(target->Pixel(8, 5), kGreen) << "the right half too";

    auto half = std::make_shared<Picture>(10, 10);
    // The last four arguments pick columns 5 to 9 in picture pixels, the green half, stretched
    // over the target, so target pixel 1 is green. Counted in the 20-wide copy's pixels, column 5
    // would fall in the blue half.
    half->Graphics().DrawPicture(picture, 0, 0, 10, 10, 5, 0, 5, 10);
    EXPECT_EQ(half->Pixel(1, 5), kGreen) << "a part of the picture, in its own pixels";
}

} // namespace
