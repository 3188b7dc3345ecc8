#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn in code so that they are sharp at every scale.
namespace pictures {

enum class Arrow { Left, Right };

// A solid horizontal arrow, black unless told, on a transparent ground, size by size pixels.
QPixmap arrow(Arrow direction, int size = 32, const QColor &colour = Qt::black);
// The application icon at a given size.
QPixmap applicationIcon(int size);
QIcon applicationIcon();

} // namespace pictures
