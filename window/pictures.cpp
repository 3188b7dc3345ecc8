/*
 * Draws the arrow and the application icon as shapes on a small design grid, 32 units wide for the
 * arrow and 48 for the icon, scaled to the size asked for. canvas() supplies the transparent
 * pixmap and its pixel ratio, so the drawing code works in logical units throughout.
 */
#include "pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

// Draws at the screen's pixel ratio so the picture stays crisp on a scaled desktop.
QPixmap canvas(int size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // At a ratio of 1.5 a 32 unit picture gets 48 real pixels, while the painter still counts to
    // 32.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap arrow(Arrow direction, int size, const QColor &colour) {
    QPixmap pixmap = canvas(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    QPainterPath path;
    // Pointing right; mirrored for left.
    path.moveTo(4 * s, 12 * s);
    path.lineTo(17 * s, 12 * s);
    path.lineTo(17 * s, 5 * s);
    path.lineTo(29 * s, 16 * s);
    path.lineTo(17 * s, 27 * s);
    path.lineTo(17 * s, 20 * s);
    path.lineTo(4 * s, 20 * s);
    path.closeSubpath();
    if (direction == Arrow::Left) {
        // Together these map x to size - x: at size 32 the tip moves from 29 to 3.
        painter.translate(size, 0);
        painter.scale(-1, 1);
    }
    painter.fillPath(path, colour);
    return pixmap;
}

QPixmap applicationIcon(int size) {
    QPixmap pixmap = canvas(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 48.0;
    // A blue shield with three rising bars: a plan that grows level by level.
    QPainterPath shield;
    shield.moveTo(24 * s, 2 * s);
    shield.lineTo(44 * s, 9 * s);
    shield.cubicTo(44 * s, 30 * s, 36 * s, 40 * s, 24 * s, 46 * s);
    shield.cubicTo(12 * s, 40 * s, 4 * s, 30 * s, 4 * s, 9 * s);
    shield.closeSubpath();
    painter.fillPath(shield, QColor(0, 0, 255));
    painter.setPen(QPen(QColor(0, 0, 128), 1.5 * s));
    painter.drawPath(shield);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The three bars share a baseline at 34: 26 + 8, 20 + 14 and 13 + 21.
    painter.drawRect(QRectF(13 * s, 26 * s, 5 * s, 8 * s));
    painter.drawRect(QRectF(21.5 * s, 20 * s, 5 * s, 14 * s));
    painter.setBrush(QColor(255, 208, 64));
    painter.drawRect(QRectF(30 * s, 13 * s, 5 * s, 21 * s));
    return pixmap;
}

QIcon applicationIcon() {
    QIcon icon;
    // Each size is drawn afresh, so Qt need not stretch one picture to fit these sizes.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(applicationIcon(size));
    return icon;
}

} // namespace pictures
