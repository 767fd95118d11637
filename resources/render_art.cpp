// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: draws vector art into a PNG, at a size in device-independent
// pixels and a device pixel ratio, on a background colour. The program and
// the installed icons take their fixed pixels from here, drawn exactly as the
// program would draw them from the SVG at run time.
// Usage: render_art SOURCE.svg WIDTH HEIGHT RATIO BACKGROUND OUTPUT.png

#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

int main(int argc, char* argv[])
{
    if (argc != 7) {
        std::fprintf(stderr,
                     "usage: render_art SOURCE.svg WIDTH HEIGHT RATIO BACKGROUND OUTPUT.png\n");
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
    return image.save(QString::fromLocal8Bit(argv[6])) ? 0 : 1;
}
