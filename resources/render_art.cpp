// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: draws vector art at a size in device-independent pixels and a
// device pixel ratio, on a background colour, exactly as the program would
// draw it from the SVG at run time. The installed icons are written as PNG;
// any other output gets the bare pixels, rows of 32-bit RGB (ARGB,
// premultiplied, on a transparent background) that the program takes as
// they are, with nothing to decode.
// Usage: render_art SOURCE.svg WIDTH HEIGHT RATIO BACKGROUND OUTPUT

#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

int main(int argc, char* argv[])
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: render_art SOURCE.svg WIDTH HEIGHT RATIO BACKGROUND OUTPUT\n");
        return 2;
    }
    const QSize size(std::atoi(argv[2]), std::atoi(argv[3]));
    const double ratio = QByteArray(argv[4]).toDouble(); // "1.5" whatever the locale
    const QColor background(QString::fromLatin1(argv[5]));
    // Text needs the font database, and that needs a platform, though no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication application(appArgc, argv);

    QSvgRenderer source(QString::fromLocal8Bit(argv[1]));
    if (!source.isValid() || size.isEmpty() || ratio <= 0 || !background.isValid()) {
        std::fprintf(stderr, "render_art: cannot draw %s\n", argv[1]);
        return 1;
    }
    QImage image(size * ratio, background.alpha() == 255 ? QImage::Format_RGB32
                                                         : QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter painter(&image);
    source.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    const QString output = QString::fromLocal8Bit(argv[6]);
    if (output.endsWith(QLatin1String(".png")))
        return image.save(output) ? 0 : 1;
    QFile bits(output);
    const auto written =
        bits.open(QIODevice::WriteOnly)
            ? bits.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())
            : -1;
    return written == image.sizeInBytes() ? 0 : 1;
}
