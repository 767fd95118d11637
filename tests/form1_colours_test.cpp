// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the window really paints, read back from its pixels on the
// desktop's own palette and on a dark one: the results in black on white, and
// the schematic on white, centred inside its frame.

#include <algorithm>
#include <cmath>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QtMath>

#include "tests/darkpalette.h"
#include "tests/findcontrol.h"
#include "tests/widgettestmain.h"
#include "window/qt/artwork.h"
#include "window/qt/form1.h"

namespace {

// The schematic's size in device-independent pixels.
const QSize schematicSize(473, 130);

bool isGrey(QColor colour)
{
    return colour.red() == colour.green() && colour.green() == colour.blue();
}

// How many device pixels in from the grab's edge the picture's frame ends,
// walking from `edge` by `step`. At a fractional scale the line takes one or
// two device pixels, where it lands depends on how Qt rounds, and the grab may
// reach a device pixel past the widget: so it is found rather than assumed.
// No line, or one thicker than `thickest`, gives 0.
int frameDepth(const QImage& shown, QRgb frame, QPoint edge, QPoint step, int thickest)
{
    const qreal ratio = shown.devicePixelRatio();
    const int outside = shown.pixel(edge) != frame && ratio != std::floor(ratio) ? 1 : 0;
    int depth = outside;
    while (depth - outside <= thickest && shown.pixel(edge + depth * step) == frame)
        ++depth;
    const int line = depth - outside;
    return line >= 1 && line <= thickest ? depth : 0;
}

} // namespace

class Form1ColoursTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resultDigitsAreBlackOnWhite_data();
    void resultDigitsAreBlackOnWhite();
    void schematicSitsCentredOnWhiteInItsFrame_data();
    void schematicSitsCentredOnWhiteInItsFrame();

private:
    void showForm();
    QImage shownOnTheWindow(const QWidget* control) const;

    QPalette m_startPalette;
    std::unique_ptr<Form1> m_form;
};

void Form1ColoursTest::init()
{
    m_startPalette = QApplication::palette();
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(darkPalette());
    m_form = std::make_unique<Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void Form1ColoursTest::cleanup()
{
    m_form.reset();
    QApplication::setPalette(m_startPalette);
}

// A grab of the window, so that whatever lies behind a control shows where
// the control leaves its ground unpainted.
QImage Form1ColoursTest::shownOnTheWindow(const QWidget* control) const
{
    return m_form->grab(control->geometry()).toImage();
}

void Form1ColoursTest::resultDigitsAreBlackOnWhite_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("the desktop's own palette") << false;
    QTest::newRow("a dark palette with light text") << true;
}

void Form1ColoursTest::resultDigitsAreBlackOnWhite()
{
    m_form->setResultText(ResultLabel::Label13, "26.29E+00");
    m_form->setResultText(ResultLabel::Label14, "-25.72E-01");
    m_form->setResultText(ResultLabel::Label39, "16.36E+01");
    m_form->setResultText(ResultLabel::Label42, "-18.18E+01");

    for (const char* name : {"Label13", "Label14", "Label39", "Label42"}) {
        const QImage image = shownOnTheWindow(findControl<QLabel>(*m_form, name));
        const int margin = qCeil(2 * image.devicePixelRatio());
        const QRect inside = image.rect().adjusted(margin, margin, -margin, -margin);
        QCOMPARE(image.pixelColor(inside.topLeft()), QColor(Qt::white));
        // Black ink shades into white through greys alone, and its stems are
        // black: grey or coloured digits have no pixel that dark.
        int darkest = 255;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                QVERIFY2(isGrey(pixel), qPrintable(QStringLiteral("%1: %2 at %3,%4")
                                                       .arg(QLatin1String(name), pixel.name())
                                                       .arg(x)
                                                       .arg(y)));
                darkest = std::min(darkest, pixel.red());
            }
        QVERIFY2(
            darkest <= 16,
            qPrintable(QStringLiteral("%1: darkest %2").arg(QLatin1String(name)).arg(darkest)));
    }
}

void Form1ColoursTest::schematicSitsCentredOnWhiteInItsFrame_data()
{
    resultDigitsAreBlackOnWhite_data();
}

void Form1ColoursTest::schematicSitsCentredOnWhiteInItsFrame()
{
    const auto* picture = findControl<QLabel>(*m_form, "Image1");
    const QImage shown = shownOnTheWindow(picture);
    const qreal ratio = shown.devicePixelRatio();

    // What belongs inside the frame: white, with the schematic in the middle,
    // as many pixels from the frame on the left as on the right, and so on.
    QImage expected(shown.size(), QImage::Format_ARGB32);
    expected.setDevicePixelRatio(ratio);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        const QSize room = picture->size() - schematicSize;
        painter.drawPixmap(QPoint(room.width() / 2, room.height() / 2), drawSchematic(ratio));
    }

    // Inside the frame's line, wherever its device pixels fell: a ring of
    // another colour inside it shows as the ground, one of its own colour
    // makes the line too thick.
    const QRgb frame = QColor(Qt::black).rgb();
    const int thickest = qCeil(ratio); // a line one pixel wide
    const QPoint middle(shown.width() / 2, shown.height() / 2);
    const int left = frameDepth(shown, frame, {0, middle.y()}, {1, 0}, thickest);
    const int top = frameDepth(shown, frame, {middle.x(), 0}, {0, 1}, thickest);
    const int right = frameDepth(shown, frame, {shown.width() - 1, middle.y()}, {-1, 0}, thickest);
    const int bottom =
        frameDepth(shown, frame, {middle.x(), shown.height() - 1}, {0, -1}, thickest);
    QVERIFY2(left && top && right && bottom,
             qPrintable(QStringLiteral("frame left %1, top %2, right %3, bottom %4 device pixels "
                                       "deep; 0 where no line one pixel wide")
                            .arg(left)
                            .arg(top)
                            .arg(right)
                            .arg(bottom)));
    const QRect inside(QPoint(left, top),
                       QPoint(shown.width() - 1 - right, shown.height() - 1 - bottom));
    int differing = 0;
    QPoint first;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3: %4")
                                            .arg(differing)
                                            .arg(first.x())
                                            .arg(first.y())
                                            .arg(shown.pixelColor(first).name())));
}

int main(int argc, char* argv[])
{
    return runWidgetTest<Form1ColoursTest>(argc, argv);
}

#include "form1_colours_test.moc"
