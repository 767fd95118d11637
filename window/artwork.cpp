// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/artwork.h"

#include <QFontDatabase>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QSvgRenderer>

#include "window/form1layout.h"

namespace {

QPixmap renderSvg(QSvgRenderer& source, QSize size, qreal devicePixelRatio, QColor background)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    source.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// The build draws every piece of art for the two ratios most screens have.
bool drawnAtBuildTime(qreal devicePixelRatio)
{
    return devicePixelRatio == 1.0 || devicePixelRatio == 2.0;
}

QPixmap builtPixmap(const QString& name, qreal devicePixelRatio)
{
    QPixmap pixmap(QStringLiteral(":/zeltrovan/%1@%2x.png").arg(name).arg(int(devicePixelRatio)));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// The build drew the schematic's letters in the face it names; where that face
// is missing they must be drawn in the one that stands in for it here.
bool schematicFaceInstalled()
{
    static const bool installed =
        QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
    return installed;
}

} // namespace

QPixmap drawSchematic(qreal devicePixelRatio)
{
    if (drawnAtBuildTime(devicePixelRatio) && schematicFaceInstalled())
        return builtPixmap(QStringLiteral("schematic"), devicePixelRatio);
    QSvgRenderer source(QStringLiteral(":/zeltrovan/schematic.svg"));
    return renderSvg(source, QSize(pictureWidth, pictureHeight), devicePixelRatio, Qt::white);
}

// Drawn here rather than by the SVG icon engine plugin, whose loading costs
// start-up time.
QIcon drawIcon(qreal devicePixelRatio)
{
    QIcon icon;
    if (drawnAtBuildTime(devicePixelRatio)) {
        for (int size : {16, 32})
            icon.addPixmap(builtPixmap(QStringLiteral("zeltrovan%1").arg(size), devicePixelRatio));
        return icon;
    }
    QSvgRenderer source(QStringLiteral(":/zeltrovan/zeltrovan.svg"));
    for (int size : {16, 32})
        icon.addPixmap(renderSvg(source, QSize(size, size), devicePixelRatio, Qt::transparent));
    return icon;
}
