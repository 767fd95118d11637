// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of what the window looks like on desktops other than the one it was
// drawn on: a dark palette, and faces wider or narrower than the design's.
// They read the rendered pixels as well as the palette and font metrics.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "tests/boxanswerer.h"
#include "tests/darkpalette.h"
#include "tests/findcontrol.h"
#include "tests/widgettestmain.h"
#include "window/form1layout.h"
#include "window/qt/designfonts.h"
#include "window/qt/form1.h"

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

// Which columns (or rows) of a widget's rendering hold ink, in the widget's own
// device-independent pixels.
QList<bool> inkLines(QWidget* widget, Qt::Orientation along)
{
    const QImage image = widget->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const QColor background = image.pixelColor(0, 0);
    const bool columns = along == Qt::Horizontal;
    const int count = columns ? widget->width() : widget->height();
    QList<bool> lines(count, false);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (isInk(image.pixelColor(x, y), background))
                lines[std::min(int((columns ? x : y) / ratio), count - 1)] = true;
    return lines;
}

QList<bool> inkColumns(QWidget* widget)
{
    return inkLines(widget, Qt::Horizontal);
}

QList<bool> inkRows(QWidget* widget)
{
    return inkLines(widget, Qt::Vertical);
}

// The face a run under a private set of fonts expects, empty on the
// everyday fonts, where only checks that hold under any face run.
QString expectedFace()
{
    return qEnvironmentVariable("ZELTROVAN_EXPECTED_FACE");
}

// Fontconfig names a family that more than one foundry makes with the
// foundry in brackets: "Nimbus Sans [UKWN]".
QString familyInUse(const QFont& font)
{
    const QString family = QFontInfo(font).family();
    return family.left(family.indexOf(QLatin1String(" [")));
}

// The major version of the face a font resolves to, from the revision in its
// header: the 1.x and 2.x releases of a face may have different metrics.
int majorRevision(const QFont& font)
{
    const QByteArray head = QRawFont::fromFont(font).fontTable("head");
    if (head.size() < 6)
        return 0;
    return (quint8(head[4]) << 8) | quint8(head[5]);
}

// Where a caption's text ends and its gap lies, in pixels from its left edge,
// measured with the font as it is set, word spacing and all.
struct CaptionSpan {
    qreal gapStart, gapEnd, textEnd;
};

CaptionSpan spanOf(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text, int(text.indexOf(u' '))),
            metrics.horizontalAdvance(text, int(text.indexOf(u')'))),
            metrics.horizontalAdvance(text)};
}

// The font files this process has opened: FreeType maps each face it opens
// for as long as the face is loaded.
QStringList fontFilesOpened()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read /proc/self/maps");
    static const QRegularExpression fontFile(QStringLiteral("\\s(/\\S+\\.(ttf|otf|ttc|pfb|pfa))$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (const QRegularExpressionMatch m = fontFile.match(QString::fromUtf8(line)); m.hasMatch())
            files << m.captured(1);
    files.removeDuplicates();
    return files;
}

// Whether a font resolves to a sans face, by the face's own PANOSE class in
// its OS/2 table: Latin text, a sans serif style (Normal, Obtuse,
// Perpendicular, Flared or Rounded Sans), and not monospaced.
bool isSansFace(const QFont& font)
{
    const QByteArray os2 = QRawFont::fromFont(font).fontTable("OS/2");
    if (os2.size() < 42)
        return false;
    const int familyKind = quint8(os2[32]), serifStyle = quint8(os2[33]),
              proportion = quint8(os2[35]);
    return familyKind == 2 && serifStyle >= 11 && serifStyle <= 15 && proportion != 9;
}

} // namespace

class Form1AppearanceTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // First, before anything else in this process draws text.
    void opensOnlyTheFacesItDrawsIn();

    void resultsReadOnLightAndDarkPalettes_data();
    void resultsReadOnLightAndDarkPalettes();
    void captionsFitBetweenTheirNeighbours_data();
    void captionsFitBetweenTheirNeighbours();
    void captionFontsMeetTheRuleAtEverySize();
    void noteShowsItsWholeText();
    void noteGrowsWithItsText();
    void captionsUseTheFaceInstalled();
    void qtTextsAreInASansFace();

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

// Opening a face costs start-up time: the window opens no more font files
// than it has faces in use, whatever Qt's own default face would be.
void Form1AppearanceTest::opensOnlyTheFacesItDrawsIn()
{
    showForm();
    m_form->grab();
    QSet<QString> faces;
    for (const QWidget* widget : m_form->findChildren<QWidget*>()) {
        const QFontInfo face(widget->font());
        faces
            << QStringLiteral("%1 %2 %3").arg(face.family()).arg(face.weight()).arg(face.italic());
    }
    const QStringList files = fontFilesOpened();
    QVERIFY2(!files.isEmpty(), "no font file seen open");
    QVERIFY2(files.size() <= faces.size(),
             qPrintable(QStringLiteral("faces in use: %1; files open: %2")
                            .arg(QStringList(faces.values()).join(QLatin1String(", ")),
                                 files.join(QLatin1String(", ")))));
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
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("subscript");
    QTest::addColumn<QString>("subscriptText");
    QTest::addColumn<QString>("control");
    // The extra width of the blanks under the Liberation Sans of the package
    // the program depends on, in its 1.x and 2.x metrics: the window there
    // must look as it always has.
    QTest::addColumn<int>("liberation1Spacing");
    QTest::addColumn<int>("liberation2Spacing");

    const auto row = [](const char* caption, const char* text, const char* subscript,
                        const char* subscriptText, const char* control, int liberation1Spacing,
                        int liberation2Spacing) {
        QTest::addRow("%s before %s", caption, control)
            << QString::fromLatin1(caption) << QString::fromLatin1(text)
            << QString::fromLatin1(subscript) << QString::fromLatin1(subscriptText)
            << QString::fromLatin1(control) << liberation1Spacing << liberation2Spacing;
    };
    row("Label15", "Re(z  )", "Label16", "11", "Text1", 5, 4);
    row("Label5", "Im(z   )", "Label6", "11", "Text2", 3, 3);
    row("Label25", "Re(z  )", "Label26", "12", "Text3", 5, 5);
    row("Label29", "Im(z   )", "Label30", "12", "Text4", 3, 3);
    row("Label17", "Re(z  )", "Label18", "21", "Text5", 5, 5);
    row("Label21", "Im(z   )", "Label22", "21", "Text6", 3, 3);
    row("Label37", "Re(z  )", "Label38", "22", "Text7", 5, 5);
    row("Label33", "Im(z   )", "Label34", "22", "Text8", 3, 3);
    row("Label9", "Re(Z   )", "Label10", "I1", "Label13", 3, 3);
    row("Label11", "Im(Z   )", "Label12", "I1", "Label14", 5, 5);
    row("Label41", "Re(Z   )", "Label40", "I2", "Label39", 3, 3);
    row("Label43", "Im(Z   )", "Label44", "I2", "Label42", 5, 5);
}

void Form1AppearanceTest::captionsFitBetweenTheirNeighbours()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, subscript);
    QFETCH(QString, subscriptText);
    QFETCH(QString, control);
    QFETCH(int, liberation1Spacing);
    QFETCH(int, liberation2Spacing);
    showForm();
    auto* main = child<QLabel>(qPrintable(caption));
    auto* small = child<QLabel>(qPrintable(subscript));
    const QWidget* captioned = child<QWidget>(qPrintable(control));
    QCOMPARE(main->text(), text);
    QCOMPARE(small->text(), subscriptText);
    // The captions' size under the faces whose releases keep their metrics:
    // a fitting rule that shrank them would pass every check of the fit.
    if (expectedFace() == QLatin1String("DejaVu Sans"))
        QCOMPARE(main->font().pointSizeF(), 11.5);
    if (expectedFace() == QLatin1String("Liberation Sans")) {
        QCOMPARE(main->font().pointSizeF(), 13.5);
        const int major = majorRevision(main->font());
        QVERIFY2(major == 1 || major == 2,
                 qPrintable(QStringLiteral("no blanks known for Liberation Sans %1.x").arg(major)));
        const int liberationSpacing = major == 1 ? liberation1Spacing : liberation2Spacing;
        QCOMPARE(main->font().wordSpacing(), qreal(liberationSpacing));
    }

    // By the metrics: the text starts at the caption's left edge, "Re(z"
    // ends before the subscript, the subscript before ")", and ")" a pixel
    // before the control; the subscript fits its own label.
    const qreal left = main->x();
    const CaptionSpan span = spanOf(main->font(), text);
    const qreal subscriptEnd =
        small->x() + QFontMetricsF(small->font()).horizontalAdvance(small->text());
    QCOMPARE_LE(left + span.gapStart, qreal(small->x()));
    QCOMPARE_LE(subscriptEnd, left + span.gapEnd);
    QCOMPARE_LE(subscriptEnd, qreal(small->x() + small->width()));
    QCOMPARE_LE(left + span.textEnd, qreal(captioned->x() - 1));
    QCOMPARE_LE(left + span.textEnd, qreal(main->x() + main->width()));

    // By the pixels: the subscript's ink lies in the blank columns between
    // the ink of "z" and that of ")", touching neither, and a blank column
    // parts ")" from the control's frame.
    const QList<bool> mainInk = inkColumns(main);
    const qsizetype parenRight = mainInk.lastIndexOf(true);
    qsizetype parenLeft = parenRight;
    while (parenLeft > 0 && mainInk[parenLeft - 1])
        --parenLeft;
    const qsizetype zRight = mainInk.lastIndexOf(true, parenLeft - 1);
    const QList<bool> smallInk = inkColumns(small);
    QVERIFY(zRight > 0 && smallInk.contains(true));
    QCOMPARE_GT(small->x() + smallInk.indexOf(true), main->x() + zRight);
    QCOMPARE_LT(small->x() + smallInk.lastIndexOf(true), main->x() + parenLeft);
    QCOMPARE_LT(main->x() + parenRight, captioned->x() - 1);
}

// The rule on its own, at every size from far too small to far too large:
// where it accepts a size, each caption measured with the font it gets fits,
// and the size chosen is the largest accepted, the design's at most.
void Form1AppearanceTest::captionFontsMeetTheRuleAtEverySize()
{
    const QFont subscript = subscriptFont();
    QCOMPARE_LE(subscript.pointSizeF(), fieldPointSize);
    double largestAccepted = 0;
    for (double size = 4; size <= 20; size += 0.25) {
        const std::optional<std::array<QFont, 12>> fonts = captionFontsAt(size);
        if (!fonts)
            continue;
        if (size <= captionPointSize)
            largestAccepted = size;
        for (std::size_t i = 0; i < captionLayout.size(); ++i) {
            const CaptionLayout& caption = captionLayout[i];
            const QFont& font = (*fonts)[i];
            const QString where =
                QStringLiteral("%1 at %2 pt").arg(QLatin1String(caption.mainName)).arg(size);
            QVERIFY2(font.pointSizeF() == size && font.bold(), qPrintable(where));
            const CaptionSpan span = spanOf(font, QLatin1String(caption.mainText));
            const qreal subscriptStart = px(caption.subscriptLeft) - px(caption.mainBox.left);
            const qreal subscriptWidth =
                QFontMetricsF(subscript).horizontalAdvance(QLatin1String(caption.subscriptText));
            QVERIFY2(span.gapStart <= subscriptStart, qPrintable(where));
            QVERIFY2(subscriptStart + subscriptWidth <= span.gapEnd, qPrintable(where));
            QVERIFY2(subscriptWidth <= px(subscriptSize), qPrintable(where));
            QVERIFY2(px(caption.mainBox.left) + span.textEnd <= px(caption.controlLeft) - 1,
                     qPrintable(where));
            QVERIFY2(span.textEnd <= px(caption.mainBox.width), qPrintable(where));
        }
    }
    // Every face fontconfig may offer alone fits at some size.
    QCOMPARE_GT(largestAccepted, 0);
    const std::array<QFont, 12> chosen = captionFonts();
    QCOMPARE(chosen[0].pointSizeF(), largestAccepted);
    QCOMPARE(chosen, *captionFontsAt(largestAccepted));
}

void Form1AppearanceTest::noteShowsItsWholeText()
{
    // Faces with taller lines than the design's must not cut off the last
    // line: the note drawn again without a limit on its height has no ink
    // below the note's own bottom, and every row of it shows on the window.
    showForm();
    auto* note = child<QLabel>("Label45");
    QLabel unclipped(note->text());
    unclipped.setFont(note->font());
    unclipped.setWordWrap(true);
    unclipped.setAlignment(note->alignment());
    unclipped.resize(note->width(), 4 * note->height());
    const QList<bool> whole = inkRows(&unclipped);
    const QList<bool> shown = inkRows(note);
    const qsizetype lastRow = whole.lastIndexOf(true);
    QCOMPARE_GT(lastRow, 0);
    QCOMPARE_LT(lastRow, note->height());
    QCOMPARE(shown, whole.first(note->height()));
}

void Form1AppearanceTest::noteGrowsWithItsText()
{
    const QFont font = designFont(fieldPointSize, false);
    const int lineHeight = QFontMetrics(font).lineSpacing();
    const int designHeight = px(noteBox.height);
    QCOMPARE(noteHeight(font, QString()), designHeight);
    QCOMPARE(noteHeight(font, QStringLiteral("Ze")), designHeight);
    // Words that wrap onto ten lines, and one line that could only grow if
    // it were not wrapped at the note's width.
    const QString tenLines = QStringList(10, QStringLiteral("ZI1")).join(QChar::LineFeed);
    QCOMPARE_GE(noteHeight(font, tenLines), 10 * lineHeight);
    const QString words = QStringList(400, QStringLiteral("ritardo")).join(u' ');
    const int wrapped = noteHeight(font, words);
    QCOMPARE_GE(wrapped,
                int(QFontMetricsF(font).horizontalAdvance(words) / px(noteBox.width)) * lineHeight);
}

void Form1AppearanceTest::captionsUseTheFaceInstalled()
{
    // A run under a private set of fonts says which face it expects, so that
    // the caption checks cannot pass on the everyday fonts by mistake.
    const QString expected = expectedFace();
    if (expected.isEmpty())
        QSKIP("no particular face expected");
    showForm();
    for (const char* name : {"Label15", "Label16", "Label45", "Text1", "Command1"})
        QCOMPARE(familyInUse(child<QWidget>(name)->font()), expected);
}

void Form1AppearanceTest::qtTextsAreInASansFace()
{
    // Under faces where fontconfig's sans-serif falls on a typewriter face,
    // the box and the menus must not follow it.
    if (qEnvironmentVariableIsEmpty("ZELTROVAN_QT_TEXTS_IN_SANS"))
        QSKIP("run only under the faces of a minimal system");
    showForm();
    const std::unique_ptr<QMenu> menu(child<QLineEdit>("Text1")->createStandardContextMenu());
    menu->ensurePolished();
    QVERIFY2(isSansFace(menu->font()), qPrintable(QFontInfo(menu->font()).family()));

    QFont boxText, boxButton;
    bool seen = false;
    const BoxAnswerer answer([&](QMessageBox& box) {
        boxText = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font();
        boxButton = box.buttons().value(0)->font();
        seen = true;
        return true;
    });
    child<QPushButton>("Command2")->click();
    child<QPushButton>("Command1")->click(); // names the empty z11 in a box
    QVERIFY(seen);
    QVERIFY2(isSansFace(boxText), qPrintable(QFontInfo(boxText).family()));
    QVERIFY2(isSansFace(boxButton), qPrintable(QFontInfo(boxButton).family()));
}

int main(int argc, char* argv[])
{
    return runWidgetTest<Form1AppearanceTest>(argc, argv);
}

#include "form1_appearance_test.moc"
