// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/artwork.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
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

} // namespace

QPixmap drawSchematic(qreal devicePixelRatio)
{
    QSvgRenderer source(QStringLiteral(":/zeltrovan/schematic.svg"));
    return renderSvg(source, QSize(pictureWidth, pictureHeight), devicePixelRatio, Qt::white);
}

// Drawn here rather than by the SVG icon engine plugin, whose loading costs
// start-up time.
QIcon drawIcon(qreal devicePixelRatio)
{
    QSvgRenderer source(QStringLiteral(":/zeltrovan/zeltrovan.svg"));
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(renderSvg(source, QSize(size, size), devicePixelRatio, Qt::transparent));
    return icon;
}
