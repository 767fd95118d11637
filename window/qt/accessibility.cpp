// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/accessibility.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "window/form1layout.h"
#include "window/qt/fieldinterface.h"
#include "window/texts.h"

namespace {

template <typename Layout, typename Name>
bool named(const QObject* object, const Layout& layout, Name name)
{
    return std::any_of(layout.begin(), layout.end(), [object, name](const auto& entry) {
        return object->objectName() == QLatin1String(entry.*name);
    });
}

bool isResult(const QObject* object)
{
    return named(object, resultLayout, &ResultLayout::name);
}

bool isSubscript(const QObject* object)
{
    return named(object, captionLayout, &CaptionLayout::subscriptName);
}

// The window, heard as a window: a plain widget is heard as a pane inside some
// window, with no title to read. Its subscripts are left out of what screen
// readers walk through: each caption's name already says its subscript, and
// flat review would read the bare digits as lines of their own.
class WindowInterface final : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return int(heardChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> children = heardChildren();
        return index >= 0 && index < children.size() ? children[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(heardChildren().indexOf(child));
    }

private:
    QList<QAccessibleInterface*> heardChildren() const
    {
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child && !isSubscript(child->object()))
                children.append(child);
        }
        return children;
    }
};

// A result is named by its number, and by nothing while it shows none: Qt
// would name an empty label after the caption that labels it, "Re(Z   )".
class ResultInterface final : public QAccessibleWidget {
public:
    explicit ResultInterface(QLabel* result) : QAccessibleWidget(result, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* createInterface(const QString& className, QObject* object)
{
    if (className == u"Form1")
        return new WindowInterface(static_cast<QWidget*>(object));
    if (className == u"QLabel" && isResult(object))
        return new ResultInterface(static_cast<QLabel*>(object));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (className == u"QLineEdit")
        return createFieldInterface(static_cast<QLineEdit*>(object));
#endif
    return nullptr;
}

} // namespace

void describeForScreenReaders()
{
    QAccessible::installFactory(createInterface);
}

void announce([[maybe_unused]] QWidget& control, [[maybe_unused]] const char* text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(control.window(), QString::fromUtf8(text));
    QAccessible::updateAccessibility(&event);
#endif
}

void announceRowPasted(QWidget& field, std::size_t fields)
{
    announce(field, rowPastedAnnouncement(fields).c_str());
}
