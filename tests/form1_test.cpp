// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include "tests/boxanswerer.h"
#include "tests/findcontrol.h"
#include "tests/widgettestmain.h"
#include "window/qt/form1.h"
#include "window/qt/qttranslation.h"

namespace {

// Keeps what each message box showed, so that every test can say which boxes
// it expected; the boxes are answered as BoxAnswerer does.
class MessageBoxes final : public QObject {
    BoxAnswerer m_answerer; // first, for closesItself to refer to

public:
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        qsizetype buttonCount;
        QString buttonText;
        // True when the first button answers both Return and Escape. A box without buttons gives
        // false and an empty buttonText, as there is no first button to ask.
        bool buttonIsDefaultAndEscape;
    };
    QList<Shown> shown;
    std::function<void()> whileOpen; // runs once, inside the first box's own loop
    bool& closesItself;              // false: leave the box open after whileOpen

    MessageBoxes() : closesItself(m_answerer.answers)
    {
        m_answerer.onShown = [this](QMessageBox& box) {
            QAbstractButton* first = box.buttons().value(0);
            shown.append({box.windowTitle(), box.text(), box.icon(), box.buttons().size(),
                          first ? first->text() : QString(),
                          first && box.defaultButton() == first && box.escapeButton() == first});
            if (!whileOpen)
                return true;
            // Later, from the box's own loop, so that the answerer is free to
            // answer any box that whileOpen opens.
            QTimer::singleShot(0, this, std::exchange(whileOpen, nullptr));
            return false;
        };
    }

    // The texts in the order the boxes were first seen. One comparison with a list therefore
    // checks the wording, the order and the number of boxes together.
    QStringList texts() const
    {
        QStringList result;
        for (const Shown& box : shown)
            result << box.text;
        return result;
    }
};

// What the box says after the example network has been calculated. Tests also use it as the sign
// that a click really did calculate.
const QString settledMessage =
    QStringLiteral("La verifica ha dato esito positivo, i risultati visualizzati sono affidabili");

// Stand-ins for a field's two messages, told apart at a glance.
constexpr const char* emptyFieldMessage = "Frase: campo vuoto";
constexpr const char* wrongCharacterMessage = "Frase1: carattere non ammesso";

// Lightness is the mean of the largest and smallest channel: a grey of 95 is dark and one of 96 is
// not, while pure red, at 127, is not dark either. Opacity is asked for because a transparent
// black pixel would otherwise count as a line.
bool isDark(QColor colour)
{
    return colour.alpha() == 255 && colour.lightness() < 96;
}

// Exact, with no tolerance: the grey edge of a smoothed letter or line is not white.
bool isWhite(QColor colour)
{
    return colour.rgba() == qRgba(255, 255, 255, 255);
}

// The bounds leave room for slight blending but not for a half-way mix with yellow: (255, 128, 0)
// has too much green for red and too little for yellow, so it counts as neither.
bool isRed(QColor colour)
{
    return colour.alpha() == 255 && colour.red() >= 200 && colour.green() <= 60 &&
           colour.blue() <= 60;
}

// Shares its bounds on red and blue with isRed, so green alone tells the two apart: up to 60 is
// red, from 200 is yellow, and between them is neither.
bool isYellow(QColor colour)
{
    return colour.alpha() == 255 && colour.red() >= 200 && colour.green() >= 200 &&
           colour.blue() <= 60;
}

// Counts a button's paints, drawn down and drawn up.
class PaintsSeen final : public QObject {
public:
    int down = 0;
    int up = 0;

    explicit PaintsSeen(QAbstractButton& button) { button.installEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++(static_cast<QAbstractButton*>(watched)->isDown() ? down : up);
        return false;
    }
};

// Lives outside the test class because Qt takes the accessibility handler as a plain function
// pointer, which can carry no object with it. It outlasts a test, so whoever reads it clears it
// first.
QStringList announcements;

// Below Qt 6.8 the one test that installs this handler is skipped, which leaves the function
// without a caller; the attribute keeps the compiler quiet about that.
[[maybe_unused]] void keepAnnouncement(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The event type has to be checked before the cast: other accessibility events come through
    // the same handler and are not of the class cast to.
    if (event->type() == QAccessible::Announcement)
        announcements << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
    Q_UNUSED(event)
#endif
}

// Counts in the image's own device pixels, not in the window's logical ones. The area must lie
// inside the image. QRect's bottom and right are its last row and column, hence the <= in both
// loops; an empty area counts 0.
int countPixels(const QImage& image, QRect area, bool (*matches)(QColor))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += matches(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

} // namespace

// QTest runs the private slots in the order declared, once for each row of the matching _data
// slot, with init and cleanup around every run. Each row therefore starts from a new window and a
// new record of boxes, and no row depends on another.
class Form1Test final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheExampleNetwork();
    void controlsSitWhereTheyWereDrawn_data();
    void controlsSitWhereTheyWereDrawn();
    void fontsAreBoldAtTheirSizes_data();
    void fontsAreBoldAtTheirSizes();
    void controlsLookAsDrawn_data();
    void controlsLookAsDrawn();
    void windowOpensWhereItWasPlaced();
    void pictureShowsTheSchematicInsideItsBorder();
    void iconShowsItsRings_data();
    void iconShowsItsRings();
    void resultsAreDrawnOnWhite();
    void subscriptsLieInFrontOfTheirCaptions();
    void noteKeepsItsExactText();
    void tabVisitsTheControlsInTheirOrder();
    void calculateShowsResultsAndOneBox();
    void calcolaWhileItsBoxIsOpenOpensNoSecondBox();
    void calcolaActsOnAClickNotAPress_data();
    void calcolaActsOnAClickNotAPress();
    void returnAndEscapeCloseTheBox_data();
    void returnAndEscapeCloseTheBox();
    void clearEmptiesEverythingAndCalculateThenNamesZ11();
    void examplePastedFromASpreadsheetSettles_data();
    void examplePastedFromASpreadsheetSettles();
    void resultsCanBeSelectedAndCopied();
    void pictureAndIconAreDrawnAtTheScreensDensity();
    void enterInAFieldCalculatesNothing();
    void returnAndEnterPressAFocusedButton_data();
    void returnAndEnterPressAFocusedButton();
    void heldReturnShowsTheButtonDownAndPressesItOnce_data();
    void heldReturnShowsTheButtonDownAndPressesItOnce();
    void fieldsHaveNoLengthLimit();
    void screenReadersHearWhatEachControlIs_data();
    void screenReadersHearWhatEachControlIs();
    void eachControlIsLabelledByItsNamedCaption_data();
    void eachControlIsLabelledByItsNamedCaption();
    void screenReadersHearTheResultsNumbersAndAWindow();
    void aCopyOfTheResultsIsAnnounced();
    void complexProceduresKeepTheirOperandsApart_data();
    void complexProceduresKeepTheirOperandsApart();
    void fieldCheckOnTheWindow_data();
    void fieldCheckOnTheWindow();
    void esciEndsTheProgram();
    void closingTheWindowEndsTheProgram();
    void closingTheWindowUnderABoxEndsTheProgram();

private:
    // The helpers from here on are kept out of the slots, since QTest would run them as tests. The
    // pointer returned belongs to the window and must not be kept past cleanup.
    template <typename T> T* child(const char* name) const { return findControl<T>(*m_form, name); }
    QStringList resultTexts() const;
    QImage shownOnTheWindow(const QWidget* control) const;
    bool activateAfterTheBox();
    static int runProgramLoop(const std::function<void()>& action);

    // Declared before the window so that, should the test object go without a cleanup, the members
    // are destroyed in the order cleanup uses: window first, then the watcher.
    std::unique_ptr<MessageBoxes> m_boxes;
    std::unique_ptr<Form1> m_form;
};

// Builds the window under test. The watcher comes first so that a box opened while the window is
// built or shown would already be recorded and answered. The wait matters because
// QApplication::focusWidget() and the keys sent to it need an active window; if it fails, QTest
// does not run the test itself.
void Form1Test::init()
{
    m_boxes = std::make_unique<MessageBoxes>();
    m_form = std::make_unique<Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

// Takes things down in the reverse order, so that the watcher outlives the window and can still
// answer a box it might open on its way out.
void Form1Test::cleanup()
{
    m_form.reset();
    m_boxes.reset();
}

// The four results in a fixed order: real and imaginary part of ZI1, then of ZI2. Four empty
// strings are the state at the start and after clearing.
QStringList Form1Test::resultTexts() const
{
    QStringList texts;
    for (const char* name : {"Label13", "Label14", "Label39", "Label42"})
        texts << child<QLabel>(name)->text();
    return texts;
}

// The control as the window draws it: a grab of the window, so that what lies
// behind a control shows wherever the control leaves its background unpainted.
QImage Form1Test::shownOnTheWindow(const QWidget* control) const
{
    // A control's geometry is given in its parent's coordinates, and the controls are direct
    // children of the window, so it can be handed to grab as it stands. The image has the screen's
    // density: at 2x it has twice as many pixels each way, which is why callers scale their
    // margins.
    return m_form->grab(control->geometry()).toImage();
}

// Offscreen, closing a box leaves no window active; a window manager would
// give the activation back to the window, so the test does.
bool Form1Test::activateAfterTheBox()
{
    // Needed before keys are sent to QApplication::focusWidget(), which is null while no window is
    // active.
    m_form->activateWindow();
    return QTest::qWaitForWindowActive(m_form.get());
}

// Runs the application's own event loop, as the program does, until something
// ends it; a program that does not end within seconds fails rather than hangs.
int Form1Test::runProgramLoop(const std::function<void()>& action)
{
    // The context of both timers. When this function returns, the guard goes and takes a pending
    // timeout with it; without it, the exit(99) could fire up to five seconds later and end the
    // loop of another test.
    QObject guard;
    // Queued, not called here, because a request to quit made before exec() has started would have
    // no loop to end.
    QTimer::singleShot(0, &guard, action);
    QTimer::singleShot(5000, &guard, [] { QApplication::exit(99); });
    // Gives 0 after a normal quit and 99 after the timeout, so callers compare with 0.
    return QApplication::exec();
}

// Checks the state other tests build on: the eight example values, empty results, the focus in
// Text1 and no box opened by starting.
void Form1Test::startsWithTheExampleNetwork()
{
    // Real and imaginary parts in turn: z11 = 15 + j2, z12 = 3 + j5, z21 = 450 + j660, z22 = 115 -
    // j80.
    const QStringList expected{QStringLiteral("15"),  QStringLiteral("2"),   QStringLiteral("3"),
                               QStringLiteral("5"),   QStringLiteral("450"), QStringLiteral("660"),
                               QStringLiteral("115"), QStringLiteral("-80")};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(child<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(i + 1)))->text(),
                 expected[i]);
    QCOMPARE(resultTexts(), QStringList(4, QString()));
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("Text1"));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Zeltrovan"));
    QVERIFY(!m_form->windowIcon().isNull());
    // The design measures in twips, 15 to a pixel at 96 dpi, so the window is 893 by 400 pixels.
    // Equal minimum and maximum sizes keep a user from resizing it.
    QCOMPARE(m_form->size(), QSize(13395 / 15, 6000 / 15));
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(m_boxes->shown.isEmpty());
}

void Form1Test::controlsSitWhereTheyWereDrawn_data()
{
    QTest::addColumn<QString>("name");
    // The QRect merely carries four numbers in twips; the test turns them into pixels.
    QTest::addColumn<QRect>("twips");

    const auto row = [](const char* name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
    // Text1, for example, must sit at 1080 / 15 = 72 and 2640 / 15 = 176, and be 137 by 25 pixels.
    // The numbers in this table all divide by 15 without remainder, so integer division loses
    // nothing; a new row should keep to that.
    row("Text1", 1080, 2640, 2055, 375);
    row("Text2", 4200, 2640, 2055, 375);
    row("Text3", 7560, 2640, 2055, 375);
    row("Text4", 11040, 2640, 2055, 375);
    row("Text5", 1080, 3240, 2055, 375);
    row("Text6", 4200, 3240, 2055, 375);
    row("Text7", 7560, 3240, 2055, 375);
    row("Text8", 11040, 3240, 2055, 375);
    row("Command1", 4200, 4080, 1095, 495);
    row("Command2", 6240, 4080, 1095, 495);
    row("Command3", 8280, 4080, 1095, 495);
    row("Label13", 1200, 4920, 1815, 375);
    row("Label14", 4200, 4920, 1815, 375);
    row("Label39", 7560, 4920, 1815, 375);
    row("Label42", 10800, 4920, 1815, 375);
    // Captions and subscripts overlap on purpose: Label16 runs from 720 to 975 twips across,
    // within the 120 to 1095 of Label15. Moving one of a pair without the other pulls the symbol
    // apart.
    row("Label15", 120, 2640, 975, 495);
    row("Label16", 720, 2880, 255, 255);
    row("Label5", 3240, 2640, 975, 495);
    row("Label6", 3840, 2880, 255, 255);
    row("Label25", 6480, 2640, 975, 495);
    row("Label26", 7080, 2880, 255, 255);
    row("Label29", 10080, 2640, 975, 495);
    row("Label30", 10680, 2880, 255, 255);
    row("Label17", 120, 3240, 975, 495);
    row("Label18", 720, 3480, 255, 255);
    row("Label21", 3240, 3240, 975, 495);
    row("Label22", 3840, 3480, 255, 255);
    row("Label37", 6480, 3240, 975, 495);
    row("Label38", 7080, 3480, 255, 255);
    row("Label33", 10080, 3240, 975, 495);
    row("Label34", 10680, 3480, 255, 255);
    row("Label9", 120, 4920, 1095, 375);
    row("Label10", 840, 5280, 255, 255);
    row("Label11", 3120, 4920, 1095, 375);
    row("Label12", 3840, 5280, 255, 255);
    row("Label41", 6480, 4920, 1095, 375);
    row("Label40", 7200, 5280, 255, 255);
    row("Label43", 9720, 4920, 1095, 375);
    row("Label44", 10440, 5280, 255, 255);
    row("Label45", 7920, 840, 5055, 615);
    // 477 by 134 pixels, which is the 473 by 130 of the schematic with two pixels more on each
    // side.
    row("Image1", 360, 240, 7155, 2010);
}

void Form1Test::controlsSitWhereTheyWereDrawn()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    const QWidget* control = child<QWidget>(qPrintable(name));
    // Geometry is relative to the parent, so the numbers below mean a place in the window only if
    // the window is the direct parent.
    QCOMPARE(control->parentWidget(), m_form.get());
    QCOMPARE(control->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
}

void Form1Test::fontsAreBoldAtTheirSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");

    // One control stands for each kind. The sizes are fractions of a point, so the test reads
    // pointSizeF(); the whole-number pointSize() could not tell 8.25 from 8.
    QTest::newRow("field") << QStringLiteral("Text5") << 8.25 << true;
    QTest::newRow("button") << QStringLiteral("Command2") << 12.0 << true;
    QTest::newRow("result") << QStringLiteral("Label42") << 8.25 << true;
    QTest::newRow("caption") << QStringLiteral("Label33") << 13.5 << true;
    QTest::newRow("subscript") << QStringLiteral("Label34") << 8.25 << true;
    QTest::newRow("note, the window's own") << QStringLiteral("Label45") << 8.25 << false;
}

void Form1Test::fontsAreBoldAtTheirSizes()
{
    QFETCH(QString, name);
    QFETCH(qreal, pointSize);
    QFETCH(bool, bold);
    const QFont font = child<QWidget>(qPrintable(name))->font();
    QCOMPARE(font.pointSizeF(), pointSize);
    QCOMPARE(font.bold(), bold);
    // The design face, or an installed stand-in that is really used, not substituted.
    QVERIFY((QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Arial")}
                 .contains(font.family())));
    // QFont gives the family asked for, QFontInfo the one the system really draws with. They
    // differ when the family asked for is not installed.
    QCOMPARE(QFontInfo(font).family(), font.family());
}

void Form1Test::controlsLookAsDrawn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    // Each row names a Qt property by its string, so that one test body can check fields, labels
    // and the picture alike. The behaviour text goes into the row's tag alone.
    const auto row = [](const QString& name, const char* behaviour, const char* property,
                        const QVariant& value) {
        QTest::addRow("%s %s", qPrintable(name), behaviour)
            << name << QByteArray(property) << value;
    };
    // Wrapped as Qt::Alignment, the type the property itself returns, so that the two variants
    // compare like with like. The frame values below are wrapped as their enums for the same
    // reason.
    const QVariant rightAligned =
        QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    const QVariant box = QVariant::fromValue(QFrame::Box);
    const QVariant plain = QVariant::fromValue(QFrame::Plain);
    for (int i = 1; i <= 8; ++i)
        row(QStringLiteral("Text%1").arg(i), "right-aligned", "alignment", rightAligned);
    for (const char* result : {"Label13", "Label14", "Label39", "Label42"}) {
        const QString name = QString::fromLatin1(result);
        row(name, "right-aligned", "alignment", rightAligned);
        row(name, "boxed", "frameShape", box);
        row(name, "in a flat border", "frameShadow", plain);
        row(name, "in a single line", "lineWidth", 1);
        // With this set the label fills its own background before drawing; resultsAreDrawnOnWhite
        // checks the colour that comes out.
        row(name, "paints its background", "autoFillBackground", true);
    }
    const QString picture = QStringLiteral("Image1");
    row(picture, "boxed", "frameShape", box);
    row(picture, "in a flat border", "frameShadow", plain);
    row(picture, "in a single line", "lineWidth", 1);
    // Scaled contents would stretch the pixmap to the label and blur art drawn for the screen's
    // exact density.
    row(picture, "not stretched", "scaledContents", false);
    const QString note = QStringLiteral("Label45");
    row(note, "top-left", "alignment",
        QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop)));
    row(note, "wraps its words", "wordWrap", true);
}

void Form1Test::controlsLookAsDrawn()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    // property() gives an invalid variant for a name the control does not have, so a misspelt or
    // missing property fails here and is not passed over.
    QCOMPARE(child<QWidget>(qPrintable(name))->property(property.constData()), value);
}

void Form1Test::windowOpensWhereItWasPlaced()
{
    // 84 pixels across and 105 down. This is the corner of the frame, title bar included, not of
    // the contents; the second comparison asks the native window for the same point.
    const QPoint placed(1260 / 15, 1575 / 15);
    QCOMPARE(m_form->frameGeometry().topLeft(), placed);
    QCOMPARE(m_form->windowHandle()->framePosition(), placed);
}

void Form1Test::pictureShowsTheSchematicInsideItsBorder()
{
    const QImage image = shownOnTheWindow(child<QLabel>("Image1"));
    const QRect all = image.rect();
    // At a fractional scale the one-pixel line falls on one device pixel or
    // the next, and the last column or row may lie past it, so every point
    // along each side, but for that partial one, needs its dark pixel
    // somewhere in the outermost band.
    const int band = qCeil(image.devicePixelRatio());
    // Counts the points along the four sides with no dark pixel in the band; each comparison with
    // 0 adds one. At 1x, x runs over every column from 0 to 476; at 1.5x it starts at 1 and ends
    // two short of the width.
    int gaps = 0;
    for (int x = band - 1; x <= all.width() - band; ++x)
        for (int top : {0, all.height() - band})
            gaps += countPixels(image, QRect(x, top, 1, band), isDark) == 0;
    for (int y = band - 1; y <= all.height() - band; ++y)
        for (int left : {0, all.width() - band})
            gaps += countPixels(image, QRect(left, y, band, 1), isDark) == 0;
    QCOMPARE(gaps, 0);

    // Black lines and letters on white in each third: the source and Ze, the
    // two-port, the load. A blank, shifted or shrunken drawing misses one.
    const int margin = qCeil(2 * image.devicePixelRatio());
    const QRect inside = all.adjusted(margin, margin, -margin, -margin);
    // Multiplying before dividing keeps rounding from adding up. At 1x the inside is 473 wide, so
    // the parts are 157 wide and start at 0, 157 and 315; the single columns 314 and 472 fall in
    // none, which does not matter for a count of this kind.
    for (int third = 0; third < 3; ++third) {
        const QRect part(inside.left() + third * inside.width() / 3, inside.top(),
                         inside.width() / 3, inside.height());
        const int area = part.width() * part.height();
        const int white = countPixels(image, part, isWhite);
        const int dark = countPixels(image, part, isDark);
        const QString counts = QStringLiteral("third %1: %2 white, %3 dark of %4")
                                   .arg(third)
                                   .arg(white)
                                   .arg(dark)
                                   .arg(area);
        // At 1x a third has 157 * 130 = 20410 pixels and must show more than 14287 white and more
        // than 204 dark ones. Smoothed grey edges count as neither, so the two need not add up to
        // the area. A part drawn all black fails the first bound, a blank one the second.
        QVERIFY2(white > area * 7 / 10 && dark > area / 100, qPrintable(counts));
    }
}

void Form1Test::iconShowsItsRings_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16 px") << 16;
    QTest::newRow("32 px") << 32;
}

void Form1Test::iconShowsItsRings()
{
    QFETCH(int, size);
    // Asked for at the window's density, so 16 px on a 2x screen gives a 32-pixel image. Corners
    // and centre are then found from the image's own rectangle, not from the size in the row.
    const QImage icon =
        m_form->windowIcon().pixmap(QSize(size, size), m_form->devicePixelRatioF()).toImage();
    const QRect all = icon.rect();
    for (QPoint corner : {all.topLeft(), all.topRight(), all.bottomLeft(), all.bottomRight()})
        QCOMPARE(icon.pixelColor(corner).alpha(), 0);
    QVERIFY(isRed(icon.pixelColor(all.center())));

    // Across the middle: red and yellow in turn from the outer ring to the
    // centre and out again. Blended pixels where two rings meet are passed over.
    QString rings;
    for (int x = 0; x < icon.width(); ++x) {
        const QColor colour = icon.pixelColor(x, all.center().y());
        // The null character stands for neither colour, which covers blended pixels and the
        // transparent ones outside the outer ring.
        const QChar seen = isRed(colour) ? u'R' : isYellow(colour) ? u'Y' : QChar();
        if (!seen.isNull() && (rings.isEmpty() || rings.back() != seen))
            rings += seen;
    }
    // The fifth letter is the centre, with four rings on either side of it. A ring lost at the
    // small size, or two run together, shortens the string.
    QCOMPARE(rings, QStringLiteral("RYRYRYRYR"));
}

// Works on a window that has calculated nothing, so the labels are empty and every pixel inside
// the border has to be white. With a number in them, the letters' pixels would fail the count.
void Form1Test::resultsAreDrawnOnWhite()
{
    for (const char* name : {"Label13", "Label14", "Label39", "Label42"}) {
        const QImage image = shownOnTheWindow(child<QLabel>(name));
        const int margin = qCeil(2 * image.devicePixelRatio());
        const QRect inside = image.rect().adjusted(margin, margin, -margin, -margin);
        QCOMPARE(countPixels(image, inside, isWhite), inside.width() * inside.height());
    }
}

void Form1Test::subscriptsLieInFrontOfTheirCaptions()
{
    for (const char* name : {"Label16", "Label6", "Label34", "Label10", "Label44"}) {
        const QWidget* subscript = child<QWidget>(name);
        // childAt gives the topmost visible child at a point, so a caption raised above its
        // subscript would be returned here instead.
        QCOMPARE(m_form->childAt(subscript->geometry().center()), subscript);
    }
    // The blanks inside the brackets leave room for the subscript laid over them, so their number
    // is part of the layout.
    QCOMPARE(child<QLabel>("Label15")->text(), QStringLiteral("Re(z  )"));
    QCOMPARE(child<QLabel>("Label5")->text(), QStringLiteral("Im(z   )"));
    QCOMPARE(child<QLabel>("Label43")->text(), QStringLiteral("Im(Z   )"));
}

void Form1Test::noteKeepsItsExactText()
{
    const auto* note = child<QLabel>("Label45");
    // Compared letter for letter, with its spelling, its spacing and the run of 44 blanks in the
    // middle. A change to any of them in the window has to be made here as well.
    QCOMPARE(note->text(),
             QStringLiteral("Adattamento immagine: ZI1 = Ze ;  ZI2 = ZL") + QString(44, u' ') +
                 QStringLiteral("I risultati, dopo la pressione del tasto \" Calcola \" , "
                                "verranno visulizzati con un certo ritardo: attendere."));
    // The note sets no font of its own but takes the window's.
    QCOMPARE(note->font(), m_form->font());
}

void Form1Test::tabVisitsTheControlsInTheirOrder()
{
    // The focus starts in Text1, so the list begins with the control after it and ends with Text1,
    // which proves that the order closes into a ring. The buttons come between the z12 and z21
    // fields, unlike their place on the window.
    const QStringList order{
        QStringLiteral("Text2"),    QStringLiteral("Text3"),    QStringLiteral("Text4"),
        QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"),
        QStringLiteral("Text5"),    QStringLiteral("Text6"),    QStringLiteral("Text7"),
        QStringLiteral("Text8"),    QStringLiteral("Text1")};
    for (const QString& expected : order) {
        // The focused control is asked for anew at each step, as a real key press goes to
        // whichever control has the focus by then.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
}

void Form1Test::calculateShowsResultsAndOneBox()
{
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    QTRY_COMPARE(m_boxes->shown.size(), 1);
    // Refers to the watcher's record, not to the box, which may be gone by now.
    const MessageBoxes::Shown& box = m_boxes->shown.front();
    QCOMPARE(box.text, settledMessage);
    QCOMPARE(box.title, QStringLiteral("Zeltrovan"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.buttonText, QStringLiteral("OK"));
    QVERIFY(box.buttonIsDefaultAndEscape);
    // Two digits stand before the point, so these read 26.29 - j2.572 and 163.6 - j181.8. They
    // agree with ZI1 = sqrt(z11 * D / z22) and ZI2 = sqrt(z22 * D / z11), where D = z11 * z22 -
    // z12 * z21 = 3835 - j5200 for the example network.
    QCOMPARE(resultTexts(),
             (QStringList{QStringLiteral("26.29E+00"), QStringLiteral("-25.72E-01"),
                          QStringLiteral("16.36E+01"), QStringLiteral("-18.18E+01")}));
}

void Form1Test::calcolaWhileItsBoxIsOpenOpensNoSecondBox()
{
    // A modal box keeps the user's mouse and keys from the window, but click() acts on the button
    // directly and gets past that. The window itself therefore has to refuse the second run.
    m_boxes->whileOpen = [this] { child<QPushButton>("Command1")->click(); };
    child<QPushButton>("Command1")->click();
    // Twenty ticks of the watcher, enough for a second box to be seen if one were open.
    QTest::qWait(100);
    QCOMPARE(m_boxes->texts(), QStringList{settledMessage});
}

void Form1Test::calcolaActsOnAClickNotAPress_data()
{
    QTest::addColumn<bool>("draggedOff");
    QTest::addColumn<bool>("backOn");
    QTest::addColumn<bool>("calculates");
    QTest::newRow("pressed and released on the button") << false << false << true;
    QTest::newRow("dragged off before the release") << true << false << false;
    QTest::newRow("dragged off and back before the release") << true << true << true;
}

// A user who presses "Calcola" by mistake drags off it to take the press back.
void Form1Test::calcolaActsOnAClickNotAPress()
{
    QFETCH(bool, draggedOff);
    QFETCH(bool, backOn);
    QFETCH(bool, calculates);
    auto* calcola = child<QPushButton>("Command1");
    const QPoint on = calcola->rect().center();
    // One button height below the centre: the button is 33 pixels high with its centre at 16, so
    // the point is at 49, past its last row, 32.
    const QPoint off = on + QPoint(0, calcola->height());
    QTest::mousePress(calcola, Qt::LeftButton, {}, on);
    // A box opened by the press alone would have been recorded before mousePress returned.
    QVERIFY(m_boxes->shown.isEmpty());
    QPoint release = on;
    if (draggedOff) {
        // The button follows the pointer through move events, so leaving and coming back are both
        // sent as moves before the release.
        QTest::mouseMove(calcola, off);
        release = off;
    }
    if (backOn) {
        QTest::mouseMove(calcola, on);
        release = on;
    }
    QTest::mouseRelease(calcola, Qt::LeftButton, {}, release);
    QTest::qWait(50);
    QCOMPARE(m_boxes->texts(), calculates ? QStringList{settledMessage} : QStringList());
    // Checks the results as well as the box: a press taken back must not have calculated silently.
    QCOMPARE(resultTexts().front().isEmpty(), !calculates);
}

void Form1Test::returnAndEscapeCloseTheBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return presses OK") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter presses OK") << int(Qt::Key_Enter);
    QTest::newRow("Escape presses OK") << int(Qt::Key_Escape);
}

void Form1Test::returnAndEscapeCloseTheBox()
{
    QFETCH(int, key);
    // Set before the click, since otherwise the watcher would press OK itself and the key would
    // prove nothing.
    m_boxes->closesItself = false;
    m_boxes->whileOpen = [key] {
        QWidget* box = QApplication::activeModalWidget();
        // Sent to the control that has the focus inside the box, or to the box itself if none has,
        // so that the key takes the route a user's would.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
    };
    // A key the box ignores would leave it open and the click would never return.
    bool leftOpen = false;
    // With closesItself off, nothing but the key closes the box. If the key fails, reject() ends
    // the box's loop after two seconds, the click returns, and the flag makes the test fail.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [&leftOpen] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            leftOpen = true;
            box->reject();
        }
    });
    watchdog.start(2000);
    child<QPushButton>("Command1")->click();
    QVERIFY(!leftOpen);
    QCOMPARE(m_boxes->texts(), QStringList{settledMessage});
}

void Form1Test::resultsCanBeSelectedAndCopied()
{
    child<QPushButton>("Command1")->click();
    QTRY_COMPARE(m_boxes->shown.size(), 1);

    auto* result = child<QLabel>("Label14");
    // Selectable text can make a label a stop for Tab; here it must not, or
    // tabVisitsTheControlsInTheirOrder would meet the results on its way.
    QVERIFY(!(result->focusPolicy() & Qt::TabFocus));
    QVERIFY(activateAfterTheBox());
    // Emptied so that text left by another test cannot pass for the copy.
    QApplication::clipboard()->clear();
    // A drag from the blank left of the label, where the right-aligned text
    // has not begun, to its right end.
    const int middle = result->height() / 2;
    // Three pixels in from the edge, clear of the border. The label is 121 wide, so the drag runs
    // from 3 over 60 to 118; the moves between press and release are what extend the selection.
    QTest::mousePress(result, Qt::LeftButton, {}, QPoint(3, middle));
    QTest::mouseMove(result, QPoint(result->width() / 2, middle));
    QTest::mouseMove(result, QPoint(result->width() - 3, middle));
    QTest::mouseRelease(result, Qt::LeftButton, {}, QPoint(result->width() - 3, middle));
    // Ctrl+C goes where the keyboard focus is, as a real key press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("-25.72E-01"));
}

void Form1Test::pictureAndIconAreDrawnAtTheScreensDensity()
{
    const qreal ratio = m_form->devicePixelRatioF();
    const QPixmap picture = child<QLabel>("Image1")->pixmap();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    // Rounded to whole pixels: at 1.5x, 709.5 by 195 becomes 710 by 195. A picture drawn at 1x and
    // stretched later would still be 473 by 130 here.
    QCOMPARE(picture.size(), (QSizeF(473, 130) * ratio).toSize());
    const QPixmap icon = m_form->windowIcon().pixmap(QSize(32, 32), ratio);
    QCOMPARE(icon.devicePixelRatio(), ratio);
    QCOMPARE(icon.size(), (QSizeF(32, 32) * ratio).toSize());
    QCOMPARE(icon.toImage().pixelColor(0, 0).alpha(), 0); // transparent outside the rings
}

void Form1Test::clearEmptiesEverythingAndCalculateThenNamesZ11()
{
    // Calculates first, so that the clearing has results to remove as well as fields.
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    QTRY_COMPARE(m_boxes->shown.size(), 1);
    QVERIFY(activateAfterTheBox());
    // Neither the first field nor a button, so that a clearing which moved the focus would show.
    // click() on the button leaves the focus alone, where a real mouse click could take it.
    QWidget* focusBefore = child<QLineEdit>("Text6");
    focusBefore->setFocus();
    QCOMPARE(QApplication::focusWidget(), focusBefore);

    child<QPushButton>("Command2")->click();
    for (int i = 1; i <= 8; ++i) {
        const auto* field = child<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(i)));
        QVERIFY(field->text().isEmpty());
        // A fresh field: Ctrl+Z cannot bring back what Azzera took.
        QVERIFY(!field->isUndoAvailable());
    }
    QCOMPARE(resultTexts(), QStringList(4, QString()));
    QCOMPARE(QApplication::focusWidget(), focusBefore);
    // Still the box from the calculation: clearing opens none.
    QCOMPARE(m_boxes->shown.size(), 1);

    child<QPushButton>("Command1")->click();
    // All eight fields are empty now, and the message is about the first of them, so the fields
    // are checked in order, beginning with Text1.
    QCOMPARE(m_boxes->texts().last(),
             QStringLiteral("Hai dimenticato di scrivere la parte reale del parametro z11"));
}

void Form1Test::examplePastedFromASpreadsheetSettles_data()
{
    // What the clipboard holds after the cell's own text. In the last row the field is given "15",
    // a line break and two more cells, and must keep "15" alone.
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("each cell ends in LF") << QStringLiteral("\n");
    QTest::newRow("each cell ends in CR LF") << QStringLiteral("\r\n");
    QTest::newRow("a column of cells, the first one wanted") << QStringLiteral("\n2\n3");
}

void Form1Test::examplePastedFromASpreadsheetSettles()
{
    QFETCH(QString, lineEnd);
    for (int i = 1; i <= 8; ++i) {
        auto* field = child<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(i)));
        // The example value is read before it is deleted and pasted back, so the calculation at
        // the end must give the example's results unchanged.
        const QString cell = field->text();
        field->setFocus();
        // Emptied and filled by keys, not by setText, because the test is about what the field
        // does with a paste.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QApplication::clipboard()->setText(cell + lineEnd);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), cell);
    }
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    QTRY_COMPARE(m_boxes->texts(), QStringList{settledMessage});
    QCOMPARE(resultTexts(),
             (QStringList{QStringLiteral("26.29E+00"), QStringLiteral("-25.72E-01"),
                          QStringLiteral("16.36E+01"), QStringLiteral("-18.18E+01")}));
}

void Form1Test::enterInAFieldCalculatesNothing()
{
    auto* field = child<QLineEdit>("Text3");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    // Ten ticks of the watcher, so that a box opened with a delay would still be noticed.
    QTest::qWait(50);
    QVERIFY(m_boxes->shown.isEmpty());
    QCOMPARE(resultTexts(), QStringList(4, QString()));
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        // In a dialog, Return typed in a field presses the default button. With both flags off, no
        // button offers itself for that.
        QVERIFY(!child<QPushButton>(name)->isDefault());
        QVERIFY(!child<QPushButton>(name)->autoDefault());
    }
}

void Form1Test::returnAndEnterPressAFocusedButton_data()
{
    // Keypad Enter is a different key code from Return and comes with the keypad modifier, so a
    // handler that compares either of them too strictly fails one of the rows.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    for (const char* name : {"Command1", "Command2", "Command3"}) {
        QTest::addRow("%s, Return", name)
            << QString::fromLatin1(name) << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("%s, keypad Enter", name)
            << QString::fromLatin1(name) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

void Form1Test::returnAndEnterPressAFocusedButton()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto* button = child<QPushButton>(qPrintable(name));
    button->setFocus();
    // Set up before the key is pressed, so that it counts every click, including a second one from
    // a key handled twice.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    const auto press = [&] {
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    };
    // Command3 ends the program, so its key is pressed inside a running loop and the loop's exit
    // code is the proof. The other two are told by what they leave behind: the message box, or an
    // empty first field.
    if (name == QStringLiteral("Command3")) {
        QCOMPARE(runProgramLoop(press), 0);
    } else {
        press();
        QTRY_COMPARE(clicked.size(), 1);
        if (name == QStringLiteral("Command1"))
            QCOMPARE(m_boxes->texts(), QStringList{settledMessage});
        else
            QCOMPARE(child<QLineEdit>("Text1")->text(), QString());
    }
    QCOMPARE(clicked.size(), 1);
    QVERIFY(!button->isDefault());
}

void Form1Test::heldReturnShowsTheButtonDownAndPressesItOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Through the window, as the window system delivers keys, shortcuts and all:
// the first press, five auto-repeats (a release and a press each), the release.
void Form1Test::heldReturnShowsTheButtonDownAndPressesItOnce()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto* azzera = child<QPushButton>("Command2");
    azzera->setFocus();
    QSignalSpy clicked(azzera, &QAbstractButton::clicked);
    QWindow* window = m_form->windowHandle();
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        qt_handleKeyEvent(window, type, key, Qt::KeyboardModifiers(modifiers), QString(),
                          autoRepeat);
    };

    // A press still to come would wait on a timer of the button's own, as
    // Qt's animated click does.
    const auto pressPending = [azzera] {
        return !QAbstractEventDispatcher::instance()->registeredTimers(azzera).isEmpty();
    };
    PaintsSeen paints(*azzera);

    send(QEvent::KeyPress, false);
    QVERIFY(azzera->isDown());
    QTRY_VERIFY(paints.down > 0);
    QCOMPARE(clicked.size(), 0);
    QVERIFY(!pressPending());
    for (int i = 0; i < 5; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    QVERIFY(azzera->isDown());
    QCOMPARE(clicked.size(), 0);
    QVERIFY(!pressPending());
    const int upBefore = paints.up;
    send(QEvent::KeyRelease, false);
    QVERIFY(!azzera->isDown());
    QTRY_COMPARE(clicked.size(), 1);
    QTRY_VERIFY(paints.up > upBefore);
    QVERIFY(!pressPending());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(child<QLineEdit>("Text1")->text(), QString());
}

void Form1Test::fieldsHaveNoLengthLimit()
{
    auto* field = child<QLineEdit>("Text7");
    // 40001 characters. QLineEdit cuts text at 32767 unless told otherwise, so the whole number
    // survives only if the window has raised that limit.
    const QString longNumber = QStringLiteral("1") + QString(40000, u'0');
    field->setText(longNumber);
    QCOMPARE(field->text().size(), longNumber.size());
}

void Form1Test::screenReadersHearWhatEachControlIs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    // The kind is stored as an int, as the column is declared, and cast back in the test; it also
    // chooses the word in the row's tag.
    const auto row = [](const char* name, QAccessible::Text kind, const char* expected) {
        QTest::addRow("%s %s", name, kind == QAccessible::Name ? "name" : "description")
            << QString::fromLatin1(name) << int(kind) << QString::fromUtf8(expected);
    };
    row("Text1", QAccessible::Name, "Parte reale di z11");
    row("Text2", QAccessible::Name, "Parte immaginaria di z11");
    row("Text3", QAccessible::Name, "Parte reale di z12");
    row("Text4", QAccessible::Name, "Parte immaginaria di z12");
    row("Text5", QAccessible::Name, "Parte reale di z21");
    row("Text6", QAccessible::Name, "Parte immaginaria di z21");
    row("Text7", QAccessible::Name, "Parte reale di z22");
    row("Text8", QAccessible::Name, "Parte immaginaria di z22");
    row("Image1", QAccessible::Name,
        "Schema: generatore E con impedenza Ze, quadripolo a parametri z, carico ZL");
}

void Form1Test::screenReadersHearWhatEachControlIs()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    QAccessibleInterface* control =
        QAccessible::queryAccessibleInterface(child<QWidget>(qPrintable(name)));
    // A null interface has to stop the test here, because the next line uses it.
    QVERIFY(control);
    QCOMPARE(control->text(static_cast<QAccessible::Text>(kind)), expected);
}

void Form1Test::eachControlIsLabelledByItsNamedCaption_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");

    // Ties the value's control to its caption, not to the subscript beside it. The expected name
    // is the caption's, in words, not the name of the control in the first column.
    const auto row = [](const char* control, const char* caption, const char* name) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromLatin1(caption)
                               << QString::fromUtf8(name);
    };
    row("Text1", "Label15", "Parte reale di z11");
    row("Text2", "Label5", "Parte immaginaria di z11");
    row("Text3", "Label25", "Parte reale di z12");
    row("Text4", "Label29", "Parte immaginaria di z12");
    row("Text5", "Label17", "Parte reale di z21");
    row("Text6", "Label21", "Parte immaginaria di z21");
    row("Text7", "Label37", "Parte reale di z22");
    row("Text8", "Label33", "Parte immaginaria di z22");
    row("Label13", "Label9", "Parte reale di ZI1");
    row("Label14", "Label11", "Parte immaginaria di ZI1");
    row("Label39", "Label41", "Parte reale di ZI2");
    row("Label42", "Label43", "Parte immaginaria di ZI2");
}

// Screen readers speak a control's labels before it, and a caption by its
// name, which is not its "Re(z  )"; the caption stays out of the Tab order.
void Form1Test::eachControlIsLabelledByItsNamedCaption()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QAccessibleInterface* labelled =
        QAccessible::queryAccessibleInterface(child<QWidget>(qPrintable(control)));
    // The relations of kind Label point from a control to what labels it; each pair holds the
    // labelling object's interface first.
    const auto labels = labelled->relations(QAccessible::Label);
    // Exactly one, so that nothing is spoken twice; the front() calls below also need the list not
    // to be empty.
    QCOMPARE(labels.size(), 1);
    auto* label = child<QLabel>(qPrintable(caption));
    QCOMPARE(labels.front().first->object(), label);
    QCOMPARE(labels.front().first->text(QAccessible::Name), name);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

// A result is named by its number alone, and by nothing while empty rather
// than by its caption's text.
void Form1Test::screenReadersHearTheResultsNumbersAndAWindow()
{
    // Asks the accessibility layer, not the labels' text, for the names, in the same order as
    // resultTexts(), so the two lists can be compared directly.
    const auto names = [this] {
        QStringList names;
        for (const char* result : {"Label13", "Label14", "Label39", "Label42"})
            names << QAccessible::queryAccessibleInterface(child<QLabel>(result))
                         ->text(QAccessible::Name);
        return names;
    };
    QCOMPARE(names(), QStringList(4, QString()));
    child<QPushButton>("Command1")->click();
    QCOMPARE(m_boxes->texts(), QStringList{settledMessage});
    QCOMPARE(names(), resultTexts());
    // A plain widget would be heard as a pane, with no window title to read.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Zeltrovan"));
}

// Nothing is drawn for a copy, so a screen reader is told of it; a copy that
// copies nothing tells nothing.
void Form1Test::aCopyOfTheResultsIsAnnounced()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    announcements.clear();
    QAccessible::installUpdateHandler(keepAnnouncement);
    const auto copyBothWays = [] {
        // Two shortcuts copy the results, and each use is to be announced once, which gives the
        // two messages expected at the end.
        for (const char* keys : {"Ctrl+Shift+C", "Ctrl+Shift+F"})
            QTest::keySequence(QApplication::focusWidget(),
                               QKeySequence(QString::fromLatin1(keys)));
    };
    copyBothWays();
    // Kept aside before the list is cleared: with no results yet, neither shortcut may have
    // announced anything.
    const QStringList beforeResults = announcements;
    child<QPushButton>("Command1")->click();
    QVERIFY(activateAfterTheBox());
    // Drops whatever the calculation and its box may have announced, so that what follows comes
    // from the copies alone.
    announcements.clear();
    copyBothWays();
    // Taken out before the comparisons, since a failing QCOMPARE returns at once and would leave
    // the handler installed for the tests that follow.
    QAccessible::installUpdateHandler(nullptr);
    QCOMPARE(beforeResults, QStringList());
    QCOMPARE(announcements, QStringList(2, QStringLiteral("Risultati copiati")));
#else
    QSKIP("Qt tells screen readers of announcements from 6.8 on");
#endif
}

void Form1Test::complexProceduresKeepTheirOperandsApart_data()
{
    QTest::addColumn<bool>("divide");
    QTest::addColumn<QList<double>>("operands"); // a, b, c, d
    QTest::addColumn<QList<double>>("result");   // Reale, Immaginaria

    // No two operands alike, and every value and step exact in binary: any
    // operand or result passed in the wrong place changes the answer.
    QTest::newRow("(1.5 - j2.25)(4 + j0.5)")
        << false << QList<double>{1.5, -2.25, 4, 0.5} << QList<double>{7.125, -8.25};
    // The real part is 3 * 7 + 5 * 11 = 76 and the imaginary part 3 * 11 - 5 * 7 = -2.
    QTest::newRow("(3 - j5)(7 + j11)")
        << false << QList<double>{3, -5, 7, 11} << QList<double>{76, -2};
    // Multiplied through by 3 - j4, the top becomes 50 - j125 and the bottom 9 + 16 = 25, which
    // gives 2 - j5.
    QTest::newRow("(26 - j7) / (3 + j4)")
        << true << QList<double>{26, -7, 3, 4} << QList<double>{2, -5};
    // Here the divisor's imaginary part is negative: the top becomes 3.90625 + j1.5625 and the
    // bottom 1.5625, which gives 2.5 + j1.
    QTest::newRow("(2.875 - j1.75) / (0.75 - j1)")
        << true << QList<double>{2.875, -1.75, 0.75, -1} << QList<double>{2.5, 1};
}

void Form1Test::complexProceduresKeepTheirOperandsApart()
{
    QFETCH(bool, divide);
    QFETCH(QList<double>, operands);
    QFETCH(QList<double>, result);
    // NaN matches none of the expected numbers, so a procedure that leaves one of its two outputs
    // unwritten fails.
    double Reale = std::numeric_limits<double>::quiet_NaN();
    double Immaginaria = Reale;
    // Both are static members with the same signature, so one plain function pointer can hold
    // either and no window is needed for the call.
    const auto procedure = divide ? &Form1::rapportocomplessi : &Form1::prodottocomplessi;
    procedure(operands[0], operands[1], operands[2], operands[3], Reale, Immaginaria);
    QCOMPARE((QList<double>{Reale, Immaginaria}), result);
}

void Form1Test::fieldCheckOnTheWindow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("refused");

    const QString forgotten = QString::fromUtf8(emptyFieldMessage);
    const QString wrong = QString::fromUtf8(wrongCharacterMessage);
    QTest::newRow("empty: the first message, refused") << QString() << QStringList{forgotten} << 1;
    QTest::newRow("a letter: the second message, refused")
        << QStringLiteral("12x") << QStringList{wrong} << 1;
    QTest::newRow("a decimal comma: the second message, refused")
        << QStringLiteral("1,5") << QStringList{wrong} << 1;
    // Sign, decimal point and exponent together, to show that none of them counts as a wrong
    // character.
    QTest::newRow("a number: no message, accepted")
        << QStringLiteral("-1.5E+3") << QStringList() << 0;
}

void Form1Test::fieldCheckOnTheWindow()
{
    QFETCH(QString, text);
    QFETCH(QStringList, boxes);
    QFETCH(int, refused);
    const std::string Q = text.toStdString();
    std::int16_t Bandierina = 7; // neither answer, so that one must be written
    // The answer comes back through the last argument: 1 for refused, 0 for accepted. The watcher
    // closes the message box if one opens.
    m_form->ControlloCasellaTesto(Q, emptyFieldMessage, wrongCharacterMessage, Bandierina);
    QCOMPARE(int(Bandierina), refused);
    QCOMPARE(m_boxes->texts(), boxes);
}

void Form1Test::esciEndsTheProgram()
{
    QCOMPARE(runProgramLoop([this] { child<QPushButton>("Command3")->click(); }), 0);
    QVERIFY(m_boxes->shown.isEmpty());
}

void Form1Test::closingTheWindowEndsTheProgram()
{
    // Closes the native window, as the frame's close button does, and not the widget. The loop
    // ends because this was the last window.
    QCOMPARE(runProgramLoop([this] { m_form->windowHandle()->close(); }), 0);
}

void Form1Test::closingTheWindowUnderABoxEndsTheProgram()
{
    // The frame's close button still works while the box waits for its OK:
    // the box belongs to the window, so the program's last window is gone.
    m_boxes->closesItself = false;
    m_boxes->whileOpen = [this] { m_form->windowHandle()->close(); };
    // Three loops are nested here: the program's, the box's inside the click, and the close that
    // runs within it. Both the box's loop and the program's have to end for the 0 to come back; if
    // the box kept its own going, the timeout would give 99.
    QCOMPARE(runProgramLoop([this] { child<QPushButton>("Command1")->click(); }), 0);
    QCOMPARE(m_boxes->shown.size(), 1);
}

int main(int argc, char* argv[])
{
    // As the program does at its start.
    return runWidgetTest<Form1Test>(argc, argv, [] { installItalianQtTexts(); });
}

#include "form1_test.moc"
