// SPDX-License-Identifier: GPL-3.0-or-later
// The window carried between screens of different density, on an offscreen
// platform given four screens side by side: 1x, 1.5x, 2x and 1x again.

#include <utility>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "tests/findcontrol.h"
#include "window/qt/form1.h"

namespace {

constexpr int screenWidth = 1200;

// The vector art drawn straight from its source at this density: what the
// window must show, whether its pixels were drawn at build time or just now.
QImage fromSource(const char* svg, QSize size, qreal ratio, QColor background)
{
    QImage image(size * ratio, background.alpha() == 255 ? QImage::Format_RGB32
                                                         : QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter painter(&image);
    QSvgRenderer(QLatin1String(svg)).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The pixels the build drew of the schematic at this density, in the face
// its letters were set in at build time.
QImage drawnAtBuildTime(qreal ratio)
{
    const QResource bits(QStringLiteral(":/zeltrovan/schematic@%1x.bits").arg(int(ratio)));
    const QSize pixels = QSize(473, 130) * ratio;
    if (!bits.isValid() || bits.size() != qint64(pixels.width()) * pixels.height() * 4)
        qFatal("the build's pixels of the schematic at %gx are missing", ratio);
    return QImage(bits.data(), pixels.width(), pixels.height(), QImage::Format_RGB32).copy();
}

// The schematic the window shows on the screen of this density.
QImage schematicOn(int screen)
{
    Form1 form;
    form.move(screen * screenWidth + 100, 100);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) ||
        form.windowHandle()->screen() != QGuiApplication::screens().at(screen))
        qFatal("the window does not open on screen %d", screen);
    QImage image = findControl<QLabel>(form, "Image1")->pixmap().toImage();
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class Form1ScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void artFollowsTheWindowToEachScreen_data();
    void artFollowsTheWindowToEachScreen();
    void buildPixelsShownOnlyInTheirOwnFace();
    void artKeptOnAScreenOfTheSameDensity();
};

void Form1ScreenTest::artFollowsTheWindowToEachScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<qreal>("ratio");
    // From the 1x screen, where each window opens, to another and back again.
    QTest::newRow("to 2x, drawn at build time") << 2 << 2.0;
    QTest::newRow("to 1.5x, drawn from the vector art") << 1 << 1.5;
    QTest::newRow("back to 1x from 2x") << 0 << 1.0;
}

void Form1ScreenTest::artFollowsTheWindowToEachScreen()
{
    QFETCH(int, screen);
    QFETCH(qreal, ratio);
    QCOMPARE(QGuiApplication::screens().at(screen)->devicePixelRatio(), ratio);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (screen == 0) { // coming back needs a trip out first
        form.move(2 * screenWidth + 100, 100);
        QTRY_COMPARE(form.devicePixelRatioF(), 2.0);
    }
    form.move(screen * screenWidth + 100, 100);
    QTRY_COMPARE(form.windowHandle()->screen(), QGuiApplication::screens().at(screen));
    QCOMPARE(form.devicePixelRatioF(), ratio);

    const QPixmap picture = findControl<QLabel>(form, "Image1")->pixmap();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.toImage(),
             fromSource(":/zeltrovan/schematic.svg", QSize(473, 130), ratio, Qt::white));
    for (int size : {16, 32}) {
        const QPixmap icon = form.windowIcon().pixmap(QSize(size, size), ratio);
        QCOMPARE(icon.devicePixelRatio(), ratio);
        QCOMPARE(
            icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            fromSource(":/zeltrovan/zeltrovan.svg", QSize(size, size), ratio, Qt::transparent));
    }
}

// The build drew the schematic's letters in Liberation Sans. Where the window
// draws in that face, its pixels are what it shows at 1x and 2x, even with
// the vector art taken away; elsewhere the letters must be the face's own.
void Form1ScreenTest::buildPixelsShownOnlyInTheirOwnFace()
{
    const bool buildFace = QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
    for (const auto& [screen, ratio] : {std::pair{0, 1.0}, std::pair{2, 2.0}}) {
        if (!buildFace) {
            QVERIFY2(schematicOn(screen) != drawnAtBuildTime(ratio),
                     qPrintable(QString::number(ratio)));
            continue;
        }
        Q_CLEANUP_RESOURCE(zeltrovan_resources);
        const QImage shown = schematicOn(screen);
        Q_INIT_RESOURCE(zeltrovan_resources);
        QVERIFY2(shown == drawnAtBuildTime(ratio), qPrintable(QString::number(ratio)));
    }
}

// A screen of the same density as the last needs no new art.
void Form1ScreenTest::artKeptOnAScreenOfTheSameDensity()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowHandle()->screen(), QGuiApplication::screens().at(0));
    const qint64 picture = findControl<QLabel>(form, "Image1")->pixmap().cacheKey();
    const qint64 icon = form.windowIcon().cacheKey();
    form.move(3 * screenWidth + 100, 100);
    QTRY_COMPARE(form.windowHandle()->screen(), QGuiApplication::screens().at(3));
    QCOMPARE(form.devicePixelRatioF(), 1.0);
    QCOMPARE(findControl<QLabel>(form, "Image1")->pixmap().cacheKey(), picture);
    QCOMPARE(form.windowIcon().cacheKey(), icon);
}

int main(int argc, char* argv[])
{
    // Four screens side by side, told their density the way a desktop's
    // settings tell Qt: the offscreen platform's own screen ratio does not
    // reach its windows from Qt 6.6 on.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QByteArray factors;
    const double ratios[] = {1.0, 1.5, 2.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        file.write(QStringLiteral("%1{\"name\": \"screen%2\", \"x\": %3, \"y\": 0, \"width\": %4,"
                                  " \"height\": 900, \"logicalDpi\": 96}")
                       .arg(i == 0 ? QStringLiteral("{\"screens\": [") : QStringLiteral(", "))
                       .arg(i)
                       .arg(i * screenWidth)
                       .arg(screenWidth)
                       .toUtf8());
        factors += (i == 0 ? "" : ";") + QByteArray::number(ratios[i]);
    }
    file.write("]}");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qputenv("QT_SCREEN_SCALE_FACTORS", factors);
    qunsetenv("QT_SCALE_FACTOR");
    QApplication application(argc, argv);
    Form1ScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_screen_test.moc"
