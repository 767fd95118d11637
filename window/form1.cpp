// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

#include "calculate.h"
#include "fieldcheck.h"
#include "solver.h"

namespace {

// The layout is designed in twips; at 96 dpi fifteen make a pixel, and Qt
// scales these device-independent pixels on denser screens.
constexpr int px(int twips)
{
    return twips / 15;
}

struct Box {
    int left, top, width, height; // twips
};

QRect toRect(Box box)
{
    return {px(box.left), px(box.top), px(box.width), px(box.height)};
}

struct FieldLayout {
    const char* name;
    Box box;
    const char* initialText;
    const char* accessibleName;
};

constexpr std::array<FieldLayout, 8> fieldLayout{{
    {"Text1", {1080, 2640, 2055, 375}, "15", "Parte reale di z11"},
    {"Text2", {4200, 2640, 2055, 375}, "2", "Parte immaginaria di z11"},
    {"Text3", {7560, 2640, 2055, 375}, "3", "Parte reale di z12"},
    {"Text4", {11040, 2640, 2055, 375}, "5", "Parte immaginaria di z12"},
    {"Text5", {1080, 3240, 2055, 375}, "450", "Parte reale di z21"},
    {"Text6", {4200, 3240, 2055, 375}, "660", "Parte immaginaria di z21"},
    {"Text7", {7560, 3240, 2055, 375}, "115", "Parte reale di z22"},
    {"Text8", {11040, 3240, 2055, 375}, "-80", "Parte immaginaria di z22"},
}};

struct ButtonLayout {
    const char* name;
    Box box;
    const char* caption;
};

constexpr std::array<ButtonLayout, 3> buttonLayout{{
    {"Command1", {4200, 4080, 1095, 495}, "Calcola"},
    {"Command2", {6240, 4080, 1095, 495}, "Azzera"},
    {"Command3", {8280, 4080, 1095, 495}, "Esci"},
}};

struct ResultLayout {
    const char* name;
    Box box;
    const char* accessibleDescription;
};

constexpr std::array<ResultLayout, 4> resultLayout{{
    {"Label13", {1200, 4920, 1815, 375}, "Parte reale di ZI1"},
    {"Label14", {4200, 4920, 1815, 375}, "Parte immaginaria di ZI1"},
    {"Label39", {7560, 4920, 1815, 375}, "Parte reale di ZI2"},
    {"Label42", {10800, 4920, 1815, 375}, "Parte immaginaria di ZI2"},
}};

// A caption is a large label whose blanks leave room for a small subscript
// label laid over it: "Re(z  )" with "11" reads as Re(z11).
struct CaptionLayout {
    const char* mainName;
    const char* mainText;
    Box mainBox;
    const char* subscriptName;
    const char* subscriptText;
    int subscriptLeft, subscriptTop;
    int controlLeft; // where the field or result it captions begins
};

constexpr int subscriptSize = 255;

constexpr std::array<CaptionLayout, 12> captionLayout{{
    {"Label15", "Re(z  )", {120, 2640, 975, 495}, "Label16", "11", 720, 2880, 1080},
    {"Label5", "Im(z   )", {3240, 2640, 975, 495}, "Label6", "11", 3840, 2880, 4200},
    {"Label25", "Re(z  )", {6480, 2640, 975, 495}, "Label26", "12", 7080, 2880, 7560},
    {"Label29", "Im(z   )", {10080, 2640, 975, 495}, "Label30", "12", 10680, 2880, 11040},
    {"Label17", "Re(z  )", {120, 3240, 975, 495}, "Label18", "21", 720, 3480, 1080},
    {"Label21", "Im(z   )", {3240, 3240, 975, 495}, "Label22", "21", 3840, 3480, 4200},
    {"Label37", "Re(z  )", {6480, 3240, 975, 495}, "Label38", "22", 7080, 3480, 7560},
    {"Label33", "Im(z   )", {10080, 3240, 975, 495}, "Label34", "22", 10680, 3480, 11040},
    {"Label9", "Re(Z   )", {120, 4920, 1095, 375}, "Label10", "I1", 840, 5280, 1200},
    {"Label11", "Im(Z   )", {3120, 4920, 1095, 375}, "Label12", "I1", 3840, 5280, 4200},
    {"Label41", "Re(Z   )", {6480, 4920, 1095, 375}, "Label40", "I2", 7200, 5280, 7560},
    {"Label43", "Im(Z   )", {9720, 4920, 1095, 375}, "Label44", "I2", 10440, 5280, 10800},
}};

constexpr Box windowBox{1260, 1575, 13395, 6000};
constexpr Box noteBox{7920, 840, 5055, 615};
constexpr Box pictureBox{360, 240, 7155, 2010};
constexpr QSize pictureSize{473, 130};

constexpr double fieldPointSize = 8.25;
constexpr double captionPointSize = 13.5;
constexpr double smallestCaptionPointSize = 8.25;
constexpr double buttonPointSize = 12.0;
// Extra width of a run of blanks, in pixels: the stand-in faces have narrower
// blanks than the design's.
constexpr int designWordSpacing = 3;
constexpr int widestWordSpacing = 12;
// A blank pixel kept between a caption's ")" and the frame of its control.
constexpr int captionMargin = 1;

const QString applicationTitle = QStringLiteral("Zeltrovan");

QString noteText()
{
    return QStringLiteral("Adattamento immagine: ZI1 = Ze ;  ZI2 = ZL") + QString(44, u' ') +
           QStringLiteral("I risultati, dopo la pressione del tasto \" Calcola \" , verranno "
                          "visulizzati con un certo ritardo: attendere.");
}

// The window was drawn for "MS Sans Serif"; where that is missing, a close
// sans-serif stands in at the same size. Asking only for a family that is
// installed spares fontconfig a search for substitutes at every start.
QFont designFont(double pointSize, bool bold)
{
    static const QString family = [] {
        const QStringList candidates{QStringLiteral("MS Sans Serif"),
                                     QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
        for (const QString& candidate : candidates)
            if (QFontDatabase::hasFamily(candidate))
                return candidate;
        QFont fallback(QStringLiteral("Sans Serif"));
        fallback.setStyleHint(QFont::SansSerif);
        return QFontInfo(fallback).family();
    }();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Whether the subscript sits in the gap between "z" and ")" and the caption
// ends before the control it captions, measured from the caption's left edge.
bool captionFits(const CaptionLayout& caption, const QFont& mainFont, const QFont& subscriptFont)
{
    const QFontMetricsF main(mainFont);
    const QString text = QLatin1String(caption.mainText);
    const qreal gapStart = main.horizontalAdvance(text, int(text.indexOf(u' ')));
    const qreal gapEnd = main.horizontalAdvance(text, int(text.indexOf(u')')));
    const qreal subscriptWidth =
        QFontMetricsF(subscriptFont).horizontalAdvance(QLatin1String(caption.subscriptText));
    const int left = px(caption.mainBox.left);
    const int subscriptStart = px(caption.subscriptLeft) - left;
    const int room = std::min(px(caption.mainBox.left + caption.mainBox.width),
                              px(caption.controlLeft) - captionMargin) -
                     left;
    return gapStart <= subscriptStart && subscriptStart + subscriptWidth <= gapEnd &&
           subscriptWidth <= px(subscriptSize) && main.horizontalAdvance(text) <= room;
}

// The design's blanks where the subscript fits with them, else the narrowest
// blanks that make room for it; nothing where no width of blank does.
std::optional<QFont> fittedCaptionFont(const CaptionLayout& caption, double pointSize)
{
    QFont font = designFont(pointSize, true);
    const QFont subscriptFont = designFont(fieldPointSize, true);
    font.setWordSpacing(designWordSpacing);
    if (captionFits(caption, font, subscriptFont))
        return font;
    for (int spacing = 0; spacing <= widestWordSpacing; ++spacing) {
        font.setWordSpacing(spacing);
        if (captionFits(caption, font, subscriptFont))
            return font;
    }
    return std::nullopt;
}

// A caption keeps the design's size where the face allows it; a wider
// stand-in is shrunk, all captions alike, until each one fits its place.
double fittedCaptionPointSize()
{
    for (double size = captionPointSize; size > smallestCaptionPointSize; size -= 0.25)
        if (std::all_of(captionLayout.begin(), captionLayout.end(),
                        [size](const CaptionLayout& caption) {
                            return fittedCaptionFont(caption, size).has_value();
                        }))
            return size;
    return smallestCaptionPointSize;
}

// The note's box, grown downwards into the free space below it where the
// face's lines are taller than the design's and would cut off the last one.
QRect noteGeometry(const QFont& font)
{
    QRect box = toRect(noteBox);
    const int height =
        QFontMetrics(font)
            .boundingRect(QRect(0, 0, box.width(), QWIDGETSIZE_MAX),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, noteText())
            .height();
    box.setHeight(std::max(box.height(), height));
    return box;
}

QLabel* createLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                    const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

// A ground of its own needs a text colour of its own: a dark theme's light
// text would vanish on white. A selection keeps the theme's matched pair.
void setBlackOnWhite(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

// Vector art is drawn at the screen's pixel density, so the picture and the
// icon stay sharp at any scale.
QPixmap renderSvg(QSvgRenderer& source, QSize size, qreal devicePixelRatio, QColor background)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    source.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// The two sizes a window manager asks for, drawn here rather than by the SVG
// icon engine plugin, whose loading costs start-up time.
QIcon renderIcon(qreal devicePixelRatio)
{
    QSvgRenderer source(QStringLiteral(":/zeltrovan/zeltrovan.svg"));
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(renderSvg(source, QSize(size, size), devicePixelRatio, Qt::transparent));
    return icon;
}

template <typename Enum> std::size_t index(Enum value)
{
    return static_cast<std::size_t>(value);
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(applicationTitle);
    setWindowIcon(renderIcon(devicePixelRatioF()));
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
    createNoteAndPicture();
    setTabOrder();
    connectCommands();
    m_fields[0]->setFocus();
}

Form1::~Form1() = default;

void Form1::createFields()
{
    const QFont font = designFont(fieldPointSize, true);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        auto* field = new QLineEdit(QLatin1String(fieldLayout[i].initialText), this);
        field->setObjectName(QLatin1String(fieldLayout[i].name));
        field->setGeometry(toRect(fieldLayout[i].box));
        field->setFont(font);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setAccessibleName(QString::fromUtf8(fieldLayout[i].accessibleName));
        m_fields[i] = field;
    }
}

void Form1::createButtons()
{
    const QFont font = designFont(buttonPointSize, true);
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        auto* button = new QPushButton(QLatin1String(buttonLayout[i].caption), this);
        button->setObjectName(QLatin1String(buttonLayout[i].name));
        button->setGeometry(toRect(buttonLayout[i].box));
        button->setFont(font);
        // Enter in a field must not calculate.
        button->setAutoDefault(false);
        button->setDefault(false);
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
        // A label with an accessible name would hide its text from screen
        // readers; the description says what the number is instead.
        result->setAccessibleDescription(QString::fromUtf8(resultLayout[i].accessibleDescription));
        // Results can be selected with the mouse and copied; the focus a
        // click gives is for Ctrl+C only, Tab still passes them by.
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        result->setFocusPolicy(Qt::ClickFocus);
        m_results[i] = result;
    }
}

void Form1::createCaptions()
{
    const double pointSize = fittedCaptionPointSize();
    const QFont subscriptFont = designFont(fieldPointSize, true);
    for (const CaptionLayout& caption : captionLayout) {
        createLabel(this, caption.mainName, QLatin1String(caption.mainText),
                    toRect(caption.mainBox),
                    fittedCaptionFont(caption, pointSize).value_or(designFont(pointSize, true)));
        createLabel(
            this, caption.subscriptName, QLatin1String(caption.subscriptText),
            toRect({caption.subscriptLeft, caption.subscriptTop, subscriptSize, subscriptSize}),
            subscriptFont);
    }
}

void Form1::createNoteAndPicture()
{
    QLabel* note = createLabel(this, "Label45", noteText(), noteGeometry(font()), font());
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QLabel* picture = createLabel(this, "Image1", QString(), toRect(pictureBox), font());
    picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The schematic is drawn on white; its frame holds the same ground.
    setBlackOnWhite(picture);
    picture->setAccessibleName(QStringLiteral(
        "Schema: generatore E con impedenza Ze, quadripolo a parametri z, carico ZL"));
    picture->setAlignment(Qt::AlignCenter);
    QSvgRenderer schematic(QStringLiteral(":/zeltrovan/schematic.svg"));
    picture->setPixmap(renderSvg(schematic, pictureSize, devicePixelRatioF(), Qt::white));
}

void Form1::setTabOrder()
{
    const std::array<QWidget*, 11> order{m_fields[0],   m_fields[1],   m_fields[2],   m_fields[3],
                                         m_commands[0], m_commands[1], m_commands[2], m_fields[4],
                                         m_fields[5],   m_fields[6],   m_fields[7]};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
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
    for (QLineEdit* field : m_fields)
        field->clear();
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
    QMessageBox box(QMessageBox::NoIcon, applicationTitle,
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, this);
    // Some styles put a picture on the button too; the box shows none at all.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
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
