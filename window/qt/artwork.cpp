// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/artwork.h"

#include <optional>

#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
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

// The pixels the build drew, used where they lie in the program's resources;
// nothing where they are missing or not of this size.
QPixmap builtPixmap(const QString& name, QSize size, qreal devicePixelRatio, QImage::Format format)
{
    const QResource bits(
        QStringLiteral(":/zeltrovan/%1@%2x.bits").arg(name).arg(int(devicePixelRatio)));
    const QSize pixels = size * devicePixelRatio;
    if (bits.compressionAlgorithm() != QResource::NoCompression ||
        bits.size() != qint64(pixels.width()) * pixels.height() * 4)
        return {};
    QImage image(bits.data(), pixels.width(), pixels.height(), format);
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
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
    const QSize size(pictureWidth, pictureHeight);
    if (drawnAtBuildTime(devicePixelRatio) && schematicFaceInstalled()) {
        QPixmap built =
            builtPixmap(QStringLiteral("schematic"), size, devicePixelRatio, QImage::Format_RGB32);
        if (!built.isNull())
            return built;
    }
    QSvgRenderer source(QStringLiteral(":/zeltrovan/schematic.svg"));
    return renderSvg(source, size, devicePixelRatio, Qt::white);
}

// Drawn here rather than by the SVG icon engine plugin, whose loading costs
// start-up time.
QIcon drawIcon(qreal devicePixelRatio)
{
    QIcon icon;
    std::optional<QSvgRenderer> source;
    for (int size : {16, 32}) {
        QPixmap pixmap;
        if (drawnAtBuildTime(devicePixelRatio))
            pixmap = builtPixmap(QStringLiteral("zeltrovan%1").arg(size), QSize(size, size),
                                 devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        if (pixmap.isNull()) {
            if (!source)
                source.emplace(QStringLiteral(":/zeltrovan/zeltrovan.svg"));
            pixmap = renderSvg(*source, QSize(size, size), devicePixelRatio, Qt::transparent);
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}
