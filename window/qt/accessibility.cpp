// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/accessibility.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>

#include "window/form1layout.h"

namespace {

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

bool isResult(const QObject* object)
{
    return std::any_of(resultLayout.begin(), resultLayout.end(), [object](const ResultLayout& r) {
        return object->objectName() == QLatin1String(r.name);
    });
}

QAccessibleInterface* createInterface(const QString& className, QObject* object)
{
    // A plain widget is heard as a pane inside some window, with no title to read.
    if (className == u"Form1")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == u"QLabel" && isResult(object))
        return new ResultInterface(static_cast<QLabel*>(object));
    return nullptr;
}

} // namespace

void describeForScreenReaders()
{
    QAccessible::installFactory(createInterface);
}
