// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of what the window looks like on desktops other than the one it was
// drawn on: a dark palette, and faces wider or narrower than the design's.
// They read the rendered pixels as well as the palette and font metrics.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTest>

#include "tests/darkpalette.h"
#include "tests/findcontrol.h"
#include "window/form1.h"

namespace {

double relativeLuminance(QColor colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The WCAG contrast ratio, from 1 (none) to 21 (black on white).
double contrastRatio(QColor first, QColor second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Ink is whatever differs clearly from the background pixel; faint
// antialiasing at a glyph's edge does not count.
bool isInk(QColor pixel, QColor background)
{
    const int difference = std::max(
        {std::abs(pixel.red() - background.red()), std::abs(pixel.green() - background.green()),
         std::abs(pixel.blue() - background.blue()), std::abs(pixel.alpha() - background.alpha())});
    return difference > 96;
}

// The columns of a widget's rendering that hold ink, in the widget's own
// device-independent pixels.
QList<bool> inkColumns(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const QColor background = image.pixelColor(0, 0);
    QList<bool> columns(widget->width(), false);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (isInk(image.pixelColor(x, y), background))
                columns[std::min(int(x / ratio), widget->width() - 1)] = true;
    return columns;
}

} // namespace

class Form1AppearanceTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void resultsReadOnLightAndDarkPalettes_data();
    void resultsReadOnLightAndDarkPalettes();
    void captionsFitBetweenTheirNeighbours_data();
    void captionsFitBetweenTheirNeighbours();
    void noteShowsItsWholeText();
    void captionsUseTheFaceInstalled();

private:
    template <typename T> T* child(const char* name) const { return findControl<T>(*m_form, name); }
    void showForm();

    QPalette m_startPalette;
    std::unique_ptr<Form1> m_form;
};

void Form1AppearanceTest::initTestCase()
{
    m_startPalette = QApplication::palette();
}

void Form1AppearanceTest::cleanup()
{
    m_form.reset();
    QApplication::setPalette(m_startPalette);
}

void Form1AppearanceTest::showForm()
{
    m_form = std::make_unique<Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void Form1AppearanceTest::resultsReadOnLightAndDarkPalettes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("the desktop's own palette") << false;
    QTest::newRow("a dark palette with light text") << true;
}

void Form1AppearanceTest::resultsReadOnLightAndDarkPalettes()
{
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(darkPalette());
    showForm();
    m_form->setResultText(ResultLabel::Label13, "26.29E+00");
    m_form->setResultText(ResultLabel::Label14, "-25.72E-01");
    m_form->setResultText(ResultLabel::Label39, "16.36E+01");
    m_form->setResultText(ResultLabel::Label42, "-18.18E+01");

    for (const char* name : {"Label13", "Label14", "Label39", "Label42"}) {
        auto* result = child<QLabel>(name);
        // What is really drawn: the inkiest pixel against the ground just
        // inside the frame, where no digit reaches.
        const QImage image = result->grab().toImage();
        const int inset = int(std::ceil(2 * image.devicePixelRatio()));
        const QColor ground = image.pixelColor(inset, inset);
        QCOMPARE(ground, QColor(Qt::white));
        double best = 1;
        for (int y = inset; y < image.height() - inset; ++y)
            for (int x = inset; x < image.width() - inset; ++x)
                best = std::max(best, contrastRatio(image.pixelColor(x, y), ground));
        QVERIFY2(best >= 4.5,
                 qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(name)).arg(best)));
    }

    // Every label that paints a ground of its own pairs it with its text colour.
    for (const QLabel* label : m_form->findChildren<QLabel*>()) {
        if (!label->autoFillBackground())
            continue;
        const QPalette& palette = label->palette();
        QVERIFY2(contrastRatio(palette.color(label->foregroundRole()),
                               palette.color(label->backgroundRole())) >= 4.5,
                 qPrintable(label->objectName()));
    }
}

void Form1AppearanceTest::captionsFitBetweenTheirNeighbours_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("subscript");
    QTest::addColumn<QString>("control");

    const auto row = [](const char* name, const char* caption, const char* subscript,
                        const char* control) {
        QTest::newRow(name) << QString::fromLatin1(caption) << QString::fromLatin1(subscript)
                            << QString::fromLatin1(control);
    };
    row("Re(z11) before Text1", "Label15", "Label16", "Text1");
    row("Im(z11) before Text2", "Label5", "Label6", "Text2");
    row("Re(z12) before Text3", "Label25", "Label26", "Text3");
    row("Im(z12) before Text4", "Label29", "Label30", "Text4");
    row("Re(z21) before Text5", "Label17", "Label18", "Text5");
    row("Im(z21) before Text6", "Label21", "Label22", "Text6");
    row("Re(z22) before Text7", "Label37", "Label38", "Text7");
    row("Im(z22) before Text8", "Label33", "Label34", "Text8");
    row("Re(ZI1) before Label13", "Label9", "Label10", "Label13");
    row("Im(ZI1) before Label14", "Label11", "Label12", "Label14");
    row("Re(ZI2) before Label39", "Label41", "Label40", "Label39");
    row("Im(ZI2) before Label42", "Label43", "Label44", "Label42");
}

void Form1AppearanceTest::captionsFitBetweenTheirNeighbours()
{
    QFETCH(QString, caption);
    QFETCH(QString, subscript);
    QFETCH(QString, control);
    showForm();
    auto* main = child<QLabel>(qPrintable(caption));
    auto* small = child<QLabel>(qPrintable(subscript));
    const QWidget* captioned = child<QWidget>(qPrintable(control));

    // By the metrics: the text starts at the caption's left edge, "Re(z"
    // ends before the subscript, the subscript before ")", and ")" before the
    // control; the subscript fits its own label.
    const QFontMetricsF mainMetrics(main->font());
    const QString text = main->text();
    const qreal left = main->x();
    const qreal gapStart = left + mainMetrics.horizontalAdvance(text, int(text.indexOf(u' ')));
    const qreal gapEnd = left + mainMetrics.horizontalAdvance(text, int(text.indexOf(u')')));
    const qreal textEnd = left + mainMetrics.horizontalAdvance(text);
    const qreal subscriptEnd =
        small->x() + QFontMetricsF(small->font()).horizontalAdvance(small->text());
    QCOMPARE_LE(gapStart, qreal(small->x()));
    QCOMPARE_LE(subscriptEnd, gapEnd);
    QCOMPARE_LE(subscriptEnd, qreal(small->x() + small->width()));
    QCOMPARE_LE(textEnd, qreal(captioned->x()));
    QCOMPARE_LE(textEnd, qreal(main->x() + main->width()));

    // By the pixels: the subscript's ink lies in the blank columns between
    // the ink of "z" and that of ")", touching neither.
    const QList<bool> mainInk = inkColumns(main);
    qsizetype parenLeft = mainInk.lastIndexOf(true);
    while (parenLeft > 0 && mainInk[parenLeft - 1])
        --parenLeft;
    const qsizetype zRight = mainInk.lastIndexOf(true, parenLeft - 1);
    const QList<bool> smallInk = inkColumns(small);
    QVERIFY(zRight > 0 && smallInk.contains(true));
    QCOMPARE_GT(small->x() + smallInk.indexOf(true), main->x() + zRight);
    QCOMPARE_LT(small->x() + smallInk.lastIndexOf(true), main->x() + parenLeft);
}

void Form1AppearanceTest::noteShowsItsWholeText()
{
    // Faces with taller lines than the design's must not cut off the last line.
    showForm();
    const auto* note = child<QLabel>("Label45");
    const QRect wrapped =
        note->fontMetrics().boundingRect(QRect(0, 0, note->width(), QWIDGETSIZE_MAX),
                                         int(note->alignment()) | Qt::TextWordWrap, note->text());
    QCOMPARE_LE(wrapped.height(), note->height());
}

void Form1AppearanceTest::captionsUseTheFaceInstalled()
{
    // A run under a private set of fonts says which face it expects, so that
    // the caption checks cannot pass on the everyday fonts by mistake.
    const QString expected = qEnvironmentVariable("ZELTROVAN_EXPECTED_FACE");
    if (expected.isEmpty())
        QSKIP("no particular face expected");
    showForm();
    QCOMPARE(QFontInfo(child<QLabel>("Label15")->font()).family(), expected);
}

int main(int argc, char* argv[])
{
    // Real widgets without a display, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Form1AppearanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_appearance_test.moc"
