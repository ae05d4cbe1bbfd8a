// Draws the pictures shipped with the application: the eight toolbar icons and the backdrop of
// the camera info panel. Usage: draw-pictures OUTPUT_FOLDER
// Each icon is written at 32 x 32 under its shipped name and at 64 x 64 with "@2x" added, both
// from the same drawing on a 32-unit grid. Only QImage is used, so no display is needed.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

// One palette for all icons: slate ink, one blue accent (the info panel's value colour), a
// lighter and a deeper blue, and a warm touch for the sun only.
const QColor kInk(0x3F, 0x56, 0x6B);
const QColor kAccent(0x0B, 0x9A, 0xFE);
const QColor kAccentDeep(0x08, 0x6F, 0xC4);
const QColor kAccentLight(0xD4, 0xEB, 0xFF);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kSun(0xF5, 0xA6, 0x23);

QPen roundPen(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Arc of the refresh icon, running counter-clockwise from `from` degrees through `span`
// degrees, with an arrowhead at its end pointing along the direction of travel.
void drawArrowArc(QPainter& p, QPointF centre, qreal radius, qreal from, qreal span) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, from);
    arc.arcTo(box, from, span);
    p.setPen(roundPen(kAccent, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);

    const qreal end = (from + span) * std::numbers::pi / 180.0;
    const QPointF radial(std::cos(end), -std::sin(end)); // y grows downwards
    const QPointF along(-std::sin(end), -std::cos(end)); // counter-clockwise on screen
    const QPointF tip = centre + radial * radius + along * 4.0;
    const QPointF base = centre + radial * radius - along * 1.5;
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF{tip, base + radial * 4.5, base - radial * 4.5});
}

void drawRefresh(QPainter& p) {
    drawArrowArc(p, {16, 16}, 10, 35, 130);
    drawArrowArc(p, {16, 16}, 10, 215, 130);
}

const QRectF kBoxes[] = {{4, 4, 11, 11}, {17, 4, 11, 11}, {4, 17, 11, 11}, {17, 17, 11, 11}};

void drawSelectAll(QPainter& p) {
    for (const QRectF& box : kBoxes) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(box, 2.5, 2.5);
        p.setPen(roundPen(kPaper, 2.0));
        p.setBrush(Qt::NoBrush);
        const QPointF o = box.topLeft();
        p.drawPolyline(
            QPolygonF{o + QPointF(2.8, 5.8), o + QPointF(4.8, 7.8), o + QPointF(8.4, 3.4)});
    }
}

void drawSelectNone(QPainter& p) {
    p.setPen(roundPen(kInk, 2.0));
    p.setBrush(kPaper);
    for (const QRectF& box : kBoxes) {
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    }
}

void drawPhoto(QPainter& p) {
    const QRectF frame(3.5, 6.5, 25, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccentLight);
    p.drawRoundedRect(frame, 3, 3);

    // Hills clipped to the frame so their feet follow its rounded corners.
    QPainterPath inside;
    inside.addRoundedRect(frame, 3, 3);
    p.save();
    p.setClipPath(inside);
    p.setBrush(kAccentDeep);
    p.drawPolygon(QPolygonF{{3, 27}, {3, 22}, {11, 13}, {18, 21}, {18, 27}});
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF{{11, 27}, {20, 16.5}, {30, 25}, {30, 27}});
    p.restore();

    p.setBrush(kSun);
    p.drawEllipse(QPointF(23, 11.5), 2.6, 2.6);
    p.setPen(roundPen(kInk, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 3, 3);
}

void drawMovie(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(8.5, 8), 4, 4);
    p.drawEllipse(QPointF(17.5, 8), 4, 4);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8.5, 8), 1.3, 1.3);
    p.drawEllipse(QPointF(17.5, 8), 1.3, 1.3);

    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(3, 12.5, 19.5, 14), 2.5, 2.5);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF{{21.5, 17}, {29, 13}, {29, 26}, {21.5, 22}});
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF{{9.5, 16}, {9.5, 23}, {15.5, 19.5}});
}

void drawImport(QPainter& p) {
    p.setPen(roundPen(kInk, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{5, 19}, {5, 27}, {27, 27}, {27, 19}});

    p.setPen(roundPen(kAccent, 3.5));
    p.drawLine(QPointF(16, 4), QPointF(16, 20));
    p.drawPolyline(QPolygonF{{9.5, 14}, {16, 20.5}, {22.5, 14}});
}

void drawFolder(QPainter& p) {
    p.setPen(Qt::NoPen);
    QPainterPath back;
    back.moveTo(3, 8.5);
    back.quadTo(3, 6, 5.5, 6);
    back.lineTo(11.5, 6);
    back.lineTo(14.5, 9);
    back.lineTo(26.5, 9);
    back.quadTo(29, 9, 29, 11.5);
    back.lineTo(29, 24);
    back.lineTo(3, 24);
    back.closeSubpath();
    p.setBrush(kAccentDeep);
    p.drawPath(back);

    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(3, 12, 26, 14.5), 2.5, 2.5);
    p.setPen(roundPen(kAccentLight, 1.5));
    p.drawLine(QPointF(6.5, 15.5), QPointF(25.5, 15.5));
}

void drawSettings(QPainter& p) {
    const QPointF centre(16, 16);
    QPainterPath gear;
    gear.addEllipse(centre, 9.5, 9.5);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath t;
        t.addRoundedRect(QRectF(-2.75, -14, 5.5, 7), 1.2, 1.2);
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(tooth * 45.0);
        gear = gear.united(turn.map(t));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(gear.subtracted(hole));
    p.setBrush(kAccent);
    p.drawEllipse(centre, 2, 2);
}

// Backdrop of the camera info panel, 176 x 180. The captions and values are drawn over it at
// left 15 and from top 16 to 128, so the motifs keep to the strip above (0..14) and the band
// below (130..180) and the middle stays one calm dark tone for white and blue text.
void drawInfoPanel(QPainter& p) {
    const QRectF panel(0.5, 0.5, 175, 179);
    QLinearGradient shade(0, 0, 0, 180);
    shade.setColorAt(0.0, QColor(0x27, 0x34, 0x40));
    shade.setColorAt(1.0, QColor(0x1B, 0x24, 0x2D));
    p.setPen(QPen(QColor(0x3B, 0x4B, 0x59), 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(panel, 12, 12);

    // Top strip: a short accent bar and three status lights.
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(15, 6, 36, 3), 1.5, 1.5);
    p.setBrush(QColor(0x4A, 0x5B, 0x6A));
    p.drawEllipse(QPointF(148, 7.5), 2, 2);
    p.drawEllipse(QPointF(156, 7.5), 2, 2);
    p.setBrush(QColor(0xE8, 0x4A, 0x3C));
    p.drawEllipse(QPointF(164, 7.5), 2, 2);

    // Lower band: a hairline, then a lens seen from the front.
    p.setPen(QPen(QColor(0x33, 0x42, 0x4F), 1.0));
    p.drawLine(QPointF(15, 134.5), QPointF(161, 134.5));

    const QPointF lens(88, 157);
    p.setPen(QPen(QColor(0x45, 0x56, 0x65), 2.0));
    p.setBrush(QColor(0x14, 0x1B, 0x22));
    p.drawEllipse(lens, 17, 17);
    p.setPen(QPen(QColor(0x30, 0x3E, 0x4A), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(lens, 12.5, 12.5);

    QRadialGradient glass(lens + QPointF(-2, -2), 9);
    glass.setColorAt(0.0, QColor(0x3F, 0xB1, 0xFF));
    glass.setColorAt(0.55, QColor(0x0B, 0x5E, 0xA8));
    glass.setColorAt(1.0, QColor(0x0A, 0x22, 0x3A));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(lens, 8, 8);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(lens + QPointF(-3, -3.2), 1.8, 1.8);

    // Grip ridges either side of the lens, faint.
    p.setPen(QPen(QColor(0x30, 0x3E, 0x4A), 2.0, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 150 + 7 * i;
        p.drawLine(QPointF(38, y), QPointF(58, y));
        p.drawLine(QPointF(118, y), QPointF(138, y));
    }
}

// Written with no row filters: a filtered row costs its reader arithmetic on every byte, and the
// application reads these pictures before its window can show. Flat artwork compresses as well
// without them.
bool savePng(const QImage& image, const QString& path) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgba.width()),
                 static_cast<png_uint_32>(rgba.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(rgba.dotsPerMeterX()),
                 static_cast<png_uint_32>(rgba.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < rgba.height(); ++y) {
        png_write_row(png, rgba.constScanLine(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

bool writePicture(const QDir& folder, const QString& name, QSize size, int scale,
                  const std::function<void(QPainter&)>& draw) {
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p);
    }
    const QString path = folder.filePath(name);
    if (!savePng(image, path)) {
        std::fprintf(stderr, "draw-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

struct Icon {
    const char* name;
    void (*draw)(QPainter&);
};

const Icon kIcons[] = {
    {"TB-connect", drawRefresh}, {"TB-all", drawSelectAll},     {"TB-none", drawSelectNone},
    {"TB-photos", drawPhoto},    {"TB-movies", drawMovie},      {"TB-import", drawImport},
    {"TB-dfolder", drawFolder},  {"TB-settings", drawSettings},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "draw-pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (const Icon& icon : kIcons) {
        const QString name = QString::fromLatin1(icon.name);
        ok = writePicture(folder, name + ".png", {32, 32}, 1, icon.draw) && ok;
        ok = writePicture(folder, name + "@2x.png", {32, 32}, 2, icon.draw) && ok;
    }
    ok = writePicture(folder, "gopro.png", {176, 180}, 1, drawInfoPanel) && ok;
    ok = writePicture(folder, "gopro@2x.png", {176, 180}, 2, drawInfoPanel) && ok;
    return ok ? 0 : 1;
}
