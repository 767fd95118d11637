#include <functional>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "form1.h"

namespace {

// Accepts every message box that opens and keeps what it showed, so that no
// test can hang on a modal box and every test can say which boxes it expected.
class MessageBoxes final : public QObject {
public:
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        qsizetype buttonCount;
    };
    QList<Shown> shown;
    std::function<void()> whileOpen; // runs once, inside the first box's own loop
    bool closesItself = true;        // false: leave the box open after whileOpen

    MessageBoxes()
    {
        connect(&m_poll, &QTimer::timeout, this, &MessageBoxes::acceptOpenBox);
        m_poll.start(5);
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Shown& box : shown)
            result << box.text;
        return result;
    }

private:
    void acceptOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!m_seen.contains(box)) {
            m_seen.append(box);
            shown.append({box->windowTitle(), box->text(), box->icon(), box->buttons().size()});
            if (whileOpen) {
                // Later, from the box's own loop, so that this poll is free to
                // answer any box that whileOpen opens.
                QTimer::singleShot(0, this, std::exchange(whileOpen, nullptr));
                return;
            }
        }
        if (closesItself)
            box->button(QMessageBox::Ok)->click();
    }

    QTimer m_poll;
    QList<QPointer<QMessageBox>> m_seen;
};

const QString settledMessage = QStringLiteral(
    "La verifica ha dato esito positivo, i risultati visualizzati sono affidabili");

} // namespace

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
    void subscriptsLieInFrontOfTheirCaptions();
    void noteKeepsItsExactText();
    void tabVisitsTheControlsInTheirOrder();
    void calculateShowsResultsAndOneBox();
    void calcolaWhileItsBoxIsOpenOpensNoSecondBox();
    void clearEmptiesEverythingAndCalculateThenNamesZ11();
    void resultsCanBeSelectedAndCopied();
    void pictureAndIconAreDrawnAtTheScreensDensity();
    void enterInAFieldCalculatesNothing();
    void fieldsHaveNoLengthLimit();
    void controlsSpeakItalian();
    void esciEndsTheProgram();
    void closingTheWindowEndsTheProgram();
    void closingTheWindowUnderABoxEndsTheProgram();

private:
    template <typename T> T* child(const char* name) const
    {
        auto* widget = m_form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }
    QStringList resultTexts() const;
    static int runProgramLoop(const std::function<void()>& action);

    std::unique_ptr<MessageBoxes> m_boxes;
    std::unique_ptr<Form1> m_form;
};

void Form1Test::init()
{
    m_boxes = std::make_unique<MessageBoxes>();
    m_form = std::make_unique<Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void Form1Test::cleanup()
{
    m_form.reset();
    m_boxes.reset();
}

QStringList Form1Test::resultTexts() const
{
    QStringList texts;
    for (const char* name : {"Label13", "Label14", "Label39", "Label42"})
        texts << child<QLabel>(name)->text();
    return texts;
}

// Runs the application's own event loop, as the program does, until something
// ends it; a program that does not end within seconds fails rather than hangs.
int Form1Test::runProgramLoop(const std::function<void()>& action)
{
    QObject guard;
    QTimer::singleShot(0, &guard, action);
    QTimer::singleShot(5000, &guard, [] { QApplication::exit(99); });
    return QApplication::exec();
}

void Form1Test::startsWithTheExampleNetwork()
{
    const QStringList expected{QStringLiteral("15"),  QStringLiteral("2"),
                               QStringLiteral("3"),   QStringLiteral("5"),
                               QStringLiteral("450"), QStringLiteral("660"),
                               QStringLiteral("115"), QStringLiteral("-80")};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(child<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(i + 1)))->text(),
                 expected[i]);
    QCOMPARE(resultTexts(), QStringList(4, QString()));
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("Text1"));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Zeltrovan"));
    QVERIFY(!m_form->windowIcon().isNull());
    QCOMPARE(m_form->size(), QSize(13395 / 15, 6000 / 15));
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(m_boxes->shown.isEmpty());
}

void Form1Test::controlsSitWhereTheyWereDrawn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    const auto row = [](const char* name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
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
    row("Image1", 360, 240, 7155, 2010);
}

void Form1Test::controlsSitWhereTheyWereDrawn()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    const QWidget* control = child<QWidget>(qPrintable(name));
    QCOMPARE(control->parentWidget(), m_form.get());
    QCOMPARE(control->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15,
                                        twips.height() / 15));
}

void Form1Test::fontsAreBoldAtTheirSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("field") << QStringLiteral("Text5") << 8.25 << true;
    QTest::newRow("button") << QStringLiteral("Command2") << 12.0 << true;
    QTest::newRow("result") << QStringLiteral("Label42") << 8.25 << true;
    QTest::newRow("caption") << QStringLiteral("Label33") << 13.5 << true;
    QTest::newRow("subscript") << QStringLiteral("Label34") << 8.25 << true;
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
    QCOMPARE(QFontInfo(font).family(), font.family());
}

void Form1Test::subscriptsLieInFrontOfTheirCaptions()
{
    for (const char* name : {"Label16", "Label6", "Label34", "Label10", "Label44"}) {
        const QWidget* subscript = child<QWidget>(name);
        QCOMPARE(m_form->childAt(subscript->geometry().center()), subscript);
    }
    QCOMPARE(child<QLabel>("Label15")->text(), QStringLiteral("Re(z  )"));
    QCOMPARE(child<QLabel>("Label5")->text(), QStringLiteral("Im(z   )"));
    QCOMPARE(child<QLabel>("Label43")->text(), QStringLiteral("Im(Z   )"));
}

void Form1Test::noteKeepsItsExactText()
{
    const auto* note = child<QLabel>("Label45");
    QCOMPARE(note->text(),
             QStringLiteral("Adattamento immagine: ZI1 = Ze ;  ZI2 = ZL") + QString(44, u' ') +
                 QStringLiteral("I risultati, dopo la pressione del tasto \" Calcola \" , "
                                "verranno visulizzati con un certo ritardo: attendere."));
    QVERIFY(note->wordWrap());
    QCOMPARE(note->font(), m_form->font());
}

void Form1Test::tabVisitsTheControlsInTheirOrder()
{
    const QStringList order{
        QStringLiteral("Text2"),    QStringLiteral("Text3"),    QStringLiteral("Text4"),
        QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"),
        QStringLiteral("Text5"),    QStringLiteral("Text6"),    QStringLiteral("Text7"),
        QStringLiteral("Text8"),    QStringLiteral("Text1")};
    for (const QString& expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
}

void Form1Test::calculateShowsResultsAndOneBox()
{
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    QTRY_COMPARE(m_boxes->shown.size(), 1);
    const MessageBoxes::Shown& box = m_boxes->shown.front();
    QCOMPARE(box.text, settledMessage);
    QCOMPARE(box.title, QStringLiteral("Zeltrovan"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(resultTexts(), (QStringList{QStringLiteral("26.29E+00"), QStringLiteral("-25.72E-01"),
                                         QStringLiteral("16.36E+01"), QStringLiteral("-18.18E+01")}));
}

void Form1Test::calcolaWhileItsBoxIsOpenOpensNoSecondBox()
{
    m_boxes->whileOpen = [this] { child<QPushButton>("Command1")->click(); };
    child<QPushButton>("Command1")->click();
    QTest::qWait(100);
    QCOMPARE(m_boxes->texts(), QStringList{settledMessage});
}

void Form1Test::resultsCanBeSelectedAndCopied()
{
    child<QPushButton>("Command1")->click();
    QTRY_COMPARE(m_boxes->shown.size(), 1);

    auto* result = child<QLabel>("Label14");
    QVERIFY(!(result->focusPolicy() & Qt::TabFocus));
    QTest::mouseClick(result, Qt::LeftButton);
    result->setSelection(0, int(result->text().size()));
    QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("-25.72E-01"));
}

void Form1Test::pictureAndIconAreDrawnAtTheScreensDensity()
{
    const qreal ratio = m_form->devicePixelRatioF();
    const QPixmap picture = child<QLabel>("Image1")->pixmap();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.size(), (QSizeF(473, 130) * ratio).toSize());
    const QPixmap icon = m_form->windowIcon().pixmap(QSize(32, 32), ratio);
    QCOMPARE(icon.devicePixelRatio(), ratio);
    QCOMPARE(icon.size(), (QSizeF(32, 32) * ratio).toSize());
    QCOMPARE(icon.toImage().pixelColor(0, 0).alpha(), 0); // transparent outside the rings
}

void Form1Test::clearEmptiesEverythingAndCalculateThenNamesZ11()
{
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    QTRY_COMPARE(m_boxes->shown.size(), 1);
    QWidget* focusBefore = QApplication::focusWidget();

    child<QPushButton>("Command2")->click();
    for (int i = 1; i <= 8; ++i)
        QVERIFY(child<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(i)))->text().isEmpty());
    QCOMPARE(resultTexts(), QStringList(4, QString()));
    QCOMPARE(QApplication::focusWidget(), focusBefore);
    QCOMPARE(m_boxes->shown.size(), 1);

    child<QPushButton>("Command1")->click();
    QCOMPARE(m_boxes->texts().last(),
             QStringLiteral("Hai dimenticato di scrivere la parte reale del parametro z11"));
}

void Form1Test::enterInAFieldCalculatesNothing()
{
    auto* field = child<QLineEdit>("Text3");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    QTest::qWait(50);
    QVERIFY(m_boxes->shown.isEmpty());
    QCOMPARE(resultTexts(), QStringList(4, QString()));
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        QVERIFY(!child<QPushButton>(name)->isDefault());
        QVERIFY(!child<QPushButton>(name)->autoDefault());
    }
}

void Form1Test::fieldsHaveNoLengthLimit()
{
    auto* field = child<QLineEdit>("Text7");
    const QString longNumber = QStringLiteral("1") + QString(40000, u'0');
    field->setText(longNumber);
    QCOMPARE(field->text().size(), longNumber.size());
}

void Form1Test::controlsSpeakItalian()
{
    QCOMPARE(child<QLineEdit>("Text1")->accessibleName(), QStringLiteral("Parte reale di z11"));
    QCOMPARE(child<QLineEdit>("Text8")->accessibleName(),
             QStringLiteral("Parte immaginaria di z22"));
    QCOMPARE(child<QLabel>("Label13")->accessibleDescription(),
             QStringLiteral("Parte reale di ZI1"));
    QCOMPARE(child<QLabel>("Label42")->accessibleDescription(),
             QStringLiteral("Parte immaginaria di ZI2"));
}

void Form1Test::esciEndsTheProgram()
{
    QCOMPARE(runProgramLoop([this] { child<QPushButton>("Command3")->click(); }), 0);
    QVERIFY(m_boxes->shown.isEmpty());
}

void Form1Test::closingTheWindowEndsTheProgram()
{
    QCOMPARE(runProgramLoop([this] { m_form->windowHandle()->close(); }), 0);
}

void Form1Test::closingTheWindowUnderABoxEndsTheProgram()
{
    // The frame's close button still works while the box waits for its OK:
    // the box belongs to the window, so the program's last window is gone.
    m_boxes->closesItself = false;
    m_boxes->whileOpen = [this] { m_form->windowHandle()->close(); };
    QCOMPARE(runProgramLoop([this] { child<QPushButton>("Command1")->click(); }), 0);
    QCOMPARE(m_boxes->shown.size(), 1);
}

int main(int argc, char* argv[])
{
    // Real widgets without a display, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Form1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_test.moc"
