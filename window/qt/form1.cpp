// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/form1.h"

#include <limits>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculation/calculate.h"
#include "calculation/fieldcheck.h"
#include "calculation/solver.h"
#include "window/form1layout.h"
#include "window/qt/accessibility.h"
#include "window/qt/artwork.h"
#include "window/qt/buttonkeys.h"
#include "window/qt/designfonts.h"
#include "window/qt/fieldedits.h"
#include "window/qt/labels.h"
#include "window/qt/messagebox.h"
#include "window/qt/resultcopy.h"
#include "window/texts.h"

namespace {

QRect toRect(Box box)
{
    return {px(box.left), px(box.top), px(box.width), px(box.height)};
}

template <typename Enum> std::size_t index(Enum value)
{
    return static_cast<std::size_t>(value);
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    describeForScreenReaders();
    setWindowTitle(QLatin1String(applicationTitle));
    setFont(designFont(fieldPointSize, false));
    move(px(windowBox.left), px(windowBox.top));
    // The layout is fixed, so the window is too.
    setFixedSize(px(windowBox.width), px(windowBox.height));

    // Later siblings are drawn over earlier ones, so each subscript, created
    // right after its caption, lies in front of it.
    createCaptions();
    createFields();
    createButtons();
    createResults();
    createNote();
    createPicture();
    drawArt();
    setTabOrder();
    connectCommands();
    m_fields[0]->setFocus();
}

void Form1::createFields()
{
    const QFont font = designFont(fieldPointSize, true);
    // A new field lays out its empty text in Qt's default font before it has
    // its own; made with the field's font as the default, it loads no face
    // that nothing draws in.
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(font);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // The text comes after the font, so that it is laid out once, in its own face.
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(fieldLayout[i].name));
        field->setGeometry(toRect(fieldLayout[i].box));
        field->setFont(font);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setText(QLatin1String(fieldLayout[i].initialText));
        field->setAccessibleName(QString::fromUtf8(fieldLayout[i].accessibleName));
        nameCaption(i, field, fieldLayout[i].accessibleName);
        m_fields[i] = field;
    }
    // A row of cells pasted into a field goes on into the fields after it.
    guardFieldEdits(m_fields);
    QApplication::setFont(applicationFont);
}

void Form1::createButtons()
{
    const QFont font = designFont(buttonPointSize, true);
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        auto* button = new QPushButton(QLatin1String(buttonLayout[i].caption), this);
        button->setObjectName(QLatin1String(buttonLayout[i].name));
        button->setGeometry(toRect(buttonLayout[i].box));
        button->setFont(font);
        // Return in a field must not calculate, so no button is the default;
        // Return on a focused button presses it, as Space does. A shortcut
        // would take the key before a screen reader hears of it, and keypad
        // Enter is the screen reader's own "where am I".
        button->setAutoDefault(false);
        button->setDefault(false);
        pressOnReturn(*button);
        m_commands[i] = button;
    }
}

void Form1::createResults()
{
    const QFont font = designFont(fieldPointSize, true);
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        QLabel* result =
            createLabel(this, resultLayout[i].name, QString(), toRect(resultLayout[i].box), font);
        result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        result->setFrameStyle(QFrame::Box | QFrame::Plain);
        setBlackOnWhite(result);
        // A screen reader speaks the number after the caption that labels it.
        nameCaption(m_fields.size() + i, result, resultLayout[i].accessibleName);
        m_results[i] = result;
    }
    addResultCopying(*this, m_results);
}

void Form1::createCaptions()
{
    const std::array<QFont, 12> fonts = captionFonts();
    const QFont subscript = subscriptFont();
    for (std::size_t i = 0; i < captionLayout.size(); ++i) {
        const CaptionLayout& caption = captionLayout[i];
        m_captions[i] = createLabel(this, caption.mainName, QLatin1String(caption.mainText),
                                    toRect(caption.mainBox), fonts[i]);
        createLabel(
            this, caption.subscriptName, QLatin1String(caption.subscriptText),
            toRect({caption.subscriptLeft, caption.subscriptTop, subscriptSize, subscriptSize}),
            subscript);
    }
}

// Screen readers hear a caption by its full name rather than "Re(z  )", and
// the control it captions as labelled by it.
void Form1::nameCaption(std::size_t caption, QWidget* control, const char* name)
{
    m_captions[caption]->setAccessibleName(QString::fromUtf8(name));
    m_captions[caption]->setBuddy(control);
}

void Form1::createNote()
{
    const QString text = QString::fromStdString(noteText());
    QRect geometry = toRect(noteBox);
    geometry.setHeight(noteHeight(font(), text));
    QLabel* note = createLabel(this, "Label45", text, geometry, font());
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Form1::createPicture()
{
    QLabel* picture = createLabel(this, "Image1", QString(), toRect(pictureBox), font());
    picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The schematic is drawn on white; its frame holds the same ground.
    setBlackOnWhite(picture);
    picture->setAccessibleName(QString::fromUtf8(pictureAccessibleName));
    picture->setAlignment(Qt::AlignCenter);
    m_picture = picture;
}

// The picture and the icon at the density of the screen the window is on.
void Form1::drawArt()
{
    setWindowIcon(drawIcon(devicePixelRatioF()));
    m_picture->setPixmap(drawSchematic(devicePixelRatioF()));
}

// Moved to a screen of another density, or with its screen's density changed,
// the window draws its art afresh rather than leave it blurred or too coarse.
bool Form1::event(QEvent* event)
{
    bool newDensity = event->type() == QEvent::ScreenChangeInternal;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    newDensity = newDensity || event->type() == QEvent::DevicePixelRatioChange;
#endif
    const bool handled = QWidget::event(event);
    if (newDensity && m_picture->pixmap().devicePixelRatio() != devicePixelRatioF())
        drawArt();
    return handled;
}

void Form1::setTabOrder()
{
    const auto control = [this](TabStop stop) -> QWidget* {
        if (stop.kind == TabStop::Field)
            return m_fields[std::size_t(stop.index)];
        return m_commands[std::size_t(stop.index)];
    };
    for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i)
        QWidget::setTabOrder(control(tabOrder[i]), control(tabOrder[i + 1]));
}

void Form1::connectCommands()
{
    connect(m_commands[0], &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_commands[1], &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_commands[2], &QPushButton::clicked, this, &Form1::Command3_Click);
}

void Form1::Command1_Click()
{
    // A press that reaches the button past the open box (through the
    // accessibility bus, say) must not start a second calculation inside it.
    if (m_calculating)
        return;
    m_calculating = true;
    calculate(*this);
    m_calculating = false;
}

void Form1::Command2_Click()
{
    // Each field as a fresh one: unlike clear(), setting the text leaves no
    // undo step, so Ctrl+Z cannot bring back a pasted megabyte.
    for (QLineEdit* field : m_fields)
        field->setText(QString());
    for (QLabel* result : m_results)
        result->clear();
}

void Form1::Command3_Click()
{
    endProgram();
}

std::string Form1::fieldText(InputField field) const
{
    return m_fields[index(field)]->text().toStdString();
}

void Form1::setFieldText(InputField field, std::string_view text)
{
    m_fields[index(field)]->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void Form1::setResultText(ResultLabel label, std::string_view text)
{
    m_results[index(label)]->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void Form1::showMessage(std::string_view text)
{
    showMessageBox(this, text);
}

void Form1::endProgram()
{
    // exit(), not quit(): it asks nobody and also leaves an open box's loop.
    QApplication::exit(0);
}

void Form1::prodottocomplessi(double a, double b, double c, double d, double& Reale,
                              double& Immaginaria)
{
    ::prodottocomplessi(a, b, c, d, Reale, Immaginaria);
}

void Form1::rapportocomplessi(double a, double b, double c, double d, double& Reale,
                              double& Immaginaria)
{
    ::rapportocomplessi(a, b, c, d, Reale, Immaginaria);
}

void Form1::ControlloCasellaTesto(std::string_view Q, std::string_view Frase,
                                  std::string_view Frase1, std::int16_t& Bandierina)
{
    ::ControlloCasellaTesto(*this, Q, Frase, Frase1, Bandierina);
}
